// The version record and the visual-style names the utilities ask for, from the host's
// settings or their defaults.
#include "dadaridoza/platform/system_info.h"

#include "dadaridoza/platform/codepage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace dadaridoza::platform {
namespace {

// Holds the version given to SetOsVersion for the life of the process, built on first use. Empty
// means none was set, and GetVersionEx then reports a default OsVersion.
std::optional<OsVersion>& VersionSetting() {
    static std::optional<OsVersion> version;
    return version;
}

// Same pattern for the theme, but here empty sends GetCurrentThemeName to the environment on each
// call.
std::optional<ThemeNames>& ThemeSetting() {
    static std::optional<ThemeNames> theme;
    return theme;
}

ThemeNames ThemeFromEnvironment() {
    ThemeNames names;
    // An unset variable and an empty one come to the same: colorScheme stays empty, which
    // GetCurrentThemeName takes as no theme. The size name is filled in only along with a scheme.
    if (const char* scheme = std::getenv("DADARIDOZA_COLOR_SCHEME")) {
        names.colorScheme = scheme;
        if (!names.colorScheme.empty()) names.size = "NormalSize";
    }
    return names;
}

std::u16string ToUtf16(const std::string& utf8) {
    std::u16string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // DecodeUtf8 moves pos past what it read; the loop has no step of its own.
        char32_t c = DecodeUtf8(utf8, pos);
        if (c >= 0x10000) {
            // Characters beyond 16 bits become a surrogate pair. U+1F600 less 0x10000 is 0xF600:
            // the top ten bits 0x3D give 0xD83D, the low ten bits 0x200 give 0xDE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

// The buffer must not be empty, or size() - 1 would wrap round; GetCurrentThemeName checks that
// first. A longer name is cut to leave room for the terminator: 8 units into a buffer of 4 stores
// 3 and a zero.
void FillBuffer(std::span<char16_t> buffer, const std::string& name) {
    const std::u16string wide = ToUtf16(name);
    const std::size_t n = std::min(wide.size(), buffer.size() - 1);
    std::copy_n(wide.begin(), n, buffer.begin());
    buffer[n] = u'\0';
}

} // namespace

bool GetVersionEx(OsVersionInfo& info) {
    // The caller must fill in the size field beforehand. On a mismatch nothing in the record is
    // written.
    if (info.dwOSVersionInfoSize != sizeof(OsVersionInfo)) return false;
    const OsVersion v = VersionSetting().value_or(OsVersion{});
    info.dwMajorVersion = v.majorVersion;
    info.dwMinorVersion = v.minorVersion;
    info.dwBuildNumber = v.buildNumber;
    info.dwPlatformId = v.platformId;
    // Cleared first, then filled to at most one byte short of the end, so the string is terminated
    // however long the service pack name is.
    std::memset(info.szCSDVersion, 0, sizeof info.szCSDVersion);
    std::memcpy(info.szCSDVersion, v.servicePack.data(),
                std::min(v.servicePack.size(), sizeof info.szCSDVersion - 1));
    return true;
}

// Passing nullopt takes the setting away again and brings the default back.
void SetOsVersion(std::optional<OsVersion> version) {
    VersionSetting() = std::move(version);
}

void SetDesktopTheme(std::optional<ThemeNames> theme) {
    ThemeSetting() = std::move(theme);
}

std::int32_t GetCurrentThemeName(std::span<char16_t> themeFile, std::span<char16_t> colorScheme,
                                 std::span<char16_t> size) {
    // A theme that was set hides the environment completely: one with an empty colour scheme
    // reports failure rather than falling back to the variable.
    const ThemeNames names = ThemeSetting() ? *ThemeSetting() : ThemeFromEnvironment();
    if (names.colorScheme.empty()) return kStatusFail;
    // All three buffers are checked before the first is written, so a failure leaves them
    // untouched.
    if (themeFile.empty() || colorScheme.empty() || size.empty()) return kStatusFail;
    FillBuffer(themeFile, names.themeFile);
    FillBuffer(colorScheme, names.colorScheme);
    FillBuffer(size, names.size);
    return kStatusOk;
}

namespace {

// "MemAvailable" of /proc/meminfo: free memory plus what the kernel can reclaim. Older
// kernels lack it; the free pages stand in then.
std::optional<std::uint64_t> AvailableMemory() {
    if (std::FILE* f = std::fopen("/proc/meminfo", "re")) {
        char line[128];
        unsigned long long kib = 0;
        bool found = false;
        // Stops at the first matching line or at the end of the file. Lines longer than the buffer
        // arrive in pieces, which simply fail to match.
        while (!found && std::fgets(line, sizeof line, f))
            found = std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1;
        std::fclose(f);
        // The file counts in units of 1024 bytes despite its "kB": 2048 there is 2097152 bytes.
        if (found) return static_cast<std::uint64_t>(kib) * 1024;
    }
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 when it does not know a value; unchecked, that would turn into a huge
    // unsigned number.
    if (pages <= 0 || pageSize <= 0) return std::nullopt;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// What RLIMIT_AS leaves beside the address space in use (the first field of statm, pages).
std::optional<std::uint64_t> AddressSpaceLeft() {
    struct rlimit limit {};
    // No limit, or one that cannot be read, gives nullopt: this source then sets no bound. That
    // differs from 0, which means the limit is used up.
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    unsigned long long pages = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "re");
    if (!f) return std::nullopt;
    const bool read = std::fscanf(f, "%llu", &pages) == 1;
    std::fclose(f);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (!read || pageSize <= 0) return std::nullopt;
    const std::uint64_t used =
        static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    const std::uint64_t cap = static_cast<std::uint64_t>(limit.rlim_cur);
    // Tested before subtracting, as unsigned values would wrap to a huge remainder if use is
    // already at or over the limit.
    return cap > used ? cap - used : 0;
}

} // namespace

// Both bounds hold at once, so the smaller counts: 8 GiB available under 1 GiB of address space
// left gives 1 GiB. With one source unknown the other stands alone; with neither, the result is
// empty.
std::optional<std::uint64_t> ObtainableMemoryBytes() {
    const std::optional<std::uint64_t> available = AvailableMemory();
    const std::optional<std::uint64_t> addressSpace = AddressSpaceLeft();
    if (available && addressSpace) return std::min(*available, *addressSpace);
    return available ? available : addressSpace;
}

} // namespace dadaridoza::platform
