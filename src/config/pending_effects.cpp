// Stand-ins for members that the settings call or persist but whose owners come later: the
// two hover timers of the mouse handling and the properties of drag and drop. The effects
// only count their calls (state_.PendingEffects); the properties store and notify. Each owner
// replaces its part of this file.
#include "config/settings_support.h"
#include "dadaridoza/daDariDoza.h"

namespace dadaridoza {

void daDariDoza::tmrMouseIn_Enabled(bool on) {
    if (!on) ++state_.PendingEffects.tmrMouseIn_Disabled;
}
void daDariDoza::tmrMouseAction_Enabled(bool on) {
    if (!on) ++state_.PendingEffects.tmrMouseAction_Disabled;
}

std::int32_t daDariDoza::OLEDropMode() const {
    return ReadSetting("OLEDropMode", pendingSettings_.OLEDropMode);
}
void daDariDoza::OLEDropMode(std::int32_t value) {
    StoreSetting("OLEDropMode", pendingSettings_.OLEDropMode, value, SettingEffect::None);
}

std::int32_t daDariDoza::OLEDragMode() const {
    return ReadSetting("OLEDragMode", pendingSettings_.OLEDragMode);
}
void daDariDoza::OLEDragMode(std::int32_t value) {
    StoreSetting("OLEDragMode", pendingSettings_.OLEDragMode, value, SettingEffect::None);
}

} // namespace dadaridoza
