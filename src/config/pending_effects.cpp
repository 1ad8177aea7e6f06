// Stand-ins for members that the settings call or persist but whose owners come later: the
// wheel control and the two hover timers of the mouse handling, and the properties of the
// wheel. The effects only count their calls (state_.PendingEffects);
// the properties store and notify. Each owner replaces its part of this file.
#include "config/settings_support.h"
#include "dadaridoza/daDariDoza.h"

namespace dadaridoza {

void daDariDoza::Wheel1_hWndCapture(platform::WindowHandle hwnd) {
    (void)hwnd;
    ++state_.PendingEffects.Wheel1_hWndCapture;
}
void daDariDoza::Wheel1_EnableWheel() {
    ++state_.PendingEffects.Wheel1_EnableWheel;
}
void daDariDoza::Wheel1_DisableWheel() {
    ++state_.PendingEffects.Wheel1_DisableWheel;
}
void daDariDoza::tmrMouseIn_Enabled(bool on) {
    if (!on) ++state_.PendingEffects.tmrMouseIn_Disabled;
}
void daDariDoza::tmrMouseAction_Enabled(bool on) {
    if (!on) ++state_.PendingEffects.tmrMouseAction_Disabled;
}

std::int32_t daDariDoza::WheelFunction() const {
    return ReadSetting("WheelFunction", pendingSettings_.WheelFunction);
}
void daDariDoza::WheelFunction(std::int32_t value) {
    StoreSetting("WheelFunction", pendingSettings_.WheelFunction, value, SettingEffect::None);
}

std::int32_t daDariDoza::WheelScrollLines() const {
    return ReadSetting("WheelScrollLines", pendingSettings_.WheelScrollLines);
}
void daDariDoza::WheelScrollLines(std::int32_t value) {
    StoreSetting("WheelScrollLines", pendingSettings_.WheelScrollLines, value, SettingEffect::None);
}

} // namespace dadaridoza
