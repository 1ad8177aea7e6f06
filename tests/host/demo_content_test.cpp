// The demo's content options end to end: the long list saved to a content file, a file
// loaded into it and its columns fitted, and a file that is no content file refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "dadaridoza/platform/files.h"

namespace {

std::string Scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "dadaridoza_demo_content_test";
    std::filesystem::create_directories(dir);
    std::filesystem::remove(dir / name);
    return (dir / name).string();
}

int Demo(const std::string& args) {
    const std::string cmd = std::string(DADARIDOZA_DEMO_EXE) + " " + args + " > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::int32_t Int32At(const std::string& bytes, std::size_t at) {
    std::int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

TEST(DemoContent, SavesLoadsAndFitsTheLongList) {
    const std::string saved = Scratch("long.dat");
    ASSERT_EQ(Demo("--png " + Scratch("a.png") + " --content-save " + saved), 0);
    const std::string bytes = dadaridoza::platform::ReadWholeFile(saved);
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(0, 2), "\x13\x01");
    EXPECT_EQ(Int32At(bytes, 2), 5000);
    EXPECT_EQ(Int32At(bytes, 6), 10);
    EXPECT_EQ(bytes.substr(10, 2), "\xFF\xFF") << "with the cells' properties";

    EXPECT_EQ(Demo("--png " + Scratch("b.png") + " --content-load " + saved + " --fit-columns"), 0);
    const std::string bad = Scratch("bad.dat");
    dadaridoza::platform::WriteFileReplacing(bad, bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(Demo("--png " + Scratch("c.png") + " --content-load " + bad), 1);
}

} // namespace
