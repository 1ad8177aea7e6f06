// Every file kind against the platform's readers and writers: named pipes, folders, devices
// and sockets are refused with 75 without waiting and stay as they were; through links and
// long names the bytes arrive where every name sees them, and nothing is left beside them.
#include "dadaridoza/platform/files.h"
#include "dadaridoza/platform/form_file.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/png_writer.h"
#include "dadaridoza/platform/registry.h"
#include "support/errors.h"
#include "support/file_kinds.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace dadaridoza::test {
namespace {

namespace fs = std::filesystem;
using namespace platform;

// Pairs each writer of the platform with a reader that checks its result, and runs the pairs over
// every file kind that the support helpers make. For each kind the folder entry is recorded, the
// write and the read are run and their error numbers kept, and then the entry, the numbers, the
// bytes and the mode are compared. The second test ends a save with a signal in a forked child and
// looks at the folder from the parent.
struct Access {
    const char* name;
    std::function<void(const std::string&)> write;
    std::function<void(const std::string&)> read; // checks what the write left
};

// The append pair reads "old+more", so a regular kind has to start out holding "old". The png pair
// skips the first byte of the PNG signature and compares the three letters after it.
const Access kAccesses[] = {
    {"bytes", [](const std::string& p) { WriteFileReplacing(p, "new bytes"); },
     [](const std::string& p) { EXPECT_EQ(ReadWholeFile(p), "new bytes"); }},
    {"append", [](const std::string& p) { AppendToFile(p, "+more"); },
     [](const std::string& p) { EXPECT_EQ(ReadWholeFile(p), "old+more"); }},
    {"form file",
     [](const std::string& p) {
         FormFile file;
         file.AddForm("Saved");
         file.Save(p);
     },
     [](const std::string& p) { EXPECT_NE(FormFile::Load(p).FindForm("Saved"), nullptr); }},
    {"registry",
     [](const std::string& p) {
         // The registry's file is a static setting that outlasts this call, so the write and the
         // read both name their path.
         Registry::SetFile(p);
         Registry::Current().SetString(HKEY_CURRENT_USER, "Kinds", "v", "new");
     },
     [](const std::string& p) {
         Registry::SetFile(p);
         const auto key = Registry::Current().OpenReadOnly(HKEY_CURRENT_USER, "Kinds");
         // ASSERT leaves just this lambda when the key is missing, which keeps the next line from
         // going through an empty key.
         ASSERT_TRUE(key);
         EXPECT_EQ(key->Query("v")->text, "new");
     }},
    {"picture",
     [](const std::string& p) {
         SavePicture(*Picture::Solid(3, 2, 0x123456), p);
     },
     [](const std::string& p) { EXPECT_EQ(LoadPicture(p)->PixelWidth(), 3); }},
    {"png", [](const std::string& p) { WritePng(*Picture::Solid(5, 4, 0x123456), p); },
     [](const std::string& p) { EXPECT_EQ(ReadWholeFile(p).substr(1, 3), "PNG"); }},
};

TEST(FileKindsTest, ReadersAndWritersOnEveryKindOfFile) {
    const fs::path root = fs::temp_directory_path() / ("file_kinds_" + std::to_string(::getpid()));
    for (const Access& access : kAccesses) {
        // Each access gets a new set of kinds in a folder of its own, so no pair sees bytes that
        // another one wrote.
        for (const FileKind& kind : MakeFileKinds(root / access.name, "data.txt")) {
            SCOPED_TRACE(std::string(access.name) + " on " + kind.kind);
            const std::string before = EntryOf(kind);
            // -1 matches neither 0 nor 75, so a body that never ran fails the checks below.
            int wrote = -1, read = -1;
            RunOn(kind, [&] { wrote = ErrorOf([&] { access.write(kind.path); }); });
            RunOn(kind, [&] { read = ErrorOf([&] { access.read(kind.path); }); });
            EXPECT_EQ(EntryOf(kind), before) << "the entry's kind and its folder's names stay";
            if (!kind.regular) {
                EXPECT_EQ(wrote, 75);
                EXPECT_EQ(read, 75);
                continue;
            }
            EXPECT_EQ(wrote, 0);
            EXPECT_EQ(read, 0);
            // A writer that put a new file in a link's place would leave the old bytes under the
            // second name. Without a second name the path is compared with itself.
            const std::string other = kind.otherName.empty() ? kind.path : kind.otherName;
            EXPECT_EQ(ReadWholeFile(other), ReadWholeFile(kind.path));
            EXPECT_EQ(fs::is_symlink(kind.path), kind.link);
            if (kind.mode) {
                struct stat st {};
                ASSERT_EQ(::stat(kind.path.c_str(), &st), 0);
                // The mask 07777 takes in the set-user-ID, set-group-ID and sticky bits besides
                // the nine permission bits.
                EXPECT_EQ(st.st_mode & 07777, *kind.mode);
            }
        }
    }
    // The static registry still names a path under root, so it is let go before the folders are
    // removed.
    Registry::SetFile({});
    RemoveFileKinds(root);
}

// A save killed midway (here by the file size limit, in a child) leaves the old file and
// nothing beside it, where the file system has files without a name.
TEST(FileKindsTest, ASaveKilledMidwayLeavesNothingBehind) {
    const fs::path dir =
        fs::temp_directory_path() / ("file_kinds_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // O_TMPFILE opens a file that has no name in the folder. Not every file system offers it, and
    // the result checked here depends on it.
    const int probe = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) GTEST_SKIP() << "no files without a name here";
    ::close(probe);
    const std::string target = (dir / "big.bin").string();
    WriteFileReplacing(target, "old");
    const pid_t child = ::fork();
    if (child == 0) {
        // The limit is 1 MiB and the text 4 MiB, so the write crosses it and SIGXFSZ ends the
        // process. It is set after the fork and so leaves the test process alone.
        const rlimit limit{1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        WriteFileReplacing(target, std::string(4 << 20, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that finished its save would exit with 0, and the two checks below would then say
    // nothing about an interrupted one.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

} // namespace
} // namespace dadaridoza::test
