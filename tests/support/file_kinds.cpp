// The file kinds of file_kinds.h and the runner that turns a wait into a failure.
#include "support/file_kinds.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <mutex>
#include <thread>

namespace dadaridoza::test {

namespace fs = std::filesystem;

namespace {

// Builds one directory entry of each kind under a root, describes an entry as text for comparison,
// and runs a statement against one while a second thread watches for a wait that does not end.
// MakeFileKinds clears the root and fills each FileKind with what a test may expect of it; RunOn
// and EntryOf then take these one at a time. The read-only folder ties the two halves together:
// under root it is given to kNobody, and RunOn becomes that user for the statement.
constexpr uid_t kNobody = 65534;

void WriteOld(const fs::path& file) {
    std::ofstream(file, std::ios::binary) << "old";
}

// A socket file bound by a relative name, so that a long folder name stays within the limit.
void MakeSocket(const fs::path& folder, const std::string& name) {
    // The working directory belongs to the whole process, so it is changed just for the bind and
    // then put back.
    const fs::path back = fs::current_path();
    fs::current_path(folder);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy adds no terminator; the zeroed address and the one byte held back leave the name
    // null-terminated.
    name.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(s);
    fs::current_path(back);
}

} // namespace

std::vector<FileKind> MakeFileKinds(const fs::path& root, const std::string& name) {
    RemoveFileKinds(root);
    // A folder for each kind keeps the listing in EntryOf to the names of that one case.
    auto folder = [&](const char* kind) {
        fs::create_directories(root / kind);
        return root / kind;
    };
    std::vector<FileKind> kinds;
    {
        const fs::path p = folder("fifo") / name;
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        kinds.push_back({.kind = "fifo", .path = p});
    }
    {
        const fs::path p = folder("folder") / name;
        fs::create_directory(p);
        kinds.push_back({.kind = "folder", .path = p});
    }
    {
        const fs::path p = folder("device") / name;
        fs::create_symlink("/dev/zero", p); // endless bytes, were it read
        kinds.push_back({.kind = "device", .path = p});
    }
    {
        MakeSocket(folder("socket"), name);
        kinds.push_back({.kind = "socket", .path = root / "socket" / name});
    }
    {
        const fs::path f = folder("symlink");
        WriteOld(f / "target.txt");
        fs::create_symlink("target.txt", f / name); // relative: from the link's folder
        kinds.push_back({.kind = "symlink",
                         .path = f / name,
                         .regular = true,
                         .otherName = f / "target.txt",
                         .link = true});
    }
    {
        const fs::path f = folder("hardlink");
        WriteOld(f / "other.txt");
        fs::create_hard_link(f / "other.txt", f / name);
        kinds.push_back(
            {.kind = "hardlink", .path = f / name, .regular = true, .otherName = f / "other.txt"});
    }
    {
        const fs::path f = folder("readonly-folder");
        // The file goes in before the folder becomes 0555, since an ordinary user could add
        // nothing after that.
        WriteOld(f / name);
        ::chmod((f / name).c_str(), 0640);
        const bool root_user = ::geteuid() == 0;
        // Root passes over permission bits, so 0555 would refuse it nothing. As owner, kNobody can
        // still write the file but cannot add a name beside it.
        if (root_user) {
            EXPECT_EQ(::chown(f.c_str(), kNobody, kNobody), 0);
            EXPECT_EQ(::chown((f / name).c_str(), kNobody, kNobody), 0);
        }
        ::chmod(f.c_str(), 0555);
        kinds.push_back({.kind = "readonly-folder",
                         .path = f / name,
                         .regular = true,
                         .mode = 0640,
                         .unprivileged = root_user});
    }
    {
        // Linux file systems commonly allow 255 bytes, so this name is valid but leaves room for
        // only five more, too few for a longer temporary name built from it.
        const fs::path p = folder("long-name") / std::string(250, 'n');
        WriteOld(p);
        kinds.push_back({.kind = "long-name", .path = p, .regular = true, .named = false});
    }
    return kinds;
}

// Deleting an entry needs write permission on its folder, so owner rights are added to each folder
// before the walk goes down into it. Links are skipped because changing permissions through one
// would alter its target.
void RemoveFileKinds(const fs::path& root) {
    std::error_code ec;
    if (fs::exists(root, ec))
        for (const auto& entry : fs::recursive_directory_iterator(root, ec))
            if (entry.is_directory(ec) && !entry.is_symlink(ec))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
}

// S_IFMT keeps the type and drops the permission bits, so a changed mode does not show here. A
// pipe named a.txt, alone in its folder, gives "4096 a.txt".
std::string EntryOf(const FileKind& kind) {
    struct stat st {};
    std::string entry = ::lstat(kind.path.c_str(), &st) == 0 ? std::to_string(st.st_mode & S_IFMT)
                                                             : std::string("missing");
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(kind.path).parent_path(), ec))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes two calls comparable.
    std::sort(names.begin(), names.end());
    for (const auto& n : names)
        entry += " " + n.substr(0, 20);
    return entry;
}

void RunOn(const FileKind& kind, const std::function<void()>& statement) {
    // A writer let go on a pipe whose other end then closes must not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    std::mutex m;
    std::condition_variable done;
    bool finished = false;
    bool waited = false;
    std::thread watch([&] {
        std::unique_lock lock(m);
        // The predicate is tested before sleeping, so a statement that finished before this thread
        // got here is noticed too.
        if (done.wait_for(lock, std::chrono::seconds(2), [&] { return finished; })) return;
        waited = true;
        // Both ends at once: a reader or a writer waiting in open goes on.
        while (!finished) {
            // Linux opens a pipe for both directions without waiting for a peer. The loop repeats
            // this in case the statement opens the pipe again.
            const int fd = ::open(kind.path.c_str(), O_RDWR | O_NONBLOCK);
            // Released while sleeping, or the main thread could not set finished.
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (fd >= 0) ::close(fd);
            lock.lock();
        }
    });
    const bool drop = kind.unprivileged;
    if (drop) {
        // Only the effective user changes, which is why seteuid(0) can return to root below.
        EXPECT_EQ(::seteuid(kNobody), 0);
        // A changed user makes the process undumpable, which closes its /proc/self to it.
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    statement();
    if (drop) {
        EXPECT_EQ(::seteuid(0), 0);
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    {
        std::lock_guard lock(m);
        finished = true;
    }
    done.notify_one();
    // After the join nothing else touches waited, so it is read without the lock.
    watch.join();
    EXPECT_FALSE(waited) << kind.kind << ": waited for the other end of " << kind.path;
}

} // namespace dadaridoza::test
