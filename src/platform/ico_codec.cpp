// Icon and cursor files, read and written by our own code. An icon file holds several images;
// we read the largest, as the controls draw icons at the size they were made.

#include "platform/ico_codec.h"

#include <algorithm>
#include <cstdlib>

#include "platform/bmp_codec.h"
#include "platform/byte_reader.h"
#include "platform/image_codecs.h"

namespace dadaridoza::platform {

namespace {

// The size test comes first, so shorter data is never read past its end.
bool IsPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return b.size() >= 8 && std::equal(sig, sig + 8, b.begin());
}

} // namespace

DecodedImage DecodeIco(std::span<const std::uint8_t> bytes) {
    const ByteReader r(bytes);
    const std::uint16_t type = r.u16(2);
    const std::uint16_t count = r.u16(4);
    if (r.u16(0) != 0 || (type != 1 && type != 2) || count == 0) InvalidPicture();
    // The directory follows the 6-byte header with 16 bytes an entry: three entries take bytes 6
    // to 53.
    r.Need(6, static_cast<std::size_t>(count) * 16);

    std::size_t best = 0;
    std::uint32_t best_area = 0, best_depth = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t e = 6 + i * 16;
        // The size fields are single bytes, in which 0 stands for 256.
        const std::uint32_t w = r.u8(e) == 0 ? 256 : r.u8(e);
        const std::uint32_t h = r.u8(e + 1) == 0 ? 256 : r.u8(e + 1);
        // In a cursor entry these bytes hold the hot spot's row, not a depth, so cursors are
        // compared by area alone.
        const std::uint32_t depth = type == 1 ? r.u16(e + 6) : 0;
        // Of two 32 by 32 images with 8 and 32 bits the second wins; on a full tie the earlier
        // entry stays.
        if (w * h > best_area || (w * h == best_area && depth > best_depth)) {
            best = i;
            best_area = w * h;
            best_depth = depth;
        }
    }
    const std::size_t e = 6 + best * 16;
    const std::uint32_t size = r.u32(e + 8);
    const std::uint32_t offset = r.u32(e + 12);
    const auto data = r.sub(offset, size);

    DecodedImage image;
    if (IsPng(data)) {
        image = DecodePng(data);
    } else {
        const ByteReader dib(data);
        const std::int32_t header_height = dib.i32(8);
        // The header counts the colour rows and the mask rows together, so 64 means a picture 32
        // high. Widening first lets the lowest 32-bit value be negated without overflow.
        const std::int64_t height = std::abs(static_cast<std::int64_t>(header_height)) / 2;
        if (height <= 0) InvalidPicture();
        std::size_t pixels_end = 0;
        // The mask is taken to start at pixels_end, right after the colour rows.
        image = DecodeDib(data, height, &pixels_end);
        const bool has_alpha = std::any_of(image.pixels.begin(), image.pixels.end(),
                                           [](std::uint32_t p) { return (p >> 24) != 0xFF; });
        const std::size_t w = static_cast<std::size_t>(image.width);
        const std::size_t ht = static_cast<std::size_t>(image.height);
        // One bit a pixel, padded to four bytes: 33 pixels take 8 bytes a row.
        const std::size_t stride = (w + 31) / 32 * 4;
        // Images with an alpha channel carry their transparency in it; the others in the AND
        // mask. A missing mask leaves the image opaque.
        if (!has_alpha && pixels_end <= data.size() && stride * ht <= data.size() - pixels_end) {
            for (std::size_t row = 0; row < ht; ++row) {
                const std::uint8_t* line = data.data() + pixels_end + row * stride;
                // The mask is stored bottom row first, while the decoded pixels start at the top.
                const std::size_t out_row = ht - 1 - row;
                for (std::size_t col = 0; col < w; ++col) {
                    // The leftmost pixel is the highest bit. A set bit clears the alpha and leaves
                    // the colour.
                    if ((line[col / 8] >> (7 - col % 8)) & 1) {
                        image.pixels[out_row * w + col] &= 0x00FFFFFFu;
                    }
                }
            }
        }
    }
    image.type = vbPicTypeIcon;
    if (type == 2) {
        // Kept inside the picture: a hot spot of 40 in a 32 pixel wide cursor becomes 31.
        image.hot_x = std::min<int>(r.u16(e + 4), image.width - 1);
        image.hot_y = std::min<int>(r.u16(e + 6), image.height - 1);
    }
    return image;
}

// Takes pixels as 0xAARRGGBB, top row first, and exactly width times height of them.
std::vector<std::uint8_t> EncodeIco(int width, int height, std::span<const std::uint32_t> pixels) {
    CheckPictureSize(width, height);
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        InvalidPicture();
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    const std::size_t color_bytes = w * h * 4;
    const std::size_t mask_stride = (w + 31) / 32 * 4;
    const std::size_t mask_bytes = mask_stride * h;
    // The 40 is the bitmap header. A 16 by 16 icon has 1024 bytes of colour and 64 of mask, 1128
    // in all.
    const std::size_t image_bytes = 40 + color_bytes + mask_bytes;

    ByteWriter out;
    out.u16(0);
    out.u16(1);
    out.u16(1);
    // 256 does not fit in a byte and is written as 0; the bitmap header below carries the full
    // size.
    out.u8(static_cast<std::uint8_t>(width >= 256 ? 0 : width));
    out.u8(static_cast<std::uint8_t>(height >= 256 ? 0 : height));
    out.u8(0);
    out.u8(0);
    out.u16(1);
    out.u16(32);
    out.u32(static_cast<std::uint32_t>(image_bytes));
    // The image starts right after the 6-byte header and the single 16-byte entry.
    out.u32(6 + 16);
    out.u32(40);
    out.i32(width);
    // Doubled to count the mask rows too, as DecodeIco expects when it halves the value.
    out.i32(height * 2);
    out.u16(1);
    out.u16(32);
    out.u32(0);
    out.u32(static_cast<std::uint32_t>(color_bytes + mask_bytes));
    out.i32(0);
    out.i32(0);
    out.u32(0);
    out.u32(0);
    auto& bytes = out.data();
    const std::size_t color_at = bytes.size();
    // The new bytes are zero, so the loop only has to set mask bits for transparent pixels.
    // Pointers into the buffer are taken after this, since growing may move it.
    bytes.resize(color_at + color_bytes + mask_bytes, 0);
    for (std::size_t row = 0; row < h; ++row) {
        const std::size_t stored = h - 1 - row;
        for (std::size_t col = 0; col < w; ++col) {
            const std::uint32_t p = pixels[row * w + col];
            std::uint8_t* d = bytes.data() + color_at + (stored * w + col) * 4;
            d[0] = static_cast<std::uint8_t>(p);
            d[1] = static_cast<std::uint8_t>(p >> 8);
            d[2] = static_cast<std::uint8_t>(p >> 16);
            d[3] = static_cast<std::uint8_t>(p >> 24);
            // Only fully transparent pixels enter the mask; partial alpha stays in the colour data
            // alone. Column 10 sets 0x20 in byte 1 of its row.
            if ((p >> 24) == 0) {
                bytes[color_at + color_bytes + stored * mask_stride + col / 8] |=
                    static_cast<std::uint8_t>(0x80 >> (col % 8));
            }
        }
    }
    // bytes is a reference into the writer, so a plain return would copy the whole file.
    return std::move(bytes);
}

} // namespace dadaridoza::platform
