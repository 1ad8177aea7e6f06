// dadaridoza-demo: the demo container. With a display it opens a window; with --png it plays
// an optional script headless and writes a screenshot.
//
//   dadaridoza-demo                              the window (needs a display)
//   dadaridoza-demo --script FILE --png OUT.png  scripted session, screenshot at the end
//   dadaridoza-demo --png OUT.png                the first frame, headless
//   --form FILE   load the form from a form file     --save FILE   save it when done
//   --screenshot OUT.png [--quit-after MS]       the window's own pixels, then quit
//   --content-load FILE  fill the long list from a content file (with its cell properties)
//   --content-save FILE  save the long list's cells and their properties when done
//   --fit-columns        fit the long list's columns to their captions and drawn texts
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/files.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/png_writer.h"
#include "dadaridoza/platform/screen.h"
#include "dadaridoza/platform/surface.h"
#include "demo_app.h"
#include "demo_sound.h"
#include "script.h"

#ifdef DADARIDOZA_HAVE_FRONTEND
#include "dadaridoza/frontend/window.h"
#endif

using namespace dadaridoza;

namespace {

// Scripts are a few kilobytes of text.
constexpr std::uint64_t kMostScriptBytes = std::uint64_t{16} << 20;

int Usage(int code) {
    std::fprintf(code ? stderr : stdout,
                 "usage: dadaridoza-demo [--form FILE] [--save FILE]\n"
                 "                       [--script FILE] [--png OUT.png]\n"
                 "                       [--screenshot OUT.png] [--quit-after MS]\n"
                 "                       [--content-load FILE] [--content-save FILE]\n"
                 "                       [--fit-columns]\n");
    return code;
}

void WriteScreenshot(demo::DemoApp& app, const std::string& path) {
    platform::Surface frame = app.form().Snapshot();
    platform::ComposePopups(app.form().window(), frame);
    platform::WritePng(frame, path);
    std::printf("screenshot written to %s\n", path.c_str());
}

// The form in a real window; F2 plays the chime. 3 when no window can be opened.
int RunWindow(demo::DemoApp& app, const std::string& screenshot, int quitAfterMs) {
#ifdef DADARIDOZA_HAVE_FRONTEND
    frontend::WindowOptions options;
    options.screenshot = screenshot;
    options.quitAfterMs = quitAfterMs;
    options.onKeyDown = [&app](std::int16_t keyCode, std::int16_t) {
        if (keyCode == platform::vbKeyF1 + 1) app.PlaySound();
    };
    const int code = frontend::RunWindow(app.form(), options);
#else
    (void)app, (void)screenshot, (void)quitAfterMs;
    std::fprintf(stderr, "dadaridoza-demo: built without the window front end (SDL2)\n");
    const int code = 3;
#endif
    if (code == 3) std::fprintf(stderr, "dadaridoza-demo: use --png OUT.png for a screenshot\n");
    return code;
}

} // namespace

int main(int argc, char** argv) {
    std::string png, script, formIn, formOut;
    std::string contentIn, contentOut;
    bool fitColumns = false;
    std::string windowShot;
    int quitAfterMs = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string n;
        if (a == "--help" || a == "-h") return Usage(0);
        if (a == "--png" && value(png)) continue;
        if (a == "--script" && value(script)) continue;
        if (a == "--form" && value(formIn)) continue;
        if (a == "--save" && value(formOut)) continue;
        if (a == "--content-load" && value(contentIn)) continue;
        if (a == "--content-save" && value(contentOut)) continue;
        if (a == "--fit-columns") {
            fitColumns = true;
            continue;
        }
        if (a == "--screenshot" && value(windowShot)) continue;
        if (a == "--quit-after" && value(n)) {
            quitAfterMs = std::atoi(n.c_str());
            continue;
        }
        std::fprintf(stderr, "dadaridoza-demo: bad argument \"%s\"\n", a.c_str());
        return Usage(2);
    }
    if (!script.empty() && png.empty()) {
        std::fprintf(stderr, "dadaridoza-demo: --script needs --png OUT.png\n");
        return 2;
    }
    const bool headless = !png.empty();
    try {
        demo::DemoApp app(/*manualClock=*/headless, demo::DemoDataFolder());
        // Headless, and in a window without an audio device, the played file is named on
        // stdout; a window with one plays it.
        demo::InstallPrintingSound();
        // Headless, the screen is the form: popups centre on it.
        if (headless) platform::SetScreenSize(app.form().window().Width(), app.form().window().Height());
        if (!formIn.empty()) app.LoadForm(formIn);
        daDariDoza* longList = app.generatedList();
        if ((!contentIn.empty() || !contentOut.empty() || fitColumns) && !longList) {
            std::fprintf(stderr, "dadaridoza-demo: the form has no long list (List2)\n");
            return 2;
        }
        if (!contentIn.empty() &&
            !longList->ContentInput(contentIn, platform::VTrue).IsTrue()) {
            std::fprintf(stderr, "dadaridoza-demo: cannot load %s\n", contentIn.c_str());
            return 1;
        }
        if (fitColumns) longList->AutoColumnSize();
        int code = 0;
        if (headless) {
            if (!script.empty()) {
                std::string text;
                try {
                    // A pipe or a folder is refused, not waited on; a file that never ends
                    // (one under /proc) is cut off at a size no script comes near.
                    text = platform::ReadWholeFile(script, kMostScriptBytes);
                } catch (const platform::AutomationError& e) {
                    std::fprintf(stderr, "dadaridoza-demo: cannot read %s: %s\n", script.c_str(),
                                 e.description.c_str());
                    return 2;
                }
                demo::PlayScript(app, text, script, [&](const std::string& p) { WriteScreenshot(app, p); });
            }
            WriteScreenshot(app, png);
        } else {
            code = RunWindow(app, windowShot, quitAfterMs);
        }
        if (code == 0 && !formOut.empty()) app.SaveForm(formOut);
        if (code == 0 && !contentOut.empty() &&
            !longList->ContentSave(contentOut, platform::VTrue).IsTrue()) {
            std::fprintf(stderr, "dadaridoza-demo: cannot save %s\n", contentOut.c_str());
            return 1;
        }
        demo::RemoveSound();
        return code;
    } catch (const demo::ScriptError& e) {
        std::fprintf(stderr, "dadaridoza-demo: %s\n", e.what());
        return 2;
    } catch (const platform::AutomationError& e) {
        std::fprintf(stderr, "dadaridoza-demo: error %d: %s\n", e.number, e.description.c_str());
        return 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "dadaridoza-demo: error %d: Out of memory\n",
                     platform::err::OutOfMemory);
        return 1;
    }
}
