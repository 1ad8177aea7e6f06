// Whole-file reads, the replacing writer (also on a full file system) and the file test with
// wildcards.
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/files.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using namespace dadaridoza::platform;

namespace {

// Exercises whole-file reading, replacing and the existence test inside a folder that is made
// afresh for each test. SetUp empties and creates the folder, path() builds names in it, and
// TearDown removes it. FailureOf turns a thrown AutomationError into its number, so that a refused
// call and its number are checked in one line.
struct FilesTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() /
              ("files_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Entries cannot be removed from a folder its owner may not write to, so the owner's
        // rights are added first. The error_code overloads keep a failed cleanup from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    // Gives 0 when f returns normally. An exception of another type passes through and fails the
    // test.
    static std::int32_t FailureOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const AutomationError& e) {
            return e.number;
        }
        return 0;
    }
};

TEST_F(FilesTest, WritesAndReadsBackEveryByte) {
    std::string bytes;
    // 7 is odd, so i * 7 runs through all 256 byte values before it repeats, zero and line ends
    // among them.
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7);
    WriteFileReplacing(path("a.bin"), bytes);
    EXPECT_EQ(ReadWholeFile(path("a.bin")), bytes);
    // Going from 200000 bytes to 5 shows that nothing of the longer content stays behind the new
    // end.
    WriteFileReplacing(path("a.bin"), "short");
    EXPECT_EQ(ReadWholeFile(path("a.bin")), "short");
    // No temporary file is left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, ReadFailuresHaveTheirNumbers) {
    EXPECT_EQ(FailureOf([&] { ReadWholeFile(path("missing")); }), 53);
    EXPECT_EQ(FailureOf([&] { ReadWholeFile(path("missing/deeper")); }), 53);
    EXPECT_EQ(FailureOf([&] { ReadWholeFile(dir.string()); }), 75);
    // A cap of the caller's own: up to it the file is read, past it the read is 7.
    WriteFileReplacing(path("ten.txt"), "0123456789");
    EXPECT_EQ(ReadWholeFile(path("ten.txt"), 10), "0123456789");
    EXPECT_EQ(FailureOf([&] { ReadWholeFile(path("ten.txt"), 9); }), 7);
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileAsItWas) {
    WriteFileReplacing(path("keep.txt"), "old");
    ::chmod(path("keep.txt").c_str(), 0444);
    // Renaming over a file needs rights to the folder only, so 75 here shows that the target's own
    // read-only mode counts.
    EXPECT_EQ(FailureOf([&] { WriteFileReplacing(path("keep.txt"), "new"); }), 75);
    EXPECT_EQ(ReadWholeFile(path("keep.txt")), "old");
    // A folder in the target's place, and a folder that does not exist.
    fs::create_directories(dir / "sub");
    EXPECT_EQ(FailureOf([&] { WriteFileReplacing(path("sub"), "x"); }), 75);
    EXPECT_EQ(FailureOf([&] { WriteFileReplacing(path("nowhere/x.txt"), "x"); }), 75);
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
}

TEST_F(FilesTest, ReplacedFileKeepsItsPermissions) {
    WriteFileReplacing(path("p.txt"), "1");
    ::chmod(path("p.txt").c_str(), 0640);
    WriteFileReplacing(path("p.txt"), "2");
    struct stat st {};
    ASSERT_EQ(::stat(path("p.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Runs `body` in a child that has a file system of its own, a tmpfs of `size` mounted over
// `where`, in a mount namespace of the child's, so that nothing outlives it. Without the right
// to mount (no root, no user namespaces) the child ends with kNoMount. Failures of the body
// fail the child.
constexpr int kNoMount = 77;

bool WriteText(const char* file, const std::string& text) {
    std::ofstream out(file);
    return static_cast<bool>(out << text << std::flush);
}

int InSmallFileSystem(const fs::path& where, const std::string& size,
                      const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        bool own = ::unshare(CLONE_NEWNS) == 0;
        if (!own && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
            own = WriteText("/proc/self/setgroups", "deny") &&
                  WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                  WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        }
        if (!own || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", where.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0)
            ::_exit(kNoMount);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A save that the file system has no room for is refused with 75 before it changes a byte,
// whether it replaces the file or, for a file with a second name, writes over it in place.
TEST_F(FilesTest, ASaveWithoutRoomKeepsTheOldFile) {
    const fs::path small = dir / "small";
    fs::create_directories(small);
    const int code = InSmallFileSystem(small, "1m", [&] {
        const std::string old(300 << 10, 'o');
        const std::string target = (small / "doc.txt").string();
        const std::string other = (small / "other.txt").string();
        for (const bool linked : {true, false}) {
            SCOPED_TRACE(linked ? "written in place (a second name)" : "replaced");
            WriteFileReplacing(target, old);
            if (linked) fs::create_hard_link(target, other);
            WriteFileReplacing((small / "filler").string(), std::string(500 << 10, 'f'));
            EXPECT_EQ(FailureOf([&] { WriteFileReplacing(target, std::string(800 << 10, 'n')); }),
                      75);
            std::set<std::string> names;
            for (const auto& entry : fs::directory_iterator(small))
                names.insert(entry.path().filename().string());
            const std::set<std::string> expected =
                linked ? std::set<std::string>{"doc.txt", "filler", "other.txt"}
                       : std::set<std::string>{"doc.txt", "filler"};
            EXPECT_EQ(names, expected) << "no temporary file is left";
            for (const std::string& name :
                 linked ? std::vector{target, other} : std::vector{target}) {
                const std::string now = ReadWholeFile(name);
                EXPECT_EQ(now.size(), old.size()) << name;
                EXPECT_TRUE(now == old) << name << " holds other bytes";
            }
            // A save that fits still goes through: shorter, so the old tail is cut off.
            if (linked) {
                const std::string shorter(200 << 10, 's');
                WriteFileReplacing(target, shorter);
                EXPECT_TRUE(ReadWholeFile(other) == shorter);
                EXPECT_EQ(fs::file_size(other), shorter.size());
            }
            for (const auto& entry : fs::directory_iterator(small))
                fs::remove(entry.path());
        }
    });
    if (code == kNoMount) GTEST_SKIP() << "this machine lets the test mount no file system";
    EXPECT_EQ(code, 0) << "the child's failures are printed above";
}

TEST_F(FilesTest, ExistsForFilesFoldersAndPatterns) {
    WriteFileReplacing(path("report.txt"), "x");
    fs::create_directories(dir / "folder");
    struct Case {
        std::string name;
        bool exists;
    };
    // A question mark stands for exactly one character, so "report.txt?" finds nothing although
    // report.txt is there. Patterns match folders too, as "fold*" shows, and an empty name is
    // simply not found.
    const Case cases[] = {
        {path("report.txt"), true},  {path("folder"), true},     {path("nothing.txt"), false},
        {path("*.txt"), true},       {path("rep?rt.*"), true},   {path("fold*"), true},
        {path("*.doc"), false},      {path("report.txt?"), false}, {path("r*t.txt"), true},
        {path("nowhere/*"), false},  {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(FileOrFolderExists(c.name), c.exists) << c.name;
}

} // namespace
