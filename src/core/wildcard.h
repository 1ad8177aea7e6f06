#pragma once
// The wildcard pattern language of FindItem: "?" any character, "*" any run, "#" a digit,
// "[...]" a character list with ranges and a leading "!" to negate it, anything else itself.
// A pattern is compiled once and then matched against many texts; matching works on Unicode
// characters (UTF-8 decoded). The stars cut a pattern into runs: the first run must match at
// the text's start and the last at its end (checked first), and the runs between are taken
// leftmost, one after the other. A run of plain characters is found by a linear substring
// search; only a run with "?", "#" or "[...]" is tried at each position, so the cost stays
// within O(text x pattern) and is linear in the text for the common shapes.
//
// A pattern of plain characters and stars (no "?", "#" or "[...]") is matched on the text's
// UTF-8 bytes, which gives the same answer without decoding: every character of such a
// pattern is a whole sequence that can only start where a character of the text starts.
// Text comparison folds ASCII bytes through a table and decodes only texts that are not ASCII.

#include "dadaridoza/platform/variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dadaridoza::wildcard {

// Lower-cases one character; text comparison folds both sides with it.
using CaseFold = char32_t (*)(char32_t);

// Decodes UTF-8 into characters. A byte that starts no valid sequence stands for itself as
// one character in U+DC80..U+DCFF, so malformed text still matches consistently.
void DecodeUtf8(std::string_view text, std::u32string& out);

// How many bytes the first `chars` characters of a UTF-8 text take (all of it if shorter).
std::size_t Utf8PrefixBytes(std::string_view text, std::size_t chars);

class Pattern {
  public:
    // Returns no pattern for an unclosed "[" or a descending range. With a fold function the
    // pattern compares without regard to case (the text must be folded by the same function).
    static std::optional<Pattern> Compile(std::string_view pattern, CaseFold fold = nullptr);

    // Whether the whole of the (already folded, for text comparison) text matches.
    bool Matches(std::u32string_view text) const;
    bool Matches(std::string_view utf8Text) const;

    bool FoldsCase() const { return fold_ != nullptr; }
    // Whether the pattern is matched on bytes (plain characters and stars only).
    bool MatchesOnBytes() const { return byteRuns_.size() == runs_.size(); }
    CaseFold Fold() const { return fold_; }

  private:
    enum class Kind : std::uint8_t { Literal, AnyChar, Digit, Star, Set };
    struct Token {
        Kind kind;
        char32_t ch = 0;       // Literal
        std::uint32_t set = 0; // Set: index into sets_
    };
    struct Range {
        char32_t lo, hi;
    };
    struct CharSet {
        bool negate = false;
        std::vector<Range> ranges; // as written, plus their folded ends for text comparison
    };

    // A run of tokens between stars (or a pattern's start or end).
    struct Run {
        std::uint32_t first = 0, last = 0; // tokens [first, last)
        // Plain characters only: found by the substring search over chars_[first, last) with
        // the failure table failure_[first, last).
        bool plain = true;
        std::size_t size() const { return last - first; }
    };

    bool TokenMatches(const Token& t, char32_t c) const;
    // Whether the run matches the text's characters from `at` on (room for it is known).
    bool RunMatchesAt(const Run& run, std::u32string_view text, std::size_t at) const;
    // The leftmost place in text[from, to) where the whole run matches; npos when none.
    std::size_t FindRun(const Run& run, std::u32string_view text, std::size_t from,
                        std::size_t to) const;
    void BuildRuns();
    // The byte form of plain patterns; leaves byteRuns_ empty when the pattern has another
    // element, a character that is no whole UTF-8 sequence, or a fold that takes an ASCII
    // character outside ASCII.
    void BuildByteRuns();
    bool MatchesBytes(std::string_view text) const;
    std::size_t FindByteRun(std::uint32_t run, std::string_view text, std::size_t from,
                            std::size_t to) const;

    std::vector<Token> tokens_;
    std::vector<CharSet> sets_;
    CaseFold fold_ = nullptr;
    // The runs, in order; with no star a single run that must match the whole text.
    std::vector<Run> runs_;
    bool hasStar_ = false;
    // For plain runs: their characters and failure function, indexed by token.
    std::u32string chars_;
    std::vector<std::uint32_t> failure_;
    // The byte form: run k spans bytes_[byteRuns_[k].first, byteRuns_[k].last), with its
    // failure function in byteFailure_ at the same places; asciiFold_ folds ASCII bytes.
    struct ByteRun {
        std::uint32_t first = 0, last = 0;
        std::size_t size() const { return last - first; }
    };
    std::vector<ByteRun> byteRuns_;
    std::string bytes_;
    std::vector<std::uint32_t> byteFailure_;
    unsigned char asciiFold_[128] = {};
};

// Folds a whole UTF-8 text into characters with the given function (nullptr: no folding).
void DecodeFolded(std::string_view text, CaseFold fold, std::u32string& out);

} // namespace dadaridoza::wildcard

namespace dadaridoza {

// Whether the whole text matches the pattern, comparing characters by their codes
// (LikeCompBinary) or without regard to case by the current locale (LikeCompText). An invalid
// pattern is reported under the function's own name and gives false.
platform::VBool LikeCompBinary(const std::string& text, const std::string& pattern);
platform::VBool LikeCompText(const std::string& text, const std::string& pattern);

// The locale's lower-casing of one character, as the text comparison folds.
char32_t FoldWithCurrentLocale(char32_t c);

} // namespace dadaridoza
