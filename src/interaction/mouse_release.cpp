// The release of a mouse button: it finishes what the press and the drag started, in this
// order: the drag auto-scroll stops, a dragged row moves to its drop target, a column resize
// stores the new width, a click on a header raises ColumnClick and sorts a sortable column
// (SortDone), the header mouse state is cleared and the list repainted, MouseUp goes to the
// host, and last the cell under the release point is reported with ItemUp and, when it is
// the cell that was pressed, ItemClick.
//
// Rows or columns that the host removed during the drag leave indices behind (the resized,
// pressed or hovered header, the drop target, the bar's range); such an index does nothing
// here instead of failing at every release.
#include <algorithm>
#include <cstdint>

#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza {

bool daDariDoza::PointOverList(float X, float Y) const {
    // The notification itself shows that the pointer is over the list, also before the hover
    // timer has seen it arrive; the press judges its column the same way.
    return state_.MouseIn || (X >= 0 && Y >= 0 && X < static_cast<float>(ScaleWidth()) &&
                              Y < static_cast<float>(ScaleHeight()));
}

void daDariDoza::UserControl_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X,
                                     float& Y) {
    Procedure p{"UserControl_MouseUp", kUserControl, core::kListModule};
    p.run([&] {
        p.step(10, [&] { tmrMouseAction.Enabled(false); });

        // The row move: up onto the drop target, or down to just above it. A target of
        // RowsCount is the place after the last row (a drag below the end of the list), and
        // the move's clamp makes the row the last.
        if (p.test(20, [&] { return AllowItemMoving().IsTrue(); })) {
            p.step(30, [&] {
                const std::int32_t L = state_.ListIndex;
                const std::int32_t D = state_.DropTargetRow;
                const std::int32_t rows = RowsCount();
                if (D < 0 || L < 0 || D > rows || L >= rows) return;
                if (D <= L)
                    MoveItemUp(L, L - D);
                else
                    MoveItemDown(L, D - L - 1);
            });
            state_.DropTargetRow = -1;
            if (p.test(40, [&] { return ColumnsCount() == 0; })) p.step(50, [&] { Redraw(); });
        }

        std::int32_t columns = 0;
        p.step(60, [&] { columns = ColumnsCount(); });
        if (columns > 0) {
            p.step(70, [&] {
                state_.MouseX = X;
                state_.MouseY = Y;
                state_.MouseButton = Button;
                state_.CurrentColumn = -1;
            });

            // The column under the release point, by its x alone (also over the header), and
            // whether the release lies on the pressed header as the press judges its point.
            bool onPressedHeader = false;
            p.step(80, [&] {
                const bool inside = PointOverList(X, Y);
                float x = state_.ColumnOriginX;
                for (std::int32_t c = std::max(state_.FirstVisibleColumn, 0); c < columns; ++c) {
                    const float w = platform::TwipsToPixels(state_.Columns.at(c).Width());
                    if (state_.MouseX >= x && state_.MouseX < x + w && inside) {
                        state_.CurrentColumn = c;
                        onPressedHeader =
                            c == state_.PressedColumn && OverHeaderCaption(x, w, state_.MouseX, Y);
                        break;
                    }
                    x += w;
                }
            });

            // The end of a column resize: the new width from the release x, at least one
            // and a half icon widths; the later columns shift by the change.
            const std::int32_t R = state_.ResizeColumn;
            if (p.test(90, [&] {
                    return !FixColumns().IsTrue() && R != -1 && state_.ColumnResizing && R >= 0 &&
                           R < columns;
                })) {
                p.step(100, [&] {
                    ColumnHeader& column = state_.Columns.at(R);
                    const float old = column.Width();
                    const float scrolled = static_cast<float>(HS.Value());
                    const float wanted = platform::PixelsToTwips(X + scrolled) - column.Left();
                    const float least = platform::PixelsToTwips(IconW() / 2 + IconW());
                    column.Width(wanted >= least ? wanted : least);
                    const float change = column.Width() - old;
                    for (std::int32_t k = R + 1; k < columns; ++k) {
                        ColumnHeader& later = state_.Columns.at(k);
                        later.Left(later.Left() + change);
                    }
                });
                p.step(110, [&] { CheckScroll(); });
            }

            // A click on a header: the header under the pointer is the one that was pressed.
            // The hot header is the one the last repaint saw under the pointer; a release on
            // the pressed header counts as on the hot one, so that a click needs no hover
            // repaint after the hover timer saw the pointer arrive (a quick click, a tap, a
            // click from automation).
            const std::int32_t H = onPressedHeader ? state_.PressedColumn : state_.HotColumn;
            if (p.test(120, [&] {
                    return H == state_.PressedColumn && H != -1 && H >= 0 && H < ColumnsCount();
                })) {
                // The host gets a copy: what it writes there changes nothing.
                p.step(130, [&] {
                    std::int32_t column = H + 1;
                    RaiseEvent(&__daDariDoza::ColumnClick, column);
                });
                if (p.test(140, [&] {
                        return H < ColumnsCount() && state_.Columns.at(H).AllowSorting().IsTrue();
                    })) {
                    // One direction byte for every column: the alternation goes on across them.
                    p.step(150, [&] {
                        state_.SortColumn = H;
                        state_.SortDirection = state_.SortDirection == 0 ? 1 : 0;
                    });
                    p.step(160, [&] {
                        Sort(H + 1, state_.SortDirection == 1 ? cAscending : cDescending,
                             cSortText);
                    });
                }
            }

            p.step(170, [&] {
                state_.PressedColumn = -1;
                state_.ColumnResizing = false;
                Line1.Visible(false);
                state_.ResizeColumn = -1;
                state_.MouseIsDown = false;
                // The repaint sees the buttons still held, not the one just released: a
                // release on a header's resize zone would otherwise start a new resize there,
                // and its guide line would stay until the next release.
                state_.MouseButton = platform::CurrentButtonState();
            });
            p.step(180, [&] { platform::DoEvents(*this); });
            p.step(190, [&] { Redraw(); });
        }

        p.step(200, [&] { RaiseEvent(&__daDariDoza::MouseUp, Button, Shift, X, Y); });

        // The cell under the release point (Y as the host's handler left it).
        if (columns == 0) p.leave();
        std::int32_t rows = 0;
        p.step(210, [&] {
            rows = RowsCount();
            columns = ColumnsCount();
        });
        if (!p.test(220, [&] {
                return rows > 0 && columns > 0 && state_.EditRow >= 0 && state_.EditColumn >= 0;
            }))
            p.leave();
        float y = 0;
        std::int32_t last = 0;
        std::int32_t r = 0;
        p.step(230, [&] {
            y = static_cast<float>(ColumnHeight());
            last = RowsDynamic().IsTrue() ? VS.Max() : rows - 1;
            last = std::min(last, rows - 1);
            r = std::max(VS.Value(), 0);
        });
        while (p.loop(240, [&] { return r <= last; })) {
            float h = 0;
            p.step(250, [&] { h = state_.Rows.at(r).Height; });
            if (Y > y && Y < y + h) {
                p.step(260,
                       [&] { RaiseEvent(&__daDariDoza::ItemUp, r + 1, state_.CurrentColumn + 1); });
                if (p.test(270, [&] {
                        return r == state_.EditRow && state_.CurrentColumn == state_.EditColumn;
                    }))
                    p.step(280, [&] {
                        RaiseEvent(&__daDariDoza::ItemClick, r + 1, state_.CurrentColumn + 1);
                    });
                state_.EditRow = r;
                state_.EditColumn = state_.CurrentColumn;
                break;
            }
            if (p.test(290, [&] { return y > static_cast<float>(ScaleHeight()); })) break;
            y += h;
            ++r;
        }
    });
}

} // namespace dadaridoza
