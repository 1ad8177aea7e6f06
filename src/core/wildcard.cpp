// Compiling and matching wildcard patterns. See wildcard.h for the language.

#include "core/wildcard.h"

#include "dadaridoza/platform/codepage.h"

#include "core/procedure.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/locale.h"

#include <cstring>

namespace dadaridoza::wildcard {

namespace {

// Turns a wildcard pattern into tokens, cuts these at the stars into runs, and matches a text by
// pinning the first run to its start and the last to its end, with the runs between placed
// leftmost in order. Compile builds the runs and, where the pattern allows it, a UTF-8 copy of
// them; Matches compares raw bytes when that copy can serve and otherwise decodes and folds the
// text first. The LikeComp functions wrap both steps in a reporting Procedure. A malformed byte
// decodes to this base plus its value, so 0xFF becomes U+DCFF, which well-formed UTF-8 never
// yields.
constexpr char32_t kInvalidByteBase = 0xDC00;

// Runs up to this many bytes are looked for by direct comparison, longer ones by KMP.
constexpr std::size_t kShortRun = 4;

// Decodes one character at text[i], advancing i; malformed input yields one escaped byte.
char32_t NextChar(std::string_view text, std::size_t& i) {
    // Reads text[i] unchecked, so i must be below text.size(). Each path moves i on by at least
    // one byte, which is what ends the callers' loops.
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    }
    // A stray continuation byte, or one from 0xF8 up, fits no lead form and leaves len at 0. A
    // sequence cut off by the end of the text lands here too: E2 82 at the end gives U+DCE2, then
    // U+DC82.
    if (len == 0 || i + len > text.size()) {
        ++i;
        return kInvalidByteBase + b0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh:
        // C3 41 gives U+DCC3 and then "A".
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kInvalidByteBase + b0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kInvalidByteBase + b0;
    }
    i += len;
    return cp;
}

// Whether n bytes are the same; a loop, as the runs are mostly a few bytes or none.
inline bool SameBytes(const char* a, const char* b, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k)
        if (a[k] != b[k]) return false;
    return true;
}

// The leftmost place in data[from, to) of a run of at most kShortRun bytes, compared in
// place at each start (so at most kShortRun looks per byte); npos when none.
inline std::size_t FindShortRun(const char* data, std::size_t from, std::size_t to,
                                const char* run, std::size_t m) {
    // The run must hold at least one byte, as its first is read here; both callers rule out an
    // empty run beforehand.
    const char first = run[0];
    for (std::size_t at = from; at + m <= to; ++at) {
        if (data[at] != first) continue;
        std::size_t k = 1;
        while (k < m && data[at + k] == run[k])
            ++k;
        if (k == m) return at;
    }
    return std::string_view::npos;
}

// Appends the UTF-8 form of a character; false for a surrogate (which includes the stand-ins
// of malformed bytes) or a value past U+10FFFF.
bool AppendUtf8(char32_t c, std::string& out) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    platform::AppendUtf8(out, c);
    return true;
}

} // namespace

// Counts in the same characters as the matcher, a malformed byte being one: for "aéb" and 2
// characters the result is 3 bytes. A text with fewer characters gives its whole length.
std::size_t Utf8PrefixBytes(std::string_view text, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < chars && i < text.size(); ++k)
        NextChar(text, i);
    return i;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
    DecodeFolded(text, nullptr, out);
}

// The fold maps one character to one character, so out has an entry for each decoded character and
// positions agree with the unfolded text. A null fold keeps the characters as decoded.
void DecodeFolded(std::string_view text, CaseFold fold, std::u32string& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = NextChar(text, i);
        out.push_back(fold ? fold(c) : c);
    }
}

std::optional<Pattern> Pattern::Compile(std::string_view pattern, CaseFold fold) {
    std::u32string p;
    DecodeUtf8(pattern, p);

    Pattern result;
    result.fold_ = fold;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        switch (c) {
        case U'?':
            result.tokens_.push_back({Kind::AnyChar});
            break;
        case U'#':
            result.tokens_.push_back({Kind::Digit});
            break;
        case U'*':
            // Consecutive stars mean the same as one; collapsing them keeps matching linear.
            if (result.tokens_.empty() || result.tokens_.back().kind != Kind::Star)
                result.tokens_.push_back({Kind::Star});
            break;
        case U'[': {
            CharSet set;
            // "!" negates only directly after "[", and the first "]" closes the list, so "]"
            // cannot be a member. "[]" therefore has no ranges and matches no character, while
            // "[!]" matches any one character.
            std::size_t j = i + 1;
            if (j < p.size() && p[j] == U'!') {
                set.negate = true;
                ++j;
            }
            bool closed = false;
            while (j < p.size()) {
                const char32_t lo = p[j];
                if (lo == U']') {
                    closed = true;
                    break;
                }
                // "a-z" is a range unless the "-" is the last thing in the list.
                if (j + 2 < p.size() && p[j + 1] == U'-' && p[j + 2] != U']') {
                    const char32_t hi = p[j + 2];
                    // A backward range such as "[z-a]" makes the whole pattern invalid instead of
                    // an empty range.
                    if (hi < lo) return std::nullopt;
                    set.ranges.push_back({lo, hi});
                    // All three characters are used up, so a "-" straight after a range starts a
                    // new element: "[a-c-e]" holds a to c, "-" and "e".
                    j += 3;
                } else {
                    set.ranges.push_back({lo, lo});
                    ++j;
                }
            }
            if (!closed) return std::nullopt;
            if (fold) {
                // Text comparison: a folded character may fall in the folded range as well.
                const std::size_t written = set.ranges.size();
                // The bound is the count before the loop, so the ranges added here are not folded
                // again. With a lower-casing fold "[A-Z]" also gains a-z, which the folded text
                // needs; "[Z-a]" would fold to the backward z-a and gains nothing.
                for (std::size_t k = 0; k < written; ++k) {
                    const char32_t flo = fold(set.ranges[k].lo);
                    const char32_t fhi = fold(set.ranges[k].hi);
                    if (flo <= fhi && (flo != set.ranges[k].lo || fhi != set.ranges[k].hi))
                        set.ranges.push_back({flo, fhi});
                }
            }
            // The index is the size before the set is appended, so it names the entry pushed next;
            // swapping the two statements would shift it by one.
            result.tokens_.push_back(
                {Kind::Set, 0, static_cast<std::uint32_t>(result.sets_.size())});
            result.sets_.push_back(std::move(set));
            // j stands on the closing "]"; the loop's own increment steps past it.
            i = j;
            break;
        }
        default:
            // Literals are folded once here and the text at match time, so both sides compare in
            // folded form. A "]" with no open list ends up here as an ordinary character.
            result.tokens_.push_back({Kind::Literal, fold ? fold(c) : c});
            break;
        }
    }
    // The order matters: the byte runs are made from runs_ and chars_, which this call fills.
    result.BuildRuns();
    result.BuildByteRuns();
    return result;
}

// Goes one step past the last token so that the end closes a run just as a star does. There is
// thus one run more than there are stars: "a*b" gives [0,1) and [2,3), "*" gives two empty runs
// and an empty pattern one, so runs_.front() and runs_.back() exist after compiling. chars_ and
// failure_ share the tokens' indices.
void Pattern::BuildRuns() {
    const auto count = static_cast<std::uint32_t>(tokens_.size());
    chars_.assign(count, U'\0');
    failure_.assign(count, 0);
    Run run;
    for (std::uint32_t k = 0; k <= count; ++k) {
        if (k < count && tokens_[k].kind != Kind::Star) {
            if (tokens_[k].kind == Kind::Literal)
                chars_[k] = tokens_[k].ch;
            else
                run.plain = false;
            continue;
        }
        run.last = k;
        if (run.plain) {
            // Failure function of the run's characters: the longest proper border of each
            // prefix, as a length.
            std::uint32_t border = 0;
            // Borders are lengths counted from the run's start, not token indices: "abab" gives 0,
            // 0, 1, 2. The searches offset their pointers by run.first for the same reason.
            for (std::uint32_t j = run.first + 1; j < run.last; ++j) {
                while (border > 0 && chars_[j] != chars_[run.first + border])
                    border = failure_[run.first + border - 1];
                if (chars_[j] == chars_[run.first + border]) ++border;
                failure_[j] = border;
            }
        }
        runs_.push_back(run);
        if (k < count) hasStar_ = true;
        run = Run{k + 1, k + 1, true};
    }
}

// All or nothing: a run with "?", "#" or a list, a fold that leaves ASCII, or a character without
// a UTF-8 form ends it early. The results are gathered in locals and moved in last, so an early
// return leaves byteRuns_ empty.
void Pattern::BuildByteRuns() {
    byteRuns_.clear();
    for (const Run& run : runs_)
        if (!run.plain) return;
    if (fold_) {
        for (char32_t c = 0; c < 128; ++c) {
            const char32_t folded = fold_(c);
            // The table maps one byte to one byte, so an ASCII character that folds beyond 127 has
            // no place in it.
            if (folded >= 128) return;
            asciiFold_[c] = static_cast<unsigned char>(folded);
        }
    }
    std::string bytes;
    std::vector<ByteRun> byteRuns;
    for (const Run& run : runs_) {
        ByteRun b;
        b.first = static_cast<std::uint32_t>(bytes.size());
        for (std::uint32_t k = run.first; k < run.last; ++k)
            if (!AppendUtf8(chars_[k], bytes)) return;
        b.last = static_cast<std::uint32_t>(bytes.size());
        byteRuns.push_back(b);
    }
    // The failure function of each run's bytes, as for the characters.
    std::vector<std::uint32_t> failure(bytes.size(), 0);
    for (const ByteRun& b : byteRuns) {
        std::uint32_t border = 0;
        for (std::uint32_t j = b.first + 1; j < b.last; ++j) {
            while (border > 0 && bytes[j] != bytes[b.first + border])
                border = failure[b.first + border - 1];
            if (bytes[j] == bytes[b.first + border]) ++border;
            failure[j] = border;
        }
    }
    bytes_ = std::move(bytes);
    byteFailure_ = std::move(failure);
    byteRuns_ = std::move(byteRuns);
}

std::size_t Pattern::FindByteRun(std::uint32_t run, std::string_view text, std::size_t from,
                                 std::size_t to) const {
    const ByteRun& b = byteRuns_[run];
    const std::size_t m = b.size();
    // The order of the tests matters: the sizes are unsigned, and to - from would wrap if from
    // were the larger.
    if (to < from || to - from < m) return std::string_view::npos;
    if (m == 0) return from;
    const char* chars = bytes_.data() + b.first;
    const char* data = text.data();
    if (m <= kShortRun) return FindShortRun(data, from, to, chars, m);
    // Knuth-Morris-Pratt over the bytes, skipping to the run's first byte while nothing matches.
    const std::uint32_t* failure = byteFailure_.data() + b.first;
    std::size_t matched = 0;
    for (std::size_t at = from; at < to; ++at) {
        // The jump is taken only with no partial match pending, since a match can begin only at
        // the run's first byte. The length to - at keeps it from looking beyond the range.
        if (matched == 0 && to - at > 32) {
            const void* next = std::memchr(data + at, chars[0], to - at);
            if (!next) return std::string_view::npos;
            at = static_cast<std::size_t>(static_cast<const char*>(next) - data);
        }
        const char c = data[at];
        while (matched > 0 && chars[matched] != c)
            matched = failure[matched - 1];
        // at is the last byte of the match, hence the step back: a 5-byte run completed at 5 began
        // at 1.
        if (chars[matched] == c && ++matched == m) return at + 1 - m;
    }
    return std::string_view::npos;
}

// Needs byteRuns_ filled, as its first entry is taken unchecked, and a text already folded if the
// pattern was compiled with a fold. The first run starts at offset 0 of bytes_, so it is compared
// without an offset.
bool Pattern::MatchesBytes(std::string_view text) const {
    const std::size_t n = text.size();
    const char* data = text.data();
    const ByteRun& head = byteRuns_.front();
    if (!hasStar_) return n == head.size() && SameBytes(data, bytes_.data(), n);
    const ByteRun& tail = byteRuns_.back();
    // Start and end may not share bytes: "ab*ba" refuses "aba", as 3 is less than 4. The test also
    // keeps the subtractions below from wrapping.
    if (n < head.size() + tail.size()) return false;
    if (!SameBytes(data + n - tail.size(), bytes_.data() + tail.first, tail.size())) return false;
    if (!SameBytes(data, bytes_.data(), head.size())) return false;
    std::size_t from = head.size();
    const std::size_t to = n - tail.size();
    const auto runs = static_cast<std::uint32_t>(byteRuns_.size());
    // Only the runs between the first and the last are searched, and to stops short of the tail.
    // For "a*b*c" on "aXbYc" the range is 1 to 4; "b" is found at 2 and from becomes 3.
    for (std::uint32_t r = 1; r + 1 < runs; ++r) {
        const ByteRun& run = byteRuns_[r];
        const std::size_t at =
            run.size() <= kShortRun && run.size() > 0 && to - from >= run.size()
                ? FindShortRun(data, from, to, bytes_.data() + run.first, run.size())
                : FindByteRun(r, text, from, to);
        if (at == std::string_view::npos) return false;
        from = at + byteRuns_[r].size();
    }
    return true;
}

// Reads text[at] onwards without a bounds check; the caller makes sure the whole run fits.
bool Pattern::RunMatchesAt(const Run& run, std::u32string_view text, std::size_t at) const {
    for (std::uint32_t k = run.first; k < run.last; ++k, ++at) {
        const char32_t c = text[at];
        if (run.plain ? chars_[k] != c : !TokenMatches(tokens_[k], c)) return false;
    }
    return true;
}

std::size_t Pattern::FindRun(const Run& run, std::u32string_view text, std::size_t from,
                             std::size_t to) const {
    const std::size_t m = run.size();
    if (to < from || to - from < m) return std::u32string_view::npos;
    // A failure function relies on plain equality, which "?", "#" and lists do not offer, so each
    // start is tried in turn, at a cost of up to run length times text length.
    if (!run.plain) {
        for (std::size_t at = from; at + m <= to; ++at)
            if (RunMatchesAt(run, text, at)) return at;
        return std::u32string_view::npos;
    }
    // Knuth-Morris-Pratt: each text character is looked at a bounded number of times.
    const char32_t* chars = chars_.data() + run.first;
    const std::uint32_t* failure = failure_.data() + run.first;
    std::size_t matched = 0;
    // For "aab" in "aaab" the third "a" breaks a match of 2; the border cuts it to 1, the same "a"
    // makes it 2 again, and "b" completes it at 3, so the result is 1.
    for (std::size_t at = from; at < to; ++at) {
        const char32_t c = text[at];
        while (matched > 0 && chars[matched] != c)
            matched = failure[matched - 1];
        if (chars[matched] == c && ++matched == m) return at + 1 - m;
    }
    return std::u32string_view::npos;
}

bool Pattern::TokenMatches(const Token& t, char32_t c) const {
    switch (t.kind) {
    case Kind::Literal:
        return t.ch == c;
    case Kind::AnyChar:
        return true;
    case Kind::Digit:
        // Only the ASCII digits count, whatever the locale.
        return c >= U'0' && c <= U'9';
    case Kind::Set: {
        const CharSet& s = sets_[t.set];
        bool in = false;
        for (const Range& r : s.ranges) {
            if (c >= r.lo && c <= r.hi) {
                in = true;
                break;
            }
        }
        return in != s.negate;
    }
    // Stars separate the runs and are never inside one, so the matching loops do not pass one in.
    case Kind::Star:
        break;
    }
    return false;
}

// Expects text folded with the pattern's own fold; the UTF-8 overload sees to that before calling.
bool Pattern::Matches(std::u32string_view text) const {
    const std::size_t n = text.size();
    const Run& head = runs_.front();
    if (!hasStar_) return n == head.size() && RunMatchesAt(head, text, 0);

    // The part after the last star is the cheapest refusal: it must end the text.
    const Run& tail = runs_.back();
    if (n < head.size() + tail.size()) return false;
    if (!RunMatchesAt(tail, text, n - tail.size())) return false;
    if (!RunMatchesAt(head, text, 0)) return false;

    // Each run between stars is taken where it first fits after the one before: any later
    // place leaves less room for the rest, so the leftmost choice is never wrong.
    std::size_t from = head.size();
    const std::size_t to = n - tail.size();
    for (std::size_t r = 1; r + 1 < runs_.size(); ++r) {
        const std::size_t at = FindRun(runs_[r], text, from, to);
        if (at == std::u32string_view::npos) return false;
        from = at + runs_[r].size();
    }
    return true;
}

bool Pattern::Matches(std::string_view utf8Text) const {
    if (MatchesOnBytes()) {
        if (!fold_) return MatchesBytes(utf8Text);
        // Kept per thread so that its capacity is reused from call to call and threads matching
        // with the same pattern do not share it.
        thread_local std::string folded;
        folded.resize(utf8Text.size());
        bool ascii = true;
        for (std::size_t i = 0; i < utf8Text.size(); ++i) {
            const auto b = static_cast<unsigned char>(utf8Text[i]);
            // The table covers ASCII only. One byte beyond it sends the whole text to the decoding
            // path below, and the part folded so far is dropped.
            if (b >= 0x80) {
                ascii = false;
                break;
            }
            folded[i] = static_cast<char>(asciiFold_[b]);
        }
        if (ascii) return MatchesBytes(folded);
    }
    thread_local std::u32string buffer;
    DecodeFolded(utf8Text, fold_, buffer);
    return Matches(std::u32string_view(buffer));
}

} // namespace dadaridoza::wildcard

namespace dadaridoza {

namespace {

constexpr std::int32_t kInvalidPatternError = 93;

// Compiles the pattern anew on each call. An invalid one raises error 93 in step 10; the test of
// compiled in step 20 keeps an empty optional from being dereferenced, and the result is then
// false.
platform::VBool LikeComp(std::string_view name, std::string_view module, const std::string& text,
                         const std::string& pattern, wildcard::CaseFold fold) {
    Procedure p{name, kModule, module};
    platform::VBool result;
    p.run([&] {
        std::optional<wildcard::Pattern> compiled;
        p.step(10, [&] {
            compiled = wildcard::Pattern::Compile(pattern, fold);
            if (!compiled) platform::RaiseError(kInvalidPatternError, "Invalid pattern string");
        });
        p.step(20, [&] { result = compiled && compiled->Matches(std::string_view(text)); });
    });
    return result;
}

} // namespace

// Looks up the current locale for each character. Pattern and text are folded at different
// moments, so a compiled pattern agrees with its text only while the locale stays the same.
char32_t FoldWithCurrentLocale(char32_t c) {
    return platform::Locale::Current().ToLower(c);
}

// The null fold makes the comparison exact: "A" does not match "a", and lists keep just the ranges
// as written.
platform::VBool LikeCompBinary(const std::string& text, const std::string& pattern) {
    return LikeComp("LikeCompBinary", "basCompareBinary", text, pattern, nullptr);
}

platform::VBool LikeCompText(const std::string& text, const std::string& pattern) {
    return LikeComp("LikeCompText", "basComparyText", text, pattern, &FoldWithCurrentLocale);
}

} // namespace dadaridoza
