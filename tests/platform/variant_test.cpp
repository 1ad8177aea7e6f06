// The tagged value: conversions with rounding and overflow, text read with the locale's
// separators, IsNumeric, text of numbers and dates, Booleans and dates.
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/locale.h"
#include "dadaridoza/platform/variant.h"

#include <gtest/gtest.h>

#include "support/errors.h"

#include <cmath>
#include <functional>
#include <optional>

using namespace dadaridoza::platform;
using dadaridoza::test::ErrorOf;

namespace {

// Checks a value type, mostly by tables of inputs and expected results: conversions, then
// comparison and the type each constructor picks. ErrorOf runs a conversion and gives the number
// of the error it raised, 0 for none, so failures sit beside results. The current locale is shared
// state that conversions read; the fixture sets US English before a test and again afterwards, so
// a test that switches to German leaves nothing behind. The rounding test at the end needs no
// fixture.
class VariantTest : public ::testing::Test {
  protected:
    void SetUp() override { Locale::SetCurrent(Locale::EnUS()); }
    void TearDown() override { Locale::SetCurrent(Locale::EnUS()); }
};

} // namespace

TEST_F(VariantTest, ToLongAndToIntegerRoundHalfToEvenAndOverflow) {
    // An error number of 0 means that the value beside it is compared; otherwise the value is a
    // filler and is not read.
    struct Case {
        Variant in;
        std::int32_t asLong;
        int longError;
        std::int16_t asInteger;
        int integerError;
    };
    // The range is tested after rounding: 32767.5 becomes 32768, which fits a Long but not an
    // Integer (error 6), while 2147483647.4 comes down to the largest Long. &HFFFF is read as 16
    // bits and gives -1; &H10000 needs a Long and gives 65536.
    const Case cases[] = {
        {0.5, 0, 0, 0, 0},
        {1.5, 2, 0, 2, 0},
        {2.5, 2, 0, 2, 0},
        {-0.5, 0, 0, 0, 0},
        {-1.5, -2, 0, -2, 0},
        {2.5000001, 3, 0, 3, 0},
        {32767.5, 32768, 0, 0, 6},
        {32768, 32768, 0, 0, 6},
        {-32768.0, -32768, 0, -32768, 0},
        {2147483647.4, 2147483647, 0, 0, 6},
        {2147483648.0, 0, 6, 0, 6},
        {"12.5", 12, 0, 12, 0},
        {"  -3.5 ", -4, 0, -4, 0},
        {"&HFFFF", -1, 0, -1, 0},
        {"&H10000", 65536, 0, 0, 6},
        {"abc", 0, 13, 0, 13},
        {"", 0, 13, 0, 13},
        {Variant(), 0, 0, 0, 0},
        {true, -1, 0, -1, 0},
        {Variant(Null), 0, 94, 0, 94},
        {Variant::Nothing(), 0, 91, 0, 91},
        {Variant(std::make_shared<Dispatch>()), 0, 13, 0, 13},
        {"1e400", 0, 6, 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.IsString() ? c.in.ToString()
                                     : std::to_string(static_cast<int>(c.in.Type())));
        EXPECT_EQ(ErrorOf([&] { (void)c.in.ToLong(); }), c.longError);
        // The value is read outside ErrorOf, so this is skipped where an error is expected; the
        // exception would end the test.
        if (!c.longError) {
            EXPECT_EQ(c.in.ToLong(), c.asLong);
        }
        EXPECT_EQ(ErrorOf([&] { (void)c.in.ToInteger(); }), c.integerError);
        if (!c.integerError) {
            EXPECT_EQ(c.in.ToInteger(), c.asInteger);
        }
    }
}

TEST_F(VariantTest, TextReadsWithTheLocaleSeparators) {
    EXPECT_DOUBLE_EQ(Variant("12.5").ToDouble(), 12.5);
    EXPECT_DOUBLE_EQ(Variant("1,234.5").ToDouble(), 1234.5);
    EXPECT_EQ(ErrorOf([] { (void)Variant("12,5.5.").ToDouble(); }), 13);
    Locale::SetCurrent(Locale::DeDE());
    EXPECT_DOUBLE_EQ(Variant("12,5").ToDouble(), 12.5);
    EXPECT_DOUBLE_EQ(Variant("1.234,5").ToDouble(), 1234.5);
    EXPECT_EQ(Variant(12.5).ToString(), "12,5");
    // Group separators are dropped wherever they stand before the decimal sign, not just at
    // thousands, so this reads as 125.1. A second decimal sign is error 13.
    EXPECT_DOUBLE_EQ(Variant("12.5,1").ToDouble(), 125.1);
    EXPECT_EQ(ErrorOf([] { (void)Variant("12,5,1").ToDouble(); }), 13);
}

TEST_F(VariantTest, IsNumericFollowsTheWrittenRules) {
    struct Case {
        const char* text;
        bool numeric;
    };
    // Commas may be oddly spaced but need a digit before them, so 1,00,0.5 passes and ,5 does not.
    // Both E and D start an exponent. The long &H text has more than eight digits, too many for 32
    // bits.
    const Case cases[] = {
        {"12", true},    {" 12 ", true},     {"+1.5", true}, {"-.5", true},          {"5.", true},
        {"1,000", true}, {"1,00,0.5", true}, {"1E3", true},  {"1.5e-3", true},       {"2D2", true},
        {"&H1F", true},  {"&o17", true},     {"", false},    {" ", false},           {".", false},
        {"1E", false},   {"abc", false},     {"1 2", false}, {",5", false},          {"12-", false},
        {"$5", false},   {"(5)", false},     {"&H", false},  {"&HFFFFFFFFF", false}, {"&O9", false},
        {"--1", false},  {"1.2.3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Variant(c.text).IsNumeric(), c.numeric) << c.text;
    EXPECT_TRUE(Variant().IsNumeric());
    EXPECT_TRUE(Variant(true).IsNumeric());
    EXPECT_FALSE(Variant(Null).IsNumeric());
    EXPECT_FALSE(Variant(Date{1.0}).IsNumeric());
}

TEST_F(VariantTest, ToStringWritesNumbersAndDatesAsTheRunTimeDoes) {
    struct Case {
        Variant in;
        const char* out;
    };
    // Doubles are written with up to 15 significant digits and a Single with fewer, so 1.1f does
    // not come out as 1.10000002384186. A date without a time part omits the time, and a serial
    // below 1 shows only the time.
    const Case cases[] = {
        {0.1, "0.1"},
        {1e20, "1E+20"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {123456789012345.0, "123456789012345"},
        {1.0 / 3.0, "0.333333333333333"},
        {1.1f, "1.1"},
        {std::int16_t{-7}, "-7"},
        {std::uint8_t{200}, "200"},
        {true, "True"},
        {false, "False"},
        {Variant(), ""},
        {Date{DateSerial(2026, 12, 27)}, "12/27/2026"},
        {Date{DateSerial(2026, 12, 27) + TimeSerial(15, 4, 5)}, "12/27/2026 3:04:05 PM"},
        {Date{TimeSerial(9, 30, 0)}, "9:30:00 AM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.in.ToString(), c.out);
    EXPECT_EQ(ErrorOf([] { (void)Variant(Null).ToString(); }), 94);
}

TEST_F(VariantTest, BooleanAndDateConversions) {
    EXPECT_TRUE(Variant("true").ToBoolean().IsMinusOne());
    EXPECT_EQ(Variant(" False ").ToBoolean(), VFalse);
    // A number in text is tested against zero without rounding, or 0.5 would become 0 and so
    // False.
    EXPECT_TRUE(Variant("0.5").ToBoolean().IsMinusOne());
    EXPECT_TRUE(Variant(VBool(std::int16_t{5})).ToBoolean().IsMinusOne());
    EXPECT_EQ(ErrorOf([] { (void)Variant("yes").ToBoolean(); }), 13);
    EXPECT_DOUBLE_EQ(Variant("12/27/2026").ToDate().serial, DateSerial(2026, 12, 27));
    EXPECT_DOUBLE_EQ(Variant(46000).ToDate().serial, 46000.0);
    EXPECT_EQ(ErrorOf([] { (void)Variant(1e10).ToDate(); }), 6);
    EXPECT_EQ(ErrorOf([] { (void)Variant("soon").ToDate(); }), 13);
}

TEST_F(VariantTest, VBoolKeepsWhatIsStored) {
    VBool five(5);
    EXPECT_TRUE(five.IsTrue());
    EXPECT_FALSE(five.IsMinusOne());
    EXPECT_EQ(five.raw(), 5);
    EXPECT_EQ(VBool(true).raw(), -1);
    EXPECT_TRUE((~VBool(std::int16_t{1})).IsTrue()); // Not 1 is -2
    EXPECT_FALSE((~VTrue).IsTrue());
    // The Variant keeps the stored 5, whereas ToBoolean turns a 5 into -1.
    EXPECT_EQ(Variant(five).ToLong(), 5);
}

TEST_F(VariantTest, ComparisonRules) {
    EXPECT_EQ(CompareVariants(2, 10.5), -1);
    EXPECT_EQ(CompareVariants(Variant(), 0), 0);
    EXPECT_EQ(CompareVariants(Variant(), ""), 0);
    EXPECT_EQ(CompareVariants("10", 9), 1);   // numeric text reads as a number
    EXPECT_EQ(CompareVariants(9, "abc"), -1); // a number is less than other text
    EXPECT_EQ(CompareVariants("abc", 9), 1);
    EXPECT_EQ(CompareVariants("10", "9"), -1); // two texts compare as text
    // Without the third argument case counts, and a (97) comes after A (65); with it, case is
    // ignored, for ä as well.
    EXPECT_EQ(CompareVariants("abc", "ABC"), 1);
    EXPECT_EQ(CompareVariants("äbc", "ÄBC", true), 0);
    // True counts as -1, which is below 0.
    EXPECT_EQ(CompareVariants(true, 0), -1);
    EXPECT_EQ(ErrorOf([] { (void)CompareVariants(Variant(Null), 1); }), 94);
}

TEST_F(VariantTest, ConstructorsPickTheTypes) {
    EXPECT_EQ(Variant(1).Type(), VarType::Long);
    EXPECT_EQ(Variant(std::int16_t{1}).Type(), VarType::Integer);
    EXPECT_EQ(Variant(1L).Type(), VarType::Long);
    // 5000000000 does not fit 32 bits, so it becomes a Double rather than a Long cut short.
    EXPECT_EQ(Variant(5000000000LL).Type(), VarType::Double);
    EXPECT_EQ(Variant(std::size_t{3}).Type(), VarType::Long);
    EXPECT_EQ(Variant("x").Type(), VarType::String);
    EXPECT_EQ(Variant(true).Type(), VarType::Boolean);
    EXPECT_TRUE(Variant::Nothing().IsNothing());
    EXPECT_EQ(Variant(1), Variant(1));
    // Equality wants the same type too: a Long 1 is not a Double 1.
    EXPECT_FALSE(Variant(1) == Variant(1.0));
}

TEST(RoundHalfEven, Halves) {
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    // -1.5 lies between -2 and -1 and goes to the even -2; -2.5 goes up to -2 as well.
    EXPECT_EQ(RoundHalfEven(-1.5), -2);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    EXPECT_EQ(RoundHalfEven(-2.6), -3);
}
