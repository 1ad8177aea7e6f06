// The application object: its name, folder, version and the host's path.
#include "dadaridoza/platform/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace dadaridoza::platform;

TEST(Application, NameFolderAndVersion) {
    auto app = App();
    EXPECT_EQ(app->Title(), "VandrelDADariDoza");
    EXPECT_EQ(app->Get("exename"), Variant("VandrelDADariDoza"));
    EXPECT_EQ(app->Get("Major").ToLong(), DADARIDOZA_VERSION_MAJOR);
    EXPECT_EQ(app->Get("Minor").ToLong(), DADARIDOZA_VERSION_MINOR);
    EXPECT_EQ(app->Get("Revision").ToLong(), DADARIDOZA_VERSION_PATCH);
    EXPECT_EQ(LibraryVersionText(), std::to_string(DADARIDOZA_VERSION_MAJOR) + "." +
                                        std::to_string(DADARIDOZA_VERSION_MINOR) + "." +
                                        std::to_string(DADARIDOZA_VERSION_PATCH));

    // Linked statically: the folder is a setting, by default the executable's.
    std::string exe = HostExecutablePath();
    EXPECT_EQ(LibraryFolder(), exe.substr(0, exe.rfind('/')));
    SetLibraryFolder("/opt/lib/");
    EXPECT_EQ(app->Get("Path").ToString(), "/opt/lib");
    SetLibraryFolder("");
}

TEST(Application, HostPathIsTheWholePath) {
    std::string exe = HostExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    EXPECT_EQ(access(exe.c_str(), X_OK), 0);
}

// The path comes back whole even when it is longer than the 255 characters that a fixed
// buffer would hold: run this test binary from a deep folder and let it write its own path.
TEST(Application, HostPathLongerThan255CharactersIsWhole) {
    if (const char* out = std::getenv("DADARIDOZA_WRITE_HOST_PATH")) {
        std::ofstream(out) << HostExecutablePath();
        return;
    }
    namespace fs = std::filesystem;
    fs::path deep = fs::path(DADARIDOZA_TEST_OUTPUT) / ("hostpath-" + std::to_string(getpid()));
    fs::remove_all(deep);
    for (int i = 0; i < 6; ++i)
        deep /= std::string(50, static_cast<char>('a' + i));
    fs::create_directories(deep);
    fs::path exe = deep / "tests_platform_copy";
    std::error_code ec;
    fs::create_hard_link(HostExecutablePath(), exe, ec);
    if (ec) fs::copy_file(HostExecutablePath(), exe, ec);
    ASSERT_FALSE(ec) << ec.message();
    fs::path out = deep / "path.txt";
    std::string cmd =
        "DADARIDOZA_WRITE_HOST_PATH='" + out.string() + "' '" + exe.string() +
        "' --gtest_filter=Application.HostPathLongerThan255CharactersIsWhole >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(written.size(), 255u);
    EXPECT_EQ(written, fs::canonical(exe).string());
    fs::remove_all(fs::path(DADARIDOZA_TEST_OUTPUT) / ("hostpath-" + std::to_string(getpid())));
}
