#pragma once
// Scripted sessions of the headless demo: one command per line, coordinates in pixels of the
// form, time only moving through "wait".
//
//   # comment
//   move X Y                     pointer to (X, Y)
//   down|up|click|dblclick [left|right|middle] X Y [shift] [ctrl] [alt]
//                                (the pointer moves there first when it is elsewhere)
//   wheel NOTCHES X Y            positive: away from the user; fractions (0.25) as a touchpad
//   key NAME [shift] [ctrl] [alt]  down, its character, up (names: Return, Down, A, F5 ...)
//   keydown|keyup NAME [shift] [ctrl] [alt]  the key alone goes down or up (held: Shift, Control)
//   type TEXT                    the rest of the line as typed characters
//   drop X Y FILE...             files dropped from the desktop at (X, Y)
//   droptext X Y TEXT            the rest of the line dropped as text
//   wait MS                      time passes; timers fire on the way
//   png FILE                     a screenshot of the form now
//   sound                        the demo's sound action (SpEv.PlayMusic of its chime)
//
// While a modal window is up (the About box), the lines that follow are its input.
// A bad line fails with ScriptError naming the line; what ran before it stays done.

#include <functional>
#include <stdexcept>
#include <string>

#include "demo_app.h"

namespace dadaridoza::demo {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Plays the script on the app; screenshot(path) is called for each "png" line.
void PlayScript(DemoApp& app, const std::string& text, const std::string& sourceName,
                const std::function<void(const std::string& path)>& screenshot);

} // namespace dadaridoza::demo
