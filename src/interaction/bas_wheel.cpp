// basWheel: the hook of the mouse wheel on a window's procedure chain. Subclass puts WheelProc
// in front of the chain and leaves the trail of window properties that WheelProc follows to
// the window's Wheel control (Wheel.h describes them); UnSubclass takes it out again when
// nothing has been hooked on top of it since.
#include "dadaridoza/Wheel.h"

#include "core/procedure.h"

namespace dadaridoza::basWheel {

using namespace platform;

namespace {

constexpr std::string_view kModuleName = "basWheel";
constexpr const char* kOldWheelProc = "OldWheelProc";
constexpr const char* kWheelPtr = "WheelPtr";
constexpr const char* kWheelWnd = "WheelWnd";

} // namespace

void Subclass(Wheel& ctl, WindowHandle hWnd) {
    Procedure p{"Subclass", kModule, kModuleName};
    p.run([&] {
        // Never installed twice.
        if (p.test(10, [&] { return GetProp(ctl.hwnd(), kOldWheelProc) != 0; })) p.leave();
        if (p.test(20, [&] { return !IsWindow(hWnd); })) p.leave();
        // An earlier hook that could not be taken out left WheelProc in the chain, with the
        // procedure it replaced kept here: that WheelProc serves again, a second one would
        // call the first for ever.
        std::intptr_t old = 0;
        p.step(30, [&] { old = GetProp(hWnd, kOldWheelProc); });
        const bool alreadyInChain = old != 0;
        if (!alreadyInChain) p.step(40, [&] { old = WindowProcToValue(GetWindowProc(hWnd)); });
        p.step(50, [&] { SetProp(ctl.hwnd(), kOldWheelProc, old); });
        p.step(60, [&] { SetProp(ctl.hwnd(), kWheelPtr, ctl.Key()); });
        p.step(70, [&] { SetProp(hWnd, kWheelWnd, ctl.hwnd()); });
        if (!alreadyInChain) {
            p.step(80, [&] { SetProp(hWnd, kOldWheelProc, old); });
            p.step(90, [&] { SetWindowProc(hWnd, &WheelProc); });
        }
    });
}

void UnSubclass(Wheel& ctl, WindowHandle hWnd) {
    Procedure p{"UnSubclass", kModule, kModuleName};
    p.run([&] {
        std::intptr_t old = 0;
        p.step(10, [&] { old = GetProp(ctl.hwnd(), kOldWheelProc); });
        if (old == 0) p.leave();
        // Putting the old procedure back while another hook sits on top of WheelProc would
        // cut that hook out; then WheelProc stays, passing everything on.
        if (p.test(20, [&] { return GetWindowProc(hWnd) == &WheelProc; })) {
            p.step(30, [&] { SetWindowProc(hWnd, WindowProcFromValue(old)); });
            p.step(40, [&] { RemoveProp(hWnd, kOldWheelProc); });
        }
        if (p.test(50, [&] { return GetProp(hWnd, kWheelWnd) == ctl.hwnd(); }))
            p.step(60, [&] { RemoveProp(hWnd, kWheelWnd); });
        p.step(70, [&] { RemoveProp(ctl.hwnd(), kWheelPtr); });
        p.step(80, [&] { RemoveProp(ctl.hwnd(), kOldWheelProc); });
    });
}

LRESULT WheelProc(WindowHandle hWnd, MessageId uMsg, WPARAM wParam, LPARAM lParam) {
    Procedure p{"WheelProc", kModule, kModuleName};
    LRESULT result = 0;
    p.run([&] {
        Wheel* ctl = nullptr;
        std::intptr_t old = 0;
        p.step(10, [&] {
            const auto wheelWnd = static_cast<WindowHandle>(GetProp(hWnd, kWheelWnd));
            if (wheelWnd != 0) {
                // Looked up, not trusted: a Wheel that is gone is no longer in the table.
                Wheel* found = Wheel::FromKey(GetProp(wheelWnd, kWheelPtr));
                if (found && found->hwnd() == wheelWnd) ctl = found;
            }
            old = GetProp(hWnd, kOldWheelProc);
        });
        if (uMsg == WM_MOUSEWHEEL && ctl) {
            // The wheel ends here: it does not reach the old procedure. The hooked window is
            // entered by its Send; the Wheel may sit elsewhere (hooking its form), so it is
            // entered too.
            p.step(20, [&] {
                const Window::Entry entered(ctl->window());
                ctl->WndProc(hWnd, uMsg, wParam, lParam);
            });
            p.leave();
        }
        p.step(30, [&] {
            result = CallWindowProc(WindowProcFromValue(old), hWnd, uMsg, wParam, lParam);
        });
    });
    return result;
}

std::int16_t HIWORD(std::int32_t Value) {
    return HighWord(Value);
}

std::int16_t LOWORD(std::int32_t Value) {
    return LowWord(Value);
}

} // namespace dadaridoza::basWheel
