// End to end: the demo binary and the examples in a real window under a virtual X display, and
// headless.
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
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "dadaridoza_demo_test";
    std::filesystem::create_directories(dir);
    // The demo keeps its database and sound here, not in the user's data folder.
    ::setenv("DADARIDOZA_DEMO_DATA", (dir / "data").c_str(), 1);
    const std::filesystem::path p = dir / name;
    std::filesystem::remove(p);
    return p.string();
}

// Pixels where the window and the headless frame agree: the form, the sample list's
// selected row and the long list's second, striped row.
void ExpectDemoPixels(const Picture& shot) {
    ASSERT_EQ(shot.PixelWidth(), 900);
    ASSERT_EQ(shot.PixelHeight(), 560);
    EXPECT_EQ(FromPixel(shot.PixelAt(700, 232)), RGB(0xEC, 0xE9, 0xD8)); // the form's button face
    EXPECT_EQ(FromPixel(shot.PixelAt(165, 87)), RGB(0x31, 0x6A, 0xC5));  // row 3 of List1, selected
    EXPECT_EQ(FromPixel(shot.PixelAt(50, 300)), RGB(0xEC, 0xF3, 0xFA));  // row 2 of List2
}

TEST(DemoWindow, HeadlessScreenshotOfTheSession) {
    const std::string png = Output("headless.png");
    const std::string cmd = std::string(DADARIDOZA_DEMO_EXE) + " --png " + png + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ExpectDemoPixels(*LoadPicture(png));

    const std::string session = Output("session.png");
    const std::string play = std::string(DADARIDOZA_DEMO_EXE) + " --script " +
                             DADARIDOZA_DEMO_SESSION + " --png " + session + " > /dev/null";
    ASSERT_EQ(std::system(play.c_str()), 0);
    // The session edits row 4 of List1 and Ctrl-selects rows 5 and 8, so row 4 shows the
    // selection; and it scrolls List2: its rows no longer show where the first frame had them.
    const PicturePtr first = LoadPicture(png), scrolled = LoadPicture(session);
    EXPECT_EQ(FromPixel(scrolled->PixelAt(165, 101)), RGB(0x31, 0x6A, 0xC5));
    EXPECT_NE(FromPixel(scrolled->PixelAt(165, 87)), RGB(0x31, 0x6A, 0xC5));
    bool differs = false;
    for (int y = 280; y < 520 && !differs; ++y)
        for (int x = 10; x < 860 && !differs; ++x)
            differs = first->PixelAt(x, y) != scrolled->PixelAt(x, y);
    EXPECT_TRUE(differs);
}

// Runs a program in a real window under Xvfb, which is to write its screenshot: the exit
// code, or -1 when Xvfb is not there.
int RunInWindow(const std::string& program, const std::string& screenshot) {
    if (!OnPath("xvfb-run") || !OnPath("Xvfb")) return -1;
    // The X and D-Bus client libraries keep allocations for the life of the process; leak
    // checking of the window run would only report them (our code is checked headless).
    const std::string cmd = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                            "xvfb-run -a -s '-screen 0 1024x768x24' " +
                            program + " --screenshot " + screenshot +
                            " --quit-after 300 > /dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : 1;
}

constexpr const char* kNoXvfb =
    "Xvfb is not installed (apt-get install xvfb xauth): the window test is skipped";

TEST(DemoWindow, RealWindowUnderXvfbShowsTheForm) {
    const std::string png = Output("window.png");
    const int rc = RunInWindow(DADARIDOZA_DEMO_EXE, png);
    if (rc == -1) GTEST_SKIP() << kNoXvfb;
    if (rc == 3) GTEST_SKIP() << "this build has no SDL2 window front end";
    ASSERT_EQ(rc, 0);
    ExpectDemoPixels(*LoadPicture(png));
}

#if defined(DADARIDOZA_EXAMPLE_PNG_EXE) && defined(DADARIDOZA_EXAMPLE_WINDOW_EXE)
// The example host programs: the window shows what the headless one writes, pixel for pixel,
// and both show the two rows the program selected.
TEST(ExampleWindow, ShowsTheFormTheHeadlessExampleWrites) {
    const std::string headless = Output("example.png"), window = Output("example-window.png");
    ASSERT_EQ(std::system((std::string(DADARIDOZA_EXAMPLE_PNG_EXE) + " " + headless +
                           " > /dev/null").c_str()),
              0);
    const PicturePtr expected = LoadPicture(headless);
    ASSERT_EQ(expected->PixelWidth(), 640);
    ASSERT_EQ(expected->PixelHeight(), 400);
    for (int y : {47, 73}) // the selected rows of List1
        EXPECT_EQ(FromPixel(expected->PixelAt(100, y)), RGB(0x31, 0x6A, 0xC5)) << y;
    EXPECT_NE(FromPixel(expected->PixelAt(100, 60)), RGB(0x31, 0x6A, 0xC5));

    const int rc = RunInWindow(DADARIDOZA_EXAMPLE_WINDOW_EXE, window);
    if (rc == -1) GTEST_SKIP() << kNoXvfb;
    ASSERT_EQ(rc, 0);
    const PicturePtr shown = LoadPicture(window);
    ASSERT_EQ(shown->PixelWidth(), expected->PixelWidth());
    ASSERT_EQ(shown->PixelHeight(), expected->PixelHeight());
    int differing = 0;
    for (int y = 0; y < shown->PixelHeight(); ++y)
        for (int x = 0; x < shown->PixelWidth(); ++x)
            differing += shown->PixelAt(x, y) != expected->PixelAt(x, y);
    EXPECT_EQ(differing, 0);
}
#endif

} // namespace
