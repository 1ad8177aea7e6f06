#pragma once
// Our own reader and writer of icon (ICO) and cursor (CUR) files.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image_data.h"

namespace dadaridoza::platform {

// Reads the largest image of the file (then the deepest); its images may be DIBs with an AND
// mask or embedded PNG. Cursor files give their hot spot.
DecodedImage DecodeIco(std::span<const std::uint8_t> bytes);

// An icon file with one 32-bit image and its AND mask.
std::vector<std::uint8_t> EncodeIco(int width, int height, std::span<const std::uint32_t> pixels);

} // namespace dadaridoza::platform
