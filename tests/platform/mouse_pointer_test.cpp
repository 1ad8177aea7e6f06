// Mouse pointers: the default arrow and custom pointers with their hot spots.

#include <gtest/gtest.h>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/mouse_pointer.h"
#include "dadaridoza/platform/surface.h"
#include "support/pixels.h"

namespace dadaridoza::platform {
namespace {

// PaintAt puts the hot spot, not the top left corner of the image, on the given point. The black
// tip at (10, 12) with background directly to its left shows that.
TEST(MousePointerTest, DefaultIsTheArrowWithItsTipAsHotSpot) {
    const MousePointer pointer;
    EXPECT_TRUE(pointer.IsDefault());
    EXPECT_FALSE(pointer.IsCustom());
    Surface s(30, 30, 0x00FF00);
    pointer.PaintAt(s, 10, 12);
    EXPECT_EQ(test::ColorAt(s, 10, 12), 0x000000u); // the tip
    EXPECT_EQ(test::ColorAt(s, 9, 12), 0x00FF00u);
    EXPECT_EQ(test::ColorAt(s, 11, 14), 0xFFFFFFu); // inside the arrow
    EXPECT_EQ(test::ColorAt(s, 21, 12), 0x00FF00u); // transparent around it
}

TEST(MousePointerTest, CustomPointerFromAPictureWithItsHotSpot) {
    auto picture = Picture::Solid(4, 3, 0x0000FF);
    const MousePointer pointer = MousePointer::Custom(picture, 2, 1);
    EXPECT_TRUE(pointer.IsCustom());
    EXPECT_EQ(pointer.Kind(), vbCustom);
    Surface s(10, 10);
    pointer.PaintAt(s, 5, 5);
    // The corner is the point less the hot spot: 5 - 2 = 3 and 5 - 1 = 4. With 4 x 3 pixels the
    // last ones are 3 + 3 = 6 and 4 + 2 = 6, so the box includes its far edges.
    EXPECT_EQ(test::InkBounds(s, 0xFFFFFF), (test::PixelBox{3, 4, 6, 6}));

    // A hot spot outside the picture is moved to the nearest pixel: 40 becomes 3, the last column
    // of four, and -3 becomes 0.
    const MousePointer clamped = MousePointer::Custom(picture, 40, -3);
    EXPECT_EQ(clamped.HotSpotX(), 3);
    EXPECT_EQ(clamped.HotSpotY(), 0);
    // Without a picture there is nothing to show, so the default pointer results.
    EXPECT_TRUE(MousePointer::Custom(nullptr, 1, 1).IsDefault());

    auto cursor = LoadPicture(std::string(DADARIDOZA_TEST_DATA) + "/pictures/pointer.cur");
    // With no hot spot given, the one stored in the cursor file is used.
    const MousePointer from_file = MousePointer::Custom(cursor);
    EXPECT_EQ(from_file.HotSpotX(), 1);
    EXPECT_EQ(from_file.HotSpotY(), 0);
}

TEST(MousePointerTest, StandardPointers) {
    EXPECT_EQ(MousePointer::Standard(vbSizeWE).Kind(), vbSizeWE);
    EXPECT_EQ(MousePointer::Standard(vbSizeWE).Image()->HotSpotX(), 9);
    EXPECT_FALSE(MousePointer::Standard(vbCustom).IsCustom()); // no picture: shows the default
    // A kind outside the known ones is an error, not a silent default.
    EXPECT_THROW(MousePointer::Standard(42), AutomationError);
}

} // namespace
} // namespace dadaridoza::platform
