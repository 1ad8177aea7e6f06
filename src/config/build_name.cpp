// The build name: the defaults of ScrollButtonJumpLines and TopTextInset differ in the build
// whose library file is named "zorpal". Only the library's own file counts, never the host's.
#include "config/settings_support.h"
#include "dadaridoza/daDariDoza.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>

namespace dadaridoza {

namespace {

std::optional<std::string>& PathOverride() {
    static std::optional<std::string> path;
    return path;
}

} // namespace

bool IsZorpalFileName(std::string_view path) {
    std::string_view name = path;
    if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (const auto dot = lower.find('.'); dot != std::string::npos) lower.resize(dot);
    if (lower.starts_with("lib")) lower.erase(0, 3);
    return lower == "zorpal";
}

std::string LibraryFilePath() {
    if (PathOverride()) return *PathOverride();
    Dl_info info{};
    // Any function of the library gives the file it was loaded from.
    if (dladdr(reinterpret_cast<void*>(&LibraryFilePath), &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

void OverrideLibraryFilePathForTests(std::optional<std::string> path) {
    PathOverride() = std::move(path);
}

bool daDariDoza::IsZorpalBuild() noexcept {
    try {
        return IsZorpalFileName(LibraryFilePath());
    } catch (...) {
        return false;
    }
}

std::int16_t daDariDoza::DefaultScrollButtonJumpLines() noexcept {
    return IsZorpalBuild() ? 4 : 1;
}

float daDariDoza::TopTextInset() noexcept {
    return IsZorpalBuild() ? 3.0f : 0.0f;
}

} // namespace dadaridoza
