#pragma once
// Picture objects: an image in the surface's pixel format (0xAARRGGBB) with its type (bitmap
// or icon) and its size in HiMetric. Pictures are shared by reference (std::shared_ptr) and
// never change after they are made. Transparency (icons, GIF, PNG alpha) lives in the alpha
// byte; a bitmap without transparency is fully opaque.
//
// Loading reads BMP and ICO/CUR with our own readers and PNG, JPEG and GIF through their
// libraries; saving writes BMP for bitmaps and ICO for icons. Bad or truncated bytes raise
// AutomationError 481 ("Invalid picture"), a missing file 53 ("File not found"), a picture
// whose pixels do not fit into the load's budget (below) 7 ("Out of memory").
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/files.h"

namespace dadaridoza::platform {

class Surface;

// Types of the Type property.
inline constexpr std::int16_t vbPicTypeNone = 0;
inline constexpr std::int16_t vbPicTypeBitmap = 1;
inline constexpr std::int16_t vbPicTypeMetafile = 2;
inline constexpr std::int16_t vbPicTypeIcon = 3;

// Failure number of the picture readers; a file that cannot be read fails as in files.h.
inline constexpr std::int32_t kErrInvalidPicture = 481;

// HiMetric per inch is 2540, pixels per inch 96.
constexpr std::int32_t PixelsToHiMetric(std::int32_t pixels) noexcept {
    // pixels * 2540 / 96, rounded half away from zero, exact on the way back.
    const std::int64_t scaled = static_cast<std::int64_t>(pixels) * 2540;
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + 48) / 96 : (scaled - 48) / 96);
}
// HiMetric to pixels as a fraction, unrounded.
constexpr double HiMetricToPixels(double himetric) noexcept {
    return himetric * 96.0 / 2540.0;
}

class Picture {
  public:
    // `pixels` holds width * height values 0xAARRGGBB, rows top to bottom.
    Picture(int width, int height, std::vector<std::uint32_t> pixels,
            std::int16_t type = vbPicTypeBitmap);

    static std::shared_ptr<Picture> Create(int width, int height, std::vector<std::uint32_t> pixels,
                                           std::int16_t type = vbPicTypeBitmap);
    // A picture of one colour (&HBBGGRR), opaque.
    static std::shared_ptr<Picture> Solid(int width, int height, std::uint32_t rgb,
                                          std::int16_t type = vbPicTypeBitmap);

    std::int16_t Type() const noexcept { return type_; }
    // Size in HiMetric.
    std::int32_t Width() const noexcept { return PixelsToHiMetric(width_); }
    std::int32_t Height() const noexcept { return PixelsToHiMetric(height_); }

    int PixelWidth() const noexcept { return width_; }
    int PixelHeight() const noexcept { return height_; }
    std::span<const std::uint32_t> Pixels() const noexcept { return pixels_; }
    std::uint32_t PixelAt(int x, int y) const noexcept {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }
    // True when some pixel is not fully opaque.
    bool HasTransparency() const noexcept { return has_transparency_; }

    // Hot spot of a picture loaded from a cursor file (0, 0 otherwise).
    int HotSpotX() const noexcept { return hot_x_; }
    int HotSpotY() const noexcept { return hot_y_; }
    void SetHotSpot(int x, int y) noexcept {
        hot_x_ = x;
        hot_y_ = y;
    }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::int16_t type_ = vbPicTypeBitmap;
    bool has_transparency_ = false;
    int hot_x_ = 0;
    int hot_y_ = 0;
};

using PicturePtr = std::shared_ptr<Picture>;

// What one load (a content file, a form file, one LoadPicture) may spend on what its bytes
// ask for: the pixels its pictures decode to, and the rows of a content file with a cell for
// each of the list's columns. A whole-file read stops at it too. A small forged file cannot
// take more; past it the load fails with 7 ("Out of memory").
inline constexpr std::uint64_t kDefaultLoadBudgetBytes = std::uint64_t{512} << 20;
std::uint64_t LoadBudgetBytes() noexcept;
// A host that loads larger pictures raises it (0 restores the default).
void SetLoadBudgetBytes(std::uint64_t bytes) noexcept;

// The account of one load on this thread: the outermost scope opens it, scopes inside it (a
// picture inside a content file) charge to the same account.
class LoadBudgetScope {
  public:
    LoadBudgetScope() noexcept;
    ~LoadBudgetScope();
    LoadBudgetScope(const LoadBudgetScope&) = delete;
    LoadBudgetScope& operator=(const LoadBudgetScope&) = delete;

    // Takes `bytes` from the open account (outside a load, from a fresh one); 7 when they do
    // not fit into what is left, and then nothing is taken.
    static void Charge(std::uint64_t bytes);
};

// Loads a picture file (BMP, ICO, CUR, PNG, JPEG, GIF, told apart by their bytes). An empty
// path gives no picture (nullptr), as an empty picture reference.
PicturePtr LoadPicture(const std::string& path);
// The same from the bytes of such a file.
PicturePtr LoadPictureFromBytes(std::span<const std::uint8_t> bytes);

// The file bytes of a picture as it saves itself: a BMP file for bitmaps (whatever it was
// loaded from), an ICO file for icons.
std::vector<std::uint8_t> SavePictureToBytes(const Picture& picture);
// Writes those bytes to a file; failure 75 when the file cannot be written.
void SavePicture(const Picture& picture, const std::string& path);

// A bitmap picture of the region (x, y, width, height) of a surface; parts outside the
// surface come out black.
PicturePtr PictureFromSurface(const Surface& surface, int x, int y, int width, int height);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
