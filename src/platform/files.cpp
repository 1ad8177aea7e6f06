// The one opener of files to read or append, bounded whole-file reads and the replacing writer.
// Written on POSIX calls rather than iostreams so that every failure is seen where it happens
// (short writes, fsync, rename) and a file's kind is known before anything waits on it.
#include "dadaridoza/platform/files.h"

#include "dadaridoza/platform/errors.h"
#include "out_of_memory.h"
#include "dadaridoza/platform/picture.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace dadaridoza::platform {
namespace {

[[noreturn]] void AccessFailure(const std::string& path) {
    throw AutomationError(kErrPathFileAccess, "Path/File access error: " + path);
}

// A file longer than its reader may hold.
[[noreturn]] void TooLong() {
    RaiseError(err::OutOfMemory);
}

// 53 for a name that is not there, 75 for every other failure (a path through a file too).
[[noreturn]] void OpenFailure(const std::string& path, int error) {
    if (error == ENOENT) throw AutomationError(kErrFileNotFound, "File not found: " + path);
    AccessFailure(path);
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int d) : fd(d) {}
    Descriptor(Descriptor&& other) noexcept : fd(other.release()) {}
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
    int release() {
        const int d = fd;
        fd = -1;
        return d;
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

// The name a chain of symbolic links ends at (which need not exist yet): saving through a link
// changes the file it names and leaves the link as it is.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        char link[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof link) return path;
        const std::string named(link, static_cast<std::size_t>(n));
        if (named.front() == '/') {
            path = named;
        } else {
            const std::string folder = FolderOf(path);
            path = (folder == "/" ? "" : folder) + "/" + named;
        }
    }
    return path; // a loop: the stat that follows fails on it
}

// Room for `length` bytes in the file before any of its bytes changes: reserved where the file
// system can, else its free room is compared with what the file lacks. False leaves the file
// as it was.
bool ReserveRoom(int fd, const struct stat& old, std::uint64_t length) {
    if (length == 0) return true; // cutting needs no room
    if (length > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
    const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(length));
    if (reserved == 0) return true;
    // The C library's stand-in for file systems without fallocate writes a zero byte into
    // each block past the end; whatever it added before failing is cut off again.
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_size != old.st_size && ::ftruncate(fd, old.st_size) != 0)
        return false;
    if (reserved != EOPNOTSUPP && reserved != EINVAL) return false;
    struct statvfs room {};
    if (::fstatvfs(fd, &room) != 0) return false;
    const std::uint64_t block = room.f_frsize ? room.f_frsize : room.f_bsize;
    if (block == 0) return false;
    const std::uint64_t wanted = length / block * block + (length % block ? block : 0);
    const std::uint64_t held = static_cast<std::uint64_t>(old.st_blocks) * 512;
    const std::uint64_t free = static_cast<std::uint64_t>(room.f_bavail) * block;
    return wanted <= held || wanted - held <= free;
}

// Writes the bytes over the file's own, cuts it to their length and flushes it: its inode, mode
// and every name stay. A save that cannot have the room it needs is refused before the first
// byte is written; a failure after that cannot be undone (see WriteFileReplacing).
bool RewriteInPlace(const std::string& path, std::string_view bytes) {
    Descriptor out(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (out.fd < 0 || ::fstat(out.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (!ReserveRoom(out.fd, st, bytes.size())) return false;
    return WriteAll(out.fd, bytes) && ::ftruncate(out.fd, static_cast<off_t>(bytes.size())) == 0 &&
           ::fsync(out.fd) == 0 && out.close();
}

// A file being written beside the target, with no name yet where the file system allows.
struct NewFile {
    Descriptor out{-1};
    std::string name; // empty while it has none
    int error = 0;    // why it could not be made
};

// Fixed length, whatever the target's name: a long name must still leave room for it.
std::string TempName(const std::string& folder) {
    static std::atomic<std::uint32_t> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::uint32_t mix = static_cast<std::uint32_t>(::getpid()) * 2654435761u ^
                              static_cast<std::uint32_t>(now) ^ counter++ * 40503u;
    char text[16];
    std::snprintf(text, sizeof text, ".dd%08x.tmp", mix);
    return folder + "/" + text;
}

NewFile CreateNewFile(const std::string& folder, mode_t mode, bool unnamed) {
    NewFile file;
#ifdef O_TMPFILE
    if (unnamed) {
        file.out.fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (file.out.fd >= 0) return file;
        // Only a file system that has no unnamed files gets the named way; a folder that
        // refuses new files refuses both.
        file.error = errno;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return file;
    }
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.name = TempName(folder);
        file.out.fd = ::open(file.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file.out.fd >= 0 || errno != EEXIST) break;
    }
    if (file.out.fd < 0) {
        file.error = errno;
        file.name.clear();
    }
    return file;
}

// Gives the complete unnamed file a name beside the target, for the rename over it.
bool NameNewFile(NewFile& file, const std::string& folder) {
    const std::string self = "/proc/self/fd/" + std::to_string(file.out.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TempName(folder);
        // Through /proc as any user may; else by the descriptor, as a privileged one may.
        bool linked =
            ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        if (!linked && errno != EEXIST)
            linked = ::linkat(file.out.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
        if (linked) {
            file.name = std::move(name);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

} // namespace

int OpenRegularFile(const std::string& path, FileOpen how) {
    // Refused by its kind before it is opened at all: opening some devices has effects of its
    // own. The descriptor's own kind is checked again below, for the name may change between.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) AccessFailure(path);
    } else if (how == FileOpen::Read || errno != ENOENT) {
        OpenFailure(path, errno);
    }
    // Not blocking: a named pipe would otherwise wait in open for its other end.
    const int flags = (how == FileOpen::Read ? O_RDONLY : O_WRONLY | O_APPEND | O_CREAT) |
                      O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    Descriptor file(::open(path.c_str(), flags, 0666));
    if (file.fd < 0) OpenFailure(path, errno);
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) AccessFailure(path);
    const int status = ::fcntl(file.fd, F_GETFL);
    if (status < 0 || ::fcntl(file.fd, F_SETFL, status & ~O_NONBLOCK) != 0) AccessFailure(path);
    return file.release();
}

std::string ReadWholeFile(const std::string& path) {
    return ReadWholeFile(path, LoadBudgetBytes());
}

std::string ReadWholeFile(const std::string& path, std::uint64_t maxBytes) {
    Descriptor file(OpenRegularFile(path, FileOpen::Read));
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) AccessFailure(path);
    // The size is only a first guess at the room to keep: a file under /proc says 0 and may
    // never end, and any file may grow while it is read. The bytes that arrive decide.
    if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes) TooLong();
    return OutOfMemoryAs7([&] {
        std::string bytes;
        if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                AccessFailure(path);
            }
            if (n == 0) break;
            if (static_cast<std::uint64_t>(n) > maxBytes - bytes.size()) TooLong();
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    });
}

void AppendToFile(const std::string& path, std::string_view bytes) {
    Descriptor file(OpenRegularFile(path, FileOpen::Append));
    if (!WriteAll(file.fd, bytes) || !file.close()) AccessFailure(path);
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
    const std::string target = FollowLinks(path);
    mode_t mode = 0666;
    bool exists = false;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        // A read-only file is one the user asked not to be changed, even where the folder
        // would let a rename replace it.
        if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            AccessFailure(path);
        mode = st.st_mode & 07777;
        exists = true;
    } else if (errno != ENOENT) {
        AccessFailure(path);
    }
    // A new file would part this name from the file's other names.
    if (exists && st.st_nlink > 1) {
        if (!RewriteInPlace(target, bytes)) AccessFailure(path);
        return;
    }
    const std::string folder = FolderOf(target);
    for (const bool unnamed : {true, false}) {
        NewFile temp = CreateNewFile(folder, exists ? 0600 : mode, unnamed);
        if (temp.out.fd < 0) {
            const bool folderRefuses = temp.error == EACCES || temp.error == EPERM;
            if (exists && folderRefuses && RewriteInPlace(target, bytes)) return;
            AccessFailure(path);
        }
        bool ok = WriteAll(temp.out.fd, bytes) && ::fsync(temp.out.fd) == 0;
        if (ok && exists) ok = ::fchmod(temp.out.fd, mode) == 0;
        // An unnamed file this process cannot name (no /proc, say) is dropped for a named one.
        if (ok && temp.name.empty() && !NameNewFile(temp, folder)) continue;
        ok = temp.out.close() && ok;
        if (ok) ok = ::rename(temp.name.c_str(), target.c_str()) == 0;
        if (!ok) {
            if (!temp.name.empty()) ::unlink(temp.name.c_str());
            AccessFailure(path);
        }
        return;
    }
    AccessFailure(path);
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
