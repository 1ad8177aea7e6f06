#pragma once
// The platform's tooltip window, window class "tooltips_class32": a popup that shows the text
// of a tool (a window of ours) when the pointer rests on it. Programs talk to it with the
// TTM_ messages below and TOOLINFO records, sent with SendMessage to its handle.
//
// Tools are keyed by window (TTF_IDISHWND: uId is the tool's window handle). A tool added with
// TTF_SUBCLASS is watched through the message loop's input, without touching the tool's own
// window procedure: the tip shows when the pointer has rested on the tool for the initial
// delay, below the pointer, and hides after the auto-pop delay, when the pointer leaves the
// tool, on a button, wheel or key, and when the tool's window is destroyed (which drops the
// tool). The text wraps at the maximum tip width; the margins lie between the frame and the
// text; the colours are the tip's background and text colours.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <string>
#include <vector>

#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/window.h"

namespace dadaridoza::platform {

inline constexpr const char* TOOLTIPS_CLASS = "tooltips_class32";
inline constexpr std::uint32_t TTS_ALWAYSTIP = 0x01;

inline constexpr std::uint32_t TTF_IDISHWND = 0x0001;
inline constexpr std::uint32_t TTF_SUBCLASS = 0x0010;

// Durations of TTM_SETDELAYTIME / TTM_GETDELAYTIME.
inline constexpr std::int32_t TTDT_AUTOMATIC = 0;
inline constexpr std::int32_t TTDT_RESHOW = 1;
inline constexpr std::int32_t TTDT_AUTOPOP = 2;
inline constexpr std::int32_t TTDT_INITIAL = 3;

inline constexpr MessageId TTM_SETDELAYTIME = WM_USER + 3;     // 1027
inline constexpr MessageId TTM_ADDTOOLA = WM_USER + 4;         // 1028
inline constexpr MessageId TTM_DELTOOLA = WM_USER + 5;         // 1029
inline constexpr MessageId TTM_UPDATETIPTEXTA = WM_USER + 12;  // 1036
inline constexpr MessageId TTM_GETTOOLCOUNT = WM_USER + 13;    // 1037
inline constexpr MessageId TTM_ENUMTOOLSA = WM_USER + 14;      // 1038
inline constexpr MessageId TTM_SETTIPBKCOLOR = WM_USER + 19;   // 1043
inline constexpr MessageId TTM_SETTIPTEXTCOLOR = WM_USER + 20; // 1044
inline constexpr MessageId TTM_GETDELAYTIME = WM_USER + 21;    // 1045
inline constexpr MessageId TTM_GETTIPBKCOLOR = WM_USER + 22;   // 1046
inline constexpr MessageId TTM_GETTIPTEXTCOLOR = WM_USER + 23; // 1047
inline constexpr MessageId TTM_SETMAXTIPWIDTH = WM_USER + 24;  // 1048
inline constexpr MessageId TTM_GETMAXTIPWIDTH = WM_USER + 25;  // 1049
inline constexpr MessageId TTM_SETMARGIN = WM_USER + 26;       // 1050
inline constexpr MessageId TTM_GETMARGIN = WM_USER + 27;       // 1051

// The tool record. lpszText points to zero-terminated ANSI (Windows-1252) text. When the
// window writes a text into the record (TTM_ENUMTOOLSA) it writes at most cchTextMax bytes,
// the zero included, into the buffer lpszText points to, and none when cchTextMax is 0.
struct TOOLINFO {
    std::uint32_t cbSize = 40;
    std::uint32_t uFlags = 0;
    WindowHandle hwnd = 0;
    std::intptr_t uId = 0;
    RECT rect;
    std::intptr_t hinst = 0;
    char* lpszText = nullptr;
    std::int32_t cchTextMax = 0;
};

// Loads the common controls; nothing to do here, kept for the callers' sequence.
void InitCommonControls();

// Creates a window of a class the platform offers (only TOOLTIPS_CLASS; 0 for any other),
// owned by `owner`, which takes it along when it is destroyed.
WindowHandle CreateWindowExA(std::uint32_t exStyle, const char* className, const char* windowName,
                             std::uint32_t style, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, WindowHandle owner, std::intptr_t menu = 0,
                             std::intptr_t instance = 0, void* param = nullptr);
// Destroys a window that CreateWindowExA made; false for any other handle.
bool DestroyWindow(WindowHandle hwnd);

// For tests and hosts: the lines of the text a tooltip window shows now (empty while hidden),
// and the window of the tool it shows them for.
std::vector<std::string> ToolTipLines(WindowHandle tip);
WindowHandle ToolTipShownFor(WindowHandle tip);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
