// The build name: the defaults of ScrollButtonJumpLines and TopTextInset differ in the build
// whose library file is named "zorpal". Only the library's own file counts, never the host's:
// the shared library's file, or, linked statically into a program, the name the build gives.
#include "config/settings_support.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/ascii_text.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cctype>

// The name of this build, for a static link where no file of the library's own exists.
#ifndef DADARIDOZA_BUILD_NAME
#define DADARIDOZA_BUILD_NAME "VandrelDADariDoza"
#endif

namespace dadaridoza {

namespace {

std::optional<std::string>& PathOverride() {
    static std::optional<std::string> path;
    return path;
}

// Whether `text` is "." followed by digits only.
bool IsVersionPart(std::string_view text) {
    return text.size() >= 2 && text[0] == '.' &&
           std::all_of(text.begin() + 1, text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Strips a ".so" suffix with any version numbers after it ("x.so", "x.so.1.2"); false when
// the name has none.
bool StripSharedObjectSuffix(std::string& name) {
    std::size_t end = name.size();
    // Version numbers come last: walk back over ".digits" parts to the ".so" before them.
    while (true) {
        const std::size_t dot = name.rfind('.', end == 0 ? 0 : end - 1);
        if (dot == std::string::npos) return false;
        const std::string_view part(name.data() + dot, end - dot);
        if (part == ".so") {
            if (dot == 0) return false;
            name.resize(dot);
            return true;
        }
        if (!IsVersionPart(part) || dot == 0) return false;
        end = dot;
    }
}

// Whether the code at `address` lies in the program itself (the library was linked into it
// statically) rather than in a shared object loaded into it.
bool InMainProgram(const void* address) {
    Dl_info info{};
    link_map* object = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0 || !object)
        return false;
    void* program = dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
    if (!program) return false;
    link_map* programMap = nullptr;
    const bool known = dlinfo(program, RTLD_DI_LINKMAP, &programMap) == 0;
    dlclose(program);
    return known && programMap == object;
}

} // namespace

std::string LibraryName(std::string_view path) {
    std::string_view file = path;
    if (const auto slash = file.find_last_of('/'); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    std::string name = platform::ToLowerAscii(file);
    if (!StripSharedObjectSuffix(name)) {
        if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    }
    if (name.starts_with("lib")) name.erase(0, 3);
    return name;
}

bool IsZorpalFileName(std::string_view path) {
    return LibraryName(path) == "zorpal";
}

std::string_view BuildName() {
    return DADARIDOZA_BUILD_NAME;
}

std::string LibraryFilePath() {
    if (PathOverride()) return *PathOverride();
    // Any function of the library gives the file it was loaded from.
    const void* self = reinterpret_cast<const void*>(&LibraryFilePath);
    if (InMainProgram(self)) return std::string(BuildName());
    Dl_info info{};
    if (dladdr(self, &info) == 0 || !info.dli_fname) return {};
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
