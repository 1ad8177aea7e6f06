// The rows: from the top row of the vertical scroll position down to the bottom edge, each
// row's cells from the first visible column (fill, then the embedded object or the text and
// the picture or check box, then the grid line), the drop marker and the row's grid line;
// each painted row's Top and Height and each drawn cell's TextWidth are recorded. The
// embedded objects of the rows outside the view are hidden.
//
// Rows of dynamic height are as high as the tallest "A" among the default item font and the
// fonts of the row's text cells over all columns, so a row keeps its height while the list
// scrolls sideways; every cell of the row uses that height.
#include "render/render_resources.h"

#include <algorithm>
#include <array>

#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza {

namespace {

using platform::OLE_COLOR;
using platform::Variant;

enum class CellPaintState { Disabled, Highlighted, Selected, Normal };

std::int32_t roundPx(double v) { return RoundToInt32(v); }

bool isDefaultMarker(const Variant& v) {
    const std::string* text = v.get_if<std::string>();
    return text && *text == DefaultColorMarker;
}

// A cell colour that is not the marker, as a colour (text that is no number fails with 13).
OLE_COLOR colourOf(const Variant& v) { return static_cast<OLE_COLOR>(v.ToLong()); }

// Copies a cell's font attributes onto a font, in the order the font takes them.
void applyCellFont(platform::Font& f, const CellStyleFields& st) {
    f.Bold(st.FontBold);
    f.Italic(st.FontItalic);
    f.Underline(st.FontUnderline);
    f.Strikethrough(st.FontStrikethrough);
    f.Size(st.FontSize);
    if (f.Name() != st.FontName) f.Name(st.FontName);
}

FontKey keyOf(const CellStyleFields& st) {
    return FontKey{st.FontName, st.FontSize, st.FontBold.raw(), st.FontItalic.raw(),
                   st.FontUnderline.raw(), st.FontStrikethrough.raw()};
}

// Hides the cell's embedded object, if it holds one; true when that ran host code (after
// which the cell may be gone). An object that cannot be hidden is passed over.
bool hideObjectOf(const ListViewItem& cell) {
    if (!cell.HasExtras()) return false;
    const platform::DispatchPtr object = cell.Object();
    if (!object) return false;
    try {
        object->Put("Visible", Variant(false));
    } catch (...) {
    }
    return true;
}

// Heights of "A" by cell style for one repaint; cells mostly share a handful of styles.
template <class Measure>
class StyleHeights {
public:
    explicit StyleHeights(Measure measure) : measure_(measure) {}
    float of(const ListViewItem& cell) {
        const CellStyleFields* st = &cell.Style();
        for (const auto& e : entries_)
            if (e.first == st) return e.second;
        const float h = static_cast<float>(platform::RoundHalfEven(measure_(keyOf(*st))));
        if (entries_.size() < 32) entries_.emplace_back(st, h);
        return h;
    }
    // Host code ran (an object was moved): styles may have been freed and made anew.
    void forget() { entries_.clear(); }

private:
    Measure measure_;
    std::vector<std::pair<const CellStyleFields*, float>> entries_;
};

} // namespace

bool daDariDoza::PaintRows(RepaintFrame& frame) {
    Procedure& p = *frame.proc;
    platform::Surface& s = window().surface();
    RenderResources& rr = renderResources();
    StyleHeights heights([&rr](const FontKey& key) { return rr.HeightOfA(key); });

    // What the walk reads of the settings, once per repaint.
    bool rowsDynamic = true, hideSelection = false, fullRowSelect = true, autoRowColor = false;
    bool iconSelectedIsIcon = true, drawItemIcons = true, gridLines = false, moving = false;
    bool checkBoxStyle = false, headersHidden = false;
    float rowHeightPx = 16, iconW = 16, iconH = 16, distPicText = 2, topInset = 0;
    OLE_COLOR rowColorFirst = 0, rowColorSecond = 0, gridLineColor = 0;
    float defaultHeight = 0;
    p.step(10, [&] {
        rowsDynamic = RowsDynamic().IsTrue();
        rowHeightPx = s.ScaleY(RowHeight());
        hideSelection = HideSelection().IsTrue();
        fullRowSelect = FullRowSelect().IsTrue();
        autoRowColor = AutoRowColor().IsTrue();
        rowColorFirst = RowColorFirst();
        rowColorSecond = RowColorSecond();
        iconSelectedIsIcon = DefaultIconSelectedIsIcon().IsTrue();
        checkBoxStyle = Style() == cCheckBoxes;
        drawItemIcons = DrawItemIcons().IsTrue();
        iconW = IconW();
        iconH = IconH();
        distPicText = DistPicText();
        gridLines = GridLines().IsTrue();
        gridLineColor = GridLineColor();
        moving = AllowItemMoving().IsTrue();
        headersHidden = HideColumnHeaders().IsTrue();
        topInset = TopTextInset();
    });
    p.step(20, [&] {
        if (rowsDynamic) {
            const auto font = DefaultItemFont();
            if (!font) platform::RaiseError(platform::err::ObjectNotSet);
            defaultHeight = static_cast<float>(platform::RoundHalfEven(rr.HeightOfA(*font)));
        }
    });

    auto rowsCount = [&] { return state_.RowsInitialized ? state_.Rows.UBound() + 1 : 0; };
    auto columnsUpper = [&] { return state_.Columns.UBound(); };
    const float b = frame.b;

    // A top row below 0 (TopIndex set on an empty list) is the first row.
    std::int32_t r = std::max(VS.Value(), 0);
    HideRowObjects(1, r);
    float y = 0;
    p.step(30, [&] { y = headersHidden ? 0.f : static_cast<float>(ColumnHeight()); });
    const float originX = state_.ColumnOriginX;
    const std::int32_t firstColumn = std::max(state_.FirstVisibleColumn, 0);
    const bool objectsPossible = MayHoldCellObjects();

    while (p.loop(40, [&] { return r <= rowsCount() - 1 && y <= s.ScaleHeight(); })) {
        if (state_.IsScrolling) return false;
        // The row's height: fixed, or the tallest "A" of its fonts.
        float h = rowHeightPx;
        p.step(50, [&] {
            if (!rowsDynamic) return;
            h = defaultHeight;
            const ItemCollection& items = state_.Rows[static_cast<std::size_t>(r)].Items;
            const std::int32_t upper = columnsUpper();
            for (std::int32_t c = 0; c <= upper && c < items.Count(); ++c) {
                const ListViewItem& cell = items[static_cast<std::size_t>(c)];
                if (cell.HasExtras() && cell.Object()) continue;
                h = std::max(h, heights.of(cell));
            }
        });
        const float cellH = rowsDynamic ? h : static_cast<float>(platform::RoundHalfEven(rowHeightPx));

        // Objects of the columns scrolled off to the left must not float over the cells
        // that are shown.
        if (objectsPossible && firstColumn > 0) {
            p.step(55, [&] {
                ItemCollection& items = state_.Rows[static_cast<std::size_t>(r)].Items;
                const std::int32_t n = std::min(firstColumn, items.Count());
                for (std::int32_t k = 0; k < n; ++k) {
                    if (r > rowsCount() - 1) return;
                    ItemCollection& cells = state_.Rows[static_cast<std::size_t>(r)].Items;
                    if (k >= cells.Count()) return;
                    if (hideObjectOf(cells[static_cast<std::size_t>(k)])) heights.forget();
                }
            });
            if (r > rowsCount() - 1) break;
        }

        float x = originX;
        std::int32_t c = firstColumn + 1;
        while (p.loop(60, [&] { return c - 1 <= columnsUpper(); })) {
            if (state_.IsScrolling) return false;
            float w = 0;
            p.step(70, [&] { w = s.ScaleX(state_.Columns[static_cast<std::size_t>(c - 1)].Width()); });
            if (x + w >= 0 && w != 0) {
                ListViewItem* cell = nullptr;
                p.step(80, [&] { cell = &state_.Rows.at(r).Items.Item(static_cast<std::int64_t>(c)); });
                if (cell) {
                    const bool selected = state_.Rows[static_cast<std::size_t>(r)].Selected.IsTrue();
                    CellPaintState cps = CellPaintState::Normal;
                    if (!cell->Enabled().IsTrue())
                        cps = CellPaintState::Disabled;
                    else if (selected && (fullRowSelect || c == 1))
                        cps = CellPaintState::Highlighted;
                    else if (selected)
                        cps = CellPaintState::Selected;

                    // Background; -1 is no fill.
                    OLE_COLOR bg = platform::kNoColor;
                    p.step(90, [&] {
                        if (hideSelection) return;
                        const CellStyleFields& st = cell->Style();
                        const OLE_COLOR stripe = (r % 2 != 0) ? rowColorSecond : rowColorFirst;
                        switch (cps) {
                        case CellPaintState::Disabled: bg = st.BackColorDis; break;
                        case CellPaintState::Highlighted:
                            bg = isDefaultMarker(st.BackColorSelect) ? aktValueColor()
                                                                     : colourOf(st.BackColorSelect);
                            break;
                        default:
                            if (autoRowColor)
                                bg = stripe;
                            else
                                bg = isDefaultMarker(st.BackColor) ? platform::kNoColor
                                                                   : colourOf(st.BackColor);
                            break;
                        }
                    });
                    if (bg != platform::kNoColor)
                        p.step(100, [&] { s.FilledBox(x, y + 1, x + w - 1, y + cellH, bg); });

                    platform::DispatchPtr object = cell->HasExtras() ? cell->Object() : nullptr;
                    if (object) {
                        // The object shows over the cell's background, one pixel short of the
                        // column's right edge and centred below the cell's top pixel row.
                        p.step(110, [&] { object->Put("Visible", Variant(true)); });
                        p.step(120, [&] {
                            const float target = rowsDynamic
                                                     ? platform::PixelsToTwips(cellH - 1)
                                                     : RowHeight() - platform::kTwipsPerPixel;
                            const float height = object->Get("Height").ToSingle();
                            const float top =
                                platform::PixelsToTwips(y + 1) +
                                (static_cast<float>(platform::RoundHalfEven(target)) - height) / 2;
                            std::array<Variant, 3> args{Variant(platform::PixelsToTwips(x)),
                                                        Variant(top),
                                                        Variant(platform::PixelsToTwips(w - 1))};
                            object->Call("Move", args);
                        });
                        heights.forget();
                        // The host ran: the row may be gone.
                        if (r > rowsCount() - 1) break;
                    } else {
                        PicturePtr picture;
                        OLE_COLOR fc = 0;
                        platform::RECT rect{};
                        std::uint32_t align = frame.lastAlign;
                        bool checkBoxCell = false;
                        p.step(130, [&] { applyCellFont(*s.Font(), cell->Style()); });
                        p.step(140, [&] {
                            switch (cell->Alignment()) {
                            case cItemLeft: align = 0; break;
                            case cItemCenter: align = 1; break;
                            case cItemRight: align = 2; break;
                            default: break;
                            }
                            frame.lastAlign = align;
                        });
                        p.step(150, [&] {
                            rect = {roundPx(x + 5), roundPx(y), roundPx(x + w - 3),
                                    roundPx(rowsDynamic ? y + cellH : y + rowHeightPx)};
                        });
                        p.step(160, [&] {
                            const CellStyleFields& st = cell->Style();
                            auto selectedPicture = [&] {
                                PicturePtr sel = cell->IconSelected();
                                if (iconSelectedIsIcon && !sel) return cell->Icon();
                                return sel;
                            };
                            switch (cps) {
                            case CellPaintState::Disabled:
                                fc = st.ForeColorDis;
                                picture = cell->Icon();
                                break;
                            case CellPaintState::Highlighted:
                                if (hideSelection) { // nothing shows the selection
                                    fc = st.ForeColor;
                                    picture = cell->Icon();
                                } else {
                                    fc = isDefaultMarker(st.ForeColorSelect)
                                             ? 0xFFFFFFu
                                             : colourOf(st.ForeColorSelect);
                                    picture = selectedPicture();
                                }
                                break;
                            case CellPaintState::Selected:
                                fc = st.ForeColor;
                                picture = selectedPicture();
                                break;
                            case CellPaintState::Normal:
                                fc = st.ForeColor;
                                picture = cell->Icon();
                                break;
                            }
                        });
                        // The editor moves with the row it edits.
                        if (cps != CellPaintState::Disabled && r == state_.EditorRow)
                            p.step(170, [&] {
                                if (txtEdit.Visible()) txtEdit.Top(roundPx(y + 1));
                            });
                        if (state_.IsScrolling) return false;
                        p.step(180, [&] {
                            if (checkBoxStyle &&
                                state_.Columns[static_cast<std::size_t>(c - 1)].CheckBoxes().IsTrue()) {
                                const bool checked = cell->Checked().IsTrue();
                                const auto& boxes = cell->Enabled().IsTrue() ? rr.img : rr.imgd;
                                picture = boxes[checked ? 2 : 1];
                                checkBoxCell = true;
                            } else if (!drawItemIcons) {
                                picture = nullptr;
                            }
                        });
                        p.step(190, [&] { s.ForeColor(fc); });
                        p.step(200, [&] {
                            if (!picture) return;
                            if (cell->IconAlignment() == cItemLeft && align == 0)
                                rect.Left = roundPx(static_cast<float>(rect.Left) + iconW + distPicText);
                            if (cell->IconAlignment() == cItemRight && align == 2)
                                rect.Right =
                                    roundPx(static_cast<float>(rect.Right) - (iconW + distPicText));
                        });
                        std::uint32_t flags = 0;
                        p.step(210, [&] {
                            if (rowsDynamic) {
                                flags = platform::DT_WORD_ELLIPSIS | platform::DT_SINGLELINE |
                                        platform::DT_VCENTER;
                                return;
                            }
                            flags = platform::DT_WORD_ELLIPSIS;
                            platform::RECT measured = rect;
                            const float textH = static_cast<float>(s.DrawText(
                                cell->TextView(), measured,
                                align | platform::DT_WORD_ELLIPSIS | platform::DT_CALCRECT));
                            const ListViewRow& row = state_.Rows[static_cast<std::size_t>(r)];
                            switch (row.TextPosition) {
                            case cTextPosTop: rect.Top = roundPx(y + topInset); break;
                            case cTextPosCenter:
                                rect.Top = roundPx(y + (rowHeightPx - textH) / 2);
                                break;
                            case cTextPosBottom:
                                rect.Top = roundPx(static_cast<float>(rect.Bottom) - textH);
                                break;
                            default: break;
                            }
                            if (y > static_cast<float>(rect.Top)) rect.Top = roundPx(y);
                        });
                        p.step(220, [&] { cell->TextWidth(s.TextWidth(cell->TextView())); });
                        p.step(230, [&] { s.DrawText(cell->TextView(), rect, align | flags); });
                        p.step(240, [&] {
                            if (!picture) return;
                            const float iw = checkBoxCell ? static_cast<float>(rr.img[1]->PixelWidth()) : iconW;
                            const float top = rowsDynamic
                                                  ? static_cast<float>(rect.Top)
                                                  : static_cast<float>(roundPx(y + 1 + (rowHeightPx - iconH) / 2));
                            float left = frame.lastPictureX, pictureTop = frame.lastPictureY;
                            switch (cell->IconAlignment()) {
                            case cItemLeft: left = x + 5; pictureTop = top; break;
                            case cItemRight: left = x + w - 5 - iw; pictureTop = top; break;
                            case cItemCenter: left = x + (w - iw) / 2; pictureTop = top; break;
                            default: break;
                            }
                            frame.lastPictureX = left;
                            frame.lastPictureY = pictureTop;
                            ColumnHeader& col = state_.Columns[static_cast<std::size_t>(c - 1)];
                            if (col.AdjustItemIcons().IsTrue() && !checkBoxCell)
                                s.PaintPicture(*picture, left, pictureTop, col.ItemIconW(), col.ItemIconH());
                            else
                                s.PaintPicture(*picture, left, pictureTop);
                        });
                    }
                }
            } else {
                // A cell left of the view or without width: its object must not float over
                // the cells that are shown.
                p.step(250, [&] {
                    if (r > rowsCount() - 1) return;
                    ItemCollection& items = state_.Rows[static_cast<std::size_t>(r)].Items;
                    if (c > items.Count()) return;
                    if (hideObjectOf(items[static_cast<std::size_t>(c - 1)])) heights.forget();
                });
            }
            if (gridLines) p.step(260, [&] { s.Line(x + w - 1, y, x + w - 1, y + h, gridLineColor); });
            x += w;
            ++c;
            if (state_.IsScrolling) return false;
        }
        if (r > rowsCount() - 1) break;

        // Row end.
        if (moving && state_.DropTargetRow == r)
            p.step(270, [&] { s.Box(0, y, s.ScaleWidth(), y + 1, 0x000000); });
        if (gridLines) p.step(280, [&] { s.Line(b, y + h, s.ScaleWidth() - b, y + h, gridLineColor); });
        p.step(290, [&] {
            ListViewRow& row = state_.Rows.at(r);
            row.Height = h;
            row.Top = y;
        });
        y += h;
        ++r;
        if (state_.IsScrolling) return false;
    }
    const std::int32_t count = rowsCount();
    if (r + 1 <= count) HideRowObjects(r + 1, count);
    return true;
}

bool daDariDoza::MayHoldCellObjects() {
    // Embedded objects are windows that their cell put among the list's child windows; the
    // list's own parts and the guide line are not.
    for (platform::Window* child : window().Children()) {
        if (child == &Line1.window()) continue;
        bool ownPart = false;
        for (platform::UserControl* part : ChildControls())
            if (&part->window() == child) ownPart = true;
        if (!ownPart) return true;
    }
    return false;
}

void daDariDoza::KnowObjectCells() {
    RenderResources& rr = renderResources();
    const std::int32_t rows = state_.RowsInitialized ? state_.Rows.UBound() + 1 : 0;
    const std::int32_t columns = state_.ColumnsInitialized ? state_.Columns.UBound() + 1 : 0;
    auto holds = [&](const RenderResources::ObjectCell& oc) {
        if (oc.row >= rows || oc.column >= columns) return false;
        const ItemCollection& items = state_.Rows[static_cast<std::size_t>(oc.row)].Items;
        if (oc.column >= items.Count()) return false;
        const ListViewItem& cell = items[static_cast<std::size_t>(oc.column)];
        return cell.HasExtras() && cell.Object().get() == oc.object;
    };
    if (rr.objectCellsKnown && rr.objectCellsRequests == repaintRequests_ &&
        std::all_of(rr.objectCells.begin(), rr.objectCells.end(), holds))
        return;
    rr.objectCells.clear();
    for (std::int32_t r = 0; r < rows; ++r) {
        const ItemCollection& items = state_.Rows[static_cast<std::size_t>(r)].Items;
        const std::int32_t n = std::min(columns, items.Count());
        for (std::int32_t c = 0; c < n; ++c) {
            const ListViewItem& cell = items[static_cast<std::size_t>(c)];
            if (cell.HasExtras() && cell.Object()) rr.objectCells.push_back({r, c, cell.Object().get()});
        }
    }
    rr.objectCellsKnown = true;
    rr.objectCellsRequests = repaintRequests_;
}

void daDariDoza::HideRowObjects(std::int32_t first, std::int32_t last) {
    // Nothing to do when no cell can hold an object; otherwise only the cells that hold one
    // are visited.
    if (!MayHoldCellObjects() || !state_.RowsInitialized) return;
    RenderResources& rr = renderResources();
    try {
        KnowObjectCells();
    } catch (...) {
        return;
    }
    // A copy: the objects' own code may change the list while they are hidden.
    const std::vector<RenderResources::ObjectCell> cells = rr.objectCells;
    for (const auto& oc : cells) {
        if (oc.row + 1 < first || oc.row + 1 > last) continue;
        try {
            if (!state_.RowsInitialized || oc.row > state_.Rows.UBound()) continue;
            const std::int32_t columns = state_.ColumnsInitialized ? state_.Columns.UBound() + 1 : 0;
            const ItemCollection& items = state_.Rows[static_cast<std::size_t>(oc.row)].Items;
            if (oc.column >= std::min(columns, items.Count())) continue;
            const ListViewItem& cell = items[static_cast<std::size_t>(oc.column)];
            // Host code changed the cell since the list was made: hide what it holds now and
            // look for the object cells afresh next time.
            if (!cell.HasExtras() || cell.Object().get() != oc.object) rr.objectCellsKnown = false;
            hideObjectOf(cell);
        } catch (...) {
        }
    }
}

} // namespace dadaridoza
