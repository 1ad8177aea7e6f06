#pragma once
// The helper functions the list's content file shares with its host: the file test, and the
// conversions between a cell colour and the 32-bit word a content file stores for it. Each
// follows the library's error convention and reports under the module "basListView".

#include <cstdint>
#include <string_view>

#include "dadaridoza/platform/variant.h"

namespace dadaridoza::basListView {

// The word that stands for the colour marker "def" (DefaultColorMarker).
inline constexpr std::int32_t kDefaultColorWord = 999999999;

// True when a file or folder of that name exists; the last part of the name may be a
// pattern with * and ?.
platform::VBool FileExists(const platform::Variant& sFilename);

// A colour's text form as its stored word: exactly "def" gives kDefaultColorWord, numeric
// text its number (a system colour such as 2147483663 as its signed word), other text white.
std::int32_t GetCorrectColor(std::string_view sColor);

// A stored word as a cell colour: kDefaultColorWord gives "def", anything else the number.
platform::Variant HTML2VBColor(std::int32_t lColor);

// The word of a cell colour held as a tagged value, by the rules of GetCorrectColor (a
// number is taken as it is). Throws the conversion's failure (6 for a number that is no
// 32-bit colour, 94 for Null) instead of reporting it.
std::int32_t ColorWord(const platform::Variant& color);

} // namespace dadaridoza::basListView
