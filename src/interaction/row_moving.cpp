// The row move of a drag: the dragged row and the row at the other end of the move change
// places, and ListIndex goes with the dragged row. Whole rows move (cells, selection,
// enabled and check state, text position), so every row property still names the row it
// belonged to; only the recorded Height and Top stay with the positions, which the next
// repaint measures afresh.
#include <cstdint>
#include <utility>

#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"

namespace dadaridoza {

namespace {

void ExchangeRows(ListViewRow& a, ListViewRow& b) {
    std::swap(a.Items, b.Items);
    std::swap(a.Selected, b.Selected);
    std::swap(a.Enabled, b.Enabled);
    std::swap(a.Checked, b.Checked);
    std::swap(a.TextPosition, b.TextPosition);
}

} // namespace

void daDariDoza::MoveItemUp(std::int32_t Index, std::int32_t Steps) {
    Procedure p{"MoveItemUp", kUserControl, core::kListModule};
    p.run([&] {
        std::int32_t rows = 0;
        p.step(10, [&] { rows = ColumnsCount() == 0 ? 0 : RowsCount(); });
        // A row that is no longer there (or a step backwards) moves nothing.
        if (rows == 0 || Index < 0 || Index >= rows || Steps < 0) p.leave();
        if (Index - Steps < 0) Steps = Index;
        if (Steps == 0) p.leave();
        p.step(20, [&] {
            ExchangeRows(state_.Rows.at(Index), state_.Rows.at(Index - Steps));
            state_.ListIndex -= Steps;
        });
        if (p.test(30, [&] { return state_.AutoRedraw.IsTrue(); })) p.step(40, [&] { Redraw(); });
    });
}

void daDariDoza::MoveItemDown(std::int32_t Index, std::int32_t Steps) {
    Procedure p{"MoveItemDown", kUserControl, core::kListModule};
    p.run([&] {
        std::int32_t rows = 0;
        p.step(10, [&] { rows = ColumnsCount() == 0 ? 0 : RowsCount(); });
        // Past the last row the clamp would turn negative: nothing moves.
        if (rows == 0 || Index < 0 || Index >= rows || Steps < 0) p.leave();
        const std::int32_t last = rows - 1;
        if (static_cast<std::int64_t>(Index) + Steps > last) Steps = last - Index;
        if (Steps == 0) p.leave();
        p.step(20, [&] {
            ExchangeRows(state_.Rows.at(Index), state_.Rows.at(Index + Steps));
            state_.ListIndex += Steps;
        });
        if (p.test(30, [&] { return state_.AutoRedraw.IsTrue(); })) p.step(40, [&] { Redraw(); });
    });
}

} // namespace dadaridoza
