// The hover test and the press watch of the scroll bar parts.
#include "scrollbars/part_input.h"

#include "dadaridoza/platform/input.h"

#include "core/procedure.h"

namespace dadaridoza {

// The result starts as false, so a run that stops before either branch sets it reports the point
// as inside.
bool PointerTest(platform::UserControl& part, bool pressed, platform::VBool& hover, float X,
                 float Y, std::string_view module) {
    Procedure p{"MouseOut", kUserControl, module};
    bool outside = false;
    p.run([&] {
        if (p.test(10, [&] {
                return X < 0 || Y < 0 || X > part.ScaleWidth() || Y > part.ScaleHeight();
            })) {
            if (!pressed) p.step(20, [&] { platform::ReleaseCapture(); });
            hover = platform::VFalse;
            outside = true;
        } else {
            if (!pressed) p.step(30, [&] { platform::SetCapture(part.window().Handle()); });
            hover = platform::VTrue;
            outside = false;
        }
    });
    return outside;
}

PressWatch PressWatch::Begin() {
    // A press begun with no capture and no button down leaves both fields empty, so Alive then
    // judges it by the window alone.
    return PressWatch{platform::GetCapture(), platform::CurrentButtonState() != 0};
}

bool PressWatch::Alive(const platform::Window& window) const {
    if (!window.IsShown() || !window.IsEnabledInTree()) return false;
    if (holder != 0 && platform::GetCapture() != holder) return false;
    // Compares with zero, not with the starting buttons: if two were down at Begin, releasing one
    // keeps the press alive until the other is up too.
    if (hadButtons && platform::CurrentButtonState() == 0) return false;
    return true;
}

} // namespace dadaridoza
