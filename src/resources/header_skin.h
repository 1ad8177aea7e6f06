#pragma once
// The default header hover skin: a 16 x 3 orange strip with rounded lower corners, drawn on
// the header face colour. The header phase cuts it into four slices (left end, two middle
// columns, right end) unless the host gives a skin of its own.

#include <array>
#include <cstdint>
#include <memory>

namespace dadaridoza::platform {
class Picture;
}

namespace dadaridoza::resources {

inline constexpr int kHeaderSkinWidth = 16;
inline constexpr int kHeaderSkinHeight = 3;

// Row by row, colours &HBBGGRR.
const std::array<std::uint32_t, kHeaderSkinWidth * kHeaderSkinHeight>& HeaderSkinPixels();

// The skin as a 24-bit picture (a fresh picture per call).
std::shared_ptr<platform::Picture> DefaultHeaderSkin();

} // namespace dadaridoza::resources
