// Late binding: members by name without case, unknown members, and the class registry.
#include "dadaridoza/platform/class_registry.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/errors.h"

#include <gtest/gtest.h>

#include "support/errors.h"

#include <functional>

using namespace dadaridoza::platform;
using dadaridoza::test::ErrorOf;

namespace {

// A cell-like object: a field, and a method that writes back into its by-reference argument.
std::shared_ptr<MemberTable> MakeItem(std::shared_ptr<Variant> text) {
    // Both lambdas share ownership of text, so the caller can see what Put stored through its own
    // pointer, and the value lives as long as the item.
    auto item = std::make_shared<MemberTable>();
    item->AddProperty(
        "Text", [text](std::span<Variant>) { return *text; },
        [text](std::span<Variant>, const Variant& v) { *text = v.ToString(); });
    item->AddMethod("Double", [](std::span<Variant> args) {
        // The span covers the caller's own array, so this assignment is what turns 21 into 42
        // there; the return value is separate.
        args[0] = args[0].ToLong() * 2;
        return Variant(true);
    });
    return item;
}
} // namespace

TEST(Dispatch, MembersByNameIgnoringCase) {
    auto text = std::make_shared<Variant>("a");
    auto item = MakeItem(text);
    Dispatch& d = *item;
    EXPECT_EQ(d.Get("TEXT").ToString(), "a");
    d.Put("text", 12);
    // The setter stores v.ToString(), so the number 12 comes back as text.
    EXPECT_EQ(*text, Variant("12"));
    Variant args[] = {Variant(21)};
    EXPECT_EQ(d.Call("double", args), Variant(true));
    EXPECT_EQ(args[0].ToLong(), 42);
}

TEST(Dispatch, UnknownMembersFailWith438) {
    auto item = MakeItem(std::make_shared<Variant>());
    Dispatch& d = *item;
    EXPECT_EQ(ErrorOf([&] { d.Get("Missing"); }), 438);
    EXPECT_EQ(ErrorOf([&] { d.PutRef("Text", Variant()); }), 438); // no Set for this one
    EXPECT_EQ(ErrorOf([&] { d.Call("Textx"); }), 438);
    // A bare Dispatch has no members, so any name fails the same way as an unknown one in a table.
    Dispatch plain;
    EXPECT_EQ(ErrorOf([&] { plain.Call("Anything"); }), 438);
}

TEST(ClassRegistry, CreatesWhatTheHostRegistered) {
    auto& reg = ClassRegistry::Instance();
    EXPECT_EQ(ErrorOf([] { CreateObject("Test.Nothing"); }), 429);
    reg.Register("Test.Item", [] { return MakeItem(std::make_shared<Variant>("x")); });
    EXPECT_EQ(CreateObject("test.ITEM")->Get("Text").ToString(), "x");
    // A factory that returns null gives 429, the same error as a class never registered, so
    // callers of CreateObject get no null from it.
    reg.Register("Test.Broken", [] { return DispatchPtr(); });
    EXPECT_EQ(ErrorOf([] { CreateObject("Test.Broken"); }), 429);
    // The registry is one shared instance, so names left in it would still be there for later
    // tests in the same process. Removal ignores case as lookup does.
    reg.Unregister("TEST.item");
    reg.Unregister("Test.Broken");
    EXPECT_FALSE(reg.IsRegistered("Test.Item"));
}
