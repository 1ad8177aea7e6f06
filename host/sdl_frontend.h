#pragma once
// The demo in a real window: SDL2 shows the form's pixels and feeds mouse, wheel, keys and
// text into the message loop; the clock is the real one.

#include <string>

namespace dadaridoza::demo {

class DemoApp;

struct WindowOptions {
    std::string screenshot; // write the window's pixels here and quit ...
    int quitAfterMs = -1;   // ... after this long (or at once when screenshot is set and this is -1)
};

// Returns the process exit code; 3 when no window can be opened (no display).
int RunWindow(DemoApp& app, const WindowOptions& options);
// Whether this build has the window front end.
bool HaveWindowFrontEnd();

} // namespace dadaridoza::demo
