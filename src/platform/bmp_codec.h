#pragma once
// Our own reader and writer of Windows bitmap files (BMP, and the DIBs inside icon files).

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image_data.h"

namespace dadaridoza::platform {

// A whole BMP file: 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, bit fields, RLE4 and
// RLE8, bottom-up or top-down.
DecodedImage DecodeBmp(std::span<const std::uint8_t> bytes);

// A DIB without the file header (info header, colour table, pixels), as icons store it.
// `height_override` > 0 replaces the header's height (icons store twice the height: colour
// rows, then the mask rows, which the icon reader reads itself).
// `pixels_end`, when given, receives the offset just past the colour rows.
DecodedImage DecodeDib(std::span<const std::uint8_t> dib, std::int64_t height_override = 0,
                       std::size_t* pixels_end = nullptr);

// A BMP file of the pixels: 24 bits when opaque, 32 bits with the alpha kept otherwise.
std::vector<std::uint8_t> EncodeBmp(int width, int height, std::span<const std::uint32_t> pixels);

} // namespace dadaridoza::platform
