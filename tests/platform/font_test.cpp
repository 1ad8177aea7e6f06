// The font object: defaults, styles and weight, copies, validation.

#include <gtest/gtest.h>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"

namespace dadaridoza::platform {
namespace {

// Checks the font object through its property pairs, where a call with an argument sets and one
// without reads. The cases cover the defaults, the link between boldness and weight, copies that
// share no state, the revision that moves with a change, and refused values that leave the font as
// it was.
TEST(FontTest, DefaultsAndPixelSize) {
    const Font f;
    EXPECT_EQ(f.Name(), "MS Sans Serif");
    EXPECT_EQ(f.Size(), 8.25f);
    EXPECT_EQ(f.PixelSize(), 11);
    EXPECT_FALSE(f.Bold());
    EXPECT_EQ(f.Weight(), 400);
    EXPECT_EQ(f.Charset(), 0);
    struct Case {
        float points;
        int pixels;
    };
    // Pixels are points times 96 / 72, rounded to the nearest: 8 points give 10.67 and so 11, 10
    // give 13.33 and so 13, and 7.5 give exactly 10.
    for (const Case c :
         {Case{8, 11}, Case{9, 12}, Case{10, 13}, Case{12, 16}, Case{7.5f, 10}, Case{1, 1}}) {
        EXPECT_EQ(Font("x", c.points).PixelSize(), c.pixels) << c.points;
    }
}

TEST(FontTest, BoldFollowsWeightAndStylesAreVBools) {
    Font f;
    f.Bold(true);
    EXPECT_EQ(f.Weight(), 700);
    EXPECT_TRUE(f.Bold().IsMinusOne());
    // Bold is read off the weight, with the border at 550: that weight counts as bold and 549 does
    // not.
    f.Weight(550);
    EXPECT_TRUE(f.Bold());
    f.Weight(549);
    EXPECT_FALSE(f.Bold());
    f.Italic(VBool(std::int16_t{1})); // any non-zero value is kept as given
    EXPECT_EQ(f.Italic().raw(), 1);
    f.Underline(true);
    f.Strikethrough(true);
    EXPECT_TRUE(f.Underline().IsMinusOne());
    EXPECT_TRUE(f.Strikethrough().IsMinusOne());
}

TEST(FontTest, CloneIsIndependentAndChangesBumpTheRevision) {
    auto a = Font::Create("DejaVu Sans", 10, true);
    auto b = a->Clone();
    EXPECT_EQ(*a, *b);
    // Equality leaves the revision out: the clone equals its source and still has a number of its
    // own.
    EXPECT_NE(a->Revision(), b->Revision());
    const auto before = b->Revision();
    b->Name("Verdana");
    b->Size(12);
    EXPECT_EQ(a->Name(), "DejaVu Sans");
    EXPECT_EQ(a->Size(), 10.0f);
    EXPECT_GT(b->Revision(), before);
    const auto same = b->Revision();
    b->Size(12); // unchanged value: the resolved face stays valid
    EXPECT_EQ(b->Revision(), same);
    Font c;
    c.CopyFrom(*b);
    EXPECT_EQ(c, *b);
}

TEST(FontTest, OutOfRangeValuesAreInvalidPropertyValues) {
    Font f;
    for (float size : {0.0f, -1.0f, 5000.0f}) {
        try {
            f.Size(size);
            ADD_FAILURE() << size;
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.number, err::InvalidPropertyValue);
        }
    }
    EXPECT_THROW(f.Weight(0), AutomationError);
    EXPECT_THROW(f.Weight(1001), AutomationError);
    // The refused sizes above must not have touched the stored one, which is still the default.
    EXPECT_EQ(f.Size(), 8.25f);
}

} // namespace
} // namespace dadaridoza::platform
