// The list's side of the mouse wheel: its two settings, the hook-up of Wheel1 (a child of the
// list, invisible at run time) and the handler of its WheelScroll, which makes one step per
// wheel event in the mode of WheelFunction: scroll by WheelScrollLines rows, move the
// current row to the next enabled one, or nothing; then the list repaints.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "config/settings_support.h"
#include "core/procedure.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/message_loop.h"

namespace dadaridoza {

daDariDoza::WheelEvents::WheelEvents(daDariDoza& owner) : list(owner) {
    owner.AddChildControl(owner.Wheel1, "Wheel1");
    owner.Wheel1.SetEventSink(this);
}

void daDariDoza::WheelEvents::WheelScroll(std::int16_t& Rotation, std::int16_t& Keys, float& X,
                                          float& Y) {
    list.Wheel1_WheelScroll(Rotation, Keys, X, Y);
}

cWheelFunction daDariDoza::WheelFunction() const {
    return ReadSetting("WheelFunction", wheel_.WheelFunction);
}
void daDariDoza::WheelFunction(cWheelFunction value) {
    StoreSetting("WheelFunction", wheel_.WheelFunction, value, SettingEffect::None);
}

// Stored as given, negative or huge: the scrolling keeps the bar within its range.
std::int32_t daDariDoza::WheelScrollLines() const {
    return ReadSetting("WheelScrollLines", wheel_.WheelScrollLines);
}
void daDariDoza::WheelScrollLines(std::int32_t value) {
    StoreSetting("WheelScrollLines", wheel_.WheelScrollLines, value, SettingEffect::None);
}

void daDariDoza::Wheel1_WheelScroll(std::int16_t& Rotation, std::int16_t& Keys, float& X,
                                    float& Y) {
    (void)Keys, (void)X, (void)Y;
    Procedure p{"Wheel1_WheelScroll", kUserControl, kListModule};
    p.run([&] {
        if (p.test(10, [&] { return RowsCount() == 0 || ColumnsCount() == 0; })) p.leave();
        // Less than half a notch is no movement in either direction.
        if (Rotation == 0) p.leave();
        cWheelFunction mode = cWheelOff;
        p.step(20, [&] { mode = WheelFunction(); });
        if (Rotation >= 1) {
            if (mode == cWheelListIndex) p.step(30, [&] { WheelListIndexUp(); });
            if (mode == cWheelScroll) p.step(40, [&] { WheelScrollBy(-1); });
        } else {
            if (mode == cWheelListIndex) p.step(50, [&] { WheelListIndexDown(Rotation); });
            if (mode == cWheelScroll) p.step(60, [&] { WheelScrollBy(1); });
        }
        // Every mode ends here, cWheelOff too.
        p.step(70, [&] { Wheel1.hWndCapture(window().Handle()); });
        p.step(80, [&] { Redraw(); });
        p.step(90, [&] { platform::DoEvents(*this); });
    });
}

void daDariDoza::WheelScrollBy(std::int16_t direction) {
    Procedure p{"Wheel1_WheelScroll", kUserControl, kListModule};
    p.run([&] {
        // 64 bits, so that a negative or huge WheelScrollLines cannot overflow. The step
        // moves from where the list stands, also from a top row past the bar's end (which a
        // host's ListIndex or TopIndex may leave); only a step that would take the top row
        // beyond both that end and where it stands, or above the first row, is held there.
        std::int64_t n = 0;
        p.step(10, [&] { n = WheelScrollLines(); });
        std::int64_t target = 0;
        p.step(20, [&] {
            const std::int64_t value = VS.Value();
            const std::int64_t max = VS.Max();
            if (direction < 0)
                target = VS.Visible() && value - n > 0 ? value - n : 0;
            else
                target = VS.Visible() && value + n < max ? value + n : max;
            const std::int64_t lastRow = std::max<std::int64_t>(RowsCount() - 1, 0);
            const std::int64_t highest = std::max(max, std::min(value, lastRow));
            target = std::max<std::int64_t>(0, std::min(target, highest));
        });
        p.step(30, [&] { VS.Value(static_cast<std::int32_t>(target)); });
        // Also when the top row stayed where it was.
        p.step(40, [&] { RaiseEvent(&__daDariDoza::Scroll); });
    });
}

void daDariDoza::WheelListIndexUp() {
    Procedure p{"Wheel1_WheelScroll", kUserControl, kListModule};
    p.run([&] {
        const std::int32_t current = CurrentRow();
        if (current <= 0) {
            // No current row, or the first: row 0 (again).
            p.step(10, [&] { ListIndex(0); });
            p.leave();
        }
        // The nearest enabled row above; a current row past the last starts at the last.
        std::int64_t found = -1;
        p.step(20, [&] { found = EnabledRowBefore(current); });
        // One yield for the step; the host may have removed rows meanwhile.
        p.step(30, [&] { platform::DoEvents(*this); });
        if (p.test(40, [&] { return found >= 0 && found < RowsCount(); }))
            p.step(50, [&] { ListIndex(static_cast<std::int32_t>(found)); });
        // A current row above the view becomes the top row.
        if (p.test(60, [&] { return CurrentRow() < VS.Value(); })) {
            p.step(70, [&] { VS.Value(CurrentRow()); });
            p.step(80, [&] { RaiseEvent(&__daDariDoza::Scroll); });
        }
    });
}

void daDariDoza::WheelListIndexDown(std::int16_t Rotation) {
    Procedure p{"Wheel1_WheelScroll", kUserControl, kListModule};
    p.run([&] {
        const std::int64_t current = CurrentRow();
        const std::int64_t rows = RowsCount();
        // Near the end the last row is taken whatever its Enabled says (the setter refuses a
        // disabled one).
        if (current + std::abs(static_cast<std::int32_t>(Rotation)) >= rows - 1) {
            p.step(10, [&] { ListIndex(static_cast<std::int32_t>(rows - 1)); });
            p.leave();
        }
        std::int64_t found = -1;
        p.step(20, [&] { found = EnabledRowAfter(current); });
        p.step(30, [&] { platform::DoEvents(*this); });
        // The ListIndex setter brings a row below the view into view itself.
        if (p.test(40, [&] { return found >= 0 && found < RowsCount(); }))
            p.step(50, [&] { ListIndex(static_cast<std::int32_t>(found)); });
    });
}

} // namespace dadaridoza
