// The default member: an object taken as a value.
#include "dadaridoza/platform/dispatch.h"

#include <gtest/gtest.h>

#include "support/errors.h"

using namespace dadaridoza::platform;
using dadaridoza::test::ErrorOf;

// Checks that DefaultValue replaces an object by its default member's value, repeating until the
// result is no object, while plain values and Null pass through unchanged.
TEST(DefaultMember, AnObjectStandsForItsDefaultMember) {
    auto inner = std::make_shared<MemberTable>();
    inner->AddProperty("", [](std::span<Variant>) { return Variant(3.5); });
    auto outer = std::make_shared<MemberTable>();
    outer->AddProperty(std::string(kDefaultMember),
                       [inner](std::span<Variant>) { return Variant(inner); });
    EXPECT_EQ(DefaultValue(Variant(outer)), Variant(3.5)); // read again while it is an object
    EXPECT_EQ(DefaultValue(Variant("text")), Variant("text"));
    EXPECT_TRUE(DefaultValue(Variant(Null)).IsNull());

    EXPECT_EQ(ErrorOf([] { DefaultValue(Variant::Nothing()); }), 91);
    EXPECT_EQ(ErrorOf([] { DefaultValue(Variant(std::make_shared<MemberTable>())); }), 438);
    auto loop = std::make_shared<MemberTable>();
    // The raw pointer avoids an ownership cycle: a captured shared_ptr would make the table keep
    // itself alive forever.
    loop->AddProperty("", [raw = loop.get()](std::span<Variant>) {
        return Variant(std::static_pointer_cast<Dispatch>(raw->shared_from_this()));
    });
    // This object's default member is the object itself, so repeated reading never reaches a value
    // and has to stop with 13 instead of looping.
    EXPECT_EQ(ErrorOf([&] { DefaultValue(Variant(loop)); }), 13);
}
