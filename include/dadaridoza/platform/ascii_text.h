#pragma once
// Text helpers that look at ASCII letters and blanks only: the comparison of names (members,
// property bag keys, ProgIDs, registry paths, face and file names), which folds A-Z alone, and
// the trimming of blanks around numbers and settings. The locale's case folding of whole
// characters (platform/locale.h) is for texts a user sees; these are for names.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <string>
#include <string_view>

namespace dadaridoza::platform {

// Space and tab: what the settings and the number texts allow around a value.
inline constexpr std::string_view kBlanks = " \t";

constexpr char ToLowerAscii(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string ToLowerAscii(std::string_view text);

// Equal but for the case of A-Z.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;

// The text without the characters of `leading` at its start and of `trailing` at its end.
std::string_view Trim(std::string_view text, std::string_view leading = kBlanks,
                      std::string_view trailing = kBlanks) noexcept;

// True when the text is empty or holds spaces only (a tab counts as content).
bool IsBlank(std::string_view text) noexcept;

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
