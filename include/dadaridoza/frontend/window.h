#pragma once
// The window front end: shows a form of a Container in a real desktop window and runs the
// message loop until the window closes. It paints the form and its controls' windows (popups
// such as tooltips included), feeds mouse, wheel, keys, text input and the desktop's file and
// text drops to the controls, shows the controls' mouse pointers, answers message boxes with a
// desktop dialog and plays the controls' sounds. The form's Container must run the real clock:
//
//   dadaridoza::platform::Container host(/*manualClock=*/false);
//   auto& form = host.AddForm("Form1", 480, 320);
//   auto& list = form.AddControl<dadaridoza::daDariDoza>("List1", 0, 0, 480 * 15, 320 * 15);
//   ... columns and rows ...
//   return dadaridoza::frontend::RunWindow(form);
//
// Link dadaridoza::frontend (or dadaridoza::frontend_static with the static library); the
// component is there when the library was built with SDL2.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#include <cstdint>
#include <functional>
#include <string>

namespace dadaridoza::platform {
class Form;
}

namespace dadaridoza::frontend {

struct WindowOptions {
    // Write the window's pixels here (PNG) when the loop ends, and end it at once unless
    // quitAfterMs says otherwise.
    std::string screenshot;
    // End the loop after this many milliseconds (-1: when the window is closed).
    int quitAfterMs = -1;
    // Play the controls' sounds through the desktop's audio while the window is open (the
    // sound output the host installed before is put back afterwards). Without an audio
    // device the host's own output stays.
    bool sound = true;
    // Called for every key pressed in the window before the form sees it (the host's own keys).
    std::function<void(std::int16_t keyCode, std::int16_t shift)> onKeyDown;
};

// The exit code for a host's main: 0 once the window was closed, or the host removed the form
// (Container::RemoveForm, also from one of its controls' events), or the time was up and the
// screenshot written; 1 when the screenshot could not be written; 3 when no window could be
// opened: no display, where SDL would fall back to a driver that shows nothing (its offscreen
// or dummy one counts only when SDL_VIDEODRIVER names it). Why is written to standard error.
// Message boxes that the desktop cannot show are written to standard error, as headless.
DADARIDOZA_API int RunWindow(platform::Form& form, const WindowOptions& options = {});

} // namespace dadaridoza::frontend

#endif // DADARIDOZA_CXX20
