#pragma once
// Wheel: the list's invisible helper control for the mouse wheel. At run time EnableWheel
// puts basWheel's WheelProc in front of the procedure chain of the captured window (the
// list's own); WheelProc hands every wheel message to this control, which gathers the raw
// deltas and raises WheelScroll once they come to a whole notch, and passes every other
// message on unchanged. DisableWheel takes the hook out again.
//
// The hook leads from the captured window to its Wheel through window properties:
//   "WheelWnd"     on the captured window: the Wheel's window handle;
//   "WheelPtr"     on the Wheel's window: the Wheel's key in the table of live Wheels, so that
//                  a message after the control is gone finds nothing instead of freed memory;
//   "OldWheelProc" on the Wheel's window, and a copy on the captured window: the procedure
//                  the hook replaced. The copy outlives the Wheel, so a WheelProc that stays
//                  in the chain (another hook went on top of it) still passes every message on.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <memory>

#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/user_control.h"
#include "dadaridoza/platform/window.h"

namespace dadaridoza {

namespace platform {
class Picture;
}

// What the list does with the wheel (its WheelFunction). Any other value acts like cWheelOff.
enum cWheelFunction : std::int32_t {
    cWheelScroll = 0,    // scroll by WheelScrollLines rows
    cWheelListIndex = 1, // move the current row to the next or previous enabled row
    cWheelOff = 2,       // ignore the wheel (the list still repaints)
};

// The events of the Wheel control; the list installs one sink.
class __Wheel {
public:
    virtual ~__Wheel() = default;
    // Rotation in whole notches, positive away from the user; Keys the MK_ flags of the
    // message; X and Y the pointer in screen pixels.
    virtual void WheelScroll(std::int16_t& /*Rotation*/, std::int16_t& /*Keys*/, float& /*X*/,
                             float& /*Y*/) {}
};

class Wheel : public platform::UserControl {
public:
    Wheel();
    ~Wheel() override;

    void Resize() override;
    void Terminate() override;

    // Hooks hWndCapture (nothing when it is 0); never twice.
    void EnableWheel();
    // Takes the hook out (nothing when none is in).
    void DisableWheel();

    // The control's own window; for the library only.
    platform::WindowHandle hwnd() const;
    // The window whose wheel messages are captured; 0 none. Setting only stores.
    platform::WindowHandle hWndCapture() const;
    void hWndCapture(platform::WindowHandle value);
    // Whether EnableWheel ran since the last DisableWheel.
    bool Subclassed() const noexcept { return Subclassed_; }

    // The wheel message of the captured window; for the library only.
    platform::LRESULT WndProc(platform::WindowHandle hWnd, platform::MessageId uMsg,
                              platform::WPARAM wParam, platform::LPARAM lParam);

    // The design-time picture; the control keeps its own size equal to it.
    const std::shared_ptr<platform::Picture>& Image1() const noexcept { return Image1_; }

    void SetEventSink(__Wheel* sink) noexcept { eventSink_ = sink; }

    // The live Wheel whose "WheelPtr" key this is; nullptr once that control is gone.
    static Wheel* FromKey(std::intptr_t key);
    std::intptr_t Key() const noexcept { return key_; }

private:
    void UserControl_Resize();
    void UserControl_Terminate();

    platform::WindowHandle hWndCapture_ = 0;
    bool Subclassed_ = false;
    // Wheel units received but not yet turned into a notch (touchpads send small deltas),
    // and the way the last delta went: a turn the other way starts the gathering afresh.
    std::int64_t gatheredDelta_ = 0;
    int lastDirection_ = 0;
    std::intptr_t key_ = 0;
    std::shared_ptr<platform::Picture> Image1_;
    __Wheel* eventSink_ = nullptr;
};

// The window-procedure side of the hook.
namespace basWheel {

void Subclass(Wheel& ctl, platform::WindowHandle hWnd);
void UnSubclass(Wheel& ctl, platform::WindowHandle hWnd);
// The procedure the hook installs; shared by every hooked window.
platform::LRESULT WheelProc(platform::WindowHandle hWnd, platform::MessageId uMsg,
                            platform::WPARAM wParam, platform::LPARAM lParam);
// The high and the low 16 bits of a 32-bit value, read as signed numbers.
std::int16_t HIWORD(std::int32_t Value);
std::int16_t LOWORD(std::int32_t Value);

} // namespace basWheel

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
