#pragma once
// Helpers of the control's settings that live outside the class: the font copy the two font
// setters keep, and the build-name test behind the "zorpal" defaults.

#include "dadaridoza/platform/font.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dadaridoza {

// The module name in the reports of the list's own procedures.
inline constexpr std::string_view kListModule = "daDariDoza";

// An independent copy of the font (every attribute, nothing shared); none for none.
std::shared_ptr<platform::Font> CloneFont(const std::shared_ptr<platform::Font>& font);

// Whether a library file name names the "zorpal" build: the file name without folder, a
// leading "lib" and its extensions (".so.1.2"), compared in lower case.
bool IsZorpalFileName(std::string_view path);

// The file that holds the library's code (the shared library, or the program it is linked
// into); empty when it cannot be found.
std::string LibraryFilePath();

// Tests only: pretend the library file has this path (nullopt: the real one).
void OverrideLibraryFilePathForTests(std::optional<std::string> path);

} // namespace dadaridoza
