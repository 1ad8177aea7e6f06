#pragma once
// Pixel test helpers shared by every test binary (namespace dadaridoza::test).
//
// Looking at what failed: every helper below that finds a wrong pixel writes the surface as
// PNG to DADARIDOZA_TEST_OUTPUT (the build folder's test-output/), named after the test and
// the name you give, and says where in the failure message. For checks of your own, put a
// guard at the top of the test:
//
//     SurfaceDumpOnFailure dump(surface, "header");   // writes the PNG if the test failed
//
// Checking pixels:
//     EXPECT_EQ(ColorAt(s, 10, 7), 0x999999u);                      // one pixel, &HBBGGRR
//     ExpectPixels(s, "arrow", {{10, 7, 0x999999}, {9, 7, kWhite}}); // a list of pixels
//     ExpectArt(s, "arrow", 10, 7, {"#########",                    // a block drawn as text:
//                                   ".#######.",                    // one character per pixel,
//                                   "..#####.."},                   // the legend gives colours
//               {{'#', 0x999999}, {'.', kWhite}});                  // ('?' = don't care)
//     InkBounds(s, kWhite)   // the box of all pixels that differ from a background colour
//     CountColor(s, 0x0000FF)
//     ArtOf(s, x, y, w, h, legend) // the block as text, for messages and for writing new tests
//
// Fonts: kTestFontName is the face every pixel test draws with ("DejaVu Sans", from the
// fonts-dejavu-core package); TestFont(size) makes a font of it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza::test {

using platform::OLE_COLOR;

inline constexpr OLE_COLOR kWhite = 0xFFFFFF;
inline constexpr OLE_COLOR kBlack = 0x000000;
inline constexpr const char* kTestFontName = "DejaVu Sans";

std::shared_ptr<platform::Font> TestFont(float size = 8.25f, bool bold = false,
                                         bool italic = false);

// Where failure PNGs go (created on first use).
std::string TestOutputDir();
// Writes the surface to <output>/<suite>.<test>_<name>.png and returns the path.
std::string DumpSurface(const platform::Surface& surface, const std::string& name);

// The colour at a pixel as &HBBGGRR; kNoColor outside the surface.
OLE_COLOR ColorAt(const platform::Surface& surface, int x, int y);

struct ExpectedPixel {
    int x;
    int y;
    OLE_COLOR color;
};
// Checks the pixels; on a mismatch reports each wrong one and dumps the surface.
::testing::AssertionResult CheckPixels(const platform::Surface& surface, const std::string& name,
                                       std::initializer_list<ExpectedPixel> pixels);
#define ExpectPixels(surface, name, ...)                                                           \
    EXPECT_TRUE(::dadaridoza::test::CheckPixels(surface, name, __VA_ARGS__))

using Legend = std::map<char, OLE_COLOR>;
// Checks the block whose top-left is (x, y) against rows of characters; '?' matches anything.
::testing::AssertionResult CheckArt(const platform::Surface& surface, const std::string& name,
                                    int x, int y, const std::vector<std::string>& rows,
                                    const Legend& legend);
#define ExpectArt(surface, name, x, y, ...)                                                        \
    EXPECT_TRUE(::dadaridoza::test::CheckArt(surface, name, x, y, __VA_ARGS__))

// The block as rows of legend characters; colours outside the legend show as '*'.
std::string ArtOf(const platform::Surface& surface, int x, int y, int width, int height,
                  const Legend& legend);

struct PixelBox {
    int left, top, right, bottom; // inclusive
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};
std::ostream& operator<<(std::ostream& os, const PixelBox& box);
// The bounding box of all pixels (within the optional region) that are not `background`.
std::optional<PixelBox> InkBounds(const platform::Surface& surface, OLE_COLOR background);
std::optional<PixelBox> InkBounds(const platform::Surface& surface, OLE_COLOR background,
                                  const platform::RECT& region);
std::size_t CountColor(const platform::Surface& surface, OLE_COLOR color);

// Writes the PNG when the current test has failed by the end of the guard's scope.
class SurfaceDumpOnFailure {
  public:
    SurfaceDumpOnFailure(const platform::Surface& surface, std::string name)
        : surface_(surface), name_(std::move(name)) {}
    ~SurfaceDumpOnFailure();
    SurfaceDumpOnFailure(const SurfaceDumpOnFailure&) = delete;
    SurfaceDumpOnFailure& operator=(const SurfaceDumpOnFailure&) = delete;

  private:
    const platform::Surface& surface_;
    std::string name_;
};

} // namespace dadaridoza::test
