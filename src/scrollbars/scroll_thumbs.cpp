// The thumbs of both scroll bars: press, hover and the three mouse events to the bar, and the
// painting of a scheme body with its frame and grip, or of one flat custom colour.
#include "core/procedure.h"
#include "dadaridoza/HScrollBar.h"
#include "dadaridoza/ScrollEnums.h"
#include "dadaridoza/VScrollBar.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/surface.h"
#include "resources/scroll_skins.h"
#include "scrollbars/part_input.h"

namespace dadaridoza {

namespace {

// Colours of the thumb's bottom edge: corner goes to the outermost pixels of the last row,
// cornerBlend to the pixels beside them, bottomLine to the run between.
struct FramePalette {
    platform::OLE_COLOR corner, bottomLine, cornerBlend;
};
// RedrawScroll uses the scheme number as the row index, so the row order must match the style
// values. A missing row would still compile and paint as zeros, that is black.
constexpr FramePalette kFramePalettes[resources::kScrollSchemes] = {
    {0xE5EDEE, 0xD39F7C, 0xDCB59A}, // blue
    {0xE5EDEE, 0xAC9E9D, 0x9A8C8B}, // silver
    {0xE5EDEE, 0x619082, 0x75998F}, // olive
};
using platform::kWhite;
constexpr platform::OLE_COLOR kSilverEdge = 0xA29594;
constexpr platform::OLE_COLOR kSilverTop = 0xBFB7B7;
constexpr platform::OLE_COLOR kSilverHoverEdge = 0x65665B;
constexpr platform::OLE_COLOR kSilverAboveBottom = 0xDFD1D0;
constexpr int kPicturesPerScheme = 6;
// Measured along the bar's direction and inclusive: a vertical thumb 14 high gets a grip, one 13
// high does not.
constexpr float kShortestWithGrip = 14;

} // namespace

ScrollThumb::ScrollThumb(const ThumbShape& shape)
    : shape_(shape), resizePaint_(window(), [this] { RedrawScroll(); }) {
    // Until a custom colour fills it, the thumb's background is the button face.
    window().surface().BackColor(platform::vbButtonFace);
}

// Each setter stores its value and repaints at once, without comparing it to the old one, so
// setting all five properties paints five times. The argument Name must match a member Name_ and
// also becomes the procedure's name.
#define DADARIDOZA_THUMB_PROPERTY(Name, Type)                                                      \
    void ScrollThumb::Name(Type value) {                                                           \
        Procedure p{#Name, kUserControl, shape_.module};                                           \
        p.run([&] {                                                                                \
            p.step(10, [&] { Name##_ = value; });                                                  \
            p.step(20, [&] { RedrawScroll(); });                                                   \
        });                                                                                        \
    }

DADARIDOZA_THUMB_PROPERTY(C, std::int32_t)
DADARIDOZA_THUMB_PROPERTY(En, platform::VBool)
DADARIDOZA_THUMB_PROPERTY(Bar, platform::OLE_COLOR)
DADARIDOZA_THUMB_PROPERTY(BarDown, platform::OLE_COLOR)
DADARIDOZA_THUMB_PROPERTY(BarHover, platform::OLE_COLOR)

#undef DADARIDOZA_THUMB_PROPERTY

bool ScrollThumb::MouseOut(float X, float Y) {
    // The pressed state goes along with the position, and hover_ is the same state RedrawScroll
    // reads to choose the look.
    return PointerTest(*this, PressState_ == "down", hover_, X, Y, shape_.module);
}

void ScrollThumb::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    (void)Shift;
    // The state changes before the bar is told, so a repaint set off by the bar's handler already
    // shows the thumb pressed. X and Y are passed on in the thumb's own coordinates.
    Procedure p{"UserControl_MouseDown", kUserControl, shape_.module};
    p.run([&] {
        p.step(10, [&] { PressState_ = "down"; });
        p.step(20, [&] {
            if (sink_) sink_->MouseDown(Button, X, Y);
        });
        p.step(30, [&] { RedrawScroll(); });
    });
}

void ScrollThumb::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    (void)Shift;
    Procedure p{"UserControl_MouseMove", kUserControl, shape_.module};
    p.run([&] {
        // The result is dropped here; the hover test must run before the repaint below, which
        // reads hover_.
        p.step(10, [&] { MouseOut(X, Y); });
        p.step(20, [&] {
            if (sink_) sink_->MouseMove(Button, X, Y);
        });
        // A dragged thumb keeps its pressed look until the release.
        if (p.test(30, [&] { return PressState_ != "down"; })) p.step(40, [&] { RedrawScroll(); });
    });
}

void ScrollThumb::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
    // Only the press is cleared. hover_ stays as the last move left it, so a release over the
    // thumb paints the hover look and a release outside it the normal one.
    Procedure p{"UserControl_MouseUp", kUserControl, shape_.module};
    p.run([&] {
        p.step(10, [&] { PressState_.clear(); });
        p.step(20, [&] {
            if (sink_) sink_->MouseUp();
        });
        p.step(30, [&] { RedrawScroll(); });
    });
}

void ScrollThumb::Resize() {
    Procedure p{"UserControl_Resize", kUserControl, shape_.module};
    // A resize only requests a paint; any RedrawScroll that comes first cancels the request, so
    // the thumb is not painted twice.
    p.run([&] { p.step(10, [&] { resizePaint_.Request(); }); });
}

void ScrollThumb::RedrawScroll() {
    resizePaint_.Cancel();
    Procedure p{"RedrawScroll", kUserControl, shape_.module};
    p.run([&] {
        platform::Surface& s = window().surface();
        const float SW = static_cast<float>(ScaleWidth());
        const float SH = static_cast<float>(ScaleHeight());
        const bool down = PressState_ == "down";
        const bool over = hover_.IsTrue();

        p.step(10, [&] { s.Cls(); });
        // This branch leaves before index_ and the three frame colours are set, so they keep the
        // values of the last scheme paint.
        if (p.test(20, [&] { return C_ == cScrollCustom; })) {
            // Pressed with the pointer off the thumb shows the normal colour.
            const platform::OLE_COLOR colour = !over ? Bar_ : down ? BarDown_ : BarHover_;
            p.step(30, [&] { s.BackColor(colour); });
            p.leave();
        }

        // A style outside the enumeration has no pictures of its own: it paints as the blue
        // scheme, as the arrow buttons do, instead of failing on every repaint.
        const int scheme = (C_ >= 0 && C_ < resources::kScrollSchemes) ? C_ : 0;
        // Unlike the custom colours, a pressed thumb keeps its pressed picture when the pointer is
        // off it. Scheme 2 under the pointer gives k = 2 and index_ = 2 * 6 + 2 = 14.
        const int k = down ? 1 : over ? 2 : 3;
        index_ = scheme * kPicturesPerScheme + k;
        const FramePalette& palette = kFramePalettes[scheme];
        CornerColor_ = palette.corner;
        BottomLineColor_ = palette.bottomLine;
        CornerBlendColor_ = palette.cornerBlend;
        const auto axis =
            shape_.vertical ? resources::ThumbAxis::Vertical : resources::ThumbAxis::Horizontal;

        // The body leaves one column free at each side and the last row for the frame: at 17 by 20
        // it covers columns 1 to 15 and rows 0 to 18.
        p.step(40, [&] {
            s.PaintPicture(*resources::ScrollThumbBody(axis, scheme, k), 1, 0, SW - 2, SH - 1);
        });
        p.step(50, [&] {
            s.Box(0, 0, SW - static_cast<float>(shape_.frameInsetRight), SH - 2, kWhite);
        });
        p.step(60, [&] { s.Line(2, SH - 1, SW - 1, SH - 1, BottomLineColor_); });
        // The corner pixels come after the box and the bottom line because they overlap them; (0,
        // SH - 2), for one, is also a corner of the white box.
        p.step(70, [&] {
            s.PSet(0, SH - 1, CornerColor_);
            s.PSet(0, SH - 2, CornerBlendColor_);
            s.PSet(1, SH - 1, CornerBlendColor_);
            s.PSet(SW - 1, SH - 1, CornerColor_);
            s.PSet(SW - 1, SH - 2, CornerBlendColor_);
        });
        // The grip sits in the middle; a half pixel goes to the even neighbour.
        if (p.test(80, [&] { return (shape_.vertical ? SH : SW) >= kShortestWithGrip; })) {
            // With a thumb 17 wide and a grip 8 wide, the left edge is (17 - 8) / 2 = 4.5, which
            // lands on 4.
            p.step(90, [&] {
                const auto grip = resources::ScrollThumbGrip(axis, scheme, k);
                s.PaintPicture(*grip, (SW - static_cast<float>(grip->PixelWidth())) / 2,
                               (SH - static_cast<float>(grip->PixelHeight())) / 2);
            });
        }
        // This tests C_ itself, not the scheme derived from it, and runs last because its lines
        // replace parts of the common frame.
        if (p.test(100, [&] { return C_ == cXPScrollSilver; })) {
            p.step(110, [&] {
                // Only the pointer decides the edge colour: a thumb pressed and dragged off gets
                // the normal edge around its pressed body.
                if (!over) {
                    s.Line(0, 1, 0, SH - 2, kSilverEdge);
                    s.Line(SW - 1, 1, SW - 1, SH - 2, kSilverEdge);
                    s.PSet(1, 0, kSilverEdge);
                    s.PSet(SW - 1, 0, kSilverEdge);
                    s.Line(SW - 2, 2, SW - 2, SH - 3, kWhite);
                    s.Line(1, 0, SW - 2, 0, kSilverTop);
                } else {
                    s.Line(0, 1, 0, SH - 2, kSilverHoverEdge);
                    s.Line(SW - 1, 1, SW - 1, SH - 2, kSilverHoverEdge);
                    // The hover look also recolours the bottom line from step 60; the normal look
                    // keeps the palette's colour there.
                    s.Line(2, SH - 1, SW - 1, SH - 1, kSilverHoverEdge);
                    s.Line(1, 0, SW - 2, 0, kSilverHoverEdge);
                }
                // Shared by both looks, this covers the white lower side of the box in the row
                // above the bottom line.
                s.Line(1, SH - 2, SW - 2, SH - 2, kSilverAboveBottom);
            });
        }
    });
}

} // namespace dadaridoza
