// The file-backed registry store: the three value types, overwrite and delete, damaged and
// hand-written files, and an unwritable place.
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace dadaridoza::platform;
namespace fs = std::filesystem;

namespace {
// Gives each test a folder of its own, named by process and test, so that test programs running
// side by side do not share a file. SetFile points the store behind Registry::Current() at it.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("dadaridoza-registry-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // The folder "sub" is deliberately not created here. A first write has to make it, and the
        // last test puts a plain file in its place to provoke an error.
        file_ = dir_ / "sub" / "registry.txt";
        Registry::SetFile(file_);
    }
    void TearDown() override {
        // The shared store is turned away from the file before the folder is removed, so it does
        // not keep pointing at a deleted place.
        Registry::SetFile({});
        fs::remove_all(dir_);
    }
    fs::path dir_, file_;
};
} // namespace

// Values are written through the shared store and read through a second Registry on the same file,
// so they must have gone through the disk and not just through memory.
TEST_F(RegistryTest, ValuesOfTheThreeTypesSurviveTheFile) {
    auto& reg = Registry::Current();
    EXPECT_EQ(reg.File(), file_);
    // The text holds a backslash, a real tab and a line break. Fields are parted by tabs and
    // entries by line breaks, so these must be escaped in the file to come back unchanged.
    reg.SetString(HKEY_CURRENT_USER, "Software\\VandrelXP", "ErrorLog", "C:\\logs\tx\ny");
    reg.SetExpandString(HKEY_CURRENT_USER, "Software\\VandrelXP", "Home", "%HOME%\\x");
    // 4000000000 is above the largest signed 32-bit number, 2147483647, so it comes back only if
    // numbers are treated as unsigned.
    reg.SetNumber(HKEY_CURRENT_USER, "Software\\VandrelXP", "Count", 4000000000u);

    Registry fresh(file_);
    // The path differs in case and ends in a backslash, yet must open the same key.
    auto key = fresh.OpenReadOnly(HKEY_CURRENT_USER, "software\\VANDRELXP\\");
    ASSERT_TRUE(key.has_value());
    auto log = key->Query("errorlog");
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->type, RegistryType::String);
    EXPECT_EQ(log->text, "C:\\logs\tx\ny");
    EXPECT_EQ(key->Query("HOME")->type, RegistryType::ExpandString);
    // The variable is not replaced on reading. The caller gets the raw text and learns from the
    // type that it may expand it.
    EXPECT_EQ(key->Query("Home")->text, "%HOME%\\x");
    EXPECT_EQ(key->Query("Count")->number, 4000000000u);
    EXPECT_FALSE(key->Query("Missing").has_value());
    EXPECT_TRUE(fresh.KeyExists(HKEY_CURRENT_USER, "Software")); // parents are created
    EXPECT_FALSE(fresh.KeyExists(HKEY_LOCAL_MACHINE, "Software\\VandrelXP"));
    // An unknown root gives an empty result, not an exception.
    EXPECT_FALSE(fresh.OpenReadOnly(0x1234, "Software").has_value());
}

TEST_F(RegistryTest, OverwriteAndDelete) {
    auto& reg = Registry::Current();
    reg.SetString(HKEY_CURRENT_USER, "A\\B", "v", "1");
    reg.SetString(HKEY_CURRENT_USER, "a\\b", "V", "2");
    reg.SetString(HKEY_CURRENT_USER, "A\\B\\C", "", "default");
    // A\BC begins with the same letters as A\B but is its sibling. Deleting by a bare text prefix
    // would take it along, which the check after DeleteKey rules out.
    reg.SetString(HKEY_CURRENT_USER, "A\\BC", "v", "kept");
    EXPECT_EQ(reg.OpenReadOnly(HKEY_CURRENT_USER, "A\\B")->Query("v")->text, "2");
    EXPECT_EQ(reg.OpenReadOnly(HKEY_CURRENT_USER, "A\\B\\C")->Query("")->text, "default");
    EXPECT_TRUE(reg.DeleteValue(HKEY_CURRENT_USER, "A\\B", "V"));
    EXPECT_FALSE(reg.DeleteValue(HKEY_CURRENT_USER, "A\\B", "V"));
    // Deleting a key takes its subkeys too, here A\B\C.
    EXPECT_TRUE(reg.DeleteKey(HKEY_CURRENT_USER, "a\\B"));
    EXPECT_FALSE(reg.KeyExists(HKEY_CURRENT_USER, "A\\B\\C"));
    EXPECT_EQ(reg.OpenReadOnly(HKEY_CURRENT_USER, "A\\BC")->Query("v")->text, "kept");
    EXPECT_FALSE(reg.DeleteKey(HKEY_CURRENT_USER, "A\\B"));
}

TEST_F(RegistryTest, DamagedLinesAreSkippedAndAMissingFileIsEmpty) {
    EXPECT_FALSE(Registry::Current().KeyExists(HKEY_CURRENT_USER, "Software"));
    fs::create_directories(file_.parent_path());
    // Only the line for "good" yields a value. The others have no known type, no valid number or
    // no tabs, and the unclosed header ends key K, so "lost" belongs to no key.
    std::ofstream(file_) << "garbage\n[HKEY_CURRENT_USER\\K]\nsz\tgood\tyes\ndword\tbad\tx1\n"
                            "weird\tt\tv\nsz-no-tabs\n[unclosed\nsz\tlost\tno\n";
    auto key = Registry::Current().OpenReadOnly(HKEY_CURRENT_USER, "K");
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->Query("good")->text, "yes");
    EXPECT_FALSE(key->Query("bad").has_value());
    EXPECT_FALSE(key->Query("lost").has_value());
}

TEST_F(RegistryTest, HandWrittenPathsAndNegativeNumbersRead) {
    fs::create_directories(file_.parent_path());
    // Single backslashes as a person types them, and doubled ones as the store writes them.
    std::ofstream(file_) << "[HKEY_CURRENT_USER\\Software\\VandrelXP\\test]\n"
                            "dword\tAll\t-1\ndword\tLow\t-2147483648\ndword\tTooLow\t-2147483649\n"
                            "[HKEY_CURRENT_USER\\\\Software\\\\new]\nsz\tv\tx\n";
    auto& reg = Registry::Current();
    auto key = reg.OpenReadOnly(HKEY_CURRENT_USER, "Software\\VandrelXP\\test");
    ASSERT_TRUE(key.has_value());
    // A negative number is kept as its 32-bit pattern: -1 becomes 0xFFFFFFFF and -2147483648
    // becomes 0x80000000. One less than that does not fit into 32 bits, so TooLow is skipped.
    EXPECT_EQ(key->Query("All")->number, 0xFFFFFFFFu);
    EXPECT_EQ(key->Query("Low")->number, 0x80000000u);
    EXPECT_FALSE(key->Query("TooLow").has_value());
    EXPECT_EQ(reg.OpenReadOnly(HKEY_CURRENT_USER, "Software\\new")->Query("v")->text, "x");

    // Written back, a path still reads as the same key.
    reg.SetString(HKEY_CURRENT_USER, "Software\\VandrelXP\\test", "t", "\\t");
    Registry fresh(file_);
    EXPECT_EQ(fresh.OpenReadOnly(HKEY_CURRENT_USER, "Software\\VandrelXP\\test")->Query("t")->text,
              "\\t");
    EXPECT_FALSE(fresh.KeyExists(HKEY_CURRENT_USER, "Software\\VandrelXP\ttest"));
    // A line break cannot stand in a key line.
    EXPECT_THROW(reg.SetString(HKEY_CURRENT_USER, "Soft\nware", "v", "x"), AutomationError);
}

// A write has to carry along lines the store does not understand, so that a person's notes and
// damaged entries outlive it.
TEST_F(RegistryTest, AWriteKeepsTheLinesItCannotRead) {
    fs::create_directories(file_.parent_path());
    const std::string damaged = "# my notes\ngarbage\n[HKEY_CURRENT_USER\\K]\nsz\tgood\tyes\n"
                                "dword\tbad\tx1\nweird\tt\tv\n[unclosed\nsz\tlost\tno\n";
    std::ofstream(file_) << damaged;
    Registry::Current().SetNumber(HKEY_CURRENT_USER, "K", "n", 7);
    std::ifstream in(file_);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The unclosed header and the line after it are searched for as one piece. If they were
    // parted, or the new value were put between them, "lost" could end up under a key that reads.
    for (const char* line : {"# my notes\n", "garbage\n", "dword\tbad\tx1\n", "weird\tt\tv\n",
                             "[unclosed\nsz\tlost\tno\n", "sz\tgood\tyes\n", "dword\tn\t7\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "missing from\n" << text;
    auto key = Registry::Current().OpenReadOnly(HKEY_CURRENT_USER, "K");
    EXPECT_FALSE(key->Query("lost").has_value());
    EXPECT_FALSE(key->Query("bad").has_value());
}

TEST_F(RegistryTest, AnUnwritablePlaceFailsWithAnError) {
    fs::create_directories(dir_);
    // A plain file now stands where the store needs a folder, so the write cannot create its file
    // and must report error 75.
    std::ofstream(dir_ / "sub") << "a file where the folder should be";
    try {
        Registry::Current().SetString(HKEY_CURRENT_USER, "K", "v", "x");
        FAIL() << "no error";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number, 75);
    }
}
