#pragma once
// The screen the host shows its windows on, and the popups: top-level windows of the library
// (tooltips, the About window) that the hosts draw over their forms.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>

#include "dadaridoza/platform/window.h"

namespace dadaridoza::platform {

class Surface;

// Pixels; 0 x 0 until the host names its screen (a host without one).
struct ScreenSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};
ScreenSize GetScreenSize();
void SetScreenSize(std::int32_t width, std::int32_t height);

// Marks a top-level window as a popup.
void MarkPopup(Window& window);
bool IsPopup(const Window& window);
// Draws the shown popups over a frame that holds the pixels of `under` (a form's window),
// each at its screen place, children included, topmost last.
void ComposePopups(const Window& under, Surface& frame);
// Changes whenever a popup paints, moves, shows or hides (lets a host skip unchanged frames).
std::uint64_t PopupsStamp();

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
