#pragma once
// The drawing surface of a window: a retained 32-bit image (pixels 0xAARRGGBB, rows top to
// bottom) that keeps what is painted until it is painted over. Scale in pixels, origin at the
// top-left corner. Fractional coordinates are rounded per coordinate to the nearest integer,
// halves to even. Everything is clipped to the surface; drawing is aliased, so every pixel is
// exact and tests can assert it.
//
// Conventions of the operations:
//   Line    includes the first point and leaves out the end point;
//   Box / FilledBox include both corners (the corners may come in any order);
//   Polygon paints its outline in ForeColor (every vertex included) and, when FillStyle is
//           solid, its inside in FillColor;
//   colours are OLE_COLOR; system colours are resolved; kNoColor (-1) paints nothing.
// Text is drawn from UTF-8 in the current font and ForeColor, without filling its background.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza::platform {

// A rectangle of the platform's text and blit calls: right and bottom exclusive.
struct RECT {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};

struct POINTAPI {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Flags of DrawText.
inline constexpr std::uint32_t DT_LEFT = 0x0;
inline constexpr std::uint32_t DT_CENTER = 0x1;
inline constexpr std::uint32_t DT_RIGHT = 0x2;
inline constexpr std::uint32_t DT_VCENTER = 0x4;
inline constexpr std::uint32_t DT_BOTTOM = 0x8;
inline constexpr std::uint32_t DT_SINGLELINE = 0x20;
inline constexpr std::uint32_t DT_NOCLIP = 0x100;
inline constexpr std::uint32_t DT_CALCRECT = 0x400;
inline constexpr std::uint32_t DT_NOPREFIX = 0x800;
inline constexpr std::uint32_t DT_WORD_ELLIPSIS = 0x40000;

// Fill styles.
inline constexpr std::int16_t vbFSSolid = 0;
inline constexpr std::int16_t vbFSTransparent = 1;

// Header of a device-independent bitmap handed to StretchDIBits.
struct BITMAPINFOHEADER {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0; // positive: rows bottom-up; negative: top-down
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 24;   // 24 or 32
    std::uint32_t biCompression = 0; // BI_RGB only
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
inline constexpr std::uint32_t DIB_RGB_COLORS = 0;
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;

// Twips at 96 dpi (HiMetric conversions are in picture.h).
inline constexpr float kTwipsPerPixel = 15.0f;
constexpr float TwipsToPixels(float twips) noexcept {
    return twips / kTwipsPerPixel;
}
constexpr float PixelsToTwips(float pixels) noexcept {
    return pixels * kTwipsPerPixel;
}

class DeferredPaint;

class Surface {
  public:
    Surface();
    Surface(int width, int height, OLE_COLOR back_color = 0xFFFFFF);
    ~Surface();
    Surface(const Surface&);
    Surface& operator=(const Surface&);
    Surface(Surface&&) noexcept;
    Surface& operator=(Surface&&) noexcept;

    // Changes the size; the kept part stays, new area gets the background colour.
    void Resize(int width, int height);
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    float ScaleWidth() const noexcept { return static_cast<float>(width_); }
    float ScaleHeight() const noexcept { return static_cast<float>(height_); }

    // A length in twips as pixels, horizontally and vertically, without rounding.
    float ScaleX(float twips) const noexcept { return TwipsToPixels(twips); }
    float ScaleY(float twips) const noexcept { return TwipsToPixels(twips); }

    // ---- state ----
    // Clears to BackColor and puts the text position at (0, 0).
    void Cls();
    OLE_COLOR BackColor() const noexcept { return back_color_; }
    // Stores the colour and fills the whole surface with it (failure 380 for a bad system
    // colour).
    void BackColor(OLE_COLOR value);
    OLE_COLOR ForeColor() const noexcept { return fore_color_; }
    void ForeColor(OLE_COLOR value);
    OLE_COLOR FillColor() const noexcept { return fill_color_; }
    void FillColor(OLE_COLOR value);
    std::int16_t FillStyle() const noexcept { return fill_style_; }
    void FillStyle(std::int16_t value);

    // The surface font (shared; never null).
    const std::shared_ptr<platform::Font>& Font() const noexcept { return font_; }
    void Font(std::shared_ptr<platform::Font> value);
    // Shortcuts onto the surface font.
    VBool FontBold() const noexcept { return font_->Bold(); }
    void FontBold(VBool v) { font_->Bold(v); }
    VBool FontItalic() const noexcept { return font_->Italic(); }
    void FontItalic(VBool v) { font_->Italic(v); }
    VBool FontUnderline() const noexcept { return font_->Underline(); }
    void FontUnderline(VBool v) { font_->Underline(v); }
    VBool FontStrikethru() const noexcept { return font_->Strikethrough(); }
    void FontStrikethru(VBool v) { font_->Strikethrough(v); }
    float FontSize() const noexcept { return font_->Size(); }
    void FontSize(float v) { font_->Size(v); }
    const std::string& FontName() const noexcept { return font_->Name(); }
    void FontName(std::string v) { font_->Name(std::move(v)); }

    // Text position, pixels.
    float CurrentX() const noexcept { return current_x_; }
    void CurrentX(float value) noexcept { current_x_ = value; }
    float CurrentY() const noexcept { return current_y_; }
    void CurrentY(float value) noexcept { current_y_ = value; }

    // ---- primitives ----
    void Line(float x1, float y1, float x2, float y2, OLE_COLOR color);
    void Line(float x1, float y1, float x2, float y2) { Line(x1, y1, x2, y2, fore_color_); }
    void Box(float x1, float y1, float x2, float y2, OLE_COLOR color);
    void FilledBox(float x1, float y1, float x2, float y2, OLE_COLOR color);
    void PSet(float x, float y, OLE_COLOR color);
    // The colour (&HBBGGRR) at a point, kNoColor outside the surface.
    OLE_COLOR Point(float x, float y) const noexcept;
    void Polygon(std::span<const POINTAPI> points);

    // Pictures: at their own size; scaled to width x height; or the source rectangle
    // (src_x, src_y, src_width, src_height, picture pixels) scaled to width x height. Scaling
    // is nearest neighbour; transparent pixels leave the surface as it was.
    void PaintPicture(const Picture& picture, float x, float y);
    void PaintPicture(const Picture& picture, float x, float y, float width, float height);
    void PaintPicture(const Picture& picture, float x, float y, float width, float height,
                      float src_x, float src_y, float src_width, float src_height);

    // Stretches a 24- or 32-bit BI_RGB bitmap (source rectangle in bitmap pixels, y counted
    // from the top of the image) onto the destination rectangle, nearest neighbour. Returns the
    // number of source rows used, 0 when the header or the buffer does not fit.
    int StretchDIBits(int dest_x, int dest_y, int dest_width, int dest_height, int src_x, int src_y,
                      int src_width, int src_height, std::span<const std::uint8_t> bits,
                      const BITMAPINFOHEADER& info, std::uint32_t usage = DIB_RGB_COLORS,
                      std::uint32_t rop = SRCCOPY);

    // ---- text ----
    // Width of the widest line and height of all lines (CR, LF, CR LF break lines), pixels.
    float TextWidth(std::string_view text) const;
    float TextHeight(std::string_view text) const;
    // Draws the text with its top-left at the text position; with `new_line` the position
    // moves to the start of the next line, otherwise to the end of the text.
    void Print(std::string_view text, bool new_line = true);
    // Text into a rectangle with DT_ flags; returns the height of the text. With DT_CALCRECT
    // nothing is drawn and the rectangle's Right and Bottom become the measured ones.
    int DrawText(std::string_view text, RECT& rect, std::uint32_t flags);

    // ---- pixels ----
    // Reading the pixels first runs the repaint the surface's window was asked for and has
    // not done yet (deferred_paint.h), also through a reference kept from before.
    std::span<const std::uint32_t> Pixels() const noexcept {
        RunPendingPaint();
        return pixels_;
    }
    // Direct access for hosts that compose surfaces; counts as a change.
    std::span<std::uint32_t> MutablePixels() noexcept {
        ++generation_;
        return pixels_;
    }
    // The raw 0xAARRGGBB pixel; callers check bounds.
    std::uint32_t PixelAt(int x, int y) const noexcept {
        RunPendingPaint();
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }
    // Grows with every change of the pixels (lets a host skip unchanged frames).
    std::uint64_t Generation() const noexcept {
        RunPendingPaint();
        return generation_;
    }
    // Set by DeferredPaint while its paint is pending.
    void SetPendingPaint(DeferredPaint* paint) noexcept { pendingPaint_.paint = paint; }

  private:
    friend class TextPainter;

    // The pending repaint of the window that owns the surface. A copy of the surface has
    // none, and assigning to a surface keeps its own.
    struct PendingPaintSlot {
        DeferredPaint* paint = nullptr;
        PendingPaintSlot() = default;
        PendingPaintSlot(const PendingPaintSlot&) noexcept {}
        PendingPaintSlot& operator=(const PendingPaintSlot&) noexcept { return *this; }
    };
    PendingPaintSlot pendingPaint_;
    void RunPendingPaint() const noexcept {
        if (pendingPaint_.paint) RunPendingPaintNow();
    }
    void RunPendingPaintNow() const noexcept;

    void FillRectPixels(int x1, int y1, int x2, int y2, std::uint32_t pixel) noexcept;
    void PutPixel(int x, int y, std::uint32_t pixel) noexcept;
    void HorizontalSpan(int y, int x1, int x2, std::uint32_t pixel) noexcept;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    OLE_COLOR back_color_ = 0xFFFFFF;
    OLE_COLOR fore_color_ = 0x000000;
    OLE_COLOR fill_color_ = 0x000000;
    std::int16_t fill_style_ = vbFSTransparent;
    std::shared_ptr<platform::Font> font_;
    float current_x_ = 0.0f;
    float current_y_ = 0.0f;
    std::uint64_t generation_ = 0;
};

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
