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
#include <type_traits>

namespace dadaridoza {

// An independent copy of the font (every attribute, nothing shared); none for none.
std::shared_ptr<platform::Font> CloneFont(const std::shared_ptr<platform::Font>& font);

// The name a library file gives its build: lower-cased, without folder, a ".so" suffix with
// any version numbers after it (else the last extension) and a leading "lib":
// "/usr/lib/libZorpal.so.1.2" gives "zorpal", "zorpal.test.ocx" gives "zorpal.test".
std::string LibraryName(std::string_view path);

// Whether a library file name names the "zorpal" build.
bool IsZorpalFileName(std::string_view path);

// The name this build was given (for a static link).
std::string_view BuildName();

// The shared library file that holds the library's code; linked statically into a program,
// the build's name instead. Empty when it cannot be found.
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
        // A colour that does not resolve would fail every repaint: refused, nothing stored.
        if constexpr (std::is_same_v<T, platform::OLE_COLOR>) {
            if (!p.step(5, [&] { platform::CheckedPropertyColor(value); })) p.leave();
        }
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
