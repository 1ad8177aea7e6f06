// The About window: what a showing loads and where, the close click, the links and the help
// start reaching the recording starter, and showings that fail without ending the host.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

#include "config/about_box.h"
#include "config_fixture.h"
#include "dadaridoza/QI.h"
#include "dadaridoza/platform/application.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/process.h"
#include "dadaridoza/platform/registry.h"
#include "dadaridoza/platform/screen.h"
#include "dadaridoza/platform/recording.h"
#include "support/pixels.h"

namespace dadaridoza::testing {
namespace {

namespace fs = std::filesystem;
using namespace platform;

// Runs a modal window from a script. A test first queues actions, then calls About(), which
// returns only after the window has closed; the loop's wait hook meanwhile takes one action per
// wait. Checks on the open window must therefore be queued too, and a script for a successful
// showing ends with a click that closes it.
class AboutBoxTest : public ConfigTest {
  protected:
    void SetUp() override {
        ConfigTest::SetUp();
        // A fixed size makes the centred position predictable: (1024 - 400) / 2 = 312 and (768 -
        // 230) / 2 = 269.
        SetScreenSize(1024, 768);
        // The test's name in the path keeps tests from sharing a folder or a registry file.
        dir = fs::temp_directory_path() /
              ("about_box_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        Registry::SetFile(dir / "registry.txt");
        // The user inside the modal loop: one action each time the loop waits for input.
        host.loop().SetWaitForInput([this](std::int64_t) {
            // With the script used up, the hook reports that no input is left.
            if (actions.empty()) return false;
            // Taken off the queue before it runs, so an action that queues more or makes the loop
            // wait again isn't run twice.
            auto next = std::move(actions.front());
            actions.pop_front();
            next();
            return true;
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to go before the fixture does.
        host.loop().SetWaitForInput({});
        // The window is one shared instance; a test that stopped halfway must not leave it loaded
        // for the next.
        VandrelAbout::Instance().Unload();
        Registry::SetFile({});
        SetScreenSize(0, 0);
        std::error_code ec;
        // The overload with an error code doesn't throw when the folder can't be removed, so the
        // rest of the teardown still runs.
        fs::remove_all(dir, ec);
        ConfigTest::TearDown();
    }

    VandrelAbout& about() { return VandrelAbout::Instance(); }
    // A click on an element (or at a point) of the shown window.
    void ClickOn(const std::string& name, int index = -1) {
        // The element is looked up when the action runs, because at queueing time the window isn't
        // loaded yet. A failed ASSERT leaves only this lambda: the click is missing, but the
        // remaining actions still run.
        actions.push_back([this, name, index] {
            const auto* e = about().Find(name, index);
            ASSERT_NE(e, nullptr) << name;
            // The middle of the element: imgText1 at {160, 56, 400, 96} is clicked at (280, 76).
            ClickAtPoint((e->rect.Left + e->rect.Right) / 2, (e->rect.Top + e->rect.Bottom) / 2);
        });
    }
    // Takes client coordinates, while the loop wants screen ones. It needs a loaded window, so
    // call it from a queued action.
    void ClickAtPoint(int x, int y) {
        const WindowPoint p = about().window()->ClientToScreen({x, y});
        host.loop().PostMouseMove(p);
        host.loop().PostMouseDown(vbLeftButton, p);
        host.loop().PostMouseUp(vbLeftButton, p);
    }
    void Key(std::int16_t key) {
        actions.push_back([this, key] {
            host.loop().PostKeyDown(key);
            host.loop().PostKeyUp(key);
        });
    }
    void Then(std::function<void()> check) { actions.push_back(std::move(check)); }
    // (380, 220) lies 20 pixels from the right and 10 from the bottom edge of the 400 x 230
    // window.
    void CloseByBackground() { actions.push_back([this] { ClickAtPoint(380, 220); }); }
    // An executable help program in <dir>/Tools/VandrelXPHelp/.
    fs::path InstallHelp(bool executable = true) {
        const fs::path folder = dir / "Tools" / "VandrelXPHelp";
        fs::create_directories(folder);
        const fs::path program = folder / "VandrelXPHelp";
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the mode is set.
        std::ofstream(program) << "#!/bin/sh\n";
        ::chmod(program.c_str(), executable ? 0755 : 0644);
        return program;
    }

    fs::path dir;
    std::deque<std::function<void()>> actions;
    RecordingProcessStarter starter;
};

TEST_F(AboutBoxTest, EachShowingLoadsSizesCentresAndCaptionsAfreshAndABackgroundClickCloses) {
    std::vector<WindowHandle> windows;
    // The second round shows that nothing of the first is kept. The lambda may capture the loop
    // variable by reference, since About() runs it within the same round.
    for (int showing = 0; showing < 2; ++showing) {
        Then([&] {
            ASSERT_TRUE(about().Loaded());
            Window& w = *about().window();
            windows.push_back(w.Handle());
            // As large as its 400 x 230 picture, in the middle of the 1024 x 768 screen.
            EXPECT_EQ(w.Rect(), (WindowRect{312, 269, 712, 499}));
            EXPECT_TRUE(w.Visible());
            EXPECT_EQ(about().Caption(), "VandrelXP About");
            EXPECT_EQ(about().Find("lblKomponente")->caption,
                      std::string(kLibraryName) + " v" + LibraryVersionText());
            EXPECT_NE(about().Find("lblAutor")->caption.find("daDariDoza"), std::string::npos);
            EXPECT_FALSE(about().Find("lblLizenz")->visible);
            EXPECT_FALSE(about().Find("imgHand")->visible);
            EXPECT_EQ(about().Find("imgHelp")->rect.Left, 368);
            EXPECT_EQ(about().Find("imgText1")->rect, (WindowRect{160, 56, 400, 96}));
            EXPECT_TRUE(about().Find("lblLink", 1)->handCursor);
            if (showing == 0) test::DumpSurface(w.surface(), "about");
        });
        // A click on a label that does nothing, then on the background.
        ClickOn("lblAutor");
        Then([&] { EXPECT_TRUE(about().Loaded()); });
        CloseByBackground();
        list->About();
        EXPECT_FALSE(about().Loaded());
    }
    // An ASSERT, because the next line indexes both entries; a check that stopped early would have
    // left one out.
    ASSERT_EQ(windows.size(), 2u);
    // Different handles show that the second showing made a new window.
    EXPECT_NE(windows[0], windows[1]);
    EXPECT_TRUE(reports.calls().empty());
    EXPECT_TRUE(starter.Requests().empty());

    // The title picture closes it too, here for the vertical bar's About.
    ClickOn("imgText1");
    // The queued click is consumed by this showing.
    list->VS.About();
    EXPECT_FALSE(about().Loaded());
}

TEST_F(AboutBoxTest, LinksAndTheHelpProgramGoToTheStarterWithTheirArgumentLists) {
    const fs::path program = InstallHelp();
    Registry::Current().SetString(HKEY_CURRENT_USER, "SOFTWARE\\VandrelXP", "ApplicationsPath",
                                  (dir / "Tools").string());
    ClickOn("lblLink", 0);
    ClickOn("lblLink", 1);
    Then([&] { EXPECT_TRUE(about().Loaded()) << "a link leaves the window open"; });
    // Escape and Return must neither close the window nor start anything: the F1 and the help
    // click after them still need it open, and just four requests are expected, two links and two
    // help starts.
    Key(vbKeyEscape);
    Key(vbKeyReturn);
    Key(vbKeyF1);
    ClickOn("imgHelp");
    CloseByBackground();
    list->About();

    const std::string helpFolder = (dir / "Tools" / "VandrelXPHelp").string() + "/";
    // The folder ends in "/" although the configured value doesn't.
    const StartRequest help{program.string(), {"/VandrelDADariDoza"}, helpFolder, SW_SHOWMAXIMIZED};
    EXPECT_EQ(starter.Requests(),
              (std::vector<StartRequest>{
                  {"xdg-open", {"https://dadaridoza.example.org/"}, LibraryFolder(), SW_SHOWNORMAL},
                  {"xdg-open", {"mailto:info@dadaridoza.example.org"}, LibraryFolder(), SW_SHOWNORMAL},
                  help,
                  help}));
    // A final "/" in the value makes the same path.
    Registry::Current().SetString(HKEY_CURRENT_USER, "SOFTWARE\\VandrelXP", "ApplicationsPath",
                                  (dir / "Tools").string() + "/");
    EXPECT_EQ(VandrelAbout::GetHelpPath(), helpFolder);
}

TEST_F(AboutBoxTest, ARelativeFolderStartsTheProgramItNamesFromTheCurrentFolder) {
    const fs::path program = InstallHelp();
    Registry::Current().SetString(HKEY_CURRENT_USER, "SOFTWARE\\VandrelXP", "ApplicationsPath",
                                  "Tools");
    const fs::path back = fs::current_path();
    // The current folder belongs to the whole process, so it is changed for this showing only and
    // then put back. The start request must still name the absolute path.
    fs::current_path(dir);
    Key(vbKeyF1);
    CloseByBackground();
    list->About();
    fs::current_path(back);
    const std::string helpFolder = (dir / "Tools" / "VandrelXPHelp").string() + "/";
    EXPECT_EQ(starter.Requests(), (std::vector<StartRequest>{{program.string(),
                                                              {"/VandrelDADariDoza"},
                                                              helpFolder,
                                                              SW_SHOWMAXIMIZED}}));
}

TEST_F(AboutBoxTest, NoConfiguredFolderOrNoExecutableProgramStartsNothing) {
    InstallHelp(/*executable=*/false);
    // The value is missing: nothing is looked for at the root.
    EXPECT_EQ(VandrelAbout::GetHelpPath(), "");
    // This first F1 meets the missing value; the queued change comes after it, so the second F1
    // and the click meet a configured folder with a program of mode 0644.
    Key(vbKeyF1);
    // The folder is configured, the program there may not be run.
    Then([&] {
        Registry::Current().SetString(HKEY_CURRENT_USER, "SOFTWARE\\VandrelXP", "ApplicationsPath",
                                      (dir / "Tools").string());
    });
    Key(vbKeyF1);
    ClickOn("imgHelp");
    CloseByBackground();
    list->About();
    EXPECT_TRUE(starter.Requests().empty());
    // A value that doesn't exist and a name that isn't a registry path both read as empty text,
    // without an exception.
    EXPECT_EQ(VandrelAbout::RegRead("HKCU\\SOFTWARE\\VandrelXP\\Nothing"), "");
    EXPECT_EQ(VandrelAbout::RegRead("nonsense"), "");
}

TEST_F(AboutBoxTest, AFailingShowingIsReportedByTheListAndPassedOnByTheOthers) {
    // A host that runs no modal loop.
    host.loop().SetWaitForInput({});
    list->About();
    // Asserted before the first report is indexed. The list turns the failure into a report, while
    // QI and the two bars let it through as an AutomationError.
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].second, "About");
    EXPECT_FALSE(about().Loaded());
    QI qi;
    EXPECT_THROW(qi.About(), AutomationError);
    EXPECT_FALSE(about().Loaded());
    EXPECT_THROW(list->HS.About(), AutomationError);

    // No screen.
    SetScreenSize(0, 0);
    // Cleared so that the count of one below belongs to the second failure alone.
    reports.clear();
    list->About();
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_THROW(list->VS.About(), AutomationError);
    EXPECT_FALSE(about().Loaded());
}

TEST_F(AboutBoxTest, QIShowsHidesAndShowsModally) {
    Then([&] {
        ASSERT_TRUE(about().Loaded());
        EXPECT_TRUE(about().window()->Visible());
    });
    CloseByBackground();
    QI qi;
    qi.About();
    EXPECT_FALSE(about().Loaded());
}

} // namespace
} // namespace dadaridoza::testing
