// Whole-file reads, the replacing writer and the file test with wildcards.
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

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
    // A missing folder on the way gives a reader 53 as well, while the writer answers 75 for it in
    // the next test.
    EXPECT_EQ(FailureOf([&] { ReadWholeFile(path("missing/deeper")); }), 53);
    EXPECT_EQ(FailureOf([&] { ReadWholeFile(dir.string()); }), 75);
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
