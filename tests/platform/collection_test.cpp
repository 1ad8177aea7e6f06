// The collection and array stand-ins: their index rules, insertion and removal, and an array
// never dimensioned.
#include "dadaridoza/platform/collection.h"

#include <gtest/gtest.h>

#include "support/errors.h"

#include <functional>
#include <string>

using namespace dadaridoza::platform;
using dadaridoza::test::ErrorOf;

TEST(Collection, IndexRules) {
    Collection<std::string> c;
    for (const char* s : {"a", "b", "c"})
        c.Add(s);
    EXPECT_EQ(c.Item(1), "a");
    EXPECT_EQ(c.Item(2.5), "b"); // halves to even
    EXPECT_EQ(c.Item(1.5), "b");
    EXPECT_EQ(c.Item(std::int16_t{3}), "c");
    struct Case {
        Variant index;
        int error;
    };
    const Case cases[] = {
        {0, 9},
        {4, 9},
        {3.5, 9},
        {-1, 9},
        {1e12, 9},
        {"1", 5},
        {"a", 5},
        {Variant(Null), 94},
        {Variant::Nothing(), 13},
    };
    for (const auto& k : cases)
        EXPECT_EQ(ErrorOf([&] { (void)c.Item(k.index); }), k.error);
}

TEST(Collection, InsertAndRemove) {
    Collection<int> c;
    c.Add(1);
    c.Add(3);
    // The position comes first, then the value: 1, 3 becomes 1, 2, 3 and then 1, 2, 3, 4, and
    // removing position 1 leaves 2, 3, 4.
    c.AddBefore(2, 2);
    c.AddAfter(3, 4);
    c.Remove(1);
    std::vector<int> seen(c.begin(), c.end());
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(ErrorOf([&] { c.Remove(4); }), 9);
    EXPECT_EQ(ErrorOf([&] { c.AddBefore(0, 9); }), 9);
    EXPECT_EQ(c.Count(), 3);
}

TEST(Array, NeverUsedFailsEveryAccessWith9) {
    Array<int> a;
    EXPECT_FALSE(a.IsUsed());
    EXPECT_EQ(ErrorOf([&] { (void)a.UBound(); }), 9);
    EXPECT_EQ(ErrorOf([&] { (void)a.LBound(); }), 9);
    EXPECT_EQ(ErrorOf([&] { (void)a(0); }), 9);

    a.ReDim(1, 3);
    a(3) = 7;
    EXPECT_EQ(a.LBound(), 1);
    EXPECT_EQ(a.UBound(), 3);
    EXPECT_EQ(ErrorOf([&] { (void)a(0); }), 9);
    EXPECT_EQ(ErrorOf([&] { (void)a(4); }), 9);
    // Only the new upper bound is given, and element 3 keeps both its index and its 7.
    a.ReDimPreserve(5);
    EXPECT_EQ(a(3), 7);
    EXPECT_EQ(a(Variant(2.5)), 0); // tagged index rounds to 2

    EXPECT_EQ(ErrorOf([&] { a.ReDim(2, 1); }), 9);
    a.Erase();
    EXPECT_EQ(ErrorOf([&] { (void)a.UBound(); }), 9);
}
