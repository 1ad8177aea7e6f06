// The module helpers of the content file: the file test and the colour words.
#include "config/list_view_helpers.h"

#include <cmath>
#include <string>

#include "core/procedure.h"
#include "dadaridoza/ListViewItem.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/files.h"

namespace dadaridoza::basListView {

namespace {

constexpr std::string_view kModuleName = "basListView";

// A number as a colour word. Colours are 32-bit patterns: values up to &HFFFFFFFF are taken
// as the pattern (so a system colour keeps its high bit) rather than overflowing.
std::int32_t NumberAsWord(double number) {
    const double rounded = platform::RoundHalfEven(number);
    if (!(rounded >= -2147483648.0 && rounded <= 4294967295.0))
        platform::RaiseError(platform::err::Overflow);
    if (rounded < 0) return static_cast<std::int32_t>(rounded);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(rounded));
}

std::int32_t TextAsWord(std::string_view text) {
    if (text == DefaultColorMarker) return kDefaultColorWord;
    double number = 0;
    if (platform::ParseNumericText(text, number)) return NumberAsWord(number);
    return static_cast<std::int32_t>(platform::kWhite);
}

} // namespace

std::int32_t ColorWord(const platform::Variant& color) {
    if (const auto* text = color.get_if<std::string>()) return TextAsWord(*text);
    if (const auto* n = color.get_if<std::int32_t>()) return *n;
    if (const auto* n = color.get_if<std::int16_t>()) return *n;
    if (const auto* n = color.get_if<std::uint8_t>()) return *n;
    // Other values by their text form, as the host would have written them.
    return TextAsWord(color.ToString());
}

platform::VBool FileExists(const platform::Variant& sFilename) {
    Procedure p{"FileExists", kModule, kModuleName};
    platform::VBool result = platform::VFalse;
    p.run([&] {
        std::string name;
        if (!p.step(10, [&] { name = sFilename.ToString(); })) p.leave();
        p.step(20, [&] { result = platform::VBool(platform::FileOrFolderExists(name)); });
    });
    return result;
}

std::int32_t GetCorrectColor(std::string_view sColor) {
    Procedure p{"GetCorrectColor", kModule, kModuleName};
    std::int32_t result = 0;
    p.run([&] { p.step(10, [&] { result = TextAsWord(sColor); }); });
    return result;
}

platform::Variant HTML2VBColor(std::int32_t lColor) {
    Procedure p{"HTML2VBColor", kModule, kModuleName};
    platform::Variant result;
    p.run([&] {
        p.step(10, [&] {
            result = lColor == kDefaultColorWord ? platform::Variant(DefaultColorMarker)
                                                 : platform::Variant(lColor);
        });
    });
    return result;
}

} // namespace dadaridoza::basListView
