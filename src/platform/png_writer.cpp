// PNG output of surfaces and pictures through libpng's simplified interface.

#include "dadaridoza/platform/png_writer.h"

#include <cstring>
#include <string_view>

#include <png.h>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/files.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza::platform {

// Turns 32-bit pixels into PNG bytes in memory, then hands them on to be written to disk. Both
// WritePng overloads go through EncodePng and then WriteFile: a surface is saved opaque, a picture
// with its alpha. Encoding finishes before the file is touched, so an encoding failure leaves an
// existing file as it was.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint32_t> pixels,
                                    bool keep_alpha) {
    // The sign tests come first because a negative size cast to std::size_t would become huge. A 3
    // by 2 image must bring exactly 6 pixels.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        RaiseError(err::InvalidProcedureCall);
    }
    // libpng reads BGRA bytes, which is our 0xAARRGGBB word in memory; without alpha every
    // pixel is made opaque first so that the file shows what the surface shows.
    std::vector<std::uint32_t> opaque;
    // Points at the caller's pixels or into opaque, which is declared outside the if so that it
    // outlives both encoder calls.
    const std::uint32_t* data = pixels.data();
    if (!keep_alpha) {
        opaque.assign(pixels.begin(), pixels.end());
        for (auto& p : opaque)
            p |= 0xFF000000u;
        data = opaque.data();
    }
    png_image image;
    // libpng expects the fields not set below to be zero, its internal pointer included.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // This macro takes image and size without & and encodes with no buffer, just to learn the
    // size. The stride counts components: 10 pixels make 40.
    if (!png_image_write_get_memory_size(image, size, 0, data, width * 4, nullptr)) {
        RaiseError(err::InvalidProcedureCall, "PNG encoding failed");
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, data, width * 4, nullptr)) {
        RaiseError(err::InvalidProcedureCall, "PNG encoding failed");
    }
    out.resize(size);
    return out;
}

namespace {

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    WriteFileReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                              bytes.size()));
}

} // namespace

void WritePng(const Surface& surface, const std::string& path) {
    WriteFile(path, EncodePng(surface.Width(), surface.Height(), surface.Pixels(), false));
}

void WritePng(const Picture& picture, const std::string& path) {
    WriteFile(path, EncodePng(picture.PixelWidth(), picture.PixelHeight(), picture.Pixels(), true));
}

} // namespace dadaridoza::platform
