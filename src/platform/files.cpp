// Whole-file reads and the replacing writer. Written on POSIX calls rather than iostreams so
// that every failure is seen where it happens (short writes, fsync, rename).
#include "dadaridoza/platform/files.h"

#include "dadaridoza/platform/errors.h"

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dadaridoza::platform {
namespace {

constexpr std::int32_t kFileNotFound = 53;
constexpr std::int32_t kPathFileAccess = 75;

[[noreturn]] void AccessFailure(const std::string& path) {
    throw AutomationError(kPathFileAccess, "Path/File access error: " + path);
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int d) : fd(d) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    bool close() {
        const int d = fd;
        fd = -1;
        return ::close(d) == 0;
    }
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// * and ? only, on bytes: file names are matched as the file system holds them.
bool NameMatches(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

} // namespace

std::string ReadWholeFile(const std::string& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw AutomationError(kFileNotFound, "File not found: " + path);
        AccessFailure(path);
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) AccessFailure(path);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            AccessFailure(path);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
    mode_t mode = 0666;
    bool keepMode = false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        // A read-only file is one the user asked not to be changed, even where the folder
        // would let a rename replace it.
        if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            AccessFailure(path);
        mode = st.st_mode & 07777;
        keepMode = true;
    }
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(path);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "/." + NameOf(path) + "." + std::to_string(::getpid()) + "." +
               std::to_string(counter++) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, keepMode ? 0600 : mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) AccessFailure(path);
    Descriptor out(fd);
    bool ok = WriteAll(out.fd, bytes) && ::fsync(out.fd) == 0;
    if (ok && keepMode) ok = ::fchmod(out.fd, mode) == 0;
    ok = out.close() && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        AccessFailure(path);
    }
}

bool FileOrFolderExists(const std::string& pathOrPattern) {
    const std::string name = NameOf(pathOrPattern);
    if (name.find_first_of("*?") == std::string::npos) {
        struct stat st {};
        return !pathOrPattern.empty() && ::stat(pathOrPattern.c_str(), &st) == 0;
    }
    DIR* dir = ::opendir(FolderOf(pathOrPattern).c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName == "." || entryName == "..") continue;
        if (NameMatches(name, entryName)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace dadaridoza::platform
