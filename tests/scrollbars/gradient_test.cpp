// The track blend: colours per step, rounding, directions and the empty cases.
#include <gtest/gtest.h>

#include "scrollbars/gradient.h"
#include "support/pixels.h"

namespace dadaridoza {
namespace {

using platform::RECT;
using platform::RGB;
using test::ColorAt;

// The bytes run blue, green, red from high to low: 0xECF1F3 is blue 236, green 241 and red 243.
constexpr std::int32_t kTrackDark = 0xECF1F3;  // (243, 241, 236)
constexpr std::int32_t kTrackLight = 0xFBFEFE; // (254, 254, 251)
// Lies outside the range of the track blend, so a pixel that was not painted cannot pass for a
// blended one.
constexpr platform::OLE_COLOR kUntouched = 0x123456;

// Step i of n is Color1 plus i/n of the difference, so Color2 itself is not reached. With four
// columns, red goes 243, 245.75, 248.5, 251.25 and is rounded to 243, 246, 248, 251.
TEST(DrawGradient, BlendsAcrossWithHalvesToEven) {
    platform::Surface s(4, 3, kUntouched);
    DrawGradient(s, RECT{0, 0, 4, 3}, kTrackDark, kTrackLight, 0);
    // 248.5 red and 247.5 green of the third step both round to 248.
    const platform::OLE_COLOR want[] = {RGB(243, 241, 236), RGB(246, 244, 240), RGB(248, 248, 244),
                                        RGB(251, 251, 247)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(ColorAt(s, x, y), want[x]) << x << "," << y;
}

// Direction 1 uses four steps for each row, running from left to right and then on to the row
// above. Color1 is therefore at the bottom left.
TEST(DrawGradient, BlendsUpwardInBandsOfFour) {
    platform::Surface one(4, 1, kUntouched);
    DrawGradient(one, RECT{0, 0, 4, 1}, kTrackDark, kTrackLight, 1);
    EXPECT_EQ(ColorAt(one, 0, 0), RGB(243, 241, 236));
    EXPECT_EQ(ColorAt(one, 2, 0), RGB(248, 248, 244));
    EXPECT_EQ(ColorAt(one, 3, 0), RGB(251, 251, 247));

    platform::Surface two(4, 2, kUntouched);
    // Two rows make eight steps. The bottom row takes steps 0 to 3 and the top row 4 to 7; red at
    // step 4 is 254 - 11 * 4 / 8 = 248.5, which rounds to the even 248.
    DrawGradient(two, RECT{0, 0, 4, 2}, kTrackLight, kTrackDark, 1);
    const platform::OLE_COLOR bottom[] = {RGB(254, 254, 251), RGB(253, 252, 249),
                                          RGB(251, 251, 247), RGB(250, 249, 245)};
    const platform::OLE_COLOR top[] = {RGB(248, 248, 244), RGB(247, 246, 242), RGB(246, 244, 240),
                                       RGB(244, 243, 238)};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(ColorAt(two, x, 1), bottom[x]) << x;
        EXPECT_EQ(ColorAt(two, x, 0), top[x]) << x;
    }
}

TEST(DrawGradient, StretchesOneStripOverAWideRectangle) {
    // Four bands across 17 pixels, each a quarter of the width.
    platform::Surface s(17, 1, kUntouched);
    // Each band is 17 / 4 = 4.25 pixels wide, so x = 0 lies in the first band and x = 16 in the
    // last.
    DrawGradient(s, RECT{0, 0, 17, 1}, kTrackDark, kTrackLight, 1);
    EXPECT_EQ(ColorAt(s, 0, 0), RGB(243, 241, 236));
    EXPECT_EQ(ColorAt(s, 16, 0), RGB(251, 251, 247));
}

// Covers blends that come out as a single colour. One column has only step 0, which is Color1, and
// equal ends leave no difference to spread.
TEST(DrawGradient, FlatAndSingleColumnCases) {
    struct Case {
        const char* name;
        int width;
        std::int32_t c1, c2;
        platform::OLE_COLOR everywhere;
    };
    const Case cases[] = {
        {"one column takes Color1", 1, kTrackDark, kTrackLight, RGB(243, 241, 236)},
        {"equal colours fill flat", 5, 0x336699, 0x336699, 0x336699},
        // The high byte is not read: a system colour paints as its low bytes.
        {"system colour read raw", 3, static_cast<std::int32_t>(0x8000000F),
         static_cast<std::int32_t>(0x8000000F), RGB(15, 0, 0)},
    };
    for (const Case& c : cases) {
        platform::Surface s(c.width, 2, kUntouched);
        DrawGradient(s, RECT{0, 0, c.width, 2}, c.c1, c.c2, 0);
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(ColorAt(s, x, 1), c.everywhere) << c.name;
    }
}

TEST(DrawGradient, DrawsNothingForEmptyRectanglesOrOtherDirections) {
    struct Case {
        const char* name;
        RECT rc;
        std::int32_t direction;
    };
    // Each rectangle or direction here must leave the surface alone. The two-billion-pixel width
    // is refused outright and is not clipped to the four columns that exist.
    const Case cases[] = {
        {"no width across", RECT{3, 0, 3, 4}, 0},  {"negative width across", RECT{3, 0, 1, 4}, 0},
        {"no height upward", RECT{0, 2, 4, 2}, 1}, {"no height across", RECT{0, 2, 4, 2}, 0},
        {"no width upward", RECT{2, 0, 2, 4}, 1},  {"direction 2", RECT{0, 0, 4, 4}, 2},
        {"direction -1", RECT{0, 0, 4, 4}, -1},    {"absurdly wide", RECT{0, 0, 2000000000, 4}, 0},
    };
    for (const Case& c : cases) {
        platform::Surface s(4, 4, kUntouched);
        DrawGradient(s, c.rc, kTrackDark, kTrackLight, c.direction);
        // All 4 * 4 = 16 pixels must still have the starting colour.
        EXPECT_EQ(test::CountColor(s, kUntouched), 16u) << c.name;
    }
}

TEST(DrawGradient, PaintsOnlyItsRectangle) {
    platform::Surface s(6, 6, kUntouched);
    DrawGradient(s, RECT{2, 1, 4, 5}, kTrackDark, kTrackLight, 0);
    // The rectangle's right and bottom edges are exclusive while the box's are inclusive, so 2..4
    // by 1..5 paints columns 2 and 3 and rows 1 to 4.
    EXPECT_EQ(test::InkBounds(s, kUntouched), (test::PixelBox{2, 1, 3, 4}));
}

} // namespace
} // namespace dadaridoza
