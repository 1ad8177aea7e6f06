// The keys of the list's own window. Every key is raised to the host first; the list itself
// knows only Up and Down, which move the current row to the previous or next enabled row,
// make it the only selected one and scroll it into view (no wrap, no Home, End, page or
// letter keys). Shift and Ctrl are remembered for the mouse's multiple selection: the last key
// down sets them, any key up clears them.
#include <cstdint>

#include "config/settings_support.h"
#include "core/procedure.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/message_loop.h"

namespace dadaridoza {

using platform::vbKeyControl;
using platform::vbKeyDown;
using platform::vbKeyShift;
using platform::vbKeyUp;

void daDariDoza::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
    UserControl_KeyDown(KeyCode, Shift);
}
void daDariDoza::KeyPress(std::int16_t& KeyAscii) {
    UserControl_KeyPress(KeyAscii);
}
void daDariDoza::KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {
    UserControl_KeyUp(KeyCode, Shift);
}

std::int32_t daDariDoza::CurrentRow() const {
    const bool noRows = !state_.RowsInitialized || state_.Rows.UBound() < 0;
    return noRows ? -1 : state_.ListIndex;
}

void daDariDoza::UserControl_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
    Procedure p{"UserControl_KeyDown", kUserControl, kListModule};
    p.run([&] {
        // The host's handler runs before any change; the rest goes by the KeyCode it left.
        p.step(10, [&] { RaiseEvent(&__daDariDoza::KeyDown, KeyCode, Shift); });
        p.step(20, [&] { state_.ShiftDown = KeyCode == vbKeyShift; });
        p.step(30, [&] { state_.CtrlDown = KeyCode == vbKeyControl; });
        std::int32_t V = 0;
        p.step(40, [&] { V = VisibleItems(); });
        if (p.test(50, [&] { return RowsCount() == 0; })) p.leave();
        if (KeyCode == vbKeyUp) p.step(60, [&] { ArrowUp(V); });
        if (KeyCode == vbKeyDown) p.step(70, [&] { ArrowDown(V); });
    });
}

std::int64_t daDariDoza::EnabledRowBefore(std::int64_t current) {
    const std::int64_t start = std::min<std::int64_t>(current, RowsCount()) - 1;
    for (std::int64_t i = start; i >= 0; --i)
        if (state_.Rows.at(i).Enabled.IsTrue()) return i;
    return -1;
}

std::int64_t daDariDoza::EnabledRowAfter(std::int64_t current) {
    const std::int64_t rows = RowsCount();
    for (std::int64_t i = current + 1; i < rows; ++i)
        if (state_.Rows.at(i).Enabled.IsTrue()) return i;
    return -1;
}

void daDariDoza::ArrowUp(std::int32_t V) {
    Procedure p{"UserControl_KeyDown", kUserControl, kListModule};
    p.run([&] {
        // A current row past the last one (rows were removed) starts the search at the last.
        std::int64_t found = -1;
        p.step(10, [&] { found = EnabledRowBefore(CurrentRow()); });
        if (found < 0) p.leave();
        const auto i = static_cast<std::int32_t>(found);
        p.step(20, [&] { SetNewSelected(i); });
        p.step(30, [&] { state_.SelectOnListIndex = false; });
        p.step(40, [&] { ListIndex(i); });
        if (p.test(50, [&] { return CurrentRow() < TopIndex(); }))
            p.step(60, [&] { TopIndex(CurrentRow()); });
        if (p.test(70, [&] {
                return static_cast<std::int64_t>(TopIndex()) + V < CurrentRow();
            }))
            p.step(80, [&] { TopIndex(CurrentRow()); });
        p.step(90, [&] { state_.SelectOnListIndex = true; });
        p.step(100, [&] { Redraw(); });
    });
    // Also when a step above was reported: the next ListIndex must select again.
    state_.SelectOnListIndex = true;
}

void daDariDoza::ArrowDown(std::int32_t V) {
    Procedure p{"UserControl_KeyDown", kUserControl, kListModule};
    p.run([&] {
        // From the first row when there is no current row; nothing past the last.
        std::int64_t found = -1;
        p.step(10, [&] { found = EnabledRowAfter(CurrentRow()); });
        if (found < 0) p.leave();
        const auto i = static_cast<std::int32_t>(found);
        p.step(20, [&] { SetNewSelected(i); });
        p.step(30, [&] { state_.SelectOnListIndex = false; });
        p.step(40, [&] { state_.ScrollOnListIndex = false; });
        p.step(50, [&] { ListIndex(i); });
        // The row becomes the last of the V rows counted as visible.
        if (p.test(60, [&] {
                return static_cast<std::int64_t>(CurrentRow()) - TopIndex() >= V;
            }))
            p.step(70, [&] {
                TopIndex(static_cast<std::int32_t>(static_cast<std::int64_t>(CurrentRow()) - V + 1));
            });
        if (p.test(80, [&] { return TopIndex() > CurrentRow(); }))
            p.step(90, [&] { TopIndex(CurrentRow()); });
        p.step(100, [&] { state_.SelectOnListIndex = true; });
        p.step(110, [&] { Redraw(); });
    });
    state_.SelectOnListIndex = true;
}

void daDariDoza::UserControl_KeyPress(std::int16_t& KeyAscii) {
    Procedure p{"UserControl_KeyPress", kUserControl, kListModule};
    p.run([&] { p.step(10, [&] { RaiseEvent(&__daDariDoza::KeyPress, KeyAscii); }); });
}

void daDariDoza::UserControl_KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {
    Procedure p{"UserControl_KeyUp", kUserControl, kListModule};
    p.run([&] {
        // Whatever key came up.
        p.step(10, [&] {
            state_.ShiftDown = false;
            state_.CtrlDown = false;
        });
        p.step(20, [&] { RaiseEvent(&__daDariDoza::KeyUp, KeyCode, Shift); });
    });
}

void daDariDoza::SetNewSelected(std::int32_t Index) {
    Procedure p{"SetNewSelected", kUserControl, kListModule};
    p.run([&] {
        // Every selection goes, a Ctrl or Shift multiple selection too.
        p.step(10, [&] {
            for (ListViewRow& row : state_.Rows.records())
                row.Selected = platform::VFalse;
        });
        // One yield for the whole pass: the host's pending messages run, and may change the
        // rows, so the count is read again afterwards.
        p.step(20, [&] { platform::DoEvents(*this); });
        p.step(30, [&] {
            if (Index >= 0 && Index < RowsCount()) state_.Rows.at(Index).Selected = platform::VTrue;
        });
    });
}

} // namespace dadaridoza
