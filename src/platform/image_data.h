#pragma once
// What the picture readers produce: pixels 0xAARRGGBB, rows top to bottom, with the kind of
// picture the bytes described. The readers check every size against the bytes they were
// given and raise AutomationError 481 for anything they cannot read.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dadaridoza/platform/picture.h"

namespace dadaridoza::platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::int16_t type = vbPicTypeBitmap;
    int hot_x = 0;
    int hot_y = 0;
};

// Largest picture the readers accept, so that a forged header cannot ask for gigabytes.
inline constexpr std::int64_t kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 26;

[[noreturn]] void InvalidPicture();

// Raises 481 unless width x height is a picture size the readers accept.
void CheckPictureSize(std::int64_t width, std::int64_t height);

// What a reader calls before it allocates for a picture of width x height: the size check
// above, then bytesPerPixel bytes a pixel charged to the load's budget (7 past it).
void ClaimPicture(std::int64_t width, std::int64_t height, std::uint64_t bytesPerPixel = 4);

} // namespace dadaridoza::platform
