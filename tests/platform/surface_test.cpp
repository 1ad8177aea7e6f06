// Pixels of the surface primitives: lines, boxes, polygons, pictures, the bitmap blit.

#include <gtest/gtest.h>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/surface.h"
#include "support/pixels.h"

namespace dadaridoza::platform {
namespace {

using test::kBlack;
using test::kWhite;
using test::Legend;

// An OLE_COLOR keeps red in the lowest byte and blue in the third, the reverse of the usual RRGGBB
// notation.
constexpr OLE_COLOR kRed = 0x0000FF;
constexpr OLE_COLOR kBlue = 0xFF0000;
// Maps the letters of the expected pictures to colours. Tests that need other colours pass a
// legend of their own.
const Legend kLegend = {{'.', kWhite}, {'#', kRed}, {'o', kBlue}, {'k', kBlack}};

// One line to draw and the picture it must leave. The name also becomes the suffix of the test's
// name, so it has to be unique and made of letters, digits and underscores.
struct LineCase {
    const char* name;
    float x1, y1, x2, y2;
    std::vector<std::string> art; // 7 x 7 from (0, 0)
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

// The end point stays unpainted, so lines drawn end to end do not paint a joint twice. "right"
// goes from x = 1 to x = 5 and paints 1 to 4. "shallow" goes from (0, 0) to (4, 2) and paints two
// pixels in row 0 and two in row 1.
TEST_P(LineTest, IncludesFirstPointAndLeavesOutEndPoint) {
    const LineCase& c = GetParam();
    Surface s(7, 7);
    s.Line(c.x1, c.y1, c.x2, c.y2, kRed);
    ExpectArt(s, c.name, 0, 0, c.art, kLegend);
}

// One case per line keeps the pictures readable.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Directions, LineTest,
    ::testing::Values(
        LineCase{"right", 1, 3, 5, 3, {".......", ".......", ".......", ".####..", ".......", ".......", "......."}},
        LineCase{"left", 5, 3, 1, 3, {".......", ".......", ".......", "..####.", ".......", ".......", "......."}},
        LineCase{"down", 3, 1, 3, 5, {".......", "...#...", "...#...", "...#...", "...#...", ".......", "......."}},
        LineCase{"up", 3, 5, 3, 1, {".......", ".......", "...#...", "...#...", "...#...", "...#...", "......."}},
        LineCase{"down_right", 1, 1, 5, 5, {".......", ".#.....", "..#....", "...#...", "....#..", ".......", "......."}},
        LineCase{"up_left", 5, 5, 1, 1, {".......", ".......", "..#....", "...#...", "....#..", ".....#.", "......."}},
        LineCase{"down_left", 5, 1, 1, 5, {".......", ".....#.", "....#..", "...#...", "..#....", ".......", "......."}},
        LineCase{"up_right", 1, 5, 5, 1, {".......", ".......", "....#..", "...#...", "..#....", ".#.....", "......."}},
        LineCase{"shallow", 0, 0, 4, 2, {"##.....", "..##...", ".......", ".......", ".......", ".......", "......."}},
        LineCase{"steep", 0, 0, 2, 4, {"#......", "#......", ".#.....", ".#.....", ".......", ".......", "......."}},
        // 1.5 -> 2, 2.5 -> 2, 4.5 -> 4: halves go to the even neighbour.
        LineCase{"half_even", 1.5f, 2.5f, 4.5f, 2.5f, {".......", ".......", "..##...", ".......", ".......", ".......", "......."}},
        LineCase{"single_point_is_empty", 3, 3, 3, 3, {".......", ".......", ".......", ".......", ".......", ".......", "......."}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(SurfaceTest, LinesFarOutsideAreClippedToTheSurface) {
    Surface s(7, 7);
    // With ends a billion pixels away, the line has to be cut to the surface and still run through
    // exactly row 3.
    s.Line(-1e9f, 3, 1e9f, 3, kRed);
    s.Line(3, -1e9f, 3, 1e9f, kBlue);
    s.Line(-100, -100, -10, -10, kRed); // wholly outside
    ExpectArt(s, "clip", 0, 2, {"...o...", "###o###", "...o..."}, kLegend);
    // The red line covered 7 pixels, and the blue one drawn later took the crossing at (3, 3).
    EXPECT_EQ(test::CountColor(s, kRed), 6u);
    EXPECT_EQ(test::CountColor(s, kBlue), 7u);
}

TEST(SurfaceTest, BoxesIncludeBothCornersInAnyOrder) {
    Surface s(8, 6);
    // The lower right corner comes first. The box still covers (1, 1) to (5, 4), and unlike a line
    // it includes both corners.
    s.Box(5, 4, 1, 1, kRed);
    s.FilledBox(3, 2, 3.4f, 2.6f, kBlue); // rounds to (3, 2) - (3, 3)
    ExpectArt(s, "boxes", 0, 0,
              {"........", ".#####..", ".#.o.#..", ".#.o.#..", ".#####..", "........"}, kLegend);
}

TEST(SurfaceTest, FilledBoxClipsAndLaterDrawingPaintsOver) {
    Surface s(4, 3);
    s.FilledBox(-10, -10, 100, 100, kRed);
    s.FilledBox(1, 1, 2, 1, kBlue);
    ExpectArt(s, "fill", 0, 0, {"####", "#oo#", "####"}, kLegend);
}

TEST(SurfaceTest, SortArrowTriangleIsFilled) {
    Surface s(24, 14);
    s.FillStyle(vbFSSolid);
    s.ForeColor(0x999999);
    s.FillColor(0x999999);
    // Each row down loses one pixel on either side: 9, 7, 5, 3 and 1 pixels in rows 7 to 11.
    // Outline and inside share one colour, so the triangle looks solid.
    const POINTAPI points[] = {{10, 7}, {18, 7}, {14, 11}};
    s.Polygon(points);
    ExpectArt(s, "arrow", 9, 6,
              {"...........", ".#########.", "..#######..", "...#####...", "....###....",
               ".....#.....", "..........."},
              Legend{{'.', kWhite}, {'#', 0x999999}});
}

TEST(SurfaceTest, PolygonOutlineInForeColorInsideInFillColor) {
    Surface s(9, 8);
    s.ForeColor(kRed);
    s.FillColor(kBlue);
    // The last vertex is joined back to the first without being repeated. The outline is 6 by 6
    // pixels and encloses 4 by 4.
    const POINTAPI square[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}};
    s.FillStyle(vbFSSolid);
    s.Polygon(square);
    ExpectArt(s, "solid", 0, 0,
              {".........", ".######..", ".#oooo#..", ".#oooo#..", ".#oooo#..", ".#oooo#..",
               ".######..", "........."},
              kLegend);

    Surface t(9, 8);
    t.ForeColor(kRed);
    t.FillColor(kBlue);
    t.FillStyle(vbFSTransparent);
    t.Polygon(square);
    EXPECT_EQ(test::CountColor(t, kBlue), 0u);
    // Four sides of 6 pixels share four corners: 4 * 6 - 4 = 20.
    EXPECT_EQ(test::CountColor(t, kRed), 20u);

    // Vertices far off the surface, across the whole 32-bit range: the visible part fills.
    Surface u(9, 8);
    u.ForeColor(kRed);
    u.FillColor(kBlue);
    u.FillStyle(vbFSSolid);
    // The sides are 4000000000 pixels long, more than a signed 32-bit difference can hold. On the
    // surface they are columns 0 and 8, with the 7 columns between them filled over all 8 rows.
    const POINTAPI tall[] = {{0, -2000000000}, {8, -2000000000}, {8, 2000000000}, {0, 2000000000}};
    u.Polygon(tall);
    EXPECT_EQ(test::CountColor(u, kBlue), 7u * 8u);
    EXPECT_EQ(test::CountColor(u, kRed), 2u * 8u);
}

TEST(SurfaceTest, DegeneratePolygonPaintsItsVertex) {
    Surface s(3, 3);
    s.FillStyle(vbFSSolid);
    const POINTAPI same[] = {{0, 0}, {0, 0}, {0, 0}};
    // All three vertices coincide, so there is no side to draw, yet the point itself is painted.
    // No colour was set, so it shows the default black.
    s.Polygon(same);
    ExpectArt(s, "dot", 0, 0, {"k..", "...", "..."}, kLegend);
}

TEST(SurfaceTest, BackColorFillsAndClsResetsTextPosition) {
    Surface s(3, 2);
    s.PSet(1, 1, kRed);
    s.CurrentX(5);
    s.CurrentY(6);
    // Setting the background repaints the whole surface at once, so the red pixel set before is
    // gone.
    s.BackColor(kBlue);
    ExpectArt(s, "back", 0, 0, {"ooo", "ooo"}, kLegend);
    s.PSet(0, 0, kRed);
    s.Cls();
    EXPECT_EQ(s.CurrentX(), 0.0f);
    EXPECT_EQ(s.CurrentY(), 0.0f);
    EXPECT_EQ(s.Point(0, 0), kBlue);
    // A point outside the surface reads as no colour instead of failing.
    EXPECT_EQ(s.Point(-1, 0), kNoColor);
}

TEST(SurfaceTest, ColoursResolveSystemColoursAndNoColourPaintsNothing) {
    Surface s(3, 1);
    s.PSet(0, 0, vbButtonFace);
    s.PSet(1, 0, kNoColor);
    // The system colour was turned into an actual one when painted. The pixel holds the result and
    // not the system number.
    EXPECT_EQ(s.Point(0, 0), 0xD8E9ECu);
    EXPECT_EQ(s.Point(1, 0), kWhite);
    // The high bit marks a system colour, and this index is not a known one, so drawing with it
    // throws.
    EXPECT_THROW(s.PSet(2, 0, 0x80000099u), AutomationError);
    try {
        // The property checks its colour when it is set, so a bad one is reported here and not at
        // some later drawing call.
        s.ForeColor(0x80000099u);
        FAIL() << "no failure";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number, err::InvalidPropertyValue);
    }
    s.ForeColor(vbHighlight);
    EXPECT_EQ(s.ForeColor(), vbHighlight); // kept as given, resolved when drawing
}

// Pixels are listed row by row from the top, with opacity in the highest byte. The last one is
// fully transparent and leaves what lies beneath it.
PicturePtr TwoByTwo() {
    // red, blue / black, transparent
    return Picture::Create(2, 2, {ToPixel(kRed), ToPixel(kBlue), ToPixel(kBlack), 0x00000000u});
}

TEST(SurfaceTest, PicturesAtSizeScaledAndCut) {
    const PicturePtr p = TwoByTwo();
    Surface s(10, 5);
    s.PaintPicture(*p, 0, 0);
    // At 4 by 4 every source pixel becomes a block of 2 by 2, without any blending between
    // neighbours.
    s.PaintPicture(*p, 3, 0, 4, 4);
    s.PaintPicture(*p, 8, 0, 1, 1, 1, 0, 1, 1); // the blue pixel only
    ExpectArt(s, "pictures", 0, 0,
              {"#o.##oo.o.", "k..##oo...", "...kk.....", "...kk.....", ".........."}, kLegend);
}

TEST(SurfaceTest, PartlyTransparentPicturePixelsBlend) {
    Surface s(2, 1);
    s.PaintPicture(*Picture::Create(1, 1, {0x80FF0000u}), 0.5f, 0); // 0.5 rounds to 0
    // Opacity 0x80 is 128 of 255. Over white, red stays at 255, while green and blue keep 255 *
    // 127 / 255 = 127.
    EXPECT_EQ(s.Point(0, 0), RGB(255, 127, 127));
    EXPECT_EQ(s.Point(1, 0), kWhite);
}

TEST(SurfaceTest, PictureOutsideTheSurfaceIsClipped) {
    Surface s(3, 3);
    // The target covers x from -1 to 2 and y from 2 to 5, so only its top row is visible. Red
    // would fill x = -1 and 0, blue 1 and 2. Cutting must not shift the scaling, which leaves one
    // red and two blue pixels.
    s.PaintPicture(*TwoByTwo(), -1, 2, 4, 4);
    ExpectArt(s, "clipped", 0, 0, {"...", "...", "#oo"}, kLegend);
}

TEST(SurfaceTest, StretchDIBitsRepeatsOneRowAndKeepsBottomUpOrder) {
    Surface s(8, 3);
    // One row of four pixels, blue-green-red bytes, as a 24-bit bottom-up DIB.
    const std::vector<std::uint8_t> row = {0xEC, 0xF1, 0xF3, 0xF0, 0xF4, 0xF6,
                                           0xF4, 0xF8, 0xF8, 0xF7, 0xFB, 0xFB};
    BITMAPINFOHEADER info;
    info.biWidth = 4;
    info.biHeight = 1;
    // Four pixels are stretched to eight, so each is two wide, and the one row fills both target
    // rows. The result counts source rows, hence 1 and not 2.
    EXPECT_EQ(s.StretchDIBits(0, 0, 8, 2, 0, 0, 4, 1, row, info), 1);
    ExpectPixels(s, "row",
                 {{0, 0, RGB(243, 241, 236)},
                  {1, 1, RGB(243, 241, 236)},
                  {2, 0, RGB(246, 244, 240)},
                  {7, 1, RGB(251, 251, 247)},
                  {0, 2, kWhite}});

    // Two rows of one pixel, stored bottom row first.
    Surface t(2, 2);
    // Each row is padded to a multiple of four bytes, so a zero follows the three colour bytes.
    // The first row stored is red and belongs at the bottom.
    const std::vector<std::uint8_t> column = {0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0};
    info.biWidth = 1;
    info.biHeight = 2;
    EXPECT_EQ(t.StretchDIBits(0, 0, 2, 2, 0, 0, 1, 2, column, info), 2);
    ExpectArt(t, "bottom_up", 0, 0, {"oo", "##"}, kLegend);
}

TEST(SurfaceTest, StretchDIBitsRejectsBuffersThatDoNotFit) {
    Surface s(4, 4);
    BITMAPINFOHEADER info;
    info.biWidth = 4;
    info.biHeight = 2;
    // Four pixels of three bytes make 12 bytes a row, so two rows need 24 and this buffer has 23.
    // The call must give 0 and read nothing beyond the end.
    const std::vector<std::uint8_t> short_buffer(12 + 11, 0); // second row one byte short
    EXPECT_EQ(s.StretchDIBits(0, 0, 4, 4, 0, 0, 4, 2, short_buffer, info), 0);
    // Now the buffer is large enough and the depth alone is the reason for refusal.
    info.biBitCount = 8;
    const std::vector<std::uint8_t> enough(64, 0);
    EXPECT_EQ(s.StretchDIBits(0, 0, 4, 4, 0, 0, 4, 2, enough, info), 0);
    EXPECT_EQ(test::CountColor(s, kWhite), 16u);
}

TEST(SurfaceTest, PictureFromSurfaceCopiesTheRegion) {
    Surface s(4, 4);
    s.PSet(1, 1, kRed);
    // The region covers x from 1 to 4, while the surface ends at 3. The picture keeps the full
    // width asked for, and its last column lies outside.
    const PicturePtr p = PictureFromSurface(s, 1, 1, 4, 2);
    ASSERT_EQ(p->PixelWidth(), 4);
    EXPECT_EQ(p->Type(), vbPicTypeBitmap);
    EXPECT_EQ(p->PixelAt(0, 0), ToPixel(kRed));
    EXPECT_EQ(p->PixelAt(1, 0), ToPixel(kWhite));
    EXPECT_EQ(p->PixelAt(3, 0), 0xFF000000u); // outside the surface: black
    EXPECT_THROW(PictureFromSurface(s, 0, 0, 0, 2), AutomationError);
}

TEST(SurfaceTest, ResizeKeepsContentAndFillsNewAreaWithBackColor) {
    Surface s(2, 2, kBlue);
    s.PSet(1, 1, kRed);
    s.Resize(3, 3);
    // Both 'o' and '.' stand for blue. The dot only marks the area that was added, which must get
    // the colour given to the constructor.
    ExpectArt(s, "resized", 0, 0, {"oo.", "o#.", "..."},
              Legend{{'o', kBlue}, {'#', kRed}, {'.', kBlue}});
    EXPECT_EQ(s.ScaleWidth(), 3.0f);
}

} // namespace
} // namespace dadaridoza::platform
