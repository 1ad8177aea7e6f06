// The header row: for each column from the first visible one, the hit test of the last mouse
// position (which is where the control learns the hovered, pressed and resizable header and
// starts a column resize), the header in its Normal, Hover or Down state in the colours of
// the scheme, the caption, the icon and the sort arrow; then the empty field after the last
// column.
#include "render/render_resources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "dadaridoza/platform/surface.h"

namespace dadaridoza {

namespace {

using platform::OLE_COLOR;

struct HeaderPalette {
    OLE_COLOR normalBody, normalLine1, normalLine2, normalLine3, normalSeparator, normalHighlight;
    OLE_COLOR hoverBody;
    OLE_COLOR downBody, downLine1, downLine2, downLine3;
};

constexpr HeaderPalette kBlueOlivePalette{0xDBEAEB, 0xCDDEE2, 0xC2D2D6, 0xB8C7CB,
                                          0xB2C5C7, 0xFFFFFF, 0xF3F8FA, 0xD8DFDE,
                                          0x97A5A5, 0xB8C2C1, 0xC9D1D0};
constexpr HeaderPalette kSilverPalette{0xFDFAF9, 0xEFE7E6, 0xDED2D1, 0xCEBEBD,
                                       0xC8B6B5, 0xFFFFFF, 0xFEFEFE, 0xF3ECEC,
                                       0x998080, 0xC8B9B9, 0xDFD4D4};

constexpr OLE_COLOR kOliveDark = 0x2572CF;
constexpr OLE_COLOR kOliveLight = 0x5896E3;
constexpr OLE_COLOR kOliveCorner = 0xD8E9EC;

struct EmptyFieldColours {
    OLE_COLOR body, line1, line2, line3;
};
constexpr EmptyFieldColours kBlueOliveField{0xD8EAEE, 0xCDDEE2, 0xC2D2D6, 0xB8C7CB};
constexpr EmptyFieldColours kSilverField{0xE5E4E1, 0xD9D9D5, 0xCECECA, 0xC3C3BF};

// The shapes of a header cell's states, as data. A place is an offset from the cell's left
// edge x (or its right edge x + w) across, and from the header's top (or its bottom CH) down;
// the border b is added down. Boxes are filled and include both corners; lines leave out
// their last point; a dot is the one pixel at the first place.
struct Place {
    bool far;
    float offset;
};
constexpr Place AtLeft(float k) { return {false, k}; }
constexpr Place AtRight(float k) { return {true, k}; }
constexpr Place AtTop(float k) { return {false, k}; }
constexpr Place AtBottom(float k) { return {true, k}; }
constexpr Place kUnused{};

enum class Mark : std::uint8_t { Box, Line, Dot };

struct ShapeMark {
    Mark mark;
    Place x1, y1, x2, y2;
    // The palette's colour, or (none) the fixed one.
    OLE_COLOR HeaderPalette::*paletteColour;
    OLE_COLOR fixedColour = 0;
};

// Normal: the body over three shading lines, a separator and its highlight at the right.
constexpr ShapeMark kNormalShape[] = {
    {Mark::Box, AtLeft(0), AtTop(0), AtRight(-1), AtBottom(-6), &HeaderPalette::normalBody},
    {Mark::Line, AtLeft(0), AtBottom(-5), AtRight(0), AtBottom(-5), &HeaderPalette::normalLine1},
    {Mark::Line, AtLeft(0), AtBottom(-4), AtRight(0), AtBottom(-4), &HeaderPalette::normalLine2},
    {Mark::Line, AtLeft(0), AtBottom(-3), AtRight(0), AtBottom(-3), &HeaderPalette::normalLine3},
    {Mark::Line, AtRight(-2), AtTop(3), AtRight(-2), AtBottom(-6), &HeaderPalette::normalSeparator},
    {Mark::Line, AtRight(-1), AtTop(3), AtRight(-1), AtBottom(-6), &HeaderPalette::normalHighlight},
};

// Hover: the body; the skin (blue, silver) or the olive accent goes over its foot.
constexpr ShapeMark kHoverShape[] = {
    {Mark::Box, AtLeft(0), AtTop(0), AtRight(-1), AtBottom(-3), &HeaderPalette::hoverBody},
};

// Down: the body inside a sunken frame of three shades.
constexpr ShapeMark kDownShape[] = {
    {Mark::Box, AtLeft(0), AtTop(0), AtRight(-1), AtBottom(-3), &HeaderPalette::downBody},
    {Mark::Line, AtLeft(0), AtTop(0), AtLeft(0), AtBottom(-3), &HeaderPalette::downLine1},
    {Mark::Line, AtLeft(0), AtBottom(-3), AtRight(0), AtBottom(-3), &HeaderPalette::downLine1},
    {Mark::Line, AtRight(-1), AtTop(0), AtRight(-1), AtBottom(-3), &HeaderPalette::downLine1},
    {Mark::Line, AtLeft(1), AtTop(0), AtLeft(1), AtBottom(-3), &HeaderPalette::downLine2},
    {Mark::Line, AtLeft(1), AtTop(0), AtRight(-1), AtTop(0), &HeaderPalette::downLine2},
    {Mark::Line, AtLeft(2), AtTop(1), AtLeft(2), AtBottom(-3), &HeaderPalette::downLine3},
    {Mark::Line, AtLeft(2), AtTop(1), AtRight(-1), AtTop(1), &HeaderPalette::downLine3},
};

// The olive hover accent: a rounded bar over the foot of the header.
constexpr ShapeMark kOliveHoverAccent[] = {
    {Mark::Dot, AtLeft(0), AtBottom(-5), kUnused, kUnused, nullptr, kOliveDark},
    {Mark::Dot, AtLeft(1), AtBottom(-4), kUnused, kUnused, nullptr, kOliveDark},
    {Mark::Line, AtLeft(2), AtBottom(-3), AtRight(-2), AtBottom(-3), nullptr, kOliveDark},
    {Mark::Dot, AtRight(-1), AtBottom(-5), kUnused, kUnused, nullptr, kOliveDark},
    {Mark::Dot, AtRight(-2), AtBottom(-4), kUnused, kUnused, nullptr, kOliveDark},
    {Mark::Line, AtLeft(1), AtBottom(-5), AtRight(-1), AtBottom(-5), nullptr, kOliveLight},
    {Mark::Line, AtLeft(2), AtBottom(-4), AtRight(-2), AtBottom(-4), nullptr, kOliveLight},
    {Mark::Dot, AtLeft(0), AtBottom(-4), kUnused, kUnused, nullptr, kOliveCorner},
    {Mark::Dot, AtLeft(0), AtBottom(-3), kUnused, kUnused, nullptr, kOliveCorner},
    {Mark::Dot, AtLeft(1), AtBottom(-3), kUnused, kUnused, nullptr, kOliveCorner},
    {Mark::Dot, AtRight(-1), AtBottom(-4), kUnused, kUnused, nullptr, kOliveCorner},
    {Mark::Dot, AtRight(-1), AtBottom(-3), kUnused, kUnused, nullptr, kOliveCorner},
    {Mark::Dot, AtRight(-2), AtBottom(-3), kUnused, kUnused, nullptr, kOliveCorner},
};

// Draws a shape on the header cell at x, w wide, in a header CH high below the border b.
void paintShape(platform::Surface& s, std::span<const ShapeMark> shape, const HeaderPalette& pal,
                float x, float w, float b, float CH) {
    auto across = [&](Place p) { return (p.far ? x + w : x) + p.offset; };
    auto down = [&](Place p) { return (p.far ? CH + p.offset : p.offset) + b; };
    for (const ShapeMark& m : shape) {
        const OLE_COLOR colour = m.paletteColour ? pal.*m.paletteColour : m.fixedColour;
        switch (m.mark) {
        case Mark::Box: s.FilledBox(across(m.x1), down(m.y1), across(m.x2), down(m.y2), colour); break;
        case Mark::Line: s.Line(across(m.x1), down(m.y1), across(m.x2), down(m.y2), colour); break;
        case Mark::Dot: s.PSet(across(m.x1), down(m.y1), colour); break;
        }
    }
}

// The middle of the hover skin: slices 1 and 2 by turns from `left` on, one per pixel of
// `span` and one more (the last lies just right of the column). Only the columns that can
// reach the surface are drawn; the rest only turn the toggle, so a column far wider than the
// surface costs no more than a narrow one and the pattern stays where it would be.
void paintSkinMiddle(platform::Surface& s, const std::array<PicturePtr, 4>& slices, bool& toggle,
                     float left, float span, float top) {
    if (!(span >= 0)) return;
    const double passes = std::floor(static_cast<double>(span)) + 1;
    const double first = std::max(0.0, std::floor(-2.0 - left));
    const double last = std::min(passes - 1, std::ceil(static_cast<double>(s.ScaleWidth()) + 1 - left));
    const bool start = toggle;
    for (double k = first; k <= last; k += 1) {
        // The toggle flips once per pass, the first pass included.
        const bool on = start != (std::fmod(k + 1, 2.0) != 0);
        s.PaintPicture(on ? *slices[1] : *slices[2], static_cast<float>(left + k), top);
    }
    if (std::fmod(passes, 2.0) != 0) toggle = !toggle;
}

} // namespace

// The header row of one repaint: what it reads of the settings once, and one helper per
// concern of a header cell (hit test, state body, caption, icon, sort arrow).
struct daDariDoza::HeaderPainter {
    enum class State { Normal, Hover, Down };

    HeaderPainter(daDariDoza& owner, RepaintFrame& repaint);

    void hitTest(std::int32_t c, float x, float w);
    State stateOf(std::int32_t c) const;
    void paintBody(State state, float x, float w);
    float pressOffset(std::int32_t c) const;
    std::int32_t paintCaption(const ColumnHeader& col, const PicturePtr& picture, float x, float w,
                              float d);
    float paintIcon(const ColumnHeader& col, const PicturePtr& picture, float x, float w, float d,
                    std::int32_t iconTop);
    void paintArrow(const ColumnHeader& col, float x, float w, float d, float iconX);

    daDariDoza& list;
    RepaintFrame& frame;
    platform::Surface& s;
    RenderResources& rr;
    ListViewState& st;

    // Everything the walk reads of the settings, once.
    cColorStyle style;
    HeaderPalette pal{};
    bool hidden = false, fixColumns = false, moveTextAtDown = false, drawIcons = true;
    float iconW = 0, distPicText = 0, columnIconW = 0, columnIconH = 0, textY = 0;
    float b = 0, CH = 0;
};

daDariDoza::HeaderPainter::HeaderPainter(daDariDoza& owner, RepaintFrame& repaint)
    : list(owner), frame(repaint), s(owner.window().surface()), rr(owner.renderResources()),
      st(owner.state_), style(owner.ColorStyle()) {
    switch (style) {
    case cXPBlue:
    case cXPOlive: pal = kBlueOlivePalette; break;
    case cXPSilver: pal = kSilverPalette; break;
    default: {
        const OLE_COLOR back = list.ColumnBackColor();
        pal = {back, back, back, back, back, platform::kWhite, list.ColumnHoverColor(),
               list.ColumnDownColor(), list.ColumnDownColor(), list.ColumnDownColor(),
               list.ColumnDownColor()};
        break;
    }
    }
    hidden = list.HideColumnHeaders().IsTrue();
    fixColumns = list.FixColumns().IsTrue();
    moveTextAtDown = list.MoveColumnTextAtDown().IsTrue();
    drawIcons = list.DrawColumnIcons().IsTrue();
    iconW = list.IconW();
    distPicText = list.DistPicText();
    columnIconW = list.ColumnIconW();
    columnIconH = list.ColumnIconH();
    textY = static_cast<float>(list.ColumnTextY());
    b = frame.b;
    CH = frame.CH;
}

bool daDariDoza::PaintColumnHeaders(RepaintFrame& frame) {
    if (state_.IsScrolling) return false;
    HeaderPainter header(*this, frame);
    using State = HeaderPainter::State;
    float x = state_.ColumnOriginX;
    const std::int32_t upper = state_.Columns.UBound();
    for (std::int32_t c = std::max(state_.FirstVisibleColumn, 0); c <= upper; ++c) {
        if (state_.IsScrolling) return false;
        ColumnHeader& col = state_.Columns[static_cast<std::size_t>(c)];
        const float w = header.s.ScaleX(col.Width());
        if (!(header.hidden || w <= 0)) {
            header.hitTest(c, x, w);
            const State state = header.stateOf(c);
            header.paintBody(state, x, w);
            OLE_COLOR fore = 0;
            PicturePtr picture;
            switch (state) {
            case State::Normal: fore = col.ForeColor(); picture = col.Icon(); break;
            case State::Hover: fore = col.ForeColorHover(); picture = col.IconHover(); break;
            case State::Down: fore = col.ForeColorDown(); picture = col.IconDown(); break;
            }
            if (!header.drawIcons) picture = nullptr;
            if (state_.IsScrolling) return false;

            header.s.ForeColor(fore);
            const float d = header.pressOffset(c);
            const std::int32_t iconTop = header.paintCaption(col, picture, x, w, d);
            const float iconX = header.paintIcon(col, picture, x, w, d, iconTop);
            if (c == state_.SortColumn) header.paintArrow(col, x, w, d, iconX);
        }
        x += w;
        if (state_.IsScrolling) return false;
    }
    state_.HeaderRightEdge = x;
    return true;
}

// The last mouse position against header cell c: this is where the control learns the
// hovered, pressed and resizable header, and where a column resize starts.
void daDariDoza::HeaderPainter::hitTest(std::int32_t c, float x, float w) {
    const float X = st.MouseX, Y = st.MouseY;
    const bool overColumn = x <= X && X < x + w && st.MouseIn;
    if (overColumn) st.CurrentColumn = c;
    if (!(0 <= Y && Y <= CH && overColumn)) return;
    if (OverResizeZone(x, w, X) && st.PressedColumn == -1 && !st.ColumnResizing)
        st.ResizeColumn = c;
    st.HotColumn = (st.ColumnResizing && st.ResizeColumn != -1) ? st.ResizeColumn : c;
    if (!fixColumns && st.MouseButton == 1 && st.ResizeColumn != -1 && st.PressedColumn == -1 &&
        !st.ColumnResizing) {
        st.ColumnResizing = true;
        list.Line1.Place(X, 0, X, s.ScaleHeight());
        list.Line1.Visible(true);
        st.MouseIsDown = false;
    } else if (st.MouseIsDown && st.MouseButton == 1 && !st.ColumnResizing) {
        st.PressedColumn = c;
        st.MouseIsDown = false;
    }
}

daDariDoza::HeaderPainter::State daDariDoza::HeaderPainter::stateOf(std::int32_t c) const {
    if (c == st.PressedColumn && st.MouseButton == 1)
        return c == st.HotColumn ? State::Down : State::Normal;
    return c == st.HotColumn ? State::Hover : State::Normal;
}

void daDariDoza::HeaderPainter::paintBody(State state, float x, float w) {
    switch (state) {
    case State::Normal: paintShape(s, kNormalShape, pal, x, w, b, CH); break;
    case State::Down: paintShape(s, kDownShape, pal, x, w, b, CH); break;
    case State::Hover:
        paintShape(s, kHoverShape, pal, x, w, b, CH);
        if (style == cXPBlue || style == cXPSilver) {
            const float t = CH - 5 + b;
            const auto& slices = rr.imgCol;
            const float w0 = static_cast<float>(slices[0]->PixelWidth());
            const float w3 = static_cast<float>(slices[3]->PixelWidth());
            s.PaintPicture(*slices[0], x, t);
            paintSkinMiddle(s, slices, frame.skinToggle, x + w0, w - w0, t);
            s.PaintPicture(*slices[3], x + w - w3, t);
        } else if (style == cXPOlive) {
            paintShape(s, kOliveHoverAccent, pal, x, w, b, CH);
        }
        break;
    }
}

// A pressed header under the mouse moves its caption and icon one pixel right and down, when
// MoveColumnTextAtDown asks for it.
float daDariDoza::HeaderPainter::pressOffset(std::int32_t c) const {
    return (st.PressedColumn == c && st.HotColumn == c && moveTextAtDown) ? 1.f : 0.f;
}

// The caption at the column's alignment, beside the icon's room. Returns the top of the
// caption's rectangle, where the icon goes.
std::int32_t daDariDoza::HeaderPainter::paintCaption(const ColumnHeader& col,
                                                     const PicturePtr& picture, float x, float w,
                                                     float d) {
    std::uint32_t align = frame.lastAlign;
    switch (col.Alignment()) {
    case cColumnLeft: align = 0; break;
    case cColumnCenter: align = 1; break;
    case cColumnRight: align = 2; break;
    default: break;
    }
    frame.lastAlign = align;
    platform::RECT rect{RoundToInt32(x + 5 + d), RoundToInt32(textY + d),
                        RoundToInt32(x + w - 5 + d), RoundToInt32(CH + d)};
    const std::int32_t iconTop = rect.Top;
    if (picture && col.IconAlignment() == cColumnLeft && align == 0)
        rect.Left = RoundToInt32(static_cast<float>(rect.Left) + iconW + distPicText + d);
    if (picture && col.IconAlignment() == cColumnRight && align == 2)
        rect.Right = RoundToInt32(static_cast<float>(rect.Right) - (iconW + distPicText) + d);
    s.DrawText(col.Text(), rect, platform::DT_WORD_ELLIPSIS | platform::DT_SINGLELINE | align);
    return iconTop;
}

// The icon at the column's icon alignment, in the size of ColumnIconW and ColumnIconH.
// Returns its left edge.
float daDariDoza::HeaderPainter::paintIcon(const ColumnHeader& col, const PicturePtr& picture,
                                           float x, float w, float d, std::int32_t iconTop) {
    float ix = frame.lastHeaderIconX;
    switch (col.IconAlignment()) {
    case cColumnLeft: ix = x + 5 + d; break;
    case cColumnRight: ix = x + w - 5 - iconW + d; break;
    case cColumnCenter: ix = x + 5 + d + (w - iconW) / 2; break;
    default: break;
    }
    frame.lastHeaderIconX = ix;
    if (picture && col.Width() > 3)
        s.PaintPicture(*picture, ix, static_cast<float>(iconTop), columnIconW, columnIconH);
    return ix;
}

// The sort arrow beside the caption, pointing the sort's way.
void daDariDoza::HeaderPainter::paintArrow(const ColumnHeader& col, float x, float w, float d,
                                           float iconX) {
    const float tw = s.TextWidth(col.Text());
    float ax = iconX;
    switch (col.Alignment()) {
    case cColumnLeft: ax = x + 5 + d + tw + 5; break;
    case cColumnRight: ax = x + w - 5 - tw + d - 5 - 8; break;
    case cColumnCenter: ax = x + 5 + d + (w + tw) / 2; break;
    default: break;
    }
    frame.lastHeaderIconX = ax;
    const float ay = static_cast<float>(list.ColumnHeight() - 5) / 2;
    list.DrawArrow(st.SortDirection, ax, ay);
}

void daDariDoza::PaintEmptyColumnField(RepaintFrame& frame) {
    if (HideColumnHeaders().IsTrue()) return;
    platform::Surface& s = window().surface();
    const float xs = state_.HeaderRightEdge;
    const float xe = xs < s.ScaleWidth() ? s.ScaleWidth() : xs + s.ScaleX(EmptyColumnFieldWidth());
    EmptyFieldColours colours{};
    switch (ColorStyle()) {
    case cXPBlue:
    case cXPOlive: colours = kBlueOliveField; break;
    case cXPSilver: colours = kSilverField; break;
    case cCustom: {
        const OLE_COLOR c = EmptyColumnFieldColor();
        colours = {c, c, c, c};
        break;
    }
    default: return;
    }
    const float b = frame.b, CH = frame.CH;
    s.FilledBox(xs, b, xe, CH - 6 + b, colours.body);
    s.Line(xs, CH - 5 + b, xe, CH - 5 + b, colours.line1);
    s.Line(xs, CH - 4 + b, xe, CH - 4 + b, colours.line2);
    s.Line(xs, CH - 3 + b, xe, CH - 3 + b, colours.line3);
}

} // namespace dadaridoza
