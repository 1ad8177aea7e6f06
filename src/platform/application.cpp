// The application object of the library and where its file lives.
#include "dadaridoza/platform/application.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace dadaridoza::platform {

namespace {

// Finds the folder the library's file lives in and serves the application object's properties by
// name. LibraryFolder asks the loader which file holds its own code; if that is the executable, or
// can't be told, it uses the folder given to SetLibraryFolder, then the executable's own. That
// setting is one function-local static, empty until set.
std::optional<std::string>& FolderSetting() {
    static std::optional<std::string> folder;
    return folder;
}

// "lib.so" gives ".", "/lib.so" gives "/", and "/a/lib.so" gives "/a".
std::string ParentFolder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace

std::string HostExecutablePath() {
    // No fixed buffer: a path of any length comes back whole.
    std::vector<char> buf(256);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        // readlink cuts a long path silently and adds no zero, so only a result shorter than the
        // buffer is surely whole; a full buffer is doubled and read again.
        if (static_cast<std::size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<std::size_t>(n));
        if (buf.size() > (1u << 20)) return {};
        buf.resize(buf.size() * 2);
    }
}

std::string LibraryFolder() {
    Dl_info info{};
    std::string self;
    if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) && info.dli_fname)
        self = info.dli_fname;
    std::error_code ec;
    std::string exe = HostExecutablePath();
    // If the comparison fails, ec is set and the static-build route below is taken.
    bool linkedIntoExe = self.empty() || std::filesystem::equivalent(self, exe, ec);
    if (!linkedIntoExe && !ec) {
        auto canonical = std::filesystem::weakly_canonical(self, ec);
        return ParentFolder(ec ? self : canonical.string());
    }
    // Static build: the folder a host or test set, else the executable's.
    if (FolderSetting()) return *FolderSetting();
    return exe.empty() ? std::string(".") : ParentFolder(exe);
}

void SetLibraryFolder(std::string folder) {
    // "/opt/x//" becomes "/opt/x" while "/" stays; an empty folder clears the setting.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty())
        FolderSetting().reset();
    else
        FolderSetting() = std::move(folder);
}

Variant Application::Get(std::string_view member, std::span<Variant> args) {
    // A call with arguments matches no property and goes to Unsupported, like an unknown name.
    if (args.empty()) {
        if (EqualsIgnoreCase(member, "Title")) return Title();
        if (EqualsIgnoreCase(member, "EXEName")) return EXEName();
        if (EqualsIgnoreCase(member, "Path")) return Path();
        if (EqualsIgnoreCase(member, "Major")) return static_cast<std::int16_t>(Major());
        if (EqualsIgnoreCase(member, "Minor")) return static_cast<std::int16_t>(Minor());
        if (EqualsIgnoreCase(member, "Revision")) return static_cast<std::int16_t>(Revision());
    }
    Unsupported(member);
}

std::shared_ptr<Application> App() {
    static std::shared_ptr<Application> app = std::make_shared<Application>();
    return app;
}

} // namespace dadaridoza::platform
