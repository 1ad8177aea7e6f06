#pragma once
// Mouse and keyboard conventions of the controls: button and Shift masks, the window messages
// that carry input through a window's procedure chain, and how their parameters are packed.
//
// Argument conventions of the handlers (UserControl virtuals, events raised from them):
//   MouseDown / MouseMove / MouseUp (Button, Shift, X, Y): all by reference. Button is the
//     button that went down or up (for MouseMove the buttons held, or-ed), Shift the modifier
//     keys held, X and Y fractional pixels of the receiving window's own surface (they may lie
//     outside it while the window holds the capture).
//   KeyDown / KeyUp (KeyCode, Shift): by reference; KeyCode is one of the key codes in keys.h.
//   KeyPress (KeyAscii): by reference; the character in the ANSI code page (Windows-1252);
//     a handler that sets it to 0 cancels the character.
//
// Order of notifications (what the message loop guarantees):
//   click:         MouseDown, MouseUp, Click
//   double-click:  MouseDown, MouseUp, Click, DblClick, MouseUp (the second press arrives only
//                  as DblClick; same button, within kDoubleClickTimeMs and kDoubleClickDistance)
//   a press that moves the focus: the press (MouseDown or DblClick) first, then LostFocus of
//                  the old focus window and GotFocus of the new one, then the rest; when the
//                  press handler itself moved the focus (say, to an editor it opened), that
//                  move stands and the press moves nothing.
//   keys:          KeyDown, KeyPress (for character keys and Enter, Backspace, Tab, Escape), KeyUp
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>

namespace dadaridoza::platform {

// Button argument of the mouse handlers.
inline constexpr std::int16_t vbLeftButton = 1;
inline constexpr std::int16_t vbRightButton = 2;
inline constexpr std::int16_t vbMiddleButton = 4;

// Shift argument of the mouse and key handlers.
inline constexpr std::int16_t vbShiftMask = 1;
inline constexpr std::int16_t vbCtrlMask = 2;
inline constexpr std::int16_t vbAltMask = 4;

// Window messages. Mouse messages carry the client position in lParam (x low word, y high
// word, both signed) and the MK_ flags in wParam; the wheel message carries the MK_ flags in
// the low word of wParam, the signed delta in its high word and the screen position in lParam.
using MessageId = std::uint32_t;
inline constexpr MessageId WM_SIZE = 0x0005;
inline constexpr MessageId WM_SETFOCUS = 0x0007;
inline constexpr MessageId WM_KILLFOCUS = 0x0008;
inline constexpr MessageId WM_SHOWWINDOW = 0x0018;
inline constexpr MessageId WM_KEYDOWN = 0x0100;
inline constexpr MessageId WM_KEYUP = 0x0101;
inline constexpr MessageId WM_CHAR = 0x0102;
inline constexpr MessageId WM_TIMER = 0x0113;
inline constexpr MessageId WM_MOUSEMOVE = 0x0200;
inline constexpr MessageId WM_LBUTTONDOWN = 0x0201;
inline constexpr MessageId WM_LBUTTONUP = 0x0202;
inline constexpr MessageId WM_LBUTTONDBLCLK = 0x0203;
inline constexpr MessageId WM_RBUTTONDOWN = 0x0204;
inline constexpr MessageId WM_RBUTTONUP = 0x0205;
inline constexpr MessageId WM_RBUTTONDBLCLK = 0x0206;
inline constexpr MessageId WM_MBUTTONDOWN = 0x0207;
inline constexpr MessageId WM_MBUTTONUP = 0x0208;
inline constexpr MessageId WM_MBUTTONDBLCLK = 0x0209;
inline constexpr MessageId WM_MOUSEWHEEL = 0x020A;
inline constexpr MessageId WM_USER = 0x0400;

// MK_ flags of the mouse messages.
inline constexpr std::int32_t MK_LBUTTON = 0x0001;
inline constexpr std::int32_t MK_RBUTTON = 0x0002;
inline constexpr std::int32_t MK_SHIFT = 0x0004;
inline constexpr std::int32_t MK_CONTROL = 0x0008;
inline constexpr std::int32_t MK_MBUTTON = 0x0010;

inline constexpr int WHEEL_DELTA = 120;

// Double-click recognition: the second press of the same button within this time (ms) and
// no further than this many pixels from the first in either direction.
inline constexpr int kDoubleClickTimeMs = 500;
inline constexpr int kDoubleClickDistance = 2;

// Packing helpers for message parameters (the 16-bit halves are read as signed numbers).
constexpr std::int32_t MakeLong(std::int32_t low, std::int32_t high) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                                     static_cast<std::uint32_t>(low & 0xFFFF));
}
constexpr std::int16_t LowWord(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}
constexpr std::int16_t HighWord(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((value >> 16) & 0xFFFF));
}

// MK_ flags for a Button mask (vbLeftButton...) and a Shift mask, and back.
std::int32_t MouseKeyFlags(std::int16_t buttons, std::int16_t shift);
std::int16_t ButtonsFromMouseKeyFlags(std::int32_t flags);

// The modifier keys the message loop last saw (host input keeps it current). The Alt key is
// not part of the MK_ flags, so the mouse handlers take Shift from here.
std::int16_t CurrentShiftState();
void SetCurrentShiftState(std::int16_t shift);

// The buttons currently held, as the message loop last saw them (vbLeftButton...).
std::int16_t CurrentButtonState();

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
