// The property bag: write unless default, read with default, fonts and pictures.
#include <gtest/gtest.h>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/property_bag.h"

using namespace dadaridoza::platform;

namespace {

// Each row writes a value together with its default and then asks whether an entry came of it. The
// lines after the loop show that a write can also take an entry away.
TEST(PropertyBag, WritesOnlyWhatDiffersFromTheDefault) {
    PropertyBag bag;
    struct Case {
        Variant value;
        Variant def;
        bool stored;
    };
    const Case cases[] = {
        {Variant(std::int32_t{16777215}), Variant(std::int32_t{16777215}), false},
        {Variant(std::int16_t{0}), Variant(std::int32_t{0}), false}, // numbers by value
        {Variant(VTrue), Variant(std::int16_t{-1}), false},
        {Variant(3.0F), Variant(3.0), false},
        {Variant(3.5F), Variant(3.0F), true},
        {Variant("def"), Variant("def"), false},
        {Variant("Def"), Variant("def"), true},     // texts bytewise
        {Variant(std::int32_t{0}), Variant(), true}, // Empty only equals Empty
        {Variant("0"), Variant(std::int32_t{0}), true},
    };
    for (const Case& c : cases) {
        // Starting each row from an empty bag means that an entry found afterwards can only come
        // from this row's write.
        bag.Clear();
        bag.WriteProperty("Key", c.value, c.def);
        EXPECT_EQ(bag.Contains("Key"), c.stored) << c.value.ToString();
    }
    bag.WriteProperty("BackColor", Variant(std::int32_t{5}), Variant(std::int32_t{0}));
    // The key is spelt in other case than the write before it, so this also shows that names match
    // regardless of case.
    bag.WriteProperty("BACKCOLOR", Variant(std::int32_t{0}), Variant(std::int32_t{0})); // back to default: gone
    EXPECT_FALSE(bag.Contains("BackColor"));
}

TEST(PropertyBag, ReadsTheStoredValueWithItsTypeOrTheDefault) {
    PropertyBag bag;
    bag.WriteProperty("IndentTop", Variant(5.5F), Variant(3.0F));
    const Variant v = bag.ReadProperty("indenttop", Variant(3.0F));
    EXPECT_EQ(v.Type(), VarType::Single);
    EXPECT_EQ(v.ToSingle(), 5.5F);
    // Without an entry the caller's default comes back, and the read adds nothing: the bag still
    // holds the one entry checked next.
    EXPECT_EQ(bag.ReadProperty("Missing", Variant(std::int32_t{7})).ToLong(), 7);
    EXPECT_EQ(bag.Entries().size(), 1U);
}

TEST(PropertyBag, FontsAreKeptAsCopiesAndComparedByAttributes) {
    PropertyBag bag;
    auto def = Font::Create("Verdana", 9.75F);
    auto same = Font::Create("Verdana", 9.75F);
    // The two fonts are separate objects with equal attributes. A comparison of pointers would
    // store an entry here.
    bag.WriteProperty("DefaultItemFont", same, def);
    EXPECT_FALSE(bag.Contains("DefaultItemFont"));

    auto bold = Font::Create("Verdana", 9.75F, true);
    bag.WriteProperty("DefaultItemFont", bold, def);
    bold->Name("Tahoma"); // a later change of the control's font does not reach the bag
    const FontPtr read = bag.ReadProperty("DefaultItemFont", def);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Name(), "Verdana");
    EXPECT_TRUE(read->Bold().IsTrue());
    EXPECT_NE(read, bag.ReadProperty("DefaultItemFont", def)); // each read is a fresh copy
    // The entry is a font, so reading it as a plain value throws instead of falling back to the
    // default.
    EXPECT_THROW(bag.ReadProperty("DefaultItemFont", Variant()), AutomationError);
}

// Unlike a font, a picture is not copied: the very pointer that was written comes back.
TEST(PropertyBag, PicturesByIdentityAndNone) {
    PropertyBag bag;
    auto pic = Picture::Solid(2, 2, 0xFF);
    bag.WriteProperty("Skin", PicturePtr(), PicturePtr());
    EXPECT_FALSE(bag.Contains("Skin"));
    bag.WriteProperty("Skin", pic, PicturePtr());
    EXPECT_EQ(bag.ReadProperty("Skin", PicturePtr()), pic);
    // With a picture as the default, none is itself a difference and has to be stored. Otherwise
    // the read below would hand back pic.
    bag.WriteProperty("BackgroundPicture", PicturePtr(), pic); // explicitly none
    EXPECT_EQ(bag.ReadProperty("BackgroundPicture", pic), nullptr);
    try {
        bag.ReadProperty("Skin", FontPtr());
        ADD_FAILURE();
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number, 13);
    }
}

} // namespace
