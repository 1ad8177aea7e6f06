// End to end: the demo binary in a real SDL window under a virtual X display, and headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/picture.h"

using namespace dadaridoza::platform;

namespace {

bool OnPath(const char* program) {
    const std::string cmd = std::string("command -v ") + program + " > /dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::string Output(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "dadaridoza_demo_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path p = dir / name;
    std::filesystem::remove(p);
    return p.string();
}

// The panel's title bar and its first row, where the window and the headless frame agree.
void ExpectDemoPixels(const Picture& shot) {
    ASSERT_EQ(shot.PixelWidth(), 420);
    ASSERT_EQ(shot.PixelHeight(), 260);
    EXPECT_EQ(FromPixel(shot.PixelAt(150, 12)), RGB(0x3A, 0x6E, 0xA5)); // title bar
    EXPECT_EQ(FromPixel(shot.PixelAt(240, 34)), RGB(0x31, 0x6A, 0xC5)); // the selected first row
}

TEST(DemoWindow, HeadlessScreenshotOfTheSession) {
    const std::string png = Output("headless.png");
    const std::string cmd = std::string(DADARIDOZA_DEMO_EXE) + " --png " + png + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ExpectDemoPixels(*LoadPicture(png));

    const std::string session = Output("session.png");
    const std::string play = std::string(DADARIDOZA_DEMO_EXE) + " --script " + DADARIDOZA_DEMO_SESSION +
                             " --png " + session + " > /dev/null";
    ASSERT_EQ(std::system(play.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(session));
}

TEST(DemoWindow, RealWindowUnderXvfbShowsTheForm) {
    if (!OnPath("xvfb-run") || !OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb xauth): the window test is skipped";
    const std::string png = Output("window.png");
    // The X and D-Bus client libraries keep allocations for the life of the process; leak
    // checking of the window run would only report them (our code is checked headless above).
    const std::string cmd = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                            "xvfb-run -a -s '-screen 0 800x600x24' " + std::string(DADARIDOZA_DEMO_EXE) +
                            " --screenshot " + png + " --quit-after 300 > /dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    if (WIFEXITED(rc) && WEXITSTATUS(rc) == 3) GTEST_SKIP() << "this build has no SDL2 window front end";
    ASSERT_EQ(rc, 0) << cmd;
    ExpectDemoPixels(*LoadPicture(png));
}

} // namespace
