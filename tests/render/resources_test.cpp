// The pictures drawn by our own code: the resize pointer's shape, the check boxes and the
// default header skin.
#include <gtest/gtest.h>

#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/picture.h"
#include "resources/check_boxes.h"
#include "resources/header_skin.h"
#include "resources/resize_pointer.h"

namespace dadaridoza::testing {

// Samples pixels of three pictures built in code and compares them with fixed expectations, first
// in the raw arrays and then in the finished picture objects. The pointer's 32-wide array is read
// row by row, so (15, 9) is index 9 * 32 + 15 = 303, and the same points are read again from the
// picture as alpha-first pixels. The check boxes are compared with one another, and the header
// skin is sampled through the platform's colour conversion.
TEST(ResourcesTest, ResizePointerShape) {
    using resources::PointerPixel;
    const auto& px = resources::ResizePointerPixels();
    auto at = [&](int x, int y) { return px[y * 32 + x]; };
    for (auto [x, y] : {std::pair{15, 9}, {16, 21}, {8, 15}, {23, 15}, {10, 13}, {9, 14},
                        {10, 17}, {21, 13}, {22, 16}, {21, 17}})
        EXPECT_EQ(at(x, y), PointerPixel::Black) << x << "," << y;
    // The outline, the caps above and below the bar, and the transparent rest.
    for (auto [x, y] : {std::pair{7, 15}, {24, 15}, {14, 12}, {17, 12}, {14, 8}, {17, 8},
                        {14, 22}, {17, 22}, {15, 8}, {11, 14}, {8, 14}})
        EXPECT_EQ(at(x, y), PointerPixel::White) << x << "," << y;
    for (auto [x, y] : {std::pair{0, 0}, {13, 8}, {18, 22}, {6, 15}, {25, 15}, {15, 7}, {8, 13}})
        EXPECT_EQ(at(x, y), PointerPixel::Transparent) << x << "," << y;

    const auto picture = resources::ResizePointer();
    EXPECT_EQ(picture->PixelWidth(), 32);
    EXPECT_EQ(picture->PixelAt(0, 0) >> 24, 0u) << "transparent ground";
    EXPECT_EQ(picture->PixelAt(15, 9), 0xFF000000u);
    EXPECT_EQ(picture->PixelAt(7, 15), 0xFFFFFFFFu);
}

TEST(ResourcesTest, CheckBoxesAreFourDistinctThirteenPixelBoxes) {
    const resources::CheckBoxPixels* boxes[] = {
        &resources::CheckBoxImage(false, false), &resources::CheckBoxImage(true, false),
        &resources::CheckBoxImage(false, true), &resources::CheckBoxImage(true, true)};
    // Starting j at i + 1 compares each of the six pairs once and keeps a box from being compared
    // with itself.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(*boxes[i], *boxes[j]) << i << "," << j;
    // The frame runs round the edge; the checked forms differ from the unchecked ones only
    // inside it.
    for (int k = 0; k < 13; ++k) {
        // Indexes 0 to 12 are the top row and 156 to 168 the bottom row, so a check mark that
        // touched either would show here.
        EXPECT_EQ((*boxes[1])[k], (*boxes[0])[k]);
        EXPECT_EQ((*boxes[1])[12 * 13 + k], (*boxes[0])[12 * 13 + k]);
    }
    const auto picture = resources::CheckBox(true, false);
    EXPECT_EQ(picture->PixelWidth(), 13);
    EXPECT_EQ(picture->PixelHeight(), 13);
    EXPECT_FALSE(picture->HasTransparency());
}

TEST(ResourcesTest, DefaultHeaderSkin) {
    const auto skin = resources::DefaultHeaderSkin();
    // The size is asserted, not just expected, so the test ends before it samples column 15 or row
    // 2 of a smaller picture.
    ASSERT_EQ(skin->PixelWidth(), 16);
    ASSERT_EQ(skin->PixelHeight(), 3);
    EXPECT_EQ(platform::FromPixel(skin->PixelAt(0, 0)), 0x68CCF9u);
    EXPECT_EQ(platform::FromPixel(skin->PixelAt(15, 0)), 0x84C7E4u);
    EXPECT_EQ(platform::FromPixel(skin->PixelAt(1, 1)), 0x2FBAFBu);
    EXPECT_EQ(platform::FromPixel(skin->PixelAt(0, 2)), 0xD8E9ECu);
    EXPECT_EQ(platform::FromPixel(skin->PixelAt(13, 2)), 0x71BEDFu);
}

} // namespace dadaridoza::testing
