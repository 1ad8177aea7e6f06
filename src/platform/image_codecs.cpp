// PNG, JPEG and GIF pictures through their Debian libraries, and the one entry point that
// tells all picture formats apart by their first bytes. The libraries report errors by
// longjmp (JPEG) or return codes (PNG, GIF); each call is wrapped so that every failure
// becomes an invalid-picture error and nothing leaks. A JPEG cut short or with scans past any
// encoder's is a failure too.

#include "platform/image_codecs.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gif_lib.h>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>

#include "platform/bmp_codec.h"
#include "platform/ico_codec.h"

namespace dadaridoza::platform {

ImageFormat SniffImageFormat(std::span<const std::uint8_t> b) noexcept {
    auto starts = [&](std::initializer_list<std::uint8_t> sig) {
        return b.size() >= sig.size() && std::equal(sig.begin(), sig.end(), b.begin());
    };
    if (starts({'B', 'M'})) return ImageFormat::Bmp;
    if (starts({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return ImageFormat::Png;
    if (starts({0xFF, 0xD8, 0xFF})) return ImageFormat::Jpeg;
    if (starts({'G', 'I', 'F', '8'})) return ImageFormat::Gif;
    if (starts({0, 0, 1, 0})) return ImageFormat::Ico;
    if (starts({0, 0, 2, 0})) return ImageFormat::Cur;
    return ImageFormat::Unknown;
}

// ---- PNG ----

DecodedImage DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        png_image_free(&image);
        InvalidPicture();
    }
    try {
        ClaimPicture(image.width, image.height); // 481 for a size the readers refuse
    } catch (...) {
        png_image_free(&image);
        throw;
    }
    image.format = PNG_FORMAT_BGRA; // bytes B, G, R, A: 0xAARRGGBB in a little-endian word
    DecodedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(),
                               static_cast<png_int_32>(image.width * 4), nullptr)) {
        png_image_free(&image);
        InvalidPicture();
    }
    png_image_free(&image);
    return out;
}

// ---- JPEG ----

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// A progressive picture may repeat empty scans without end, each costing a walk over all of
// its blocks: past these, in scans and in scans times pixels, it counts as unreadable. Pictures
// that encoders write have about ten.
constexpr int kMaxJpegScans = 256;
constexpr std::int64_t kMaxJpegScanPixels = std::int64_t{1} << 31;

void JpegFail(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(err->jump, 1);
}
void JpegQuiet(j_common_ptr) {}

// Warnings are passed over, except that the file ended early: what is missing would be grey.
void JpegMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) JpegFail(info);
}

void JpegProgress(j_common_ptr info) {
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    const std::int64_t pixels = static_cast<std::int64_t>(d->image_width) * d->image_height;
    if (d->input_scan_number > kMaxJpegScans || d->input_scan_number * pixels > kMaxJpegScanPixels)
        JpegFail(info);
}

enum class JpegStep { Failed, TooLarge, OverBudget, Done };

// The budget's charge for the decoded pixels, as a result: no exception may cross the frame
// that the error handler jumps to.
bool ClaimedJpeg(std::int64_t width, std::int64_t height, std::uint64_t bytesPerPixel) noexcept {
    try {
        ClaimPicture(width, height, bytesPerPixel);
        return true;
    } catch (...) {
        return false;
    }
}

// Only C objects live in this frame, so the longjmp of the error handler skips no
// destructor. `pixels` is sized by the caller through `reserve` once the header is read.
JpegStep ReadJpeg(const std::uint8_t* data, std::size_t size, std::vector<std::uint32_t>* pixels,
                  int* width, int* height) {
    jpeg_decompress_struct info;
    JpegError err;
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.output_message = JpegQuiet;
    err.mgr.emit_message = JpegMessage;
    jpeg_progress_mgr progress;
    std::memset(&progress, 0, sizeof progress);
    progress.progress_monitor = JpegProgress;
    // Volatile: it is set after setjmp and read after the longjmp, which would otherwise see
    // the value it had at setjmp (and leak the row).
    unsigned char* volatile row = nullptr;
    if (setjmp(err.jump)) {
        std::free(row);
        jpeg_destroy_decompress(&info);
        return JpegStep::Failed;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxPictureSide ||
        info.image_height > kMaxPictureSide ||
        static_cast<std::int64_t>(info.image_width) * info.image_height > kMaxPicturePixels) {
        jpeg_destroy_decompress(&info);
        return JpegStep::TooLarge;
    }
    // A picture of several scans (every progressive one, and a sequential one that gives its
    // components scans of their own) keeps all its coefficients, two bytes a sample, until
    // the last scan is in; the first scan's header, read by now, tells.
    const std::uint64_t coefficients =
        jpeg_has_multiple_scans(&info) ? 2 * static_cast<std::uint64_t>(info.num_components) : 0;
    if (!ClaimedJpeg(info.image_width, info.image_height, 4 + coefficients)) {
        jpeg_destroy_decompress(&info);
        return JpegStep::OverBudget;
    }
    info.out_color_space = JCS_RGB;
    // Stay exact across machines: the integer transform and plain upsampling.
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    try {
        pixels->resize(static_cast<std::size_t>(info.output_width) * info.output_height);
    } catch (...) {
        jpeg_destroy_decompress(&info);
        return JpegStep::Failed;
    }
    row = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(info.output_width) * 3));
    if (!row) {
        jpeg_destroy_decompress(&info);
        return JpegStep::Failed;
    }
    while (info.output_scanline < info.output_height) {
        const std::size_t y = info.output_scanline;
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        std::uint32_t* dst = pixels->data() + y * info.output_width;
        for (std::size_t x = 0; x < info.output_width; ++x) {
            dst[x] = 0xFF000000u | (static_cast<std::uint32_t>(row[3 * x]) << 16) |
                     (static_cast<std::uint32_t>(row[3 * x + 1]) << 8) | row[3 * x + 2];
        }
    }
    std::free(row);
    row = nullptr;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return JpegStep::Done;
}

} // namespace

DecodedImage DecodeJpeg(std::span<const std::uint8_t> bytes) {
    DecodedImage out;
    int width = 0, height = 0;
    const JpegStep step = ReadJpeg(bytes.data(), bytes.size(), &out.pixels, &width, &height);
    if (step == JpegStep::OverBudget) RaiseError(err::OutOfMemory);
    if (step != JpegStep::Done) InvalidPicture();
    out.width = width;
    out.height = height;
    return out;
}

// ---- GIF ----

namespace {

struct GifSource {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

int GifRead(GifFileType* gif, GifByteType* buffer, int count) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    if (count <= 0) return 0;
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(count), src->bytes.size() - src->at);
    std::memcpy(buffer, src->bytes.data() + src->at, n);
    src->at += n;
    return static_cast<int>(n);
}

struct GifCloser {
    GifFileType* gif;
    ~GifCloser() {
        int error = 0;
        if (gif) DGifCloseFile(gif, &error);
    }
};

} // namespace

DecodedImage DecodeGif(std::span<const std::uint8_t> bytes) {
    GifSource source{bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, GifRead, &error);
    if (!gif) InvalidPicture();
    GifCloser closer{gif};

    int transparent = -1;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) InvalidPicture();
        if (record == TERMINATE_RECORD_TYPE) InvalidPicture(); // no image at all
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) InvalidPicture();
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4 && (ext[1] & 1)) {
                transparent = ext[4];
            }
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) InvalidPicture();
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR) InvalidPicture();
        const GifImageDesc& desc = gif->Image;
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (!map || !map->Colors) InvalidPicture();
        std::int64_t width = gif->SWidth, height = gif->SHeight;
        if (width <= 0 || height <= 0) {
            width = desc.Left + desc.Width;
            height = desc.Top + desc.Height;
        }
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > kMaxPictureSide ||
            desc.Height > kMaxPictureSide) {
            InvalidPicture();
        }
        ClaimPicture(width, height);
        DecodedImage out;
        out.width = static_cast<int>(width);
        out.height = static_cast<int>(height);
        // Outside the first frame the picture is transparent.
        out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
        auto put_row = [&](std::int64_t y) {
            const std::int64_t oy = desc.Top + y;
            if (oy < 0 || oy >= height) return;
            for (std::int64_t x = 0; x < desc.Width; ++x) {
                const std::int64_t ox = desc.Left + x;
                if (ox < 0 || ox >= width) continue;
                const int index = line[static_cast<std::size_t>(x)];
                if (index == transparent || index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                out.pixels[static_cast<std::size_t>(oy * width + ox)] =
                    0xFF000000u | (static_cast<std::uint32_t>(c.Red) << 16) |
                    (static_cast<std::uint32_t>(c.Green) << 8) | c.Blue;
            }
        };
        if (desc.Interlace) {
            static constexpr int start[4] = {0, 4, 2, 1};
            static constexpr int step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass) {
                for (std::int64_t y = start[pass]; y < desc.Height; y += step[pass]) {
                    if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) InvalidPicture();
                    put_row(y);
                }
            }
        } else {
            for (std::int64_t y = 0; y < desc.Height; ++y) {
                if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) InvalidPicture();
                put_row(y);
            }
        }
        return out;
    }
}

// ---- all formats ----

DecodedImage DecodeImage(std::span<const std::uint8_t> bytes) {
    switch (SniffImageFormat(bytes)) {
    case ImageFormat::Bmp:
        return DecodeBmp(bytes);
    case ImageFormat::Ico:
    case ImageFormat::Cur:
        return DecodeIco(bytes);
    case ImageFormat::Png:
        return DecodePng(bytes);
    case ImageFormat::Jpeg:
        return DecodeJpeg(bytes);
    case ImageFormat::Gif:
        return DecodeGif(bytes);
    case ImageFormat::Unknown:
        break;
    }
    InvalidPicture();
}

} // namespace dadaridoza::platform
