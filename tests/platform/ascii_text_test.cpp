// Name comparison and trimming: only A-Z fold, only the given blanks go.
#include "dadaridoza/platform/ascii_text.h"

#include <gtest/gtest.h>

using namespace dadaridoza::platform;

// Exercises the ASCII text helpers with small literal cases. Comparison and lower-casing change
// only A to Z, so other bytes must match exactly: "[" and "{" differ by the same 0x20 as a letter
// pair, yet they stay distinct.
TEST(AsciiText, NamesCompareWithoutCaseOfAsciiLettersOnly) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"RecordCount", "recordcount", true}, {"HKEY_CURRENT_USER", "hkey_current_user", true},
        {"", "", true},                       {"Item", "Items", false},
        {"[", "{", false},                    {"\xC3\x84", "\xC3\xA4", false}, // Ä, ä stay apart
    };
    for (const Case& c : cases) EXPECT_EQ(EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " " << c.b;
    EXPECT_EQ(ToLowerAscii("Zorpal.SO.1 \xC3\x84"), "zorpal.so.1 \xC3\x84");
}

TEST(AsciiText, TrimTakesTheGivenBlanksFromEachEnd) {
    EXPECT_EQ(Trim(" \t 12,5 \t"), "12,5");
    EXPECT_EQ(Trim("\r x \r"), "\r x \r");
    // The second argument lists the blanks for the left end and the third those for the right. A
    // carriage return therefore goes only at the right, and the next case keeps one at the left.
    EXPECT_EQ(Trim(" key = 1 \r", kBlanks, " \t\r"), "key = 1");
    EXPECT_EQ(Trim("\r key", kBlanks, " \t\r"), "\r key");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank("   "));
    // A tab counts as text here, although Trim with its default blanks removes it.
    EXPECT_FALSE(IsBlank(" \t "));
    EXPECT_FALSE(IsBlank(" a "));
}
