#pragma once
// Helpers of the control's settings: the font copy the two font setters keep, the build-name
// test behind the "zorpal" defaults, and the shared steps of the property pairs.

#include "core/list_core_internal.h"
#include "core/procedure.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/font.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dadaridoza {

// The module name in the reports of the list's own procedures.
inline constexpr std::string_view kListModule = core::kListModule;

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

// The common steps of the property pairs: a guarded read, and store, notify, one effect.
template <class T> T daDariDoza::ReadSetting(std::string_view name, const T& field) const {
    return core::GuardedRead<T>(name, [&] { return field; });
}

template <class T>
void daDariDoza::StoreSetting(std::string_view name, T& field, const T& value,
                              SettingEffect after) {
    Procedure p{name, kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { field = value; });
        p.step(20, [&] { PropertyChanged(std::string(name)); });
        switch (after) {
        case SettingEffect::None:
            break;
        case SettingEffect::CheckForRedraw:
            p.step(30, [&] { CheckForRedraw(); });
            break;
        case SettingEffect::Redraw:
            p.step(30, [&] { Redraw(); });
            break;
        case SettingEffect::CheckProperty:
            p.step(30, [&] { CheckProperty(); });
            break;
        }
    });
}

} // namespace dadaridoza
