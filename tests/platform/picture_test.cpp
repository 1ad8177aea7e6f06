// Pictures: HiMetric sizes, our BMP and ICO readers and writers, PNG/JPEG/GIF through their
// libraries, and clear failures for bad bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gif_lib.h>
#include <jpeglib.h>
#include <sys/stat.h>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/form_file.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/png_writer.h"
#include "support/load_budget.h"
#include "support/pixels.h"

namespace dadaridoza::platform {
namespace {

using test::BudgetOf;

// Colours are 0xAARRGGBB with full alpha, so a picture's expected pixels can be listed as plain
// numbers and compared exactly.
constexpr std::uint32_t R = 0xFFFF0000u, G = 0xFF00FF00u, B = 0xFF0000FFu, K = 0xFF000000u,
                        W = 0xFFFFFFFFu;

std::string Data(const std::string& name) {
    return std::string(DADARIDOZA_TEST_DATA) + "/pictures/" + name;
}

// Copies the pixels out, so the result stays valid after a temporary picture such as
// *LoadPicture(path) is gone, and two pictures can be compared as vectors.
std::vector<std::uint32_t> PixelsOf(const Picture& p) {
    return {p.Pixels().begin(), p.Pixels().end()};
}

// Gives 0 when f returns normally, so comparing with 0 asserts success. An exception of another
// type passes through and fails the calling test.
std::int32_t FailureNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const AutomationError& e) {
        return e.number;
    }
    return 0;
}

TEST(PictureTest, HiMetricSizeGivesThePixelsBack) {
    // At 96 pixels and 2540 HiMetric units to the inch, 16 pixels are 423.33 units and 3 pixels
    // are 79.375. Both are rounded to whole units, 423 and 79.
    const auto p = Picture::Solid(16, 3, 0);
    EXPECT_EQ(p->Width(), 423);
    EXPECT_EQ(p->Height(), 79);
    // A pixel is about 26.46 units, so rounding to a whole unit shifts the result by at most 0.02
    // pixel and nearbyint must land on the starting number. ASSERT stops at the first miss instead
    // of reporting thousands.
    for (int px = 1; px <= 3000; ++px) {
        ASSERT_EQ(static_cast<int>(std::nearbyint(HiMetricToPixels(PixelsToHiMetric(px)))), px);
    }
}

TEST(PictureTest, ReadsOurBitmapFixtures) {
    struct Case {
        const char* file;
        int w, h;
        std::vector<std::uint32_t> pixels;
    };
    // Expected pixels run from left to right, top row first, whichever way the file stores its
    // rows. For pal4.bmp the top row is red, green, blue and the lower one blue, black, red.
    const Case cases[] = {
        {"pal4.bmp", 3, 2, {R, G, B, B, K, R}},
        {"rle8.bmp", 4, 2, {B, G, R, K, R, R, R, G}},
        {"bits565.bmp", 2, 1, {R, B}},
        {"topdown1.bmp", 9, 2, {W, K, W, K, W, K, W, K, W, K, K, K, K, K, K, K, K, W}},
    };
    for (const Case& c : cases) {
        const PicturePtr p = LoadPicture(Data(c.file));
        // LoadPicture can return null, as it does for an empty path, so the loop must stop here
        // before p is dereferenced.
        ASSERT_TRUE(p) << c.file;
        EXPECT_EQ(p->Type(), vbPicTypeBitmap) << c.file;
        EXPECT_EQ(p->PixelWidth(), c.w) << c.file;
        EXPECT_EQ(p->PixelHeight(), c.h) << c.file;
        EXPECT_EQ(PixelsOf(*p), c.pixels) << c.file;
    }
}

TEST(PictureTest, IconKeepsItsMaskAndCursorItsHotSpot) {
    const PicturePtr icon = LoadPicture(Data("mask.ico"));
    EXPECT_EQ(icon->Type(), vbPicTypeIcon);
    ASSERT_EQ(icon->PixelWidth(), 2); // the larger of its two images
    EXPECT_EQ(icon->PixelAt(0, 0), R);
    EXPECT_EQ(icon->PixelAt(1, 0), G);
    EXPECT_EQ(icon->PixelAt(0, 1), B);
    // Only the alpha is compared: the colour beneath a fully transparent pixel is not seen, so the
    // test leaves it open.
    EXPECT_EQ(icon->PixelAt(1, 1) >> 24, 0u);
    EXPECT_TRUE(icon->HasTransparency());

    const PicturePtr cursor = LoadPicture(Data("pointer.cur"));
    EXPECT_EQ(cursor->HotSpotX(), 1);
    EXPECT_EQ(cursor->HotSpotY(), 0);
    EXPECT_EQ(PixelsOf(*cursor), (std::vector<std::uint32_t>{W, K, K, K}));
}

TEST(PictureTest, SavedBitmapsAndIconsLoadBackTheSame) {
    // The last colour has three different channel bytes, so a reader or writer that swaps red and
    // blue cannot pass on symmetric values.
    const std::vector<std::uint32_t> opaque = {R, G, B, K, W, 0xFF123456u};
    // Holds a clear, a half-transparent and opaque pixels. The value 0x80102030 has to come back
    // exactly, which rules out alpha reduced to a one-bit mask and colours scaled by alpha.
    const std::vector<std::uint32_t> masked = {R, 0x00000000u, 0x80102030u, W, G, B};
    // The pixels are held by pointer, so both vectors above must outlive the loop. The magic has
    // room for "BM" with its terminator or for the three icon bytes, which have none. It is
    // therefore compared by length and not as a string.
    struct Case {
        const char* name;
        std::int16_t type;
        const std::vector<std::uint32_t>* pixels;
        const char magic[3];
    };
    for (const Case& c : {Case{"opaque bitmap", vbPicTypeBitmap, &opaque, "BM"},
                          Case{"bitmap with alpha", vbPicTypeBitmap, &masked, "BM"},
                          Case{"icon", vbPicTypeIcon, &opaque, {0, 0, 1}},
                          Case{"icon with mask", vbPicTypeIcon, &masked, {0, 0, 1}}}) {
        // The type given to the picture selects the file format that is written: an icon type
        // gives an icon file, a bitmap type a BMP.
        const Picture original(3, 2, *c.pixels, c.type);
        const auto bytes = SavePictureToBytes(original);
        // Guards the memcmp below, which reads up to three bytes of the result.
        ASSERT_GE(bytes.size(), 3u);
        EXPECT_EQ(std::memcmp(bytes.data(), c.magic, c.type == vbPicTypeIcon ? 3 : 2), 0) << c.name;
        const PicturePtr back = LoadPictureFromBytes(bytes);
        EXPECT_EQ(back->Type(), c.type) << c.name;
        EXPECT_EQ(back->PixelWidth(), 3) << c.name;
        EXPECT_EQ(PixelsOf(*back), *c.pixels) << c.name;
    }
}

TEST(PictureTest, SaveAndLoadThroughAFile) {
    const auto dir = std::filesystem::path(test::TestOutputDir());
    const std::string path = (dir / "saved_picture.bmp").string();
    const Picture original(2, 1, {R, B});
    SavePicture(original, path);
    EXPECT_EQ(PixelsOf(*LoadPicture(path)), PixelsOf(original));
    // A missing folder gives 75 on saving, whereas the next test expects "file not found" for a
    // missing folder on loading.
    EXPECT_EQ(FailureNumber([&] { SavePicture(original, "/nonexistent-dir/x.bmp"); }), 75);
    // An empty path is not an error: it yields no picture.
    EXPECT_EQ(LoadPicture(""), nullptr);
}

TEST(PictureTest, FileFailuresAreTheFileErrors) {
    const auto dir = std::filesystem::path(test::TestOutputDir());
    const std::string fifo = (dir / "picture_pipe").string();
    // A pipe left by an earlier run would make mkfifo fail, because it does not replace an
    // existing name.
    std::filesystem::remove(fifo);
    // Nothing ever writes to this pipe. A plain blocking open for reading would wait forever, so a
    // loader that does not check the file's kind would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = (dir / "plain_file.bmp").string();
    // The temporary stream is closed at the end of the statement, so the file is on disk before
    // the cases use it.
    std::ofstream(file) << "BM";
    const std::pair<std::string, std::int32_t> cases[] = {
        {(dir / "no-such-picture.bmp").string(), kErrFileNotFound},
        {(dir / "no-such-folder" / "x.bmp").string(), kErrFileNotFound},
        {dir.string(), kErrPathFileAccess},           // a folder
        {fifo, kErrPathFileAccess},                   // not waited on
        {file + "/x.bmp", kErrPathFileAccess},        // through a file
        {std::string(5000, 'x'), kErrPathFileAccess}, // name too long
    };
    for (const auto& [path, number] : cases) {
        // No case expects -1, so a load that ends in some other exception cannot match by
        // accident. A load that succeeds sets 0, which matches none either.
        std::int32_t got = -1;
        try {
            LoadPicture(path);
            got = 0;
        } catch (const AutomationError& e) {
            got = e.number;
        } catch (const std::exception& e) {
            // Any other standard exception, such as one from the file system library, is reported
            // with its path and the remaining cases still run. The path is cut to 80 characters
            // because one case has a name of 5000.
            ADD_FAILURE() << path.substr(0, 80) << ": " << e.what();
        }
        EXPECT_EQ(got, number) << path.substr(0, 80);
    }
    std::filesystem::remove(fifo);
}

TEST(PictureTest, PngRoundTripKeepsAlpha) {
    const std::vector<std::uint32_t> pixels = {R, 0x00000000u, 0x7F0080FFu, W};
    // The last argument asks for an alpha channel, without which the two pixels that are not
    // opaque could not survive.
    const auto bytes = EncodePng(2, 2, pixels, true);
    const PicturePtr p = LoadPictureFromBytes(bytes);
    EXPECT_EQ(p->Type(), vbPicTypeBitmap);
    EXPECT_EQ(p->PixelAt(0, 0), R);
    EXPECT_EQ(p->PixelAt(1, 0) >> 24, 0u);
    EXPECT_EQ(p->PixelAt(0, 1), 0x7F0080FFu);
    EXPECT_EQ(p->PixelAt(1, 1), W);
    // A saved PNG-loaded picture is a bitmap file.
    EXPECT_EQ(SavePictureToBytes(*p)[0], 'B');

    // Icon files may hold their image as PNG.
    std::vector<std::uint8_t> ico = {0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 32, 0};
    // The directory entry ends with the image's byte count and its offset, each as four bytes,
    // lowest first. The offset is 22: 6 bytes of file header plus one entry of 16. It is written
    // as 16 00 00 00 in hexadecimal.
    for (std::uint32_t v : {static_cast<std::uint32_t>(bytes.size()), 22u}) {
        for (int i = 0; i < 4; ++i)
            ico.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    ico.insert(ico.end(), bytes.begin(), bytes.end());
    const PicturePtr icon = LoadPictureFromBytes(ico);
    EXPECT_EQ(icon->Type(), vbPicTypeIcon);
    EXPECT_EQ(PixelsOf(*icon), PixelsOf(*p));
}

// Encodes a tiny GIF in memory. Both variants describe the same picture and differ only in the
// order in which the rows are stored, so one set of expected pixels serves both.
std::vector<std::uint8_t> MakeGif(bool interlaced) {
    // 2 x 3 picture, colours red, green, blue, white; index 3 is transparent.
    std::vector<std::uint8_t> out;
    int error = 0;
    // The library hands each piece of output to the callback, which finds the vector through
    // UserData. It must return the number of bytes taken, as a smaller number counts as a write
    // error.
    GifFileType* gif = EGifOpen(
        &out,
        [](GifFileType* g, const GifByteType* data, int n) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(g->UserData);
            v->insert(v->end(), data, data + n);
            return n;
        },
        &error);
    GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    // Selects GIF89a, the version that defines the graphics control extension used for
    // transparency. It has to be set before the screen descriptor, as the file's signature is
    // written along with that.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 2, 3, 2, 0, map);
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = 3;
    GifByteType ext[4];
    const size_t len = EGifGCBToExtension(&gcb, ext);
    // The extension applies to the image that follows it, so it must be written before the image
    // descriptor.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext);
    // The null colour map means that the image uses the global one given with the screen.
    EGifPutImageDesc(gif, 0, 0, 2, 3, interlaced, nullptr);
    // Palette indexes by row. The pixel at (1, 1) has index 3 and is therefore the transparent
    // one.
    GifPixelType rows[3][2] = {{0, 1}, {2, 3}, {1, 0}};
    // Interlaced rows are sent in pass order: 0, then 2 (pass 3), then 1 (pass 4).
    const int order_interlaced[3] = {0, 2, 1}, order_plain[3] = {0, 1, 2};
    for (int i = 0; i < 3; ++i)
        EGifPutLine(gif, rows[interlaced ? order_interlaced[i] : order_plain[i]], 2);
    // Closing writes the end of the file into the vector and frees gif, so it must come before the
    // return. The colour map was copied by the library, and the local one is still ours to free.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

TEST(PictureTest, GifFirstFrameWithTransparency) {
    for (bool interlaced : {false, true}) {
        const PicturePtr p = LoadPictureFromBytes(MakeGif(interlaced));
        ASSERT_EQ(p->PixelWidth(), 2);
        ASSERT_EQ(p->PixelHeight(), 3);
        EXPECT_EQ(p->Type(), vbPicTypeBitmap);
        EXPECT_EQ(p->PixelAt(0, 0), R) << interlaced;
        EXPECT_EQ(p->PixelAt(1, 0), G) << interlaced;
        EXPECT_EQ(p->PixelAt(0, 1), B) << interlaced;
        EXPECT_EQ(p->PixelAt(1, 1) >> 24, 0u) << interlaced;
        EXPECT_EQ(p->PixelAt(0, 2), G) << interlaced;
        // Saved as a bitmap file with the mask kept in alpha.
        EXPECT_EQ(PixelsOf(*LoadPictureFromBytes(SavePictureToBytes(*p))), PixelsOf(*p));
    }
}

// The scan layouts that MakeJpeg can write. The last two spread the picture over several scans,
// which a reader has to collect before it can produce the final pixels.
enum class JpegScans { One, Progressive, OnePerComponent };

// Encodes a w x h picture of a single colour. The libjpeg calls keep a fixed order: destination
// and input format first, then defaults, then changes to the defaults, then the start of
// compression.
std::vector<std::uint8_t> MakeJpeg(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                   JpegScans scans = JpegScans::One) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // With a null buffer the library allocates the memory itself and stores its address and size
    // in mem and size. They are final only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads in_color_space, which must be set by now, and overwrites the settings, so quality and
    // scans come after it.
    jpeg_set_defaults(&info);
    // Quality 100 makes the quantisation as fine as it gets, which lets the colour test allow a
    // difference of only 2 a channel.
    jpeg_set_quality(&info, 100, TRUE);
    if (scans == JpegScans::Progressive) jpeg_simple_progression(&info);
    // Sequential, but each component in a scan of its own.
    jpeg_scan_info perComponent[3];
    // The info structure keeps only a pointer to the scan array. The array is therefore declared
    // outside this block and stays alive until compression is finished.
    if (scans == JpegScans::OnePerComponent) {
        for (int c = 0; c < 3; ++c) {
            perComponent[c] = jpeg_scan_info{};
            perComponent[c].comps_in_scan = 1;
            perComponent[c].component_index[0] = c;
            // Coefficients 0 to 63 are a whole 8 x 8 block, so each scan carries its component
            // completely, as sequential JPEG requires.
            perComponent[c].Ss = 0;
            perComponent[c].Se = 63;
        }
        info.scan_info = perComponent;
        info.num_scans = 3;
    }
    jpeg_start_compress(&info, TRUE);
    // One row serves for every scanline because the picture has a single colour.
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[static_cast<std::size_t>(3 * x)] = r;
        row[static_cast<std::size_t>(3 * x + 1)] = g;
        row[static_cast<std::size_t>(3 * x + 2)] = b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Copied before the buffer is freed. Destroying the compressor does not release it, hence the
    // separate free.
    std::vector<std::uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&info);
    std::free(mem);
    return out;
}

TEST(PictureTest, JpegDecodesToItsColours) {
    const PicturePtr p = LoadPictureFromBytes(MakeJpeg(16, 8, 200, 100, 50));
    ASSERT_EQ(p->PixelWidth(), 16);
    ASSERT_EQ(p->PixelHeight(), 8);
    // The loss in JPEG makes exact colours impossible, but the alpha must be exactly 0xFF because
    // the format has none.
    for (const std::uint32_t px : p->Pixels()) {
        ASSERT_EQ(px >> 24, 0xFFu);
        EXPECT_NEAR(static_cast<int>((px >> 16) & 0xFF), 200, 2);
        EXPECT_NEAR(static_cast<int>((px >> 8) & 0xFF), 100, 2);
        EXPECT_NEAR(static_cast<int>(px & 0xFF), 50, 2);
    }
    EXPECT_EQ(SavePictureToBytes(*p)[0], 'B');
}

// The picture with `count` more copies of its last scan's header and no data for them, as a
// crafted file repeats empty scans.
std::vector<std::uint8_t> WithEmptyScans(std::vector<std::uint8_t> jpeg, int count) {
    // Ends at the last start-of-scan marker, FF DA. The search begins after the two-byte start
    // marker. Compressed data cannot imitate the marker, as an FF byte there is followed by 00 or
    // a restart marker.
    std::size_t sos = 0;
    for (std::size_t i = 2; i + 3 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) sos = i;
    // The length is stored high byte first and counts itself but not the marker, hence the 2 added
    // below. A scan of one component has length 8, so 10 bytes are copied.
    const std::size_t length = (std::size_t{jpeg[sos + 2]} << 8) | jpeg[sos + 3];
    const std::vector<std::uint8_t> header(jpeg.begin() + static_cast<std::ptrdiff_t>(sos),
                                           jpeg.begin() +
                                               static_cast<std::ptrdiff_t>(sos + 2 + length));
    jpeg.resize(jpeg.size() - 2); // before the end marker
    for (int i = 0; i < count; ++i)
        jpeg.insert(jpeg.end(), header.begin(), header.end());
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

TEST(PictureTest, JpegScansAreBounded) {
    // The same small picture loads with 100 extra scans and is refused with 1000, so a moderate
    // number of scans must stay accepted.
    const auto small = MakeJpeg(64, 64, 10, 20, 30, JpegScans::Progressive);
    EXPECT_EQ(LoadPictureFromBytes(WithEmptyScans(small, 100))->PixelWidth(), 64);
    EXPECT_EQ(FailureNumber([&] { LoadPictureFromBytes(WithEmptyScans(small, 1000)); }),
              kErrInvalidPicture);
    // Fewer scans, but each over sixteen million pixels.
    const auto large = MakeJpeg(4096, 4096, 10, 20, 30, JpegScans::Progressive);
    // Shows that the size alone is not what gets refused. With 200 more scans, a decoder would go
    // over some 3.4 billion pixels for a few extra kilobytes of file.
    EXPECT_EQ(LoadPictureFromBytes(large)->PixelWidth(), 4096);
    EXPECT_EQ(FailureNumber([&] { LoadPictureFromBytes(WithEmptyScans(large, 200)); }),
              kErrInvalidPicture);
}

TEST(PictureTest, BadBytesAreAnInvalidPicture) {
    // Each sample is a valid file, so a case below fails because of its one change and not for
    // another reason.
    const auto bmp = SavePictureToBytes(Picture(4, 4, std::vector<std::uint32_t>(16, R)));
    const auto ico =
        SavePictureToBytes(Picture(4, 4, std::vector<std::uint32_t>(16, R), vbPicTypeIcon));
    const auto png = EncodePng(4, 4, std::vector<std::uint32_t>(16, R));
    const auto gif = MakeGif(false);
    const auto jpeg = MakeJpeg(16, 16, 1, 2, 3);
    auto cut = [](std::vector<std::uint8_t> b, std::size_t n) {
        b.resize(n);
        return b;
    };
    // Overwrites bytes in place and never grows the file, so at plus the patch's length must stay
    // within it. Like cut, it takes the bytes by value and leaves the sample intact for the next
    // case.
    auto patch = [](std::vector<std::uint8_t> b, std::size_t at, std::vector<std::uint8_t> with) {
        std::copy(with.begin(), with.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // In the BMP, the header size is at 14, the width at 18, the height at 22 and the depth at 28.
    // In the icon, the image count is at 4 and the first image's offset at 18. Byte 30 of the PNG
    // lies in its first chunk's checksum (29 to 32), and 13 bytes of GIF are the signature and
    // screen descriptor. Cutting 2 bytes off the JPEG removes exactly its end marker.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"unknown format", {'h', 'e', 'l', 'l', 'o'}},
        {"bmp header only", cut(bmp, 20)},
        {"bmp pixels cut", cut(bmp, bmp.size() - 1)},
        {"bmp huge width", patch(bmp, 18, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"bmp zero height", patch(bmp, 22, {0, 0, 0, 0})},
        {"bmp bad depth", patch(bmp, 28, {7, 0})},
        {"bmp bad header size", patch(bmp, 14, {99, 0, 0, 0})},
        {"ico directory cut", cut(ico, 10)},
        {"ico offset past end", patch(ico, 18, {0xFF, 0xFF, 0, 0})},
        {"ico no images", patch(ico, 4, {0, 0})},
        {"png cut", cut(png, png.size() / 2)},
        {"png bad crc", patch(png, 30, {0xAA, 0xBB})},
        {"gif header only", cut(gif, 13)},
        {"jpeg cut", cut(jpeg, 40)},
        {"jpeg cut in its data", cut(jpeg, jpeg.size() - 8)},
        {"jpeg without its end", cut(jpeg, jpeg.size() - 2)},
        {"jpeg header garbage", patch(jpeg, 2, {0xFF, 0xD9, 0xFF, 0xC0, 0, 0})},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_EQ(FailureNumber([&] { LoadPictureFromBytes(bytes); }), kErrInvalidPicture) << name;
    }
}

// A run-length bitmap of width x height with no runs: a few bytes that ask for all its pixels.
std::vector<std::uint8_t> ClaimingRleBmp(std::int32_t width, std::int32_t height) {
    std::vector<std::uint8_t> b = {'B', 'M'};
    // Both helpers write the lowest byte first, as BMP fields are stored: 40 becomes 28 00 00 00
    // in hexadecimal.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // The file's size: 14 bytes of file header, 40 of picture header, 4 of palette and 2 of data,
    // 60 in all. The pixel offset two lines down is the same sum without the data, 58.
    u32(14 + 40 + 4 + 2);
    u32(0);
    u32(14 + 40 + 4);
    u32(40);
    u32(static_cast<std::uint32_t>(width));
    u32(static_cast<std::uint32_t>(height));
    u16(1);
    u16(8);
    u32(1); // run-length, 8 bits
    u32(2);
    u32(0);
    u32(0);
    u32(1); // one palette entry
    u32(0);
    u32(0x00336699);
    // The bytes 0 and 1 are the run-length code for the end of the bitmap. The data is thus
    // complete and valid, though it sets no pixel, and a load can fail only over the claimed size.
    b.push_back(0);
    b.push_back(1); // end of the bitmap
    return b;
}

TEST(PictureTest, EveryReaderChecksTheClaimedSizeAgainstTheLoadsBudget) {
    // 30 x 30 pixels (3,600 bytes) fit into the budget, 40 x 40 (6,400) do not.
    const BudgetOf budget(4000);
    // Confirms that the budget object is in force before the cases depend on it.
    EXPECT_EQ(LoadBudgetBytes(), 4000u);
    // Changes only the logical screen's size and leaves the 2 x 3 image as it is. The refusal at
    // 40 thus shows that the claimed screen is charged, not the pixels present.
    auto gifOf = [](std::uint16_t side) {
        std::vector<std::uint8_t> gif = MakeGif(false);
        for (int at : {6, 8}) { // the logical screen's width and height
            gif[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(side);
            gif[static_cast<std::size_t>(at) + 1] = static_cast<std::uint8_t>(side >> 8);
        }
        return gif;
    };
    auto bmpOf = [](int side) {
        return SavePictureToBytes(Picture(
            side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side * side), R)));
    };
    auto icoOf = [](int side) {
        return SavePictureToBytes(Picture(
            side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side * side), R),
            vbPicTypeIcon));
    };
    auto pngOf = [](int side) {
        return EncodePng(side, side,
                         std::vector<std::uint32_t>(static_cast<std::size_t>(side * side), R));
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> fits, past;
    };
    // Sizes are chosen to show the extra costs. Run-length at 30 x 30 takes 900 x 5 = 4,500 bytes
    // and is refused, though 4 bytes a pixel would fit; 25 x 25 takes 3,125. A JPEG of several
    // scans takes 9,000 bytes at 30 x 30 but 2,560 at 16 x 16, while the one-scan JPEG passes at
    // 30 x 30.
    const std::vector<Case> cases = {
        {"bmp", bmpOf(30), bmpOf(40)},
        // The run decoder keeps an index byte a pixel besides: 5 bytes each.
        {"bmp rle", ClaimingRleBmp(25, 25), ClaimingRleBmp(30, 30)},
        {"ico", icoOf(30), icoOf(40)},
        {"png", pngOf(30), pngOf(40)},
        {"gif", gifOf(30), gifOf(40)},
        {"jpeg", MakeJpeg(30, 30, 1, 2, 3), MakeJpeg(40, 40, 1, 2, 3)},
        // A picture of several scans keeps its coefficients too: 10 bytes a pixel.
        {"progressive jpeg", MakeJpeg(16, 16, 1, 2, 3, JpegScans::Progressive),
         MakeJpeg(30, 30, 1, 2, 3, JpegScans::Progressive)},
        {"jpeg with a scan per component", MakeJpeg(16, 16, 1, 2, 3, JpegScans::OnePerComponent),
         MakeJpeg(30, 30, 1, 2, 3, JpegScans::OnePerComponent)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FailureNumber([&] { LoadPictureFromBytes(c.fits); }), 0);
        // Running out of budget has its own number, distinct from the invalid-picture error for
        // damaged bytes.
        EXPECT_EQ(FailureNumber([&] { LoadPictureFromBytes(c.past); }), err::OutOfMemory);
        // Each LoadPicture has a budget of its own.
        EXPECT_EQ(FailureNumber([&] { LoadPictureFromBytes(c.fits); }), 0);
    }
}

TEST(PictureTest, AFormFileDecodesEachPictureOnceWithinOneBudget) {
    const BudgetOf budget(10000);
    // Builds one property line of a form file with the picture written out as text, so equal
    // colours give equal text under different keys.
    auto line = [](const char* key, std::uint32_t colour) {
        const PicturePtr p = Picture::Solid(40, 40, colour); // 6,400 bytes
        return std::string("  ") + key + " = " + FormatFormValue(PropertyBag::Value(p)) + "\n";
    };
    // Charged once, the shared picture takes 6,400 of the 10,000 bytes. Decoded for each property
    // it would take 12,800 and the parse would fail.
    const std::string same = "form F\n" + line("A", 0x0000FF) + line("B", 0x0000FF) + "end\n";
    const FormFile parsed = FormFile::Parse(same);
    const PropertyBag& bag = parsed.forms.at(0).properties;
    const auto a = bag.ReadProperty("A", PropertyBag::PicturePtr());
    // Needed before the comparison below, as two missing pictures would both be null and compare
    // equal.
    ASSERT_TRUE(a);
    // Compares the pointers, not the pixels: both properties must hold the very same picture
    // object.
    EXPECT_EQ(a, bag.ReadProperty("B", PropertyBag::PicturePtr()));
    // Two pictures past the budget together: the file fails whole, with 7, not as a bad value.
    const std::string two = "form F\n" + line("A", 0x0000FF) + line("B", 0x00FF00) + "end\n";
    EXPECT_EQ(FailureNumber([&] { FormFile::Parse(two); }), err::OutOfMemory);
}

} // namespace
} // namespace dadaridoza::platform
