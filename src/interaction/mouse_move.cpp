// A pointer move over the list (or anywhere while the list holds the mouse): it keeps the
// stored mouse state, starts the leave polling, tells the host, repaints over the header band
// so the headers show their hover, pressed and resize looks, moves the resize guide line, and
// while the left button is held either starts the drag auto-scroll (above or below the rows)
// or follows the pointer over the rows: the drop target of a row move, or else the current
// row (drag selection).
#include <algorithm>
#include <cstdint>

#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza {

void daDariDoza::UserControl_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X,
                                       float& Y) {
    Procedure p{"UserControl_MouseMove", kUserControl, core::kListModule};
    p.run([&] {
        p.step(10, [&] { platform::DoEvents(*this); });
        p.step(20, [&] {
            state_.MouseX = X;
            state_.MouseY = Y;
            state_.MouseButton = Button;
        });
        if (p.test(30, [&] { return !tmrMouseIn.Enabled(); }))
            p.step(40, [&] { tmrMouseIn.Enabled(true); });
        if (Button == 0) {
            state_.PressedColumn = -1;
            state_.ColumnResizing = false;
            state_.ResizeColumn = -1;
            state_.MouseIsDown = false;
        }
        // From here on X and Y are what the host's handler left.
        p.step(50, [&] { RaiseEvent(&__daDariDoza::MouseMove, Button, Shift, X, Y); });

        bool headers = false;
        float CH = 0;
        p.step(60, [&] {
            headers = !HideColumnHeaders().IsTrue();
            CH = static_cast<float>(ColumnHeight());
        });
        if (headers) {
            if (state_.ColumnResizing)
                p.step(70, [&] { Line1.Place(X, 0, X, static_cast<float>(ScaleHeight())); });
            // The repaint redoes the header hit test from the stored mouse state; one more
            // after the pointer has left the band takes the hover look away.
            if (Y <= CH) p.step(80, [&] { Redraw(); });
            if (Y >= CH && state_.HotColumn != -1) p.step(90, [&] { Redraw(); });
            if (state_.MouseY > CH) p.step(100, [&] { MousePointer(platform::vbDefault); });
        }

        std::int32_t rows = 0;
        std::int32_t columns = 0;
        p.step(110, [&] {
            rows = RowsCount();
            columns = ColumnsCount();
        });
        if (rows == 0 || columns == 0) p.leave();

        // Whether the pointer is over a column at all.
        bool overColumn = false;
        p.step(120, [&] {
            float x = state_.ColumnOriginX;
            for (std::int32_t c = std::max(state_.FirstVisibleColumn, 0); c < columns; ++c) {
                const float w = platform::TwipsToPixels(state_.Columns.at(c).Width());
                if (X >= x && X < x + w && state_.MouseIn) {
                    overColumn = true;
                    break;
                }
                x += w;
            }
        });

        // The row under the pointer (its top edge belongs to it), from the top row of the
        // view to the first row below the surface; a bar range that outlived removed rows
        // ends the walk at the last row.
        std::int32_t hovered = -1;
        if (overColumn) {
            p.step(130, [&] {
                std::int32_t last = RowsDynamic().IsTrue() ? VS.Max() : rows - 1;
                last = std::min(last, rows - 1);
                const float bottom = static_cast<float>(ScaleHeight());
                float y = CH;
                for (std::int32_t r = std::max(VS.Value(), 0); r <= last; ++r) {
                    const float h = state_.Rows.at(r).Height;
                    if (Y >= y && Y < y + h) {
                        hovered = r;
                        break;
                    }
                    if (y > bottom) break;
                    y += h;
                }
            });
        }

        if (Button == platform::vbLeftButton) {
            float barHeight = 0;
            p.step(140, [&] { barHeight = HS.Visible() ? static_cast<float>(HS.Height()) : 0; });
            if (Y < 0) {
                p.step(150, [&] {
                    tmrMouseAction.Tag("up");
                    tmrMouseAction.Enabled(true);
                });
            } else if (Y > static_cast<float>(ScaleHeight()) - barHeight) {
                p.step(160, [&] {
                    tmrMouseAction.Tag("down");
                    tmrMouseAction.Enabled(true);
                });
            } else {
                p.step(170, [&] {
                    tmrMouseAction.Tag({});
                    tmrMouseAction.Enabled(false);
                });
                if (p.test(180, [&] { return AllowItemMoving().IsTrue(); })) {
                    if (hovered != -1 && hovered != state_.ListIndex &&
                        hovered != state_.DropTargetRow) {
                        state_.DropTargetRow = hovered;
                        p.step(190, [&] { Redraw(); });
                    }
                } else if (hovered != -1) {
                    // Through the setter: Click (with ClickOnIndexChange) at every such move,
                    // ErrorWrongIndex for a disabled row.
                    p.step(200, [&] { RowIndex(hovered + 1); });
                }
            }
        }
        if (p.test(210, [&] { return CheckMouseOver().IsTrue(); }))
            p.step(220, [&] { platform::DoEvents(*this); });
    });
}

} // namespace dadaridoza
