// The column table's operations: add, remove, clear, count. Columns are always appended;
// every row holds one cell per column, so adding or removing a column adds or removes that
// cell in every row.
#include "core/embedded_objects.h"
#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/message_loop.h"

#include <vector>

namespace dadaridoza {

using platform::Variant;

// Changes the column table and the matching cells of the rows, with each body split into numbered
// steps run by a Procedure. ColumnsInitialized, not the storage, decides whether there are
// columns, because a cleared table can still hold a spare element; ColumnsCount therefore reads
// UBound only while the flag is set. ColumnsRemove relies on ColumnsCount for the size before the
// removal and hands the last column over to ColumnsClear. Changes come first, then the scroll
// check if AutoCheckScroll is on, and the redraw request last.
std::int32_t daDariDoza::ColumnsCount() {
    Procedure p{"ColumnsCount", kUserControl, core::kListModule};
    std::int32_t result = 0;
    p.run([&] {
        p.step(10, [&] {
            if (state_.ColumnsInitialized) result = state_.Columns.UBound() + 1;
        });
    });
    return result;
}

void daDariDoza::ColumnsAdd(const Variant& aText, PicturePtr aIcon, PicturePtr aIconHover,
                            PicturePtr aIconDown, cColumnHeaderAlign aAlignment, float aWidth,
                            platform::VBool aAllowSorting, OLE_COLOR aForeColor,
                            std::string_view aKey, std::string_view aTag, OLE_COLOR aForeColorHover,
                            OLE_COLOR aForeColorDown) {
    Procedure p{"ColumnsAdd", kUserControl, core::kListModule};
    p.run([&] {
        std::int32_t i = 0;
        p.step(10, [&] {
            // The flag picks the path: after a clear it is False, so the table is made anew with
            // one element instead of growing beside the spare one. The new column is the last
            // element either way, and i keeps its index for the steps below.
            if (state_.ColumnsInitialized) {
                state_.Columns.Append();
            } else {
                state_.Columns.MakeSingle();
                state_.ColumnsInitialized = true;
            }
            i = state_.Columns.UBound();
        });
        if (p.test(20, [&] { return RowsCount() >= 1; })) {
            p.step(30, [&] {
                const std::int32_t rows = RowsCount();
                // One style serves all the new cells, so a long list costs one style and not one
                // per row; a cell gets its own copy on its first differing write.
                const CellStyleRef style = NewCellStyle();
                for (std::int32_t r = 0; r < rows; ++r)
                    state_.Rows.AppendCell(static_cast<std::size_t>(r), EmptyItem({}, style));
            });
        }
        p.step(40, [&] { state_.Columns.at(i).Text(aText.ToString()); });
        p.step(50, [&] {
            ColumnHeader& c = state_.Columns.at(i);
            c.Icon(aIcon);
            c.IconHover(aIconHover);
            c.IconDown(aIconDown);
            c.Alignment(aAlignment);
            c.ForeColor(aForeColor);
            c.ForeColorHover(aForeColorHover);
            c.ForeColorDown(aForeColorDown);
            c.Key(aKey);
            c.Tag(aTag);
            c.AllowSorting(aAllowSorting);
            c.Width(aWidth);
        });
        // Each Left comes from the predecessor's stored values, not from a fresh sum.
        p.step(60, [&] {
            // The first column starts at 0. If the predecessor has Left 50 and Width 80, the new
            // column gets Left 130.
            float left = 0;
            if (i > 0) {
                ColumnHeader& before = state_.Columns.at(i - 1);
                left = before.Left() + before.Width();
            }
            state_.Columns.at(i).Left(left);
        });
        p.step(70, [&] {
            ColumnHeader& c = state_.Columns.at(i);
            c.CheckBoxes(platform::VFalse);
            c.ItemsChecked(0);
            c.AdjustItemIcons(platform::VTrue);
            c.ItemIconH(state_.IconH);
            c.ItemIconW(state_.IconW);
        });
        if (p.test(80, [&] { return state_.AutoCheckScroll.IsTrue(); }))
            p.step(90, [&] { CheckScroll(); });
        p.step(100, [&] { CheckForRedraw(); });
    });
}

void daDariDoza::ColumnsRemove(Variant& Index) {
    Procedure p{"ColumnsRemove", kUserControl, core::kListModule};
    p.run([&] {
        if (p.test(10, [&] { return !state_.ColumnsInitialized; })) p.leave();
        // A wrong index removes nothing, but the scroll check and redraw request at the end still
        // run.
        if (!p.test(20, [&] { return WrongColumnIndex(Index).IsTrue(); })) {
            std::int32_t k = 0;
            if (p.step(30, [&] {
                    // The range was checked on the unrounded number, and rounding cannot leave it:
                    // with 3 columns, 2.5 passes and becomes 2. The caller's variable receives the
                    // whole number that was used.
                    k = Index.ToLong();
                    Index = Variant(k);
                })) {
                std::int32_t before = 0;
                std::int32_t moved = 0;
                std::vector<platform::DispatchPtr> dropped;
                p.step(40, [&] {
                    before = ColumnsCount();
                    // The removal is finished before the first yield, so what the host does
                    // in a yield meets consistent tables and nothing is moved twice.
                    if (before >= 2) {
                        // Read before RemoveAt, because the element is gone afterwards and the
                        // later columns need its width.
                        const float removedWidth = state_.Columns.at(k - 1).Width();
                        state_.Columns.RemoveAt(static_cast<std::size_t>(k - 1));
                        // After the removal, element k - 1 is the column that followed. With
                        // widths 50, 80 and 60, removing column 2 moves the third from Left 130 to
                        // 50, and moved is 3 - 2 = 1.
                        for (std::size_t c = static_cast<std::size_t>(k - 1);
                             c < state_.Columns.size(); ++c) {
                            ColumnHeader& later = state_.Columns[c];
                            later.Left(later.Left() - removedWidth);
                        }
                        moved = before - k;
                    }
                    const std::int32_t rows = RowsCount();
                    for (std::int32_t r = 0; r < rows; ++r) {
                        ItemCollection& items = state_.Rows.at(r).Items;
                        // A row with fewer than k cells has nothing to give up and is passed over.
                        if (items.Count() >= k) {
                            // Collected before the cell goes, since its object could not be
                            // reached afterwards; the list keeps it for the hiding step.
                            core::CollectObject(items.Item(std::int64_t{k}), dropped);
                            items.Remove(k);
                        }
                    }
                });
                p.step(45, [&] { core::HideDroppedObjects(state_.Rows, dropped); });
                // One yield per moved column.
                for (std::int32_t m = 0; m < moved; ++m)
                    p.step(50, [&] { platform::DoEvents(*this); });
                // The only column was left in place above while its cells were taken out, so
                // ColumnsClear completes the removal. No yield has run in this case, because moved
                // is still 0.
                if (p.test(60, [&] { return before < 2; })) p.step(70, [&] { ColumnsClear(); });
            }
        }
        if (p.test(80, [&] { return state_.AutoCheckScroll.IsTrue(); }))
            p.step(90, [&] { CheckScroll(); });
        p.step(100, [&] { CheckForRedraw(); });
    });
}

void daDariDoza::ColumnsClear() {
    Procedure p{"ColumnsClear", kUserControl, core::kListModule};
    p.run([&] {
        p.step(10, [&] {
            state_.Columns.MakeCleared();
            // Without this, ColumnsCount could count the spare element and the next ColumnsAdd
            // would append after it.
            state_.ColumnsInitialized = false;
        });
        if (p.test(20, [&] { return state_.AutoCheckScroll.IsTrue(); }))
            p.step(30, [&] { CheckScroll(); });
        p.step(40, [&] { CheckForRedraw(); });
    });
}

} // namespace dadaridoza
