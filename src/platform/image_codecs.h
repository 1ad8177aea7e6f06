#pragma once
// PNG, JPEG and GIF through their libraries, and telling the formats apart by their bytes.

#include <cstdint>
#include <span>

#include "platform/image_data.h"

namespace dadaridoza::platform {

enum class ImageFormat { Unknown, Bmp, Ico, Cur, Png, Jpeg, Gif };

ImageFormat SniffImageFormat(std::span<const std::uint8_t> bytes) noexcept;

DecodedImage DecodePng(std::span<const std::uint8_t> bytes);
DecodedImage DecodeJpeg(std::span<const std::uint8_t> bytes);
// The first frame; the transparent colour index becomes alpha 0.
DecodedImage DecodeGif(std::span<const std::uint8_t> bytes);

// Any of the formats above.
DecodedImage DecodeImage(std::span<const std::uint8_t> bytes);

} // namespace dadaridoza::platform
