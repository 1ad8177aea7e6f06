// The window front end on SDL's dummy drivers: RunWindow when the host closes the form from a
// list event or during a modal loop, when no display is there, when a report finds no message box
// to show it, and when the sound is handed a file that is not a regular one. Each case runs in a
// child process, so that a hang or a crash is a failure of that case and not of the suite.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "dadaridoza/SpEv.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/frontend/window.h"
#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/timer.h"
#include "support/child_process.h"
#include "support/file_kinds.h"

namespace dadaridoza {
namespace {

using namespace platform;
using frontend::WindowOptions;
namespace fs = std::filesystem;

// Runs body in a child with no display reachable (so that no desktop dialog can come up and
// wait) and the environment it sets; a case still running after 20 s is killed.
test::ChildOutcome RunInChild(const std::function<int()>& body) {
    const std::string registry =
        (fs::temp_directory_path() / ("frontend_registry_" + std::to_string(::getpid()))).string();
    test::ChildOutcome outcome = test::RunInChild(
        [&] {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            // The reporter reads the user's registry for its log folder: a store of its own.
            ::setenv("DADARIDOZA_REGISTRY", registry.c_str(), 1);
            try {
                return body();
            } catch (...) {
                std::fputs("an exception left the case\n", stderr);
                return 100;
            }
        },
        std::chrono::seconds(20));
    std::error_code ec;
    fs::remove(registry, ec);
    return outcome;
}

void UseDummyDrivers() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A form with one list of 20 rows on the real clock, as a host builds it.
struct ListForm {
    Container host{/*manualClock=*/false};
    Form& form = host.AddForm("Form1", 320, 240);
    daDariDoza& list = form.AddControl<daDariDoza>("List1", 0, 0, 320 * 15.0, 240 * 15.0);

    ListForm() {
        list.DefaultItemFont(Font::Create("DejaVu Sans", 8.25f));
        list.ColumnsAdd("Name", nullptr, nullptr, nullptr, cColumnLeft, 150 * 15.0f);
        list.ColumnsAdd("City", nullptr, nullptr, nullptr, cColumnLeft, 150 * 15.0f);
        for (int r = 0; r < 20; ++r)
            list.RowsAdd(-1, ",", "row " + std::to_string(r) + ",x");
        list.Redraw();
    }
    // Runs once the window is open, from its message loop.
    void WhenOpen(std::function<void()> call) { host.loop().PostCall(std::move(call)); }
};

// What the user's click on a point of the window is to SDL.
void PushClick(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        e = {};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

TEST(WindowFrontEnd, TheHostClosingTheFormFromItemClickEndsTheWindow) {
    const test::ChildOutcome r = RunInChild([] {
        UseDummyDrivers();
        struct ClosingSink : __daDariDoza {
            Container* host = nullptr;
            int clicks = 0;
            void ItemClick(std::int32_t, std::int32_t) override {
                ++clicks;
                host->RemoveForm("Form1");
            }
        } sink;
        ListForm f;
        sink.host = &f.host;
        f.list.SetEventSink(&sink);
        f.WhenOpen([] { PushClick(40, 66); }); // inside the fourth row
        WindowOptions options;
        options.sound = false;
        const int code = frontend::RunWindow(f.form, options);
        std::fprintf(stderr, "RunWindow %d, clicks %d, form %s\n", code, sink.clicks,
                     f.host.FindForm("Form1") ? "still there" : "gone");
        return code == 0 && sink.clicks == 1 && f.host.Forms().empty() ? 0 : 1;
    });
    EXPECT_TRUE(r.finished && r.exitCode == 0) << r;
}

// The same while a modal loop runs, here the About box of a list on another form: the host's
// own timer removes the window's form, and the modal loop ends as if the window were closed.
TEST(WindowFrontEnd, TheHostClosingTheFormDuringAModalLoopEndsTheWindow) {
    const test::ChildOutcome r = RunInChild([] {
        UseDummyDrivers();
        ListForm f;
        Form& other = f.host.AddForm("Form2", 200, 100);
        auto& otherList = other.AddControl<daDariDoza>("List2", 0, 0, 200 * 15.0, 100 * 15.0);
        Timer close;
        close.OnTick([&] {
            close.Enabled(false);
            f.host.RemoveForm("Form1");
        });
        close.Interval(50);
        f.WhenOpen([&] {
            close.Enabled(true);
            otherList.About();
        });
        WindowOptions options;
        options.sound = false;
        const int code = frontend::RunWindow(f.form, options);
        std::fprintf(stderr, "RunWindow %d, form %s\n", code,
                     f.host.FindForm("Form1") ? "still there" : "gone");
        return code == 0 && !f.host.FindForm("Form1") ? 0 : 1;
    });
    EXPECT_TRUE(r.finished && r.exitCode == 0) << r;
}

TEST(WindowFrontEnd, NoDisplayIsNoWindow) {
    const test::ChildOutcome r = RunInChild([] {
        // Neither the host nor the user chose a driver.
        ::unsetenv("SDL_VIDEODRIVER");
        ListForm f;
        WindowOptions options;
        options.sound = false;
        return frontend::RunWindow(f.form, options);
    });
    ASSERT_TRUE(r.finished && r.exitCode == 3) << r;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

TEST(WindowFrontEnd, AReportNoBoxCanShowGoesToStandardError) {
    const test::ChildOutcome r = RunInChild([] {
        UseDummyDrivers();
        ListForm f;
        f.WhenOpen([&f] { (void)f.list.ItemText(5000, 1); });
        WindowOptions options;
        options.sound = false;
        options.quitAfterMs = 300;
        return frontend::RunWindow(f.form, options);
    });
    ASSERT_TRUE(r.finished && r.exitCode == 0) << r;
    // The report as the headless host writes it: the title in brackets, the lines without CR.
    EXPECT_NE(r.output.find("[Error] Error no.: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("/ItemText\nVersion: "), std::string::npos) << r.output;
}

// Whatever the name is, the sound never waits on it: a pipe, a folder, a device or a socket
// is a sound that does not play, which PlayMusic does not report, and the window goes on.
TEST(WindowFrontEnd, PlayMusicRefusesWhatIsNotARegularFile) {
    const fs::path root =
        fs::temp_directory_path() / ("frontend_sound_" + std::to_string(::getpid()));
    for (const test::FileKind& kind : test::MakeFileKinds(root, "sound.wav")) {
        if (kind.regular) continue;
        const test::ChildOutcome r = RunInChild([&kind] {
            UseDummyDrivers();
            ListForm f;
            f.WhenOpen([&kind] { SpEv::Global().PlayMusic(kind.path); });
            WindowOptions options;
            options.quitAfterMs = 300;
            return frontend::RunWindow(f.form, options);
        });
        EXPECT_TRUE(r.finished && r.exitCode == 0) << kind.kind << ": " << r;
        EXPECT_EQ(r.output.find("Error no.: "), std::string::npos) << kind.kind << ": " << r.output;
    }
    test::RemoveFileKinds(root);
}

} // namespace
} // namespace dadaridoza
