// Colour values and the system colour table.

#include <gtest/gtest.h>

#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/errors.h"

namespace dadaridoza::platform {
namespace {

// Checks how colour values resolve to plain RGB. A value with the top bit set is a system colour,
// whose low bits select an entry of the scheme table; any other value is already a colour and only
// loses the bits above blue. The marker kNoColor is the exception and comes back unchanged. A
// system value that selects no entry raises AutomationError.
TEST(ColorTest, SystemColoursResolveFromTheXPScheme) {
    struct Case {
        OLE_COLOR system;
        OLE_COLOR rgb;
    };
    for (const Case c :
         {Case{vbButtonFace, RGB(236, 233, 216)}, Case{vbGrayText, RGB(172, 168, 153)},
          Case{vbWindowBackground, RGB(255, 255, 255)}, Case{vbWindowText, RGB(0, 0, 0)},
          Case{vbHighlight, RGB(49, 106, 197)}, Case{vbHighlightText, RGB(255, 255, 255)},
          Case{vbButtonShadow, RGB(172, 168, 153)}, Case{vb3DHighlight, RGB(255, 255, 255)},
          Case{vbInfoBackground, RGB(255, 255, 225)}}) {
        EXPECT_EQ(TranslateColor(c.system), c.rgb) << std::hex << c.system;
    }
    // SystemColor takes the bare table index, without the top bit that marks a system colour.
    EXPECT_EQ(SystemColor(15), RGB(236, 233, 216));
}

TEST(ColorTest, PlainColoursAndNoColour) {
    EXPECT_EQ(TranslateColor(0x2572CF), 0x2572CFu);
    // Red is the low byte and blue the third: CF is 207, 72 is 114 and 25 is 37.
    EXPECT_EQ(RedOf(0x2572CF), 207);
    EXPECT_EQ(GreenOf(0x2572CF), 114);
    EXPECT_EQ(BlueOf(0x2572CF), 37);
    EXPECT_EQ(TranslateColor(0x01FFFFFF), 0xFFFFFFu); // stray bits above blue are dropped
    EXPECT_EQ(TranslateColor(kNoColor), kNoColor);
    EXPECT_FALSE(IsSystemColor(kNoColor));
    EXPECT_EQ(FromPixel(ToPixel(0x2572CF)), 0x2572CFu);
}

TEST(ColorTest, InvalidSystemColourIsARunTimeFailure) {
    // The last value holds the valid index 15, but an extra bit in its top byte still makes it
    // fail, unlike the stray bits of a plain colour.
    for (OLE_COLOR bad : {0x8000001Fu, 0x80000100u, 0x8100000Fu}) {
        try {
            TranslateColor(bad);
            ADD_FAILURE() << std::hex << bad;
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.number, err::InvalidProcedureCall);
        }
    }
}

} // namespace
} // namespace dadaridoza::platform
