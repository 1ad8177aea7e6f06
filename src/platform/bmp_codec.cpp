// Windows bitmap files, read and written by our own code. The reader trusts no field: every
// size and offset is checked against the bytes before it is used.

#include "platform/bmp_codec.h"

#include <algorithm>
#include <array>
#include <bit>

#include "platform/byte_reader.h"

namespace dadaridoza::platform {

namespace {

// Values of the header's compression field that ReadDibHeader accepts; its switch turns down other
// values and ties each of these to the pixel depths it can go with.
constexpr std::uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3,
                        BI_ALPHABITFIELDS = 6;

// One colour channel of a 16, 24 or 32 bit pixel, worked out once from its bit mask and then
// applied to each pixel. `shift` brings the field down to bit 0 and `max` is its full-scale value,
// so mask 0x7C00 gives shift 10 and max 31.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    static Channel Of(std::uint32_t mask) {
        Channel c;
        c.mask = mask;
        // A zero mask means the channel is absent. Leaving here also avoids shifting a 32-bit
        // value by countr_zero(0), which is 32 and not a defined shift.
        if (mask == 0) return c;
        c.shift = std::countr_zero(mask);
        const std::uint32_t bits = mask >> c.shift;
        c.max = bits;
        return c;
    }
    // Scales the field to 0-255 with rounding; an absent channel gives `missing`, so a caller can
    // ask for 0 for a colour and 0xFF for alpha. With max 31, a field of 16 gives (16 * 255 + 15)
    // / 31 = 132 and a field of 31 gives 255; an 8-bit field comes back unchanged.
    std::uint32_t Read(std::uint32_t value, std::uint32_t missing) const noexcept {
        if (mask == 0 || max == 0) return missing;
        const std::uint32_t v = (value & mask) >> shift;
        return (v * 255 + max / 2) / max;
    }
};

// What the pixel decoders need from any of the header forms. Width and height are 64-bit so that
// negating the lowest 32-bit height and multiplying width by bits per pixel cannot overflow.
struct DibHeader {
    std::int64_t width = 0;
    std::int64_t height = 0; // rows to read
    bool top_down = false;
    int bpp = 0;
    std::uint32_t compression = BI_RGB;
    std::uint32_t masks[4] = {0, 0, 0, 0}; // r, g, b, a
    bool has_alpha_mask = false;
    std::vector<std::uint32_t> palette; // 0xFFRRGGBB
    std::size_t pixels_at = 0;          // offset of the pixel data in the DIB's reader
};

// Reads the info header and colour table at `at`; the pixels follow them unless `pixels_at`
// (from a file header) says otherwise.
DibHeader ReadDibHeader(const ByteReader& r, std::size_t at, std::int64_t height_override) {
    DibHeader h;
    const std::uint32_t size = r.u32(at);
    std::size_t palette_entry = 4;
    std::uint32_t colors_used = 0;
    std::size_t after = 0;
    // The 12-byte header has 16-bit sizes, no compression field and colour table entries of three
    // bytes instead of four.
    if (size == 12) {
        h.width = r.u16(at + 4);
        h.height = static_cast<std::int16_t>(r.u16(at + 6));
        h.bpp = r.u16(at + 10);
        palette_entry = 3;
        after = at + 12;
    } else if (size >= 40 && size <= 1024) {
        // Checks the whole declared header at once, so a header cut short fails even where the
        // fields read below would still fit.
        r.Need(at, size);
        h.width = r.i32(at + 4);
        h.height = r.i32(at + 8);
        h.bpp = r.u16(at + 14);
        h.compression = r.u32(at + 16);
        colors_used = r.u32(at + 32);
        after = at + size;
        // Headers of 52 bytes and more carry the colour masks inside themselves, and from 56 bytes
        // on an alpha mask too. They count only for the bit field compressions; the plain RGB
        // cases below overwrite them.
        if (size >= 52) {
            for (int i = 0; i < 3; ++i)
                h.masks[i] = r.u32(at + 40 + 4 * static_cast<std::size_t>(i));
        }
        if (size >= 56) {
            h.masks[3] = r.u32(at + 52);
            h.has_alpha_mask = true;
        }
        // With the 40-byte header the masks follow the header, three or four of them, and `after`
        // must step over these 12 or 16 bytes to reach the colour table or the pixels.
        if (size == 40 && (h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS)) {
            const int count = h.compression == BI_ALPHABITFIELDS ? 4 : 3;
            for (int i = 0; i < count; ++i)
                h.masks[i] = r.u32(after + 4 * static_cast<std::size_t>(i));
            h.has_alpha_mask = count == 4;
            after += 4 * static_cast<std::size_t>(count);
        }
    } else {
        InvalidPicture();
    }
    // A negative height marks rows stored from the top down. The sign has to be taken off before
    // the override and the size check, which work with a row count.
    if (h.height < 0) {
        h.top_down = true;
        h.height = -h.height;
    }
    // The override replaces the row count but keeps the direction found above. It comes before the
    // size check so that the check sees the number of rows that will really be read.
    if (height_override > 0) h.height = height_override;
    CheckPictureSize(h.width, h.height);

    switch (h.compression) {
    case BI_RGB:
        if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32)
            InvalidPicture();
        break;
    case BI_RLE8:
        if (h.bpp != 8) InvalidPicture();
        break;
    case BI_RLE4:
        if (h.bpp != 4) InvalidPicture();
        break;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS:
        if (h.bpp != 16 && h.bpp != 32) InvalidPicture();
        break;
    default:
        InvalidPicture();
    }
    // Uncompressed 16-bit pixels have fixed fields of five bits a channel, with the top bit
    // unused, whatever masks a longer header may hold.
    if (h.compression == BI_RGB && h.bpp == 16) {
        h.masks[0] = 0x7C00;
        h.masks[1] = 0x03E0;
        h.masks[2] = 0x001F;
        h.has_alpha_mask = false;
        h.masks[3] = 0;
    } else if (h.compression == BI_RGB && (h.bpp == 24 || h.bpp == 32)) {
        // In memory the bytes run blue, green, red, so blue is the low byte of the little-endian
        // value. Clearing the alpha mask sends 32-bit pixels to the reserved byte rule in
        // DecodeWithHeader.
        h.masks[0] = 0x00FF0000;
        h.masks[1] = 0x0000FF00;
        h.masks[2] = 0x000000FF;
        h.masks[3] = 0;
        h.has_alpha_mask = false;
    }

    if (h.bpp <= 8) {
        const std::uint32_t full = 1u << h.bpp;
        // Zero colours used means a full table, and a larger claim is cut to what the pixel depth
        // can address. At 4 bits with 10 colours used, full is 16 and count is 10, so entries 10
        // to 15 stay opaque black.
        const std::uint32_t count = colors_used == 0 ? full : std::min(colors_used, full);
        // The table gets its full size even when the file stores fewer colours, so any index a
        // pixel can hold stays inside it and the decoders need no check per pixel.
        h.palette.assign(full, 0xFF000000u);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t e = after + i * palette_entry;
            h.palette[i] = 0xFF000000u | (static_cast<std::uint32_t>(r.u8(e + 2)) << 16) |
                           (static_cast<std::uint32_t>(r.u8(e + 1)) << 8) | r.u8(e);
        }
        after += static_cast<std::size_t>(count) * palette_entry;
    } else if (colors_used != 0 && colors_used <= 256) {
        // A colour table of a true-colour bitmap is only a hint for palettised screens.
        after += colors_used * palette_entry;
    }
    // Here the pixels directly follow the headers and the table; DecodeBmp may still move this
    // offset.
    h.pixels_at = after;
    return h;
}

// Bytes in one stored row, rounded up to a multiple of four. Five pixels of 24 bits are 120 bits:
// (120 + 31) / 32 = 4, times 4 is 16 bytes, one of them padding.
std::size_t RowStride(const DibHeader& h) {
    return static_cast<std::size_t>((h.width * h.bpp + 31) / 32 * 4);
}

// Unpacks the runs into a buffer of palette indexes in file order, then turns the rows and looks
// the colours up. Pixels that the runs skip or never reach keep index 0 and so show the first
// palette colour.
void DecodeRle(const ByteReader& r, const DibHeader& h, DecodedImage& out) {
    const std::size_t w = static_cast<std::size_t>(h.width),
                      ht = static_cast<std::size_t>(h.height);
    std::vector<std::uint8_t> index(w * ht, 0);
    std::size_t x = 0, y = 0; // y counted from the bottom row
    std::size_t at = h.pixels_at;
    // The single place that writes an index. Pixels beyond the right edge or the last row are
    // dropped, but x still moves on, so an overlong run neither wraps into the next row nor writes
    // outside the buffer.
    auto put = [&](std::uint8_t v) {
        if (x < w && y < ht) index[y * w + x] = v;
        ++x;
    };
    const bool four = h.compression == BI_RLE4;
    // Each code takes two bytes. Data that ends early stops the loop without an error and leaves
    // what has been decoded so far.
    while (at + 1 < r.size() && y < ht) {
        const std::uint8_t count = r.u8(at), value = r.u8(at + 1);
        at += 2;
        if (count > 0) {
            // A repeat run. In RLE4 the value holds two pixels that alternate, high half first:
            // count 5 with value 0x12 writes 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i) {
                put(four ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F)
                         : value);
            }
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // A jump: the next two bytes move the position right and up without writing pixels. It
            // may leave the picture; put() and the loop condition deal with that.
            if (at + 1 >= r.size()) break;
            x += r.u8(at);
            y += r.u8(at + 1);
            at += 2;
        } else {
            const std::size_t n = value;
            // A literal run of n pixels, n being 3 or more here. Five RLE4 pixels take (5 + 1) / 2
            // = 3 bytes, and the padding below moves `at` by 4.
            const std::size_t data = four ? (n + 1) / 2 : n;
            if (at + data > r.size()) break;
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint8_t b = r.u8(at + (four ? i / 2 : i));
                put(four ? static_cast<std::uint8_t>(i % 2 == 0 ? b >> 4 : b & 0x0F) : b);
            }
            at += (data + 1) / 2 * 2; // runs are padded to 16 bits
        }
    }
    // File rows count from the bottom, so they are turned over here unless the header said
    // top-down.
    for (std::size_t row = 0; row < ht; ++row) {
        const std::size_t out_row = h.top_down ? row : ht - 1 - row;
        for (std::size_t col = 0; col < w; ++col) {
            out.pixels[out_row * w + col] = h.palette[index[row * w + col] & (four ? 0x0F : 0xFF)];
        }
    }
}

// Shared end of DecodeBmp and DecodeDib: checks or claims the size, then fills the pixels as
// 0xAARRGGBB with the top row first.
DecodedImage DecodeWithHeader(const ByteReader& r, const DibHeader& h, std::size_t* pixels_end) {
    DecodedImage out;
    out.width = static_cast<int>(h.width);
    out.height = static_cast<int>(h.height);
    const bool rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    // Uncompressed pixels must all be there before anything is allocated for them.
    if (!rle) r.Need(h.pixels_at, RowStride(h) * static_cast<std::size_t>(h.height));
    // Compressed pixels claim their size without the bytes to back it: the budget bounds
    // them (the run decoder also keeps an index byte a pixel).
    ClaimPicture(h.width, h.height, rle ? 5 : 4);
    out.pixels.assign(static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height),
                      0xFF000000u);
    if (rle) {
        DecodeRle(r, h, out);
        // The run decoder doesn't report where it stopped, so the end of the compressed pixels is
        // given as the end of the data.
        if (pixels_end) *pixels_end = r.size();
        return out;
    }
    const std::size_t stride = RowStride(h);
    const std::size_t w = static_cast<std::size_t>(h.width),
                      ht = static_cast<std::size_t>(h.height);
    // This one checked slice covers all rows with their padding, which is why the loops below can
    // use plain pointers into it.
    const auto data = r.sub(h.pixels_at, stride * ht);
    if (pixels_end) *pixels_end = h.pixels_at + stride * ht;
    const Channel red = Channel::Of(h.masks[0]), green = Channel::Of(h.masks[1]),
                  blue = Channel::Of(h.masks[2]), alpha = Channel::Of(h.masks[3]);
    bool any_alpha = false;
    for (std::size_t row = 0; row < ht; ++row) {
        const std::uint8_t* line = data.data() + row * stride;
        const std::size_t out_row = h.top_down ? row : ht - 1 - row;
        std::uint32_t* dst = out.pixels.data() + out_row * w;
        for (std::size_t col = 0; col < w; ++col) {
            std::uint32_t pixel = 0;
            switch (h.bpp) {
            case 1:
                // The leftmost pixel is in the highest bit: column 0 shifts by 7, column 7 by 0.
                // The 4-bit case likewise takes the high half first.
                pixel = h.palette[(line[col / 8] >> (7 - col % 8)) & 1];
                break;
            case 4:
                pixel = h.palette[(line[col / 2] >> (col % 2 == 0 ? 4 : 0)) & 0x0F];
                break;
            case 8:
                pixel = h.palette[line[col]];
                break;
            default: {
                std::uint32_t v = 0;
                const std::size_t bytes = static_cast<std::size_t>(h.bpp / 8);
                // Puts a pixel of two, three or four bytes together, low byte first, so that the
                // channel masks can be applied to it.
                for (std::size_t i = 0; i < bytes; ++i)
                    v |= static_cast<std::uint32_t>(line[col * bytes + i]) << (8 * i);
                std::uint32_t a = 0xFF;
                if (h.bpp == 32 && !h.has_alpha_mask) {
                    a = v >> 24; // the reserved byte; used only when some pixel sets it
                    any_alpha = any_alpha || a != 0;
                } else if (h.has_alpha_mask) {
                    a = alpha.Read(v, 0xFF);
                }
                pixel =
                    (a << 24) | (red.Read(v, 0) << 16) | (green.Read(v, 0) << 8) | blue.Read(v, 0);
            }
            }
            dst[col] = pixel;
        }
    }
    // When no pixel set the reserved byte, it carries no alpha, and keeping its zeros would make
    // the whole picture transparent; it is made opaque instead.
    if (h.bpp == 32 && !h.has_alpha_mask && !any_alpha) {
        for (auto& p : out.pixels)
            p |= 0xFF000000u;
    }
    return out;
}

} // namespace

DecodedImage DecodeDib(std::span<const std::uint8_t> dib, std::int64_t height_override,
                       std::size_t* pixels_end) {
    const ByteReader r(dib);
    const DibHeader h = ReadDibHeader(r, 0, height_override);
    return DecodeWithHeader(r, h, pixels_end);
}

// The file header takes 14 bytes: the info header starts right after it and the pixel offset is
// read from byte 10. An offset inside the headers or past the end of the file is ignored, and the
// place computed by ReadDibHeader stays.
DecodedImage DecodeBmp(std::span<const std::uint8_t> bytes) {
    const ByteReader r(bytes);
    if (r.u8(0) != 'B' || r.u8(1) != 'M') InvalidPicture();
    DibHeader h = ReadDibHeader(r, 14, 0);
    const std::uint32_t off_bits = r.u32(10);
    // The file header's offset wins when it points past the headers, as writers that leave
    // a gap expect.
    if (off_bits >= h.pixels_at && off_bits < bytes.size()) h.pixels_at = off_bits;
    return DecodeWithHeader(r, h, nullptr);
}

std::vector<std::uint8_t> EncodeBmp(int width, int height, std::span<const std::uint32_t> pixels) {
    CheckPictureSize(width, height);
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        InvalidPicture();
    // One pixel that isn't fully opaque switches the whole file to 32 bits with an alpha mask;
    // otherwise alpha is dropped and a pixel takes three bytes.
    const bool alpha = std::any_of(pixels.begin(), pixels.end(),
                                   [](std::uint32_t p) { return (p >> 24) != 0xFF; });
    // The sizes must agree with the fields written below. The long header is the 40 common bytes,
    // four masks (16), the colour space (4) and twelve zero words (48), 108 in all.
    const std::uint32_t header = alpha ? 108 : 40;
    const int bpp = alpha ? 32 : 24;
    const std::size_t stride =
        static_cast<std::size_t>((static_cast<std::int64_t>(width) * bpp + 31) / 32 * 4);
    const std::size_t image = stride * static_cast<std::size_t>(height);
    ByteWriter w;
    w.u8('B');
    w.u8('M');
    w.u32(static_cast<std::uint32_t>(14 + header + image));
    w.u32(0);
    w.u32(14 + header);
    w.u32(header);
    w.i32(width);
    // A positive height declares rows from the bottom up, which the pixel loop must then follow.
    w.i32(height);
    w.u16(1);
    w.u16(static_cast<std::uint16_t>(bpp));
    // The bit field form is needed for alpha: as plain RGB the fourth byte would be a reserved one
    // and the masks would not count.
    w.u32(alpha ? BI_BITFIELDS : BI_RGB);
    w.u32(static_cast<std::uint32_t>(image));
    w.i32(3780); // 96 dpi
    w.i32(3780);
    w.u32(0);
    w.u32(0);
    if (alpha) {
        w.u32(0x00FF0000);
        w.u32(0x0000FF00);
        w.u32(0x000000FF);
        w.u32(0xFF000000);
        w.u32(0x73524742); // 'sRGB'
        for (int i = 0; i < 12; ++i)
            w.u32(0); // endpoints and gamma, unused with sRGB
    }
    auto& out = w.data();
    const std::size_t start = out.size();
    // Filling with zeros also sets the padding at the end of the rows, which the loop below
    // doesn't write.
    out.resize(start + image, 0);
    for (int row = 0; row < height; ++row) {
        // Picture row 0 goes to the last stored row: with height 3, rows 0, 1, 2 land in places 2,
        // 1, 0.
        std::uint8_t* line =
            out.data() + start + static_cast<std::size_t>(height - 1 - row) * stride;
        for (int col = 0; col < width; ++col) {
            const std::uint32_t p =
                pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(col)];
            std::uint8_t* d = line + static_cast<std::size_t>(col) * (bpp / 8);
            d[0] = static_cast<std::uint8_t>(p);
            d[1] = static_cast<std::uint8_t>(p >> 8);
            d[2] = static_cast<std::uint8_t>(p >> 16);
            if (alpha) d[3] = static_cast<std::uint8_t>(p >> 24);
        }
    }
    // `out` is a reference to the writer's own buffer, so without the move the return would copy
    // the whole file.
    return std::move(out);
}

} // namespace dadaridoza::platform
