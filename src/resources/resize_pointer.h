#pragma once
// The pointer shown over a column's resize zone and while a column is resized: a 32 x 32
// black two-headed horizontal arrow through a vertical bar, outlined in white, on a
// transparent ground.

#include <array>
#include <cstdint>
#include <memory>

namespace dadaridoza::platform {
class Picture;
}

namespace dadaridoza::resources {

inline constexpr int kResizePointerSize = 32;
// The pixel that marks the mouse position: the middle of the bar on the arrow's line.
inline constexpr int kResizePointerHotX = 15;
inline constexpr int kResizePointerHotY = 15;

enum class PointerPixel : std::uint8_t { Transparent, Black, White };

// Row by row.
const std::array<PointerPixel, kResizePointerSize * kResizePointerSize>& ResizePointerPixels();

// The pointer as a picture with transparency (a fresh picture per call).
std::shared_ptr<platform::Picture> ResizePointer();

} // namespace dadaridoza::resources
