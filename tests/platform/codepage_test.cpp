// The Windows-1252 boundary: every byte there and back, known characters, and what cannot be
// mapped becoming "?".
#include "dadaridoza/platform/codepage.h"

#include <gtest/gtest.h>

using namespace dadaridoza::platform;

TEST(Codepage, EveryByteMapsToACharacterAndBack) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8Length(utf8), 256u);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Codepage, KnownCharacters) {
    EXPECT_EQ(Cp1252ToUtf8("\x80\x9f\xe4"), "€Ÿä");
    EXPECT_EQ(Utf8ToCp1252("€ Ÿ ä ‰"), "\x80 \x9f \xe4 \x89");
    EXPECT_EQ(Cp1252ToCodePoint(0x81), U'\u0081');
}

TEST(Codepage, UnmappableAndBrokenTextBecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1252("a\u4e2db"), "a?b");
    EXPECT_EQ(Utf8ToCp1252("a\xff"
                           "b"),
              "a?b");
    EXPECT_EQ(Utf8ToCp1252("\xe2\x82"), "??"); // cut short
    EXPECT_EQ(Utf8ToCp1252("\xc0\xaf"), "??"); // overlong
    // No lead byte past 0xF4: each byte of these stands alone.
    EXPECT_EQ(Utf8ToCp1252("\xf8\x88\x80"), "???");
    EXPECT_EQ(Utf8ToCp1252("\xfe\x80\x80"), "???");
    EXPECT_EQ(Utf8ToCp1252("\xf0\x9f\x98\x80"), "?");
}
