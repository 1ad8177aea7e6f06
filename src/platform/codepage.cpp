// Windows-1252 <-> UTF-8, by table: the bytes 0x80-0x9F are the only ones that differ from
// Latin-1.
#include "dadaridoza/platform/codepage.h"

namespace dadaridoza::platform {

namespace {
// 0x80..0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90, 0x9D keep their own number.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

// Outside 0x80-0x9F the byte is already the code point: 0xE9 gives U+00E9, while 0x80 goes through
// the table and gives U+20AC.
char32_t Cp1252ToCodePoint(unsigned char byte) noexcept {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

// The inverse search; characters without a byte become '?'. U+0081 is found in the table as
// itself, but U+0080 isn't there, since byte 0x80 means U+20AC.
unsigned char CodePointToCp1252(char32_t c) noexcept {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
    return '?';
}

// Reads one code point at `pos`, which must be below the size, and moves `pos` past it. A broken
// sequence gives U+FFFD and moves one byte, so loops always advance and can pick up again at the
// next good byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) noexcept {
    constexpr char32_t kBad = 0xFFFD;
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(pos);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    // Length from the lead byte. Stray continuation bytes, 0xC0, 0xC1 and those above 0xF4 cannot
    // start a valid sequence and give 0.
    int len = (c >= 0xF0 && c <= 0xF4)   ? 4
              : (c >= 0xE0 && c < 0xF0) ? 3
              : (c >= 0xC2 && c < 0xE0) ? 2
                                        : 0;
    if (len == 0 || pos + len > s.size()) {
        ++pos;
        return kBad;
    }
    // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F: 2, then 0x82, then
    // 0x20AC.
    char32_t cp = c & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        unsigned char cc = b(pos + i);
        if ((cc & 0xC0) != 0x80) {
            ++pos;
            return kBad;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are broken sequences.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kBad;
    }
    pos += len;
    return cp;
}

// Writes one to four bytes by the size of `c` and doesn't check it, so surrogates or values past
// U+10FFFF must be kept out by the caller.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Counts code points, not bytes; each U+FFFD from a broken sequence counts as one.
std::size_t Utf8Length(std::string_view text) noexcept {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n)
        DecodeUtf8(text, pos);
    return n;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    // Each step reads at least one byte and writes exactly one, so the result never outgrows this.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = DecodeUtf8(utf8, pos);
        out += static_cast<char>(CodePointToCp1252(c));
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // Room for some two- and three-byte characters; the string still grows if there are more.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char b : bytes)
        AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(b)));
    return out;
}

} // namespace dadaridoza::platform
