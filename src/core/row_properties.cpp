// The attributes of whole rows (enabled, selected, checked, text position), the counts of
// selected rows and checked cells, and the text position of rows made later.
#include <cstdint>

#include "core/column_header_access.h"
#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"

namespace dadaridoza {

using platform::Variant;
using platform::VBool;

namespace {

ListViewRow& RowOf(ListViewState& state, const Variant& Index) {
    return state.Rows.at(core::ElementIndex(Index));
}

} // namespace

VBool daDariDoza::RowEnabled(const Variant& Index) {
    return core::GuardedRead<VBool>("RowEnabled", [&] { return RowOf(state_, Index).Enabled; });
}

void daDariDoza::RowEnabled(const Variant& Index, VBool value) {
    Procedure p{"RowEnabled", kUserControl, core::kListModule};
    p.run([&] {
        p.step(10, [&] { RowOf(state_, Index).Enabled = value; });
        // The cells follow the row; their setter does not repaint, the row repaints once.
        if (p.test(20, [&] { return ColumnsCount() > 0; })) {
            std::int32_t upper = -1;
            p.step(30, [&] { upper = state_.Columns.UBound(); });
            for (std::int32_t c = 0; c <= upper; ++c)
                p.step(40, [&] { ItemEnabled(Index, Variant(c + 1), value); });
        }
        p.step(50, [&] { CheckForRedraw(); });
    });
}

VBool daDariDoza::RowSelected(const Variant& Index) {
    return core::GuardedRead<VBool>("RowSelected", [&] { return RowOf(state_, Index).Selected; });
}

void daDariDoza::RowSelected(const Variant& Index, VBool value) {
    Procedure p{"RowSelected", kUserControl, core::kListModule};
    p.run([&] {
        // The row is found before anything changes, so a bad number leaves the selection.
        ListViewRow* row = nullptr;
        std::int32_t element = 0;
        if (!p.step(10, [&] {
                element = core::ElementIndex(Index);
                row = &state_.Rows.at(element);
            }))
            p.leave();
        // In single selection any write, False too, clears every row first.
        if (p.test(20, [&] { return !state_.MultiSelect.IsTrue(); })) {
            p.step(30, [&] {
                for (ListViewRow& r : state_.Rows.records())
                    r.Selected = platform::VFalse;
            });
        }
        p.step(40, [&] { row->Selected = value; });
        // A selected row that is not fully visible becomes the top row.
        if (p.test(50, [&] {
                if (!value.IsTrue()) return false;
                const double number = Index.ToDouble();
                const std::int32_t top = TopIndex();
                return number < top + 1 || number > static_cast<double>(top) + VisibleItems();
            }))
            p.step(60, [&] { TopIndex(element); });
        p.step(70, [&] { CheckForRedraw(); });
    });
}

std::int32_t daDariDoza::RowSelectedCount() {
    return core::GuardedRead<std::int32_t>("RowSelectedCount", [&] {
        // A table never used has no selected row.
        std::int32_t count = 0;
        if (!state_.Rows.Exists()) return count;
        const std::int32_t upper = state_.Rows.UBound();
        for (std::int32_t r = 0; r <= upper; ++r)
            if (state_.Rows[static_cast<std::size_t>(r)].Selected.IsTrue()) ++count;
        return count;
    });
}

std::int32_t daDariDoza::ItemsCheckedCount(std::int32_t Column) {
    // The counters that the cell and table operations keep; the cells are not scanned.
    return core::GuardedRead<std::int32_t>("ItemsCheckedCount", [&] {
        std::int32_t count = 0;
        if (!state_.Columns.Exists()) return count;
        if (Column > ColumnsCount() || Column < 1) {
            const std::int32_t upper = state_.Columns.UBound();
            for (std::int32_t c = 0; c <= upper; ++c)
                count += ColumnHeaderAccess::ItemsChecked(state_.Columns.at(c));
            return count;
        }
        return ColumnHeaderAccess::ItemsChecked(state_.Columns.at(Column - 1));
    });
}

VBool daDariDoza::RowChecked(const Variant& Index) {
    return core::GuardedRead<VBool>("RowChecked", [&] { return RowOf(state_, Index).Checked; });
}

void daDariDoza::RowChecked(const Variant& Index, VBool value) {
    core::GuardedWrite(
        "RowChecked", [&] { RowOf(state_, Index).Checked = value; }, [&] { CheckForRedraw(); });
}

cTextPosition daDariDoza::TextPosition(const Variant& Index) {
    return core::GuardedRead<cTextPosition>("TextPosition",
                                            [&] { return RowOf(state_, Index).TextPosition; });
}

void daDariDoza::TextPosition(const Variant& Index, cTextPosition value) {
    core::GuardedWrite(
        "TextPosition", [&] { RowOf(state_, Index).TextPosition = value; },
        [&] { CheckForRedraw(); });
}

cTextPosition daDariDoza::TextPositionDefault() const {
    return core::GuardedRead<cTextPosition>("TextPositionDefault",
                                            [&] { return state_.TextPositionDefault; });
}

void daDariDoza::TextPositionDefault(cTextPosition value) {
    // Only rows made later take it, and the container is not told.
    core::GuardedWrite(
        "TextPositionDefault", [&] { state_.TextPositionDefault = value; },
        [&] { CheckForRedraw(); });
}

} // namespace dadaridoza
