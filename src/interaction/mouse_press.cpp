// A mouse press on the list and the double-click: where the press hit (the column by its x,
// the header being pressed or the resize zone under the press, the row from the geometry the
// last repaint recorded), the selection rules, the check box of the pressed cell, the recorded
// cell and the editor, and the events that tell the host, in this order: ItemChanged (an open
// edit is committed first), Click or ErrorWrongIndex (from ListIndex), ItemCheck and
// ItemChecked, ItemDown, MouseDown last.
#include <algorithm>
#include <cstdint>

#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/surface.h"
#include "render/render_resources.h"

namespace dadaridoza {

using platform::VBool;

namespace {

// The column's stored twips in the surface's pixels, in real arithmetic.
float Px(float twips) { return platform::TwipsToPixels(twips); }

} // namespace

bool daDariDoza::OverHeaderCaption(float x, float w, float X, float Y) {
    // In the header band, clear of the resize zones five pixels either side of the edges.
    return X > x + 5 && X < x + w - 5 && Y >= 0 && Y <= static_cast<float>(ColumnHeight()) &&
           !HideColumnHeaders().IsTrue();
}

void daDariDoza::UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X,
                                       float& Y) {
    Procedure p{"UserControl_MouseDown", kUserControl, core::kListModule};
    // From the recording of the press on, the ListIndex setter leaves the selection to the
    // press; whichever way the press ends, also after a reported failure, it is back on.
    struct SelectAgain {
        ListViewState& state;
        bool armed = false;
        ~SelectAgain() {
            if (armed) state.SelectOnListIndex = true;
        }
    } selectAgain{state_};

    p.run([&] {
        // Everything up to MouseDown; returning goes on with the end of the press.
        auto press = [&] {
            if (p.test(10, [&] { return ColumnsCount() == 0 && RowsCount() == 0; })) return;
            p.step(20, [&] {
                state_.MouseX = X;
                state_.MouseY = Y;
                state_.MouseButton = Button;
                state_.MouseIsDown = true;
                state_.SelectOnListIndex = false;
                selectAgain.armed = true;
                state_.ScrollOnListIndex = false;
                state_.CurrentColumn = -1;
            });
            // An open edit is committed before anything of the press happens.
            if (p.test(30, [&] { return txtEdit.Visible(); }))
                p.step(40, [&] {
                    std::int16_t enter = 13;
                    txtEdit_KeyPress(enter);
                });

            // The column under the pointer, by its x alone. The press itself shows that the
            // pointer is over the list, also before the hover timer has seen it arrive.
            const bool inside = PointOverList(X, Y);
            float x = state_.ColumnOriginX;
            std::int32_t c = state_.FirstVisibleColumn;
            while (p.loop(50, [&] { return c <= ColumnsCount() - 1; })) {
                bool found = false;
                p.step(60, [&] {
                    const float w = Px(state_.Columns.at(c).Width());
                    if (state_.MouseX >= x && state_.MouseX < x + w && inside) {
                        state_.CurrentColumn = c;
                        if (OverHeaderCaption(x, w, state_.MouseX, Y)) {
                            state_.PressedColumn = c;
                        } else if (OverResizeZone(x, w, state_.MouseX) &&
                                   state_.PressedColumn == -1 && !state_.ColumnResizing &&
                                   Y >= 0 && Y <= static_cast<float>(ColumnHeight()) &&
                                   !HideColumnHeaders().IsTrue()) {
                            // The zone under the press, as the hover repaint would have found
                            // it: the next repaint with the button held starts the resize of
                            // this column, and no header is pressed by the drag.
                            state_.ResizeColumn = c;
                        }
                        found = true;
                    }
                    x += w;
                });
                if (found) break;
                ++c;
            }

            if (p.test(70, [&] { return RowsCount() <= 0 || ColumnsCount() <= 0; })) {
                p.step(80, [&] { Redraw(); });
                return;
            }
            // A press on a header or right of the last column changes no row.
            if (!p.test(90, [&] {
                    return (HideColumnHeaders().IsTrue() || Y > static_cast<float>(ColumnHeight())) &&
                           X < state_.HeaderRightEdge;
                }))
                return;

            // The row under the pointer, from the top row of the view down to the first row
            // whose top lies below the surface. Rows removed since the bars were set are not
            // walked into.
            float top = 0;
            std::int32_t last = 0;
            std::int32_t r = 0;
            p.step(100, [&] {
                top = static_cast<float>(ColumnHeight());
                last = RowsDynamic().IsTrue() ? VS.Max() : RowsCount() - 1;
                last = std::min(last, RowsCount() - 1);
                r = VS.Value();
            });
            bool hit = false;
            while (p.loop(110, [&] { return r <= last; })) {
                float h = 0;
                p.step(120, [&] { h = state_.Rows.at(r).Height; });
                if (Y > top && Y < top + h) {
                    hit = true;
                    break;
                }
                if (p.test(130, [&] { return top > static_cast<float>(ScaleHeight()); })) break;
                top += h;
                ++r;
            }
            if (!hit) return;

            // A disabled cell, or the border left of the first column where no cell is:
            // the edit ends and nothing else happens.
            if (p.test(140, [&] {
                    return state_.CurrentColumn < 0 ||
                           !ItemEnabled(r + 1, state_.CurrentColumn + 1).IsTrue();
                })) {
                p.step(150, [&] { StopEdit(); });
                return;
            }

            // Selection. The flags are those of the last key pressed on the list.
            VBool old;
            p.step(160, [&] { old = state_.Rows.at(r).Selected; });
            const bool ctrl = state_.CtrlDown;
            const bool shift = state_.ShiftDown;
            if (!state_.MultiSelect.IsTrue() || (!shift && !ctrl)) {
                p.step(170, [&] { NoSelected(); });
                p.step(180, [&] { state_.AnchorRow = r; });
                p.step(190, [&] { ListIndex(r); });
            } else if (ctrl) {
                p.step(200, [&] { state_.AnchorRow = r; });
                p.step(210, [&] { ListIndex(r); });
            } else if (state_.AnchorRow != -1) {
                p.step(220, [&] { NoSelected(); });
                p.step(230, [&] {
                    // An anchor on a row removed since ends the range at the last row.
                    const std::int32_t lo = std::min(state_.AnchorRow, r);
                    const std::int32_t hi = std::min(std::max(state_.AnchorRow, r), RowsCount() - 1);
                    for (std::int32_t i = std::max(lo, 0); i <= hi; ++i) {
                        ListViewRow& row = state_.Rows[static_cast<std::size_t>(i)];
                        if (row.Enabled.IsTrue()) row.Selected = platform::VTrue;
                    }
                });
                p.step(240, [&] { ListIndex(r); });
            }

            // The current row (the pressed one, unless ListIndex refused it or a Shift press
            // had no anchor) takes the selection state and the check box; with no current
            // row there is nothing to mark or toggle.
            std::int32_t current = -1;
            p.step(250, [&] { current = RowIndex() - 1; });
            const bool hasCurrent = current >= 0 && current < RowsCount();
            if (hasCurrent) {
                p.step(260, [&] {
                    state_.Rows.at(current).Selected = ctrl ? ~old : platform::VTrue;
                });

                std::int32_t R = 0;
                std::int32_t C = 0;
                p.step(270, [&] {
                    R = RowIndex();
                    C = state_.CurrentColumn + 1;
                });
                float boxW = 0;
                float boxH = 0;
                p.step(280, [&] {
                    const auto& box = renderResources().img[1];
                    boxW = static_cast<float>(GetPictureWidth(box));
                    boxH = static_cast<float>(GetPictureHeight(box));
                });
                if (p.test(290, [&] { return Y >= top + 2 && Y <= top + 2 + boxH; })) {
                    // The check-box zone of the cell, by its icon alignment, from the column's
                    // stored left edge; it does not depend on the style or ColumnCheckBoxes.
                    cItemAlign a = cItemLeft;
                    float L = 0;
                    float W = 0;
                    p.step(300, [&] { a = ItemIconAlignment(ListIndex() + 1, C); });
                    p.step(310, [&] {
                        const ColumnHeader& column = state_.Columns.at(state_.CurrentColumn);
                        L = Px(column.Left()) - static_cast<float>(HS.Value());
                        W = Px(column.Width());
                    });
                    bool hasZone = true;
                    bool inZone = false;
                    switch (a) {
                    case cItemLeft: inZone = X >= L + 6 && X <= L + 6 + boxW; break;
                    case cItemCenter:
                        inZone = X >= L + (W - boxW) / 2 + 1 && X <= L + (W - boxW) / 2 + 1 + boxW;
                        break;
                    case cItemRight: inZone = X >= L + W + 1 - 5 - boxW && X <= L + W + 1; break;
                    default: hasZone = false; break;
                    }
                    if (hasZone && inZone) {
                        VBool cancel = platform::VFalse;
                        p.step(320, [&] {
                            RaiseEvent(&__daDariDoza::ItemCheck, R, C, ~ItemChecked(R, C), cancel);
                        });
                        if (p.test(330, [&] { return !cancel.IsTrue(); })) {
                            p.step(340, [&] { ItemChecked(R, C, ~ItemChecked(R, C)); });
                            p.step(350, [&] { Redraw(); });
                            p.step(360, [&] {
                                RaiseEvent(&__daDariDoza::ItemChecked, R, C, ItemChecked(R, C));
                            });
                        } else {
                            p.step(370, [&] { Redraw(); });
                        }
                    } else if (hasZone) {
                        p.step(380, [&] { Redraw(); });
                    }
                } else {
                    p.step(390, [&] { Redraw(); });
                }
            }

            // A second press on the recorded cell opens the editor there; any other press
            // records the cell and tells the host.
            if (p.test(400, [&] {
                    return AllowEdit().IsTrue() && state_.EditColumn == state_.CurrentColumn &&
                           state_.EditRow == r;
                })) {
                if (p.test(410, [&] {
                        return ItemAllowEdit(state_.EditRow + 1, state_.EditColumn + 1).IsTrue();
                    }))
                    p.step(420, [&] { SetEdit(state_.EditRow + 1, state_.EditColumn + 1); });
            } else {
                p.step(430, [&] { StopEdit(); });
                p.step(440, [&] {
                    state_.EditColumn = state_.CurrentColumn;
                    state_.EditRow = r;
                });
                p.step(450, [&] {
                    RaiseEvent(&__daDariDoza::ItemDown, state_.EditRow + 1, state_.EditColumn + 1);
                });
            }
        };
        press();
        if (selectAgain.armed) p.step(460, [&] { state_.SelectOnListIndex = true; });
        p.step(470, [&] { RaiseEvent(&__daDariDoza::MouseDown, Button, Shift, X, Y); });
    });
}

void daDariDoza::UserControl_DblClick() {
    Procedure p{"UserControl_DblClick", kUserControl, core::kListModule};
    p.run([&] {
        p.step(10, [&] { RaiseEvent(&__daDariDoza::DblClick); });
        // The cell recorded by the press, used as it stands: no hit test, and neither
        // AllowEdit nor ItemEnabled is asked.
        if (p.test(20, [&] { return state_.EditRow >= 0 && state_.EditColumn >= 0; })) {
            p.step(30, [&] {
                RaiseEvent(&__daDariDoza::ItemDblClick, state_.EditRow + 1, state_.EditColumn + 1);
            });
            if (p.test(40, [&] {
                    return ItemAllowEdit(state_.EditRow + 1, state_.EditColumn + 1).IsTrue();
                }))
                p.step(50, [&] { SetEdit(state_.EditRow + 1, state_.EditColumn + 1); });
        }
    });
}

} // namespace dadaridoza
