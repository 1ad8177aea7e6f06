// The header row: for each column from the first visible one, the hit test of the last mouse
// position (which is where the control learns the hovered, pressed and resizable header and
// starts a column resize), the header in its Normal, Hover or Down state in the colours of
// the scheme, the caption, the icon and the sort arrow; then the empty field after the last
// column.
#include "render/render_resources.h"

#include <algorithm>
#include <array>
#include <cmath>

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

enum class HeaderPaintState { Normal, Hover, Down };

std::int32_t roundPx(double v) { return RoundToInt32(v); }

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

bool daDariDoza::PaintColumnHeaders(RepaintFrame& frame) {
    if (state_.IsScrolling) return false;
    platform::Surface& s = window().surface();
    RenderResources& rr = renderResources();

    // Everything the walk reads of the settings, once.
    const cColorStyle style = ColorStyle();
    HeaderPalette pal{};
    switch (style) {
    case cXPBlue:
    case cXPOlive: pal = kBlueOlivePalette; break;
    case cXPSilver: pal = kSilverPalette; break;
    default: {
        const OLE_COLOR back = ColumnBackColor();
        pal = {back, back, back, back, back, 0xFFFFFF, ColumnHoverColor(),
               ColumnDownColor(), ColumnDownColor(), ColumnDownColor(), ColumnDownColor()};
        break;
    }
    }
    const bool hidden = HideColumnHeaders().IsTrue();
    const bool fixColumns = FixColumns().IsTrue();
    const bool moveTextAtDown = MoveColumnTextAtDown().IsTrue();
    const bool drawIcons = DrawColumnIcons().IsTrue();
    const float iconW = IconW();
    const float distPicText = DistPicText();
    const float columnIconW = ColumnIconW();
    const float columnIconH = ColumnIconH();
    const float textY = static_cast<float>(ColumnTextY());
    const float b = frame.b;
    const float CH = frame.CH;

    float x = state_.ColumnOriginX;
    const std::int32_t upper = state_.Columns.UBound();
    for (std::int32_t c = std::max(state_.FirstVisibleColumn, 0); c <= upper; ++c) {
        if (state_.IsScrolling) return false;
        ColumnHeader& col = state_.Columns[static_cast<std::size_t>(c)];
        const float w = s.ScaleX(col.Width());
        if (!(hidden || w <= 0)) {
            // Hit test of the last mouse position against this header cell.
            const float X = state_.MouseX, Y = state_.MouseY;
            const bool overColumn = x <= X && X < x + w && state_.MouseIn;
            if (overColumn) state_.CurrentColumn = c;
            if (0 <= Y && Y <= CH && overColumn) {
                if (x + w - 5 <= X && X < x + w + 5 && state_.PressedColumn == -1 &&
                    !state_.ColumnResizing)
                    state_.ResizeColumn = c;
                state_.HotColumn = (state_.ColumnResizing && state_.ResizeColumn != -1)
                                       ? state_.ResizeColumn
                                       : c;
                if (!fixColumns && state_.MouseButton == 1 && state_.ResizeColumn != -1 &&
                    state_.PressedColumn == -1 && !state_.ColumnResizing) {
                    state_.ColumnResizing = true;
                    Line1.Place(X, 0, X, s.ScaleHeight());
                    Line1.Visible(true);
                    state_.MouseIsDown = false;
                } else if (state_.MouseIsDown && state_.MouseButton == 1 &&
                           !state_.ColumnResizing) {
                    state_.PressedColumn = c;
                    state_.MouseIsDown = false;
                }
            }

            HeaderPaintState paintState = HeaderPaintState::Normal;
            if (c == state_.PressedColumn && state_.MouseButton == 1)
                paintState = c == state_.HotColumn ? HeaderPaintState::Down
                                                   : HeaderPaintState::Normal;
            else if (c == state_.HotColumn)
                paintState = HeaderPaintState::Hover;

            OLE_COLOR fore = 0;
            PicturePtr picture;
            switch (paintState) {
            case HeaderPaintState::Normal:
                fore = col.ForeColor();
                picture = col.Icon();
                s.FilledBox(x, b, x + w - 1, CH - 6 + b, pal.normalBody);
                s.Line(x, CH - 5 + b, x + w, CH - 5 + b, pal.normalLine1);
                s.Line(x, CH - 4 + b, x + w, CH - 4 + b, pal.normalLine2);
                s.Line(x, CH - 3 + b, x + w, CH - 3 + b, pal.normalLine3);
                s.Line(x + w - 2, b + 3, x + w - 2, CH - 6 + b, pal.normalSeparator);
                s.Line(x + w - 1, b + 3, x + w - 1, CH - 6 + b, pal.normalHighlight);
                break;
            case HeaderPaintState::Hover:
                fore = col.ForeColorHover();
                picture = col.IconHover();
                s.FilledBox(x, b, x + w - 1, CH - 3 + b, pal.hoverBody);
                if (style == cXPBlue || style == cXPSilver) {
                    const float t = CH - 5 + b;
                    const auto& slices = rr.imgCol;
                    const float w0 = static_cast<float>(slices[0]->PixelWidth());
                    const float w3 = static_cast<float>(slices[3]->PixelWidth());
                    s.PaintPicture(*slices[0], x, t);
                    paintSkinMiddle(s, slices, frame.skinToggle, x + w0, w - w0, t);
                    s.PaintPicture(*slices[3], x + w - w3, t);
                } else if (style == cXPOlive) {
                    const float r0 = CH - 5 + b, r1 = CH - 4 + b, r2 = CH - 3 + b;
                    s.PSet(x, r0, kOliveDark);
                    s.PSet(x + 1, r1, kOliveDark);
                    s.Line(x + 2, r2, x + w - 2, r2, kOliveDark);
                    s.PSet(x + w - 1, r0, kOliveDark);
                    s.PSet(x + w - 2, r1, kOliveDark);
                    s.Line(x + 1, r0, x + w - 1, r0, kOliveLight);
                    s.Line(x + 2, r1, x + w - 2, r1, kOliveLight);
                    s.PSet(x, r1, kOliveCorner);
                    s.PSet(x, r2, kOliveCorner);
                    s.PSet(x + 1, r2, kOliveCorner);
                    s.PSet(x + w - 1, r1, kOliveCorner);
                    s.PSet(x + w - 1, r2, kOliveCorner);
                    s.PSet(x + w - 2, r2, kOliveCorner);
                }
                break;
            case HeaderPaintState::Down:
                fore = col.ForeColorDown();
                picture = col.IconDown();
                s.FilledBox(x, b, x + w - 1, CH - 3 + b, pal.downBody);
                s.Line(x, b, x, CH - 3 + b, pal.downLine1);
                s.Line(x, CH - 3 + b, x + w, CH - 3 + b, pal.downLine1);
                s.Line(x + w - 1, b, x + w - 1, CH - 3 + b, pal.downLine1);
                s.Line(x + 1, b, x + 1, CH - 3 + b, pal.downLine2);
                s.Line(x + 1, b, x + w - 1, b, pal.downLine2);
                s.Line(x + 2, b + 1, x + 2, CH - 3 + b, pal.downLine3);
                s.Line(x + 2, b + 1, x + w - 1, b + 1, pal.downLine3);
                break;
            }

            if (!drawIcons) picture = nullptr;
            if (state_.IsScrolling) return false;

            // Caption.
            s.ForeColor(fore);
            std::uint32_t align = frame.lastAlign;
            switch (col.Alignment()) {
            case cColumnLeft: align = 0; break;
            case cColumnCenter: align = 1; break;
            case cColumnRight: align = 2; break;
            default: break;
            }
            frame.lastAlign = align;
            const float d =
                (state_.PressedColumn == c && state_.HotColumn == c && moveTextAtDown) ? 1.f : 0.f;
            platform::RECT rect{roundPx(x + 5 + d), roundPx(textY + d), roundPx(x + w - 5 + d),
                                roundPx(CH + d)};
            const std::int32_t iconTop = rect.Top;
            if (picture && col.IconAlignment() == cColumnLeft && align == 0)
                rect.Left = roundPx(static_cast<float>(rect.Left) + iconW + distPicText + d);
            if (picture && col.IconAlignment() == cColumnRight && align == 2)
                rect.Right = roundPx(static_cast<float>(rect.Right) - (iconW + distPicText) + d);
            s.DrawText(col.Text(), rect, platform::DT_WORD_ELLIPSIS | platform::DT_SINGLELINE | align);

            // Icon.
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

            // Sort arrow.
            if (c == state_.SortColumn) {
                const float tw = s.TextWidth(col.Text());
                float ax = ix;
                switch (col.Alignment()) {
                case cColumnLeft: ax = x + 5 + d + tw + 5; break;
                case cColumnRight: ax = x + w - 5 - tw + d - 5 - 8; break;
                case cColumnCenter: ax = x + 5 + d + (w + tw) / 2; break;
                default: break;
                }
                frame.lastHeaderIconX = ax;
                const float ay = static_cast<float>(ColumnHeight() - 5) / 2;
                DrawArrow(state_.SortDirection, ax, ay);
            }
        }
        x += w;
        if (state_.IsScrolling) return false;
    }
    state_.HeaderRightEdge = x;
    return true;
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
