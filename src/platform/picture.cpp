// Picture objects, loading and saving them, and pictures cut from a surface.

#include "dadaridoza/platform/picture.h"

#include <algorithm>
#include <atomic>
#include <string_view>

#include "dadaridoza/platform/errors.h"
#include "out_of_memory.h"
#include "dadaridoza/platform/files.h"
#include "dadaridoza/platform/surface.h"
#include "platform/bmp_codec.h"
#include "platform/ico_codec.h"
#include "platform/image_codecs.h"

namespace dadaridoza::platform {

// Makes pictures from encoded bytes, a solid colour or part of a surface, and encodes them as icon
// or bitmap. A load opens a LoadBudgetScope, against which ClaimPicture charges the memory a
// picture of a given size needs. The byte count belongs to the thread, while the limit is shared
// by all threads.
void InvalidPicture() {
    RaiseError(kErrInvalidPicture, "Invalid picture");
}

void CheckPictureSize(std::int64_t width, std::int64_t height) {
    // The sides are tested first, so only positive, bounded values are ever multiplied.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        width * height > kMaxPicturePixels) {
        InvalidPicture();
    }
}

namespace {

std::atomic<std::uint64_t> g_loadBudget{kDefaultLoadBudgetBytes};
thread_local int t_loadDepth = 0;
thread_local std::uint64_t t_loadUsed = 0;

} // namespace

std::uint64_t LoadBudgetBytes() noexcept {
    return g_loadBudget.load(std::memory_order_relaxed);
}

void SetLoadBudgetBytes(std::uint64_t bytes) noexcept {
    // Zero restores the default. A load already running meets the new limit at its next charge.
    g_loadBudget.store(bytes == 0 ? kDefaultLoadBudgetBytes : bytes, std::memory_order_relaxed);
}

LoadBudgetScope::LoadBudgetScope() noexcept {
    // Only the outermost scope resets the count; a nested load keeps adding to the same total.
    if (t_loadDepth++ == 0) t_loadUsed = 0;
}

LoadBudgetScope::~LoadBudgetScope() {
    if (--t_loadDepth == 0) t_loadUsed = 0;
}

void LoadBudgetScope::Charge(std::uint64_t bytes) {
    const std::uint64_t budget = LoadBudgetBytes();
    const std::uint64_t used = t_loadDepth > 0 ? t_loadUsed : 0;
    // Subtracting avoids the wrap that used + bytes could suffer: with a budget of 100 and 70
    // used, a charge of 40 exceeds the remaining 30 and fails. The first test guards that
    // subtraction, since the limit may have been lowered during the load.
    if (used > budget || bytes > budget - used) RaiseError(err::OutOfMemory);
    // Outside a scope nothing is recorded, so each charge is judged alone.
    if (t_loadDepth > 0) t_loadUsed = used + bytes;
}

void ClaimPicture(std::int64_t width, std::int64_t height, std::uint64_t bytesPerPixel) {
    // Must come first: a negative side would turn into a huge unsigned number below.
    CheckPictureSize(width, height);
    LoadBudgetScope::Charge(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
                            bytesPerPixel);
}

Picture::Picture(int width, int height, std::vector<std::uint32_t> pixels, std::int16_t type)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(pixels)),
      type_(type) {
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Negative sides already count as 0, so an empty picture is valid only with no pixels.
    if (pixels_.size() != count) RaiseError(err::InvalidProcedureCall);
    // The top byte is alpha; one pixel below 0xFF is enough to mark the picture.
    has_transparency_ = std::any_of(pixels_.begin(), pixels_.end(),
                                    [](std::uint32_t p) { return (p >> 24) != 0xFF; });
}

std::shared_ptr<Picture> Picture::Create(int width, int height, std::vector<std::uint32_t> pixels,
                                         std::int16_t type) {
    return std::make_shared<Picture>(width, height, std::move(pixels), type);
}

std::shared_ptr<Picture> Picture::Solid(int width, int height, std::uint32_t rgb,
                                        std::int16_t type) {
    // Clamped before the conversion to size_t, where -1 would ask for an enormous vector.
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                          static_cast<std::size_t>(height),
                                      ToPixel(TranslateColor(rgb) & 0xFFFFFF));
    return Create(width, height, std::move(pixels), type);
}

PicturePtr LoadPictureFromBytes(std::span<const std::uint8_t> bytes) {
    // Declared outside the guarded call so that it spans decoding and building; its destructor
    // clears the count even when decoding throws.
    const LoadBudgetScope load;
    return OutOfMemoryAs7([&] {
        DecodedImage image = DecodeImage(bytes);
        auto picture =
            Picture::Create(image.width, image.height, std::move(image.pixels), image.type);
        picture->SetHotSpot(image.hot_x, image.hot_y);
        return picture;
    });
}

PicturePtr LoadPicture(const std::string& path) {
    // An empty path yields a null picture rather than an error, so callers must test the result.
    if (path.empty()) return nullptr;
    const std::string bytes = ReadWholeFile(path);
    return LoadPictureFromBytes(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> SavePictureToBytes(const Picture& picture) {
    // The constructor accepts pictures with a zero side, but they cannot be saved.
    if (picture.PixelWidth() <= 0 || picture.PixelHeight() <= 0) InvalidPicture();
    if (picture.Type() == vbPicTypeIcon) {
        return EncodeIco(picture.PixelWidth(), picture.PixelHeight(), picture.Pixels());
    }
    return EncodeBmp(picture.PixelWidth(), picture.PixelHeight(), picture.Pixels());
}

void SavePicture(const Picture& picture, const std::string& path) {
    // Encoding finishes before the file is touched, so a failure here leaves an existing file as
    // it was.
    const std::vector<std::uint8_t> bytes = SavePictureToBytes(picture);
    WriteFileReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                              bytes.size()));
}

PicturePtr PictureFromSurface(const Surface& surface, int x, int y, int width, int height) {
    CheckPictureSize(width, height);
    // Starts as opaque black, which is what remains wherever the rectangle lies outside the
    // surface. With x = -2, columns 0 and 1 stay black and column 2 reads surface column 0.
    std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u);
    for (int row = 0; row < height; ++row) {
        // Added in 64 bits, as y + row could overflow an int.
        const std::int64_t sy = static_cast<std::int64_t>(y) + row;
        if (sy < 0 || sy >= surface.Height()) continue;
        for (int col = 0; col < width; ++col) {
            const std::int64_t sx = static_cast<std::int64_t>(x) + col;
            if (sx < 0 || sx >= surface.Width()) continue;
            pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(col)] =
                surface.PixelAt(static_cast<int>(sx), static_cast<int>(sy)) | 0xFF000000u;
        }
    }
    return Picture::Create(width, height, std::move(pixels), vbPicTypeBitmap);
}

} // namespace dadaridoza::platform
