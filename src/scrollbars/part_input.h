#pragma once
// Input helpers that the scroll bars and their parts share.
//
// The hover test: a point outside the part's surface clears the hover flag and gives the
// capture back; a point inside sets it and takes the capture, so that the part hears the move
// that leaves it. While the part is pressed the capture is left alone.
//
// The press watch: what held a press when it began (the capture holder, and whether a mouse
// button was down), so that a repeating press can tell that its release went elsewhere or its
// capture was taken away, and stop instead of repeating for ever.

#include <string_view>

#include "dadaridoza/platform/user_control.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

// Returns true when the point lies outside. The right and bottom edge coordinates count as
// inside. Runs under its own procedure "MouseOut" of `module`.
bool PointerTest(platform::UserControl& part, bool pressed, platform::VBool& hover, float X,
                 float Y, std::string_view module);

struct PressWatch {
    platform::WindowHandle holder = 0; // 0: no capture to watch
    bool hadButtons = false;

    // Notes the capture holder and the buttons as they are now.
    static PressWatch Begin();
    // False once the press has visibly ended: the watched capture went to another window (or
    // none), the buttons held at the start are all up, or `window` was hidden or disabled.
    bool Alive(const platform::Window& window) const;
};

} // namespace dadaridoza
