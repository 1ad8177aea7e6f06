#pragma once
// The ANSI code page of files and the registry: Windows-1252, one byte per character. All 256
// bytes map to a character and back (the five unassigned bytes to the control characters of
// the same number). Characters without a byte, and broken UTF-8, become "?".
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <string>
#include <string_view>

namespace dadaridoza::platform {

std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);
// The character of one byte.
char32_t Cp1252ToCodePoint(unsigned char byte) noexcept;
// The byte of one character; '?' when it has none.
unsigned char CodePointToCp1252(char32_t c) noexcept;

// UTF-8 helpers for character-wise work: decode one character at pos (advancing pos; broken
// sequences give U+FFFD and advance one byte), append one, count characters.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) noexcept;
void AppendUtf8(std::string& out, char32_t c);
std::size_t Utf8Length(std::string_view text) noexcept;

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
