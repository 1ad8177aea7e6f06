#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace dadaridoza::platform;
namespace fs = std::filesystem;

namespace {
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("dadaridoza-registry-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        file_ = dir_ / "sub" / "registry.txt";
        Registry::SetFile(file_);
    }
    void TearDown() override {
        Registry::SetFile({});
        fs::remove_all(dir_);
    }
    fs::path dir_, file_;
};
} // namespace

TEST_F(RegistryTest, ValuesOfTheThreeTypesSurviveTheFile) {
    auto& reg = Registry::Current();
    EXPECT_EQ(reg.File(), file_);
    reg.SetString(HKEY_CURRENT_USER, "Software\\VandrelXP", "ErrorLog", "C:\\logs\tx\ny");
    reg.SetExpandString(HKEY_CURRENT_USER, "Software\\VandrelXP", "Home", "%HOME%\\x");
    reg.SetNumber(HKEY_CURRENT_USER, "Software\\VandrelXP", "Count", 4000000000u);

    Registry fresh(file_);
    auto key = fresh.OpenReadOnly(HKEY_CURRENT_USER, "software\\VANDRELXP\\");
    ASSERT_TRUE(key.has_value());
    auto log = key->Query("errorlog");
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->type, RegistryType::String);
    EXPECT_EQ(log->text, "C:\\logs\tx\ny");
    EXPECT_EQ(key->Query("HOME")->type, RegistryType::ExpandString);
    EXPECT_EQ(key->Query("Home")->text, "%HOME%\\x");
    EXPECT_EQ(key->Query("Count")->number, 4000000000u);
    EXPECT_FALSE(key->Query("Missing").has_value());
    EXPECT_TRUE(fresh.KeyExists(HKEY_CURRENT_USER, "Software")); // parents are created
    EXPECT_FALSE(fresh.KeyExists(HKEY_LOCAL_MACHINE, "Software\\VandrelXP"));
    EXPECT_FALSE(fresh.OpenReadOnly(0x1234, "Software").has_value());
}

TEST_F(RegistryTest, OverwriteAndDelete) {
    auto& reg = Registry::Current();
    reg.SetString(HKEY_CURRENT_USER, "A\\B", "v", "1");
    reg.SetString(HKEY_CURRENT_USER, "a\\b", "V", "2");
    reg.SetString(HKEY_CURRENT_USER, "A\\B\\C", "", "default");
    reg.SetString(HKEY_CURRENT_USER, "A\\BC", "v", "kept");
    EXPECT_EQ(reg.OpenReadOnly(HKEY_CURRENT_USER, "A\\B")->Query("v")->text, "2");
    EXPECT_EQ(reg.OpenReadOnly(HKEY_CURRENT_USER, "A\\B\\C")->Query("")->text, "default");
    EXPECT_TRUE(reg.DeleteValue(HKEY_CURRENT_USER, "A\\B", "V"));
    EXPECT_FALSE(reg.DeleteValue(HKEY_CURRENT_USER, "A\\B", "V"));
    EXPECT_TRUE(reg.DeleteKey(HKEY_CURRENT_USER, "a\\B"));
    EXPECT_FALSE(reg.KeyExists(HKEY_CURRENT_USER, "A\\B\\C"));
    EXPECT_EQ(reg.OpenReadOnly(HKEY_CURRENT_USER, "A\\BC")->Query("v")->text, "kept");
    EXPECT_FALSE(reg.DeleteKey(HKEY_CURRENT_USER, "A\\B"));
}

TEST_F(RegistryTest, DamagedLinesAreSkippedAndAMissingFileIsEmpty) {
    EXPECT_FALSE(Registry::Current().KeyExists(HKEY_CURRENT_USER, "Software"));
    fs::create_directories(file_.parent_path());
    std::ofstream(file_) << "garbage\n[HKEY_CURRENT_USER\\K]\nsz\tgood\tyes\ndword\tbad\tx1\n"
                            "weird\tt\tv\nsz-no-tabs\n[unclosed\nsz\tlost\tno\n";
    auto key = Registry::Current().OpenReadOnly(HKEY_CURRENT_USER, "K");
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->Query("good")->text, "yes");
    EXPECT_FALSE(key->Query("bad").has_value());
    EXPECT_FALSE(key->Query("lost").has_value());
}

TEST_F(RegistryTest, AnUnwritablePlaceFailsWithAnError) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "sub") << "a file where the folder should be";
    try {
        Registry::Current().SetString(HKEY_CURRENT_USER, "K", "v", "x");
        FAIL() << "no error";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number, 75);
    }
}
