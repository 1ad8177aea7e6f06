// The retained drawing surface: state, primitives, pictures and the bitmap blit. Text lives
// in text.cpp, on top of the glyph cache.

#include "dadaridoza/platform/surface.h"

#include "dadaridoza/platform/deferred_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "dadaridoza/platform/errors.h"
#include "platform/drawing_math.h"

namespace dadaridoza::platform {

namespace {

// A colour argument of a drawing call resolved to a pixel; false for "no colour".
bool ResolvePixel(OLE_COLOR color, std::uint32_t& pixel) {
    // System colours are translated first, so the test for kNoColor sees the final value. On
    // false, pixel stays unset; the drawing calls return before they use it or bump generation_.
    const OLE_COLOR rgb = TranslateColor(color);
    if (rgb == kNoColor) return false;
    pixel = ToPixel(rgb);
    return true;
}

// Source-over mix of one pixel, with the alpha in the top byte. Fully opaque and fully clear
// sources return early; a clear one leaves dst exactly as it was. Otherwise the result is opaque.
// Adding 127 before dividing by 255 rounds to the nearest value: 0x80FF0000 over black gives red
// (255 * 128 + 127) / 255 = 128, so 0xFF800000.
std::uint32_t Blend(std::uint32_t dst, std::uint32_t src) noexcept {
    const std::uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    const std::uint32_t inv = 255 - a;
    auto channel = [&](int shift) {
        const std::uint32_t s = (src >> shift) & 0xFF;
        const std::uint32_t d = (dst >> shift) & 0xFF;
        return ((s * a + d * inv + 127) / 255) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// The pixel corners of a box, rounded and ordered so that left <= right and top <= bottom.
struct BoxCorners {
    int l, t, r, b;
};
BoxCorners NormalizedBox(float x1, float y1, float x2, float y2) {
    // The clamp brings the rounded coordinates into int. Ordering comes after it, so a box given
    // from (5, 8) to (2, 1) comes out as l = 2, t = 1, r = 5, b = 8, and the loops over it can
    // count upwards.
    int l = ClampCoord(RoundCoord(x1)), t = ClampCoord(RoundCoord(y1));
    int r = ClampCoord(RoundCoord(x2)), b = ClampCoord(RoundCoord(y2));
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return {l, t, r, b};
}

} // namespace

Surface::Surface() : font_(std::make_shared<platform::Font>()) {}

// The back colour has to be set before the body runs, because Resize fills the new pixels with it.
Surface::Surface(int width, int height, OLE_COLOR back_color)
    : back_color_(CheckedPropertyColor(back_color)), font_(std::make_shared<platform::Font>()) {
    Resize(width, height);
}

Surface::~Surface() = default;
// The font is cloned, so changing the font of one surface leaves the other alone. The pending
// paint is not copied: only pixels and drawing state go across.
Surface::Surface(const Surface& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_),
      back_color_(other.back_color_), fore_color_(other.fore_color_),
      fill_color_(other.fill_color_), fill_style_(other.fill_style_), font_(other.font_->Clone()),
      current_x_(other.current_x_), current_y_(other.current_y_), generation_(other.generation_) {}
// The copy is built in full before this surface is touched. If allocating the pixels or cloning
// the font throws, the target keeps its old contents; the move that follows cannot throw.
Surface& Surface::operator=(const Surface& other) {
    if (this != &other) {
        Surface copy(other);
        *this = std::move(copy);
    }
    return *this;
}
// Lets a const reader bring the pixels up to date. pendingPaint_.paint is followed without a test,
// so it must be set when this is called. As the function is noexcept, an exception that got past
// the catch would end the program.
void Surface::RunPendingPaintNow() const noexcept {
    try {
        pendingPaint_.paint->Run();
    } catch (...) {
        // The paint reports its own failures; a reader gets the pixels as they are.
    }
}

Surface::Surface(Surface&&) noexcept = default;
Surface& Surface::operator=(Surface&&) noexcept = default;

// Changes the size and keeps the picture anchored at the top left. Going from 4x3 to 6x2 keeps 4
// columns of 2 rows, fills columns 4 and 5 with the back colour and drops the third row. Negative
// sizes count as zero, and an unchanged size returns without a new generation.
void Surface::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    // The mask keeps just the 24 colour bits, so there is a pixel to fill with whatever the
    // translation returns.
    const std::uint32_t back = ToPixel(TranslateColor(back_color_) & 0xFFFFFF);
    // The new buffer is allocated before any member changes; if that throws, the surface still has
    // its old size and pixels.
    std::vector<std::uint32_t> next(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), back);
    const int keep_w = std::min(width, width_);
    const int keep_h = std::min(height, height_);
    for (int y = 0; y < keep_h; ++y) {
        // Rows are copied one by one because the row length differs: the source steps by the old
        // width_, the target by the new width. That is why width_ is updated only after the loop.
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, keep_w,
                    next.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
    ++generation_;
}

// Erasing also puts the current point back to the origin, so the next Print starts at the top
// left.
void Surface::Cls() {
    const OLE_COLOR rgb = TranslateColor(back_color_);
    std::fill(pixels_.begin(), pixels_.end(), ToPixel(rgb & 0xFFFFFF));
    current_x_ = 0.0f;
    current_y_ = 0.0f;
    ++generation_;
}

// Setting the back colour erases what was drawn and resets the current point, through Cls. The
// value is checked first, so a rejected colour leaves the drawing in place.
void Surface::BackColor(OLE_COLOR value) {
    back_color_ = CheckedPropertyColor(value);
    Cls();
}

// Fore and fill colours affect later drawing only. No pixel changes here, so generation_ stays as
// it is.
void Surface::ForeColor(OLE_COLOR value) {
    fore_color_ = CheckedPropertyColor(value);
}
void Surface::FillColor(OLE_COLOR value) {
    fill_color_ = CheckedPropertyColor(value);
}

void Surface::FillStyle(std::int16_t value) {
    // Hatched styles (2 to 7) are drawn as solid: the controls use only solid and transparent.
    if (value < 0 || value > 7) RaiseError(err::InvalidPropertyValue);
    // Just vbFSTransparent is told apart later, in Polygon; the other accepted values fill.
    fill_style_ = value;
}

// The pointer is shared, not cloned: later changes the caller makes to this font object show in
// the text drawn here. Null is refused because the text functions dereference font_ without a
// test.
void Surface::Font(std::shared_ptr<platform::Font> value) {
    if (!value) RaiseError(err::ObjectNotSet);
    font_ = std::move(value);
}

// ---- primitives ----

void Surface::PutPixel(int x, int y, std::uint32_t pixel) noexcept {
    // Points off the surface are dropped silently, which lets callers pass unclipped coordinates.
    // Neither this nor the span helpers touch generation_; the public drawing call does that once
    // for the whole shape.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = pixel;
}

void Surface::HorizontalSpan(int y, int x1, int x2, std::uint32_t pixel) noexcept {
    // Inclusive span, clipped.
    if (y < 0 || y >= height_) return;
    // On a surface 10 wide, a span from -3 to 12 becomes 0 to 9. A span wholly to one side, or a
    // surface of zero width, ends up with x1 > x2 and draws nothing.
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width_ - 1);
    if (x1 > x2) return;
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::fill(row + x1, row + x2 + 1, pixel);
}

void Surface::FillRectPixels(int x1, int y1, int x2, int y2, std::uint32_t pixel) noexcept {
    // Inclusive corners, already ordered.
    y1 = std::max(y1, 0);
    // Rows are clipped before the loop, so a box reaching far off the surface costs no more than
    // the visible rows. Columns are left to HorizontalSpan.
    y2 = std::min(y2, height_ - 1);
    for (int y = y1; y <= y2; ++y)
        HorizontalSpan(y, x1, x2, pixel);
}

// Draws from the first point up to, but not including, the second. Joined segments therefore need
// their last point set separately, as Polygon does, and a line whose ends round to the same pixel
// draws nothing.
void Surface::Line(float x1, float y1, float x2, float y2, OLE_COLOR color) {
    std::uint32_t pixel;
    if (!ResolvePixel(color, pixel)) return;
    ++generation_;
    const std::int64_t ax = RoundCoord(x1), ay = RoundCoord(y1);
    const std::int64_t bx = RoundCoord(x2), by = RoundCoord(y2);
    const std::int64_t dx = bx - ax, dy = by - ay;
    const std::int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    if (adx == 0 && ady == 0) return;
    // Straight lines, the bulk of what the controls draw, go by rows and columns.
    if (ady == 0) {
        // The row is tested in 64 bits before it is narrowed to int.
        if (ay < 0 || ay >= height_) return;
        // The excluded end is on the right when the line runs right and on the left when it runs
        // left. From 2 to 6 covers 2 to 5; from 6 to 2 covers 3 to 6.
        const std::int64_t l = dx > 0 ? ax : bx + 1, r = dx > 0 ? bx - 1 : ax;
        HorizontalSpan(static_cast<int>(ay), ClampCoord(l), ClampCoord(r), pixel);
        return;
    }
    if (adx == 0) {
        if (ax < 0 || ax >= width_) return;
        // Same end-point rule as for rows, with the range cut to the surface before the loop so
        // that a very long line does not step through invisible rows.
        const std::int64_t t = std::max<std::int64_t>(dy > 0 ? ay : by + 1, 0);
        const std::int64_t b = std::min<std::int64_t>(dy > 0 ? by - 1 : ay, height_ - 1);
        for (std::int64_t y = t; y <= b; ++y)
            PutPixel(static_cast<int>(ax), static_cast<int>(y), pixel);
        return;
    }
    // Walk the major axis; the end point (step n) is left out. Only the steps whose major
    // coordinate lies on the surface are visited, so long lines cost no more than the surface.
    const bool x_major = adx >= ady;
    // n is the number of steps along the longer axis. It is at least 1 here, since equal points
    // have already returned, so the division by 2 * n below is sound.
    const std::int64_t n = x_major ? adx : ady;
    const std::int64_t major0 = x_major ? ax : ay;
    const std::int64_t minor0 = x_major ? ay : ax;
    const std::int64_t dminor = x_major ? dy : dx;
    const std::int64_t smajor = (x_major ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t limit = x_major ? width_ : height_;
    // Steps run from 0 to n - 1. Each bound is then tightened to where the major coordinate enters
    // and leaves the surface. With width 100 and x running from -50 to 200, n is 250, first
    // becomes 50 and last 149: exactly the 100 visible columns.
    std::int64_t first = 0, last = n - 1;
    if (smajor > 0) {
        first = std::max<std::int64_t>(first, -major0);
        last = std::min<std::int64_t>(last, limit - 1 - major0);
    } else {
        // Running backwards, the far edge is met first. From x = 150 down to 0 on a width of 100,
        // first is 51 (x = 99) and last is 149 (x = 1), with the end point 0 left out.
        first = std::max<std::int64_t>(first, major0 - (limit - 1));
        last = std::min<std::int64_t>(last, major0);
    }
    const std::int64_t aminor = std::llabs(dminor);
    const std::int64_t sminor = dminor >= 0 ? 1 : -1;
    for (std::int64_t i = first; i <= last; ++i) {
        // Halfway steps stay on the side of the first point.
        const std::int64_t offset = (2 * i * aminor + n - 1) / (2 * n);
        const std::int64_t major = major0 + smajor * i;
        const std::int64_t minor = minor0 + sminor * offset;
        const std::int64_t px = x_major ? major : minor;
        const std::int64_t py = x_major ? minor : major;
        // The step range bounds the major axis only; the minor coordinate can still be outside.
        // Testing in 64 bits comes before the casts, which would otherwise cut off high bits.
        if (px >= 0 && py >= 0 && px < width_ && py < height_) {
            PutPixel(static_cast<int>(px), static_cast<int>(py), pixel);
        }
    }
}

// Outline with both corners included. The two spans draw the corners, so the sides start one row
// below the top and stop one above the bottom. For a box one or two rows high the side loop is
// empty.
void Surface::Box(float x1, float y1, float x2, float y2, OLE_COLOR color) {
    std::uint32_t pixel;
    if (!ResolvePixel(color, pixel)) return;
    ++generation_;
    const auto [l, t, r, b] = NormalizedBox(x1, y1, x2, y2);
    HorizontalSpan(t, l, r, pixel);
    HorizontalSpan(b, l, r, pixel);
    // Limits the side loop to visible rows, however tall the box is.
    const int y_from = std::max(t + 1, 0), y_to = std::min(b - 1, height_ - 1);
    for (int y = y_from; y <= y_to; ++y) {
        PutPixel(l, y, pixel);
        PutPixel(r, y, pixel);
    }
}

void Surface::FilledBox(float x1, float y1, float x2, float y2, OLE_COLOR color) {
    std::uint32_t pixel;
    if (!ResolvePixel(color, pixel)) return;
    ++generation_;
    const auto [l, t, r, b] = NormalizedBox(x1, y1, x2, y2);
    FillRectPixels(l, t, r, b, pixel);
}

// The clamp only makes the coordinates fit an int; dropping points off the surface is PutPixel's
// work.
void Surface::PSet(float x, float y, OLE_COLOR color) {
    std::uint32_t pixel;
    if (!ResolvePixel(color, pixel)) return;
    ++generation_;
    PutPixel(ClampCoord(RoundCoord(x)), ClampCoord(RoundCoord(y)), pixel);
}

OLE_COLOR Surface::Point(float x, float y) const noexcept {
    const std::int64_t px = RoundCoord(x), py = RoundCoord(y);
    // Compared in 64 bits and not clamped, so a far-away point is answered with kNoColor and not
    // with the colour of some pixel nearer by.
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return kNoColor;
    return FromPixel(PixelAt(static_cast<int>(px), static_cast<int>(py)));
}

// Fills with fill_color_ first and then draws the closed outline in fore_color_ on top. Either
// part is left out when its colour resolves to none; the fill is also left out for vbFSTransparent
// or fewer than three points.
void Surface::Polygon(std::span<const POINTAPI> points) {
    if (points.empty()) return;
    std::uint32_t outline;
    const bool has_outline = ResolvePixel(fore_color_, outline);
    std::uint32_t fill = 0;
    const bool has_fill = fill_style_ != vbFSTransparent && ResolvePixel(fill_color_, fill);
    ++generation_;
    if (has_fill && points.size() >= 3) {
        // Even-odd fill of the pixel centres on each row; the outline covers the edges.
        std::int64_t ymin = points[0].y, ymax = points[0].y;
        for (const auto& p : points) {
            ymin = std::min<std::int64_t>(ymin, p.y);
            ymax = std::max<std::int64_t>(ymax, p.y);
        }
        ymin = std::max<std::int64_t>(ymin, 0);
        ymax = std::min<std::int64_t>(ymax, height_ - 1);
        std::vector<double> xs;
        for (std::int64_t y = ymin; y <= ymax; ++y) {
            xs.clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                const POINTAPI& a = points[i];
                // The index wraps round, so the last vertex joins the first and the shape is
                // closed without the caller repeating a point.
                const POINTAPI& b = points[(i + 1) % points.size()];
                // Horizontal edges have no single crossing with a row and would divide by zero
                // below.
                if (a.y == b.y) continue;
                const std::int64_t lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
                // An edge owns its upper end but not its lower one. A vertex where one edge ends
                // and the next goes on is thus counted once, which keeps the number of crossings
                // on a row even and the pairing right.
                if (y < lo || y >= hi) continue;
                // In doubles: the vertices may lie anywhere in 32 bits, far off the surface.
                const double t = static_cast<double>(y - a.y) /
                                 (static_cast<double>(b.y) - static_cast<double>(a.y));
                xs.push_back(a.x + t * (static_cast<double>(b.x) - a.x));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                // A run takes the pixels from the left crossing on and stops short of the right
                // one. Crossings at 2.5 and 6.0 fill 3 to 5. A run too thin to hold a pixel centre
                // gives l > r and is skipped.
                const double l = std::ceil(xs[i]);
                const double r = std::ceil(xs[i + 1]) - 1.0;
                if (l > r) continue;
                HorizontalSpan(static_cast<int>(y), ClampCoord(static_cast<std::int64_t>(l)),
                               ClampCoord(static_cast<std::int64_t>(r)), fill);
            }
        }
    }
    if (!has_outline) return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const POINTAPI& a = points[i];
        const POINTAPI& b = points[(i + 1) % points.size()];
        Line(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
             static_cast<float>(b.y), fore_color_);
        // Line leaves out its end point, and draws nothing between equal vertices. Setting each
        // vertex here makes sure it is inked, even for a polygon of one point.
        PutPixel(a.x, a.y, outline);
    }
}

// ---- pictures ----

void Surface::PaintPicture(const Picture& picture, float x, float y) {
    // Whole picture at its own size: source and destination sizes are equal, so each picture pixel
    // lands on one surface pixel.
    PaintPicture(picture, x, y, static_cast<float>(picture.PixelWidth()),
                 static_cast<float>(picture.PixelHeight()), 0.0f, 0.0f,
                 static_cast<float>(picture.PixelWidth()),
                 static_cast<float>(picture.PixelHeight()));
}

void Surface::PaintPicture(const Picture& picture, float x, float y, float width, float height) {
    // Whole picture stretched to the given size; a negative width or height mirrors it, as in the
    // full overload.
    PaintPicture(picture, x, y, width, height, 0.0f, 0.0f, static_cast<float>(picture.PixelWidth()),
                 static_cast<float>(picture.PixelHeight()));
}

// Scales by nearest pixel and blends by the picture's alpha. It walks the visible destination
// pixels and looks up the source for each, so enlarging leaves no gaps. A zero size on either side
// draws nothing and leaves generation_ alone.
void Surface::PaintPicture(const Picture& picture, float x, float y, float width, float height,
                           float src_x, float src_y, float src_width, float src_height) {
    const std::int64_t dx = RoundCoord(x), dy = RoundCoord(y);
    std::int64_t dw = RoundCoord(width), dh = RoundCoord(height);
    const std::int64_t sx = RoundCoord(src_x), sy = RoundCoord(src_y);
    std::int64_t sw = RoundCoord(src_width), sh = RoundCoord(src_height);
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
    // A negative size on one side mirrors the picture on that side.
    const bool mirror_x = (dw < 0) != (sw < 0);
    const bool mirror_y = (dh < 0) != (sh < 0);
    // With a negative size the given point is the last pixel, not the first. dx = 10 and dw = -4
    // give left = 7, covering 7 to 10. This must be worked out before dw loses its sign below.
    std::int64_t left = dw < 0 ? dx + dw + 1 : dx;
    std::int64_t top = dh < 0 ? dy + dh + 1 : dy;
    std::int64_t src_left = sw < 0 ? sx + sw + 1 : sx;
    std::int64_t src_top = sh < 0 ? sy + sh + 1 : sy;
    dw = std::llabs(dw);
    dh = std::llabs(dh);
    sw = std::llabs(sw);
    sh = std::llabs(sh);
    ++generation_;
    const std::int64_t x_from = std::max<std::int64_t>(left, 0);
    const std::int64_t x_to = std::min<std::int64_t>(left + dw, width_);
    const std::int64_t y_from = std::max<std::int64_t>(top, 0);
    const std::int64_t y_to = std::min<std::int64_t>(top + dh, height_);
    const int pw = picture.PixelWidth(), ph = picture.PixelHeight();
    for (std::int64_t py = y_from; py < y_to; ++py) {
        // Measured from the unclipped top, so a picture partly above the surface keeps its scale
        // and position.
        std::int64_t j = py - top;
        if (mirror_y) j = dh - 1 - j;
        const std::int64_t syy = src_top + j * sh / dh;
        // A source rectangle may reach beyond the picture; destination pixels that map there keep
        // what they had.
        if (syy < 0 || syy >= ph) continue;
        auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(py) * width_;
        for (std::int64_t px = x_from; px < x_to; ++px) {
            std::int64_t i = px - left;
            if (mirror_x) i = dw - 1 - i;
            // The division cuts down to a whole source pixel. Stretching 3 pixels to 6, i = 0 to 5
            // reads 0, 0, 1, 1, 2, 2; mirrored, the order is 2, 2, 1, 1, 0, 0.
            const std::int64_t sxx = src_left + i * sw / dw;
            if (sxx < 0 || sxx >= pw) continue;
            const std::uint32_t src = picture.PixelAt(static_cast<int>(sxx), static_cast<int>(syy));
            auto& dst = row[static_cast<std::ptrdiff_t>(px)];
            dst = Blend(dst, src);
        }
    }
}

// Copies an uncompressed 24 or 32 bit bitmap, scaled by nearest pixel. It returns 0 for a request
// it refuses and src_height otherwise, even when clipping leaves nothing to draw. Unlike
// PaintPicture, it refuses negative sizes instead of mirroring.
int Surface::StretchDIBits(int dest_x, int dest_y, int dest_width, int dest_height, int src_x,
                           int src_y, int src_width, int src_height,
                           std::span<const std::uint8_t> bits, const BITMAPINFOHEADER& info,
                           std::uint32_t usage, std::uint32_t rop) {
    if (usage != DIB_RGB_COLORS || rop != SRCCOPY) return 0;
    if (info.biCompression != 0 || (info.biBitCount != 24 && info.biBitCount != 32)) return 0;
    // A negative height is legal and means rows stored top down. The smallest 32-bit value is
    // turned away because it has no positive counterpart.
    if (info.biWidth <= 0 || info.biHeight == 0 ||
        info.biHeight == std::numeric_limits<std::int32_t>::min())
        return 0;
    const std::int64_t bw = info.biWidth;
    const std::int64_t bh = std::llabs(static_cast<std::int64_t>(info.biHeight));
    const bool bottom_up = info.biHeight > 0;
    const std::int64_t bpp = info.biBitCount / 8;
    // Rows are padded to a multiple of four bytes. Three pixels at 24 bits are 72 bits: (72 + 31)
    // / 32 * 4 = 12 bytes, of which 9 hold pixels.
    const std::int64_t stride = (bw * info.biBitCount + 31) / 32 * 4;
    // Makes sure the buffer holds all the rows before any is read. Dividing the size avoids the
    // overflow that bh * stride could reach; stride is at least 4 because the width is positive.
    if (bh > static_cast<std::int64_t>(bits.size()) / stride) return 0;
    if (dest_width <= 0 || dest_height <= 0 || src_width <= 0 || src_height <= 0) return 0;
    ++generation_;
    const std::int64_t x_from = std::max<std::int64_t>(dest_x, 0);
    const std::int64_t x_to =
        std::min<std::int64_t>(static_cast<std::int64_t>(dest_x) + dest_width, width_);
    const std::int64_t y_from = std::max<std::int64_t>(dest_y, 0);
    const std::int64_t y_to =
        std::min<std::int64_t>(static_cast<std::int64_t>(dest_y) + dest_height, height_);
    for (std::int64_t py = y_from; py < y_to; ++py) {
        const std::int64_t row = src_y + (py - dest_y) * src_height / dest_height;
        if (row < 0 || row >= bh) continue;
        // Here row counts from the top of the image. In a bottom-up bitmap of 10 rows, row 0 is
        // stored row 9.
        const std::int64_t stored = bottom_up ? bh - 1 - row : row;
        const std::uint8_t* line = bits.data() + stored * stride;
        auto out = pixels_.begin() + static_cast<std::ptrdiff_t>(py) * width_;
        for (std::int64_t px = x_from; px < x_to; ++px) {
            const std::int64_t col = src_x + (px - dest_x) * src_width / dest_width;
            if (col < 0 || col >= bw) continue;
            const std::uint8_t* p = line + col * bpp;
            // Bytes are stored blue, green, red. A fourth byte, if there is one, is ignored and
            // the pixel is written opaque, with no blending.
            out[static_cast<std::ptrdiff_t>(px)] = 0xFF000000u |
                                                   (static_cast<std::uint32_t>(p[2]) << 16) |
                                                   (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
        }
    }
    return src_height;
}

} // namespace dadaridoza::platform
