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

} // namespace

// The walk of one repaint over the visible rows: what it reads of the settings once, the row
// in hand, and one helper per concern of a row (height, objects scrolled off, end) and of a
// cell (background, embedded object, text, picture or check box). The helpers share the
// repaint's error convention and keep its numbered steps.
struct daDariDoza::RowPainter {
    enum class CellState { Disabled, Highlighted, Selected, Normal };
    // What a cell tells the walk: go on, the row went away (host code ran), or stop the
    // repaint (a scroll bar handler is yielding).
    enum class Next { Go, RowGone, Stop };

    // Heights of "A" by cell style for one repaint; cells mostly share a handful of styles.
    class StyleHeights {
      public:
        explicit StyleHeights(RenderResources& rr) : rr_(rr) {}
        float of(const ListViewItem& cell) {
            const CellStyleFields* st = &cell.Style();
            for (const auto& e : entries_)
                if (e.first == st) return e.second;
            const float h = static_cast<float>(platform::RoundHalfEven(rr_.HeightOfA(keyOf(*st))));
            if (entries_.size() < 32) entries_.emplace_back(st, h);
            return h;
        }
        // Host code ran (an object was moved): styles may have been freed and made anew.
        void forget() { entries_.clear(); }

      private:
        RenderResources& rr_;
        std::vector<std::pair<const CellStyleFields*, float>> entries_;
    };

    // Where a text cell's text and picture go, worked out step by step.
    struct CellText {
        PicturePtr picture;
        OLE_COLOR fore = 0;
        platform::RECT rect{};
        std::uint32_t align = 0;
        std::uint32_t flags = 0;
        bool checkBox = false;
    };

    RowPainter(daDariDoza& owner, RepaintFrame& repaint)
        : list(owner), frame(repaint), p(*repaint.proc), s(owner.window().surface()),
          rr(owner.renderResources()), st(owner.state_), heights(rr) {}

    std::int32_t rowsCount() const { return st.RowsInitialized ? st.Rows.UBound() + 1 : 0; }
    bool rowGone() const { return r > rowsCount() - 1; }

    void readSettings();
    void start();
    void measureRow();
    bool hideObjectsLeftOfView();
    bool paintCells();
    void endRow();

    Next paintCell(std::int32_t c, float x, float w);
    CellState stateOf(const ListViewItem& cell, std::int32_t c) const;
    void paintBackground(const ListViewItem& cell, CellState state, float x, float w);
    Next placeObject(const platform::DispatchPtr& object, float x, float w);
    Next paintTextCell(ListViewItem& cell, CellState state, std::int32_t c, float x, float w);
    void layOutText(ListViewItem& cell, float x, float w, CellText& t);
    void choosePicture(ListViewItem& cell, CellState state, CellText& t);
    void useCheckBox(ListViewItem& cell, std::int32_t c, CellText& t);
    void drawText(ListViewItem& cell, CellText& t);
    void paintPicture(ListViewItem& cell, std::int32_t c, float x, float w, const CellText& t);
    void hideObjectOutOfView(std::int32_t c);

    daDariDoza& list;
    RepaintFrame& frame;
    Procedure& p;
    platform::Surface& s;
    RenderResources& rr;
    ListViewState& st;
    StyleHeights heights;

    // What the walk reads of the settings, once per repaint.
    bool rowsDynamic = true, hideSelection = false, fullRowSelect = true, autoRowColor = false;
    bool iconSelectedIsIcon = true, drawItemIcons = true, gridLines = false, moving = false;
    bool checkBoxStyle = false, headersHidden = false;
    float rowHeightPx = 16, iconW = 16, iconH = 16, distPicText = 2, topInset = 0;
    OLE_COLOR rowColorFirst = 0, rowColorSecond = 0, gridLineColor = 0;
    float defaultHeight = 0;
    // Where the columns start, and whether any cell can hold an embedded object.
    float originX = 0;
    std::int32_t firstColumn = 0;
    bool objectsPossible = false;

    // The row in hand: its index (from 0) and top, the height it takes (h: the grid lines and
    // the next row) and the height its cells paint in (cellH).
    std::int32_t r = 0;
    float y = 0, h = 0, cellH = 0;
};

bool daDariDoza::PaintRows(RepaintFrame& frame) {
    RowPainter rows(*this, frame);
    Procedure& p = *frame.proc;
    const platform::Surface& s = rows.s;
    rows.readSettings();
    rows.start();
    while (p.loop(40, [&] { return rows.r <= rows.rowsCount() - 1 && rows.y <= s.ScaleHeight(); })) {
        if (state_.IsScrolling) return false;
        rows.measureRow();
        if (!rows.hideObjectsLeftOfView()) break;
        if (!rows.paintCells()) return false;
        if (rows.rowGone()) break;
        rows.endRow();
        if (state_.IsScrolling) return false;
    }
    const std::int32_t count = rows.rowsCount();
    if (rows.r + 1 <= count) HideRowObjects(rows.r + 1, count);
    return true;
}

void daDariDoza::RowPainter::readSettings() {
    p.step(10, [&] {
        rowsDynamic = list.RowsDynamic().IsTrue();
        rowHeightPx = s.ScaleY(list.RowHeight());
        hideSelection = list.HideSelection().IsTrue();
        fullRowSelect = list.FullRowSelect().IsTrue();
        autoRowColor = list.AutoRowColor().IsTrue();
        rowColorFirst = list.RowColorFirst();
        rowColorSecond = list.RowColorSecond();
        iconSelectedIsIcon = list.DefaultIconSelectedIsIcon().IsTrue();
        checkBoxStyle = list.Style() == cCheckBoxes;
        drawItemIcons = list.DrawItemIcons().IsTrue();
        iconW = list.IconW();
        iconH = list.IconH();
        distPicText = list.DistPicText();
        gridLines = list.GridLines().IsTrue();
        gridLineColor = list.GridLineColor();
        moving = list.AllowItemMoving().IsTrue();
        headersHidden = list.HideColumnHeaders().IsTrue();
        topInset = TopTextInset();
    });
    p.step(20, [&] {
        if (rowsDynamic) {
            const auto font = list.DefaultItemFont();
            if (!font) platform::RaiseError(platform::err::ObjectNotSet);
            defaultHeight = static_cast<float>(platform::RoundHalfEven(rr.HeightOfA(*font)));
        }
    });
}

// The top row and its place below the header; the objects of the rows above it are hidden.
void daDariDoza::RowPainter::start() {
    // A top row below 0 (TopIndex set on an empty list) is the first row.
    r = std::max(list.VS.Value(), 0);
    list.HideRowObjects(1, r);
    p.step(30, [&] { y = headersHidden ? 0.f : static_cast<float>(list.ColumnHeight()); });
    originX = st.ColumnOriginX;
    firstColumn = std::max(st.FirstVisibleColumn, 0);
    objectsPossible = list.MayHoldCellObjects();
}

// The row's height: fixed, or the tallest "A" of its fonts.
void daDariDoza::RowPainter::measureRow() {
    h = rowHeightPx;
    p.step(50, [&] {
        if (!rowsDynamic) return;
        h = defaultHeight;
        const ItemCollection& items = st.Rows[static_cast<std::size_t>(r)].Items;
        const std::int32_t upper = st.Columns.UBound();
        for (std::int32_t c = 0; c <= upper && c < items.Count(); ++c) {
            const ListViewItem& cell = items[static_cast<std::size_t>(c)];
            if (cell.HasExtras() && cell.Object()) continue;
            h = std::max(h, heights.of(cell));
        }
    });
    cellH = rowsDynamic ? h : static_cast<float>(platform::RoundHalfEven(rowHeightPx));
}

// Objects of the columns scrolled off to the left must not float over the cells that are
// shown. False when hiding them ran host code that removed the row.
bool daDariDoza::RowPainter::hideObjectsLeftOfView() {
    if (!(objectsPossible && firstColumn > 0)) return true;
    p.step(55, [&] {
        ItemCollection& items = st.Rows[static_cast<std::size_t>(r)].Items;
        const std::int32_t n = std::min(firstColumn, items.Count());
        for (std::int32_t k = 0; k < n; ++k) {
            if (rowGone()) return;
            ItemCollection& cells = st.Rows[static_cast<std::size_t>(r)].Items;
            if (k >= cells.Count()) return;
            if (hideObjectOf(cells[static_cast<std::size_t>(k)])) heights.forget();
        }
    });
    return !rowGone();
}

// The row's cells from the first visible column, each with its grid line. False when the
// repaint must stop.
bool daDariDoza::RowPainter::paintCells() {
    float x = originX;
    std::int32_t c = firstColumn + 1;
    while (p.loop(60, [&] { return c - 1 <= st.Columns.UBound(); })) {
        if (st.IsScrolling) return false;
        float w = 0;
        p.step(70, [&] { w = s.ScaleX(st.Columns[static_cast<std::size_t>(c - 1)].Width()); });
        if (x + w >= 0 && w != 0) {
            const Next next = paintCell(c, x, w);
            if (next == Next::Stop) return false;
            if (next == Next::RowGone) return true;
        } else {
            hideObjectOutOfView(c);
        }
        if (gridLines) p.step(260, [&] { s.Line(x + w - 1, y, x + w - 1, y + h, gridLineColor); });
        x += w;
        ++c;
        if (st.IsScrolling) return false;
    }
    return true;
}

// The drop marker, the row's grid line, and the place the row was painted at.
void daDariDoza::RowPainter::endRow() {
    if (moving && st.DropTargetRow == r)
        p.step(270, [&] { s.Box(0, y, s.ScaleWidth(), y + 1, 0x000000); });
    if (gridLines)
        p.step(280, [&] { s.Line(frame.b, y + h, s.ScaleWidth() - frame.b, y + h, gridLineColor); });
    p.step(290, [&] {
        ListViewRow& row = st.Rows.at(r);
        row.Height = h;
        row.Top = y;
    });
    y += h;
    ++r;
}

// Cell c (from 1) of the row in hand, at x and w wide.
daDariDoza::RowPainter::Next daDariDoza::RowPainter::paintCell(std::int32_t c, float x, float w) {
    ListViewItem* cell = nullptr;
    p.step(80, [&] { cell = &st.Rows.at(r).Items.Item(static_cast<std::int64_t>(c)); });
    if (!cell) return Next::Go;
    const CellState state = stateOf(*cell, c);
    paintBackground(*cell, state, x, w);
    if (const platform::DispatchPtr object = cell->HasExtras() ? cell->Object() : nullptr)
        return placeObject(object, x, w);
    return paintTextCell(*cell, state, c, x, w);
}

daDariDoza::RowPainter::CellState daDariDoza::RowPainter::stateOf(const ListViewItem& cell,
                                                                   std::int32_t c) const {
    const bool selected = st.Rows[static_cast<std::size_t>(r)].Selected.IsTrue();
    if (!cell.Enabled().IsTrue()) return CellState::Disabled;
    if (selected && (fullRowSelect || c == 1)) return CellState::Highlighted;
    if (selected) return CellState::Selected;
    return CellState::Normal;
}

void daDariDoza::RowPainter::paintBackground(const ListViewItem& cell, CellState state, float x,
                                             float w) {
    OLE_COLOR bg = platform::kNoColor; // no fill
    p.step(90, [&] {
        if (hideSelection) return;
        const CellStyleFields& style = cell.Style();
        const OLE_COLOR stripe = (r % 2 != 0) ? rowColorSecond : rowColorFirst;
        switch (state) {
        case CellState::Disabled: bg = style.BackColorDis; break;
        case CellState::Highlighted:
            bg = isDefaultMarker(style.BackColorSelect) ? list.aktValueColor()
                                                        : colourOf(style.BackColorSelect);
            break;
        default:
            if (autoRowColor)
                bg = stripe;
            else
                bg = isDefaultMarker(style.BackColor) ? platform::kNoColor : colourOf(style.BackColor);
            break;
        }
    });
    if (bg != platform::kNoColor) p.step(100, [&] { s.FilledBox(x, y + 1, x + w - 1, y + cellH, bg); });
}

// The object shows over the cell's background, one pixel short of the column's right edge and
// centred below the cell's top pixel row.
daDariDoza::RowPainter::Next daDariDoza::RowPainter::placeObject(const platform::DispatchPtr& object,
                                                                 float x, float w) {
    p.step(110, [&] { object->Put("Visible", Variant(true)); });
    p.step(120, [&] {
        const float target = rowsDynamic ? platform::PixelsToTwips(cellH - 1)
                                         : list.RowHeight() - platform::kTwipsPerPixel;
        const float height = object->Get("Height").ToSingle();
        const float top = platform::PixelsToTwips(y + 1) +
                          (static_cast<float>(platform::RoundHalfEven(target)) - height) / 2;
        std::array<Variant, 3> args{Variant(platform::PixelsToTwips(x)), Variant(top),
                                    Variant(platform::PixelsToTwips(w - 1))};
        object->Call("Move", args);
    });
    heights.forget();
    // The host ran: the row may be gone.
    return rowGone() ? Next::RowGone : Next::Go;
}

daDariDoza::RowPainter::Next daDariDoza::RowPainter::paintTextCell(ListViewItem& cell,
                                                                   CellState state, std::int32_t c,
                                                                   float x, float w) {
    CellText t;
    t.align = frame.lastAlign;
    layOutText(cell, x, w, t);
    choosePicture(cell, state, t);
    // The editor moves with the row it edits.
    if (state != CellState::Disabled && r == st.EditorRow)
        p.step(170, [&] {
            if (list.txtEdit.Visible()) list.txtEdit.Top(RoundToInt32(y + 1));
        });
    if (st.IsScrolling) return Next::Stop;
    useCheckBox(cell, c, t);
    drawText(cell, t);
    paintPicture(cell, c, x, w, t);
    return Next::Go;
}

// The cell's font, its alignment and the text's rectangle before the picture takes room.
void daDariDoza::RowPainter::layOutText(ListViewItem& cell, float x, float w, CellText& t) {
    p.step(130, [&] { applyCellFont(*s.Font(), cell.Style()); });
    p.step(140, [&] {
        switch (cell.Alignment()) {
        case cItemLeft: t.align = 0; break;
        case cItemCenter: t.align = 1; break;
        case cItemRight: t.align = 2; break;
        default: break;
        }
        frame.lastAlign = t.align;
    });
    p.step(150, [&] {
        t.rect = {RoundToInt32(x + 5), RoundToInt32(y), RoundToInt32(x + w - 3),
                  RoundToInt32(rowsDynamic ? y + cellH : y + rowHeightPx)};
    });
}

// The text colour and the picture of the cell's state.
void daDariDoza::RowPainter::choosePicture(ListViewItem& cell, CellState state, CellText& t) {
    p.step(160, [&] {
        const CellStyleFields& style = cell.Style();
        auto selectedPicture = [&] {
            PicturePtr sel = cell.IconSelected();
            if (iconSelectedIsIcon && !sel) return cell.Icon();
            return sel;
        };
        switch (state) {
        case CellState::Disabled:
            t.fore = style.ForeColorDis;
            t.picture = cell.Icon();
            break;
        case CellState::Highlighted:
            if (hideSelection) { // nothing shows the selection
                t.fore = style.ForeColor;
                t.picture = cell.Icon();
            } else {
                t.fore = isDefaultMarker(style.ForeColorSelect) ? platform::kWhite
                                                                : colourOf(style.ForeColorSelect);
                t.picture = selectedPicture();
            }
            break;
        case CellState::Selected:
            t.fore = style.ForeColor;
            t.picture = selectedPicture();
            break;
        case CellState::Normal:
            t.fore = style.ForeColor;
            t.picture = cell.Icon();
            break;
        }
    });
}

// In a check box column of the check box style the box takes the picture's place; without
// item icons a cell shows no picture.
void daDariDoza::RowPainter::useCheckBox(ListViewItem& cell, std::int32_t c, CellText& t) {
    p.step(180, [&] {
        if (checkBoxStyle && st.Columns[static_cast<std::size_t>(c - 1)].CheckBoxes().IsTrue()) {
            const bool checked = cell.Checked().IsTrue();
            const auto& boxes = cell.Enabled().IsTrue() ? rr.img : rr.imgd;
            t.picture = boxes[checked ? 2 : 1];
            t.checkBox = true;
        } else if (!drawItemIcons) {
            t.picture = nullptr;
        }
    });
}

// The text, beside the picture's room; rows of fixed height place it by the row's
// TextPosition. Records the text's width in the cell.
void daDariDoza::RowPainter::drawText(ListViewItem& cell, CellText& t) {
    p.step(190, [&] { s.ForeColor(t.fore); });
    p.step(200, [&] {
        if (!t.picture) return;
        if (cell.IconAlignment() == cItemLeft && t.align == 0)
            t.rect.Left = RoundToInt32(static_cast<float>(t.rect.Left) + iconW + distPicText);
        if (cell.IconAlignment() == cItemRight && t.align == 2)
            t.rect.Right = RoundToInt32(static_cast<float>(t.rect.Right) - (iconW + distPicText));
    });
    p.step(210, [&] {
        if (rowsDynamic) {
            t.flags = platform::DT_WORD_ELLIPSIS | platform::DT_SINGLELINE | platform::DT_VCENTER;
            return;
        }
        t.flags = platform::DT_WORD_ELLIPSIS;
        platform::RECT measured = t.rect;
        const float textH = static_cast<float>(s.DrawText(
            cell.TextView(), measured, t.align | platform::DT_WORD_ELLIPSIS | platform::DT_CALCRECT));
        const ListViewRow& row = st.Rows[static_cast<std::size_t>(r)];
        switch (row.TextPosition) {
        case cTextPosTop: t.rect.Top = RoundToInt32(y + topInset); break;
        case cTextPosCenter: t.rect.Top = RoundToInt32(y + (rowHeightPx - textH) / 2); break;
        case cTextPosBottom: t.rect.Top = RoundToInt32(static_cast<float>(t.rect.Bottom) - textH); break;
        default: break;
        }
        if (y > static_cast<float>(t.rect.Top)) t.rect.Top = RoundToInt32(y);
    });
    p.step(220, [&] { cell.TextWidth(s.TextWidth(cell.TextView())); });
    p.step(230, [&] { s.DrawText(cell.TextView(), t.rect, t.align | t.flags); });
}

// The picture or check box at the cell's picture alignment; a column that adjusts its item
// icons scales them (check boxes keep their size).
void daDariDoza::RowPainter::paintPicture(ListViewItem& cell, std::int32_t c, float x, float w,
                                          const CellText& t) {
    p.step(240, [&] {
        if (!t.picture) return;
        const float iw = t.checkBox ? static_cast<float>(rr.img[1]->PixelWidth()) : iconW;
        const float top = rowsDynamic
                              ? static_cast<float>(t.rect.Top)
                              : static_cast<float>(RoundToInt32(y + 1 + (rowHeightPx - iconH) / 2));
        float left = frame.lastPictureX, pictureTop = frame.lastPictureY;
        switch (cell.IconAlignment()) {
        case cItemLeft: left = x + 5; pictureTop = top; break;
        case cItemRight: left = x + w - 5 - iw; pictureTop = top; break;
        case cItemCenter: left = x + (w - iw) / 2; pictureTop = top; break;
        default: break;
        }
        frame.lastPictureX = left;
        frame.lastPictureY = pictureTop;
        ColumnHeader& col = st.Columns[static_cast<std::size_t>(c - 1)];
        if (col.AdjustItemIcons().IsTrue() && !t.checkBox)
            s.PaintPicture(*t.picture, left, pictureTop, col.ItemIconW(), col.ItemIconH());
        else
            s.PaintPicture(*t.picture, left, pictureTop);
    });
}

// A cell left of the view or without width: its object must not float over the cells that
// are shown.
void daDariDoza::RowPainter::hideObjectOutOfView(std::int32_t c) {
    p.step(250, [&] {
        if (rowGone()) return;
        ItemCollection& items = st.Rows[static_cast<std::size_t>(r)].Items;
        if (c > items.Count()) return;
        if (hideObjectOf(items[static_cast<std::size_t>(c - 1)])) heights.forget();
    });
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
