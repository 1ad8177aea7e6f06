// The wildcard language: a table of patterns and texts, invalid patterns, case folding, a
// pathological pattern that would take exponential time with naive backtracking, and random
// patterns against a plain dynamic-programming matcher.

#include "core/wildcard.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using dadaridoza::wildcard::Pattern;

namespace {

char32_t AsciiFold(char32_t c) {
    return (c >= U'A' && c <= U'Z') ? c + 32 : c;
}

struct Case {
    const char* pattern;
    const char* text;
    bool binary;
    bool text_mode;
};

const Case kCases[] = {
    // pattern      text        binary  text
    {"", "", true, true},
    {"", "a", false, false},
    {"*", "", true, true},
    {"*", "anything", true, true},
    {"a*", "Apfel", false, true},
    {"a*", "apfel", true, true},
    {"A?fel", "Apfel", true, true},
    {"A?fel", "Afel", false, false},
    {"*99*", "1990", true, true},
    {"*99*", "909", false, false},
    {"##", "42", true, true},
    {"##", "4x", false, false},
    {"#", "", false, false},
    {"[abc]", "b", true, true},
    {"[abc]", "B", false, true},
    {"[!abc]", "d", true, true},
    {"[!abc]", "a", false, false},
    {"[a-c]x", "bx", true, true},
    {"[A-C]", "b", false, true},
    {"[-a]", "-", true, true},
    {"[a-]", "-", true, true},
    {"[?*#[]", "*", true, true},
    {"[?*#[]", "x", false, false},
    {"a!b", "a!b", true, true},
    {"]", "]", true, true},
    {"[]", "a", false, false},
    {"[!]", "a", true, true},
    {"ä*", "Äpfel", false, true},
    {"?", "ä", true, true}, // one character, two bytes
    {"*a*b*c", "xxaxxbxxc", true, true},
    {"*a*b*c", "xxaxxbxxcx", false, false},
    {"a*a", "a", false, false},
};

TEST(Wildcard, Table) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("pattern \"") + c.pattern + "\" text \"" + c.text + "\"");
        auto bin = Pattern::Compile(c.pattern);
        ASSERT_TRUE(bin);
        EXPECT_EQ(bin->Matches(std::string_view(c.text)), c.binary);
        auto txt = Pattern::Compile(c.pattern, [](char32_t ch) -> char32_t {
            if (ch == U'Ä') return U'ä';
            return AsciiFold(ch);
        });
        ASSERT_TRUE(txt);
        EXPECT_EQ(txt->Matches(std::string_view(c.text)), c.text_mode);
    }
}

TEST(Wildcard, InvalidPatterns) {
    for (const char* p : {"[abc", "a[", "[z-a]", "[!", "x[a-"}) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(Pattern::Compile(p));
    }
}

TEST(Wildcard, NoExponentialBacktracking) {
    // Naive recursion needs about C(n, k) steps here; the matcher needs n x k.
    const std::string text(5000, 'a');
    std::string pattern;
    for (int i = 0; i < 30; ++i)
        pattern += "*a";
    pattern += "*b";
    auto p = Pattern::Compile(pattern);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->Matches(std::string_view(text)));
    EXPECT_TRUE(p->Matches(std::string_view(text + "b")));
}

// Random patterns over a small alphabet, so that runs overlap, repeat and fall at the text's
// ends, against a table of which pattern prefix matches which text prefix.
TEST(Wildcard, AgreesWithAPlainMatcherOnRandomPatterns) {
    struct Element {
        const char* written;
        std::function<bool(char)> matches; // empty: a star
    };
    const std::vector<Element> elements = {
        {"a", [](char c) { return c == 'a'; }},
        {"b", [](char c) { return c == 'b'; }},
        {"a", [](char c) { return c == 'a'; }}, // plain characters come up more often
        {"b", [](char c) { return c == 'b'; }},
        {"?", [](char) { return true; }},
        {"#", [](char c) { return c == '1'; }},
        {"[ab]", [](char c) { return c == 'a' || c == 'b'; }},
        {"[!a]", [](char c) { return c != 'a'; }},
        {"*", {}},
        {"*", {}},
    };
    std::mt19937 random(20);
    for (int round = 0; round < 20000; ++round) {
        std::vector<const Element*> pattern(random() % 9);
        std::string written;
        for (auto& e : pattern) {
            e = &elements[random() % elements.size()];
            written += e->written;
        }
        std::string text(random() % 12, 'a');
        for (char& c : text)
            c = "aab1"[random() % 4];

        // matched[i][j]: the first i elements match the first j characters.
        const std::size_t m = pattern.size(), n = text.size();
        std::vector<std::vector<bool>> matched(m + 1, std::vector<bool>(n + 1, false));
        matched[0][0] = true;
        for (std::size_t i = 1; i <= m; ++i) {
            const Element& e = *pattern[i - 1];
            for (std::size_t j = 0; j <= n; ++j) {
                if (!e.matches)
                    matched[i][j] = matched[i - 1][j] || (j > 0 && matched[i][j - 1]);
                else
                    matched[i][j] = j > 0 && matched[i - 1][j - 1] && e.matches(text[j - 1]);
            }
        }
        auto compiled = Pattern::Compile(written);
        ASSERT_TRUE(compiled) << written;
        ASSERT_EQ(compiled->Matches(std::string_view(text)), matched[m][n])
            << "pattern \"" << written << "\" text \"" << text << "\"";
    }
}

TEST(Wildcard, MalformedUtf8IsMatchedByteForByte) {
    const std::string bad = "a\xff"
                            "b";
    EXPECT_TRUE(Pattern::Compile("a?b")->Matches(std::string_view(bad)));
    EXPECT_FALSE(Pattern::Compile("a??b")->Matches(std::string_view(bad)));
}

} // namespace

// Plain patterns are matched on bytes; the answer must be the one the characters give, also
// for multi-byte characters, bytes of broken sequences on either side, and case folding.
TEST(Wildcard, BytesAndCharactersAgreeOnPlainPatterns) {
    const std::vector<std::string> pieces = {"a", "b", "A", "\xc3\xa4", "\xc3\x84", "\xc3",
                                             "\xa4", "\xff", "\xe2\x82\xac", "\xe2\x82"};
    const auto fold = [](char32_t ch) -> char32_t {
        if (ch == U'\u00c4') return U'\u00e4';
        return AsciiFold(ch);
    };
    std::mt19937 random(21);
    int onBytes = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string pattern, text;
        for (int k = static_cast<int>(random() % 7); k > 0; --k)
            pattern += random() % 3 == 0 ? std::string("*") : pieces[random() % pieces.size()];
        for (int k = static_cast<int>(random() % 9); k > 0; --k)
            text += pieces[random() % pieces.size()];
        for (const bool folding : {false, true}) {
            auto compiled = folding ? Pattern::Compile(pattern, fold) : Pattern::Compile(pattern);
            ASSERT_TRUE(compiled);
            onBytes += compiled->MatchesOnBytes() ? 1 : 0;
            std::u32string chars;
            dadaridoza::wildcard::DecodeFolded(text, folding ? compiled->Fold() : nullptr, chars);
            ASSERT_EQ(compiled->Matches(std::string_view(text)),
                      compiled->Matches(std::u32string_view(chars)))
                << "pattern \"" << pattern << "\" text \"" << text << "\" folding " << folding;
        }
    }
    EXPECT_GT(onBytes, 10000); // most of the patterns took the byte path
}
