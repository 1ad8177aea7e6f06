#pragma once
// What the utilities ask of the operating system: its version record and the names of the
// desktop's current visual style. Both are settings here, not guesses: a host (or a test) sets
// them; otherwise the version is that of the system whose visual styles the library draws
// (NT family, 5.1), and the colour scheme comes from the user's environment variable
// DADARIDOZA_COLOR_SCHEME ("NormalColor", "Metallic", "HomeStead", ...), none when unset.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace dadaridoza::platform {

// The version record, laid out as the callers know it: 148 bytes, its size field first.
struct OsVersionInfo {
    std::uint32_t dwOSVersionInfoSize = 0;
    std::uint32_t dwMajorVersion = 0;
    std::uint32_t dwMinorVersion = 0;
    std::uint32_t dwBuildNumber = 0;
    std::uint32_t dwPlatformId = 0;
    char szCSDVersion[128] = {};
};
static_assert(sizeof(OsVersionInfo) == 148);

inline constexpr std::uint32_t kPlatformWin32NT = 2;

struct OsVersion {
    std::uint32_t majorVersion = 5;
    std::uint32_t minorVersion = 1;
    std::uint32_t buildNumber = 2600;
    std::uint32_t platformId = kPlatformWin32NT;
    std::string servicePack;
};

// Fills the record; false (and the record untouched) unless its size field says 148.
bool GetVersionEx(OsVersionInfo& info);
// nullopt: back to the default.
void SetOsVersion(std::optional<OsVersion> version);

// The names of the current visual style. An empty colour scheme means no visual style.
struct ThemeNames {
    std::string themeFile;
    std::string colorScheme;
    std::string size;
};

// nullopt: the user's environment decides again.
void SetDesktopTheme(std::optional<ThemeNames> theme);

inline constexpr std::int32_t kStatusOk = 0;
inline constexpr std::int32_t kStatusFail = static_cast<std::int32_t>(0x80004005u);

// Writes the three names as UTF-16 into the buffers, each ended by a NUL (cut to fit);
// kStatusFail, with the buffers untouched, when no visual style is active or a buffer is empty.
std::int32_t GetCurrentThemeName(std::span<char16_t> themeFile, std::span<char16_t> colorScheme,
                                 std::span<char16_t> size);

// The memory this process can still get: the smaller of the machine's available memory and
// what its address-space limit (RLIMIT_AS) leaves; nullopt when neither can be told.
std::optional<std::uint64_t> ObtainableMemoryBytes();

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
