// The version record and the visual-style names the utilities ask for, from the host's
// settings or their defaults.
#include "dadaridoza/platform/system_info.h"

#include "dadaridoza/platform/codepage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace dadaridoza::platform {
namespace {

std::optional<OsVersion>& VersionSetting() {
    static std::optional<OsVersion> version;
    return version;
}

std::optional<ThemeNames>& ThemeSetting() {
    static std::optional<ThemeNames> theme;
    return theme;
}

ThemeNames ThemeFromEnvironment() {
    ThemeNames names;
    if (const char* scheme = std::getenv("DADARIDOZA_COLOR_SCHEME")) {
        names.colorScheme = scheme;
        if (!names.colorScheme.empty()) names.size = "NormalSize";
    }
    return names;
}

std::u16string ToUtf16(const std::string& utf8) {
    std::u16string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = DecodeUtf8(utf8, pos);
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

void FillBuffer(std::span<char16_t> buffer, const std::string& name) {
    const std::u16string wide = ToUtf16(name);
    const std::size_t n = std::min(wide.size(), buffer.size() - 1);
    std::copy_n(wide.begin(), n, buffer.begin());
    buffer[n] = u'\0';
}

} // namespace

bool GetVersionEx(OsVersionInfo& info) {
    if (info.dwOSVersionInfoSize != sizeof(OsVersionInfo)) return false;
    const OsVersion v = VersionSetting().value_or(OsVersion{});
    info.dwMajorVersion = v.majorVersion;
    info.dwMinorVersion = v.minorVersion;
    info.dwBuildNumber = v.buildNumber;
    info.dwPlatformId = v.platformId;
    std::memset(info.szCSDVersion, 0, sizeof info.szCSDVersion);
    std::memcpy(info.szCSDVersion, v.servicePack.data(),
                std::min(v.servicePack.size(), sizeof info.szCSDVersion - 1));
    return true;
}

void SetOsVersion(std::optional<OsVersion> version) {
    VersionSetting() = std::move(version);
}

void SetDesktopTheme(std::optional<ThemeNames> theme) {
    ThemeSetting() = std::move(theme);
}

std::int32_t GetCurrentThemeName(std::span<char16_t> themeFile, std::span<char16_t> colorScheme,
                                 std::span<char16_t> size) {
    const ThemeNames names = ThemeSetting() ? *ThemeSetting() : ThemeFromEnvironment();
    if (names.colorScheme.empty()) return kStatusFail;
    if (themeFile.empty() || colorScheme.empty() || size.empty()) return kStatusFail;
    FillBuffer(themeFile, names.themeFile);
    FillBuffer(colorScheme, names.colorScheme);
    FillBuffer(size, names.size);
    return kStatusOk;
}

} // namespace dadaridoza::platform
