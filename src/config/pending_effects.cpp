// Stand-ins for members that the settings call or persist but whose owners come later: the
// wheel control and the two hover timers of the mouse handling, the placement of the bars,
// and the properties of the scroll coupling, the current row, the wheel and drag and drop.
// The effects only count their calls (state_.PendingEffects); the properties store, notify
// and hand the scroll settings to the bars. Each owner replaces its part of this file.
#include "config/settings_support.h"
#include "core/procedure.h"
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
void daDariDoza::CheckScrollPlacement() {
    ++state_.PendingEffects.CheckScrollPlacement;
}

namespace {

// Store and notify under one procedure name; `after` runs last.
template <class T, class After>
void StoreAndNotify(daDariDoza& list, std::string_view name, T& field, const T& value,
                    After&& after) {
    Procedure p{name, kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { field = value; });
        p.step(20, [&] { after(); });
        p.step(30, [&] { list.PropertyChanged(std::string(name)); });
    });
}

template <class T> T Read(std::string_view name, const T& field) {
    Procedure p{name, kUserControl, kListModule};
    T result{};
    p.run([&] { p.step(10, [&] { result = field; }); });
    return result;
}

} // namespace

cScrollColorStyle daDariDoza::ScrollColorStyle() const {
    return Read("ScrollColorStyle", pendingSettings_.ScrollColorStyle);
}
void daDariDoza::ScrollColorStyle(cScrollColorStyle value) {
    StoreAndNotify(*this, "ScrollColorStyle", pendingSettings_.ScrollColorStyle, value, [&] {
        VS.ColorStyle(value);
        HS.ColorStyle(value);
    });
}

std::int32_t daDariDoza::ScrollButtonJumpLines() const {
    return Read("ScrollButtonJumpLines", pendingSettings_.ScrollButtonJumpLines);
}
void daDariDoza::ScrollButtonJumpLines(std::int32_t value) {
    if (value < 1) return; // a step below one row is ignored: field, bar and container untouched
    StoreAndNotify(*this, "ScrollButtonJumpLines", pendingSettings_.ScrollButtonJumpLines, value,
                   [&] { VS.ScrollButtonJumpLines(value); });
}

cTextPosition daDariDoza::TextPositionDefault() const {
    return Read("TextPositionDefault", state_.TextPositionDefault);
}
void daDariDoza::TextPositionDefault(cTextPosition value) {
    // No notification of its own: only the rows made later read it.
    Procedure p{"TextPositionDefault", kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { state_.TextPositionDefault = value; });
        p.step(20, [&] { CheckForRedraw(); });
    });
}

std::int32_t daDariDoza::ListIndex() const {
    return Read("ListIndex", state_.ListIndex);
}
void daDariDoza::ListIndex(std::int32_t value) {
    // Only the "no current row" path is needed by the start-up: clear every selection.
    StoreAndNotify(*this, "ListIndex", state_.ListIndex, value, [&] {
        if (value != -1) return;
        for (auto& row : state_.Rows.records())
            row.Selected = false;
    });
}

std::int32_t daDariDoza::WheelFunction() const {
    return Read("WheelFunction", pendingSettings_.WheelFunction);
}
void daDariDoza::WheelFunction(std::int32_t value) {
    StoreAndNotify(*this, "WheelFunction", pendingSettings_.WheelFunction, value, [] {});
}

std::int32_t daDariDoza::WheelScrollLines() const {
    return Read("WheelScrollLines", pendingSettings_.WheelScrollLines);
}
void daDariDoza::WheelScrollLines(std::int32_t value) {
    StoreAndNotify(*this, "WheelScrollLines", pendingSettings_.WheelScrollLines, value, [] {});
}

std::int32_t daDariDoza::OLEDropMode() const {
    return Read("OLEDropMode", pendingSettings_.OLEDropMode);
}
void daDariDoza::OLEDropMode(std::int32_t value) {
    StoreAndNotify(*this, "OLEDropMode", pendingSettings_.OLEDropMode, value, [] {});
}

std::int32_t daDariDoza::OLEDragMode() const {
    return Read("OLEDragMode", pendingSettings_.OLEDragMode);
}
void daDariDoza::OLEDragMode(std::int32_t value) {
    StoreAndNotify(*this, "OLEDragMode", pendingSettings_.OLEDragMode, value, [] {});
}

} // namespace dadaridoza
