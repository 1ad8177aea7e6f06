// The demo's watch on the modifier keys of a list (see modifier_keys.h), as a hook in the
// window's procedure chain.
#include "modifier_keys.h"

#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/window.h"

namespace dadaridoza::demo {

using namespace platform;

namespace {

// The hook's whole state sits in two window properties: the procedure it replaced, and the list's
// address, which doubles as the mark that the window is hooked.
constexpr const char* kOldProc = "DemoModifierKeysProc";
constexpr const char* kList = "DemoModifierKeysList";

LRESULT ModifierKeysProc(WindowHandle hwnd, MessageId msg, WPARAM wParam, LPARAM lParam) {
    if (auto* list = reinterpret_cast<daDariDoza*>(GetProp(hwnd, kList))) {
        if (msg == WM_KEYDOWN) {
            // Both flags are assigned on each press, before the message goes on: Ctrl (17) pressed
            // while Shift is held leaves ShiftDown false and CtrlDown true.
            list->state_.ShiftDown = wParam == vbKeyShift;
            list->state_.CtrlDown = wParam == vbKeyControl;
        } else if (msg == WM_KEYUP) {
            list->state_.ShiftDown = false;
            list->state_.CtrlDown = false;
        }
    }
    return CallWindowProc(WindowProcFromValue(GetProp(hwnd, kOldProc)), hwnd, msg, wParam, lParam);
}

} // namespace

void PassModifierKeysOn(daDariDoza& list) {
    const WindowHandle hwnd = list.window().Handle();
    // Hooking twice would store ModifierKeysProc as its own predecessor, and it would then call
    // itself without end.
    if (GetProp(hwnd, kList) != 0) return;
    SetProp(hwnd, kOldProc, WindowProcToValue(GetWindowProc(hwnd)));
    SetProp(hwnd, kList, reinterpret_cast<std::intptr_t>(&list));
    // Swapped last, since the new procedure needs both properties from its first message on.
    SetWindowProc(hwnd, &ModifierKeysProc);
}

} // namespace dadaridoza::demo
