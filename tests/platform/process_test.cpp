// The program starter: a program named by a relative path runs, though the child first
// changes to a relative working folder of its own.
#include "dadaridoza/platform/process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace dadaridoza::platform {
namespace {

namespace fs = std::filesystem;

TEST(ProcessTest, ARelativeProgramPathIsTakenFromTheCallersFolder) {
    const fs::path dir = fs::temp_directory_path() / ("process_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "work");
    const fs::path marker = dir / "ran.txt";
    {
        std::ofstream script(dir / "bin" / "tool");
        script << "#!/bin/sh\npwd > \"$1\"\n";
    }
    ::chmod((dir / "bin" / "tool").c_str(), 0755);
    const fs::path back = fs::current_path();
    fs::current_path(dir);
    const bool started = StartProgram(StartRequest{"bin/tool", {marker.string()}, "work"});
    fs::current_path(back);
    ASSERT_TRUE(started);
    // The child writes its working folder once it runs.
    std::string folder;
    for (int i = 0; i < 500 && folder.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(marker);
        std::getline(in, folder);
    }
    EXPECT_EQ(fs::path(folder), dir / "work");
    fs::remove_all(dir);
}

} // namespace
} // namespace dadaridoza::platform
