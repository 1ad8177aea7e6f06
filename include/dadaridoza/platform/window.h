#pragma once
// Window: the native window of every control and part. A window has a non-zero handle, a
// parent and children in z-order, a rectangle in its parent's pixels (a top-level window's in
// screen pixels), Visible, Enabled, Tag, named properties and its own retained Surface.
//
// Messages reach a window through its procedure chain: SendMessage calls the window's current
// WindowProc; a control that hooks the window (SetWindowProc, e.g. for the wheel) passes what
// it does not want on with CallWindowProc(old, ...). The end of the chain, DefWindowProc,
// hands the message to the window's MessageHandler (the control's own handling). A wheel
// message that nobody handled goes on to the parent window.
//
// Capture (one slot): a mouse press takes the capture for the window it goes to, implicitly,
// unless a window holds it already; the release of the last button gives an implicit capture
// back. SetCapture takes the slot explicitly (also in the middle of a press: the press's
// capture then becomes explicit); an explicit capture outlives the release and lasts until
// ReleaseCapture, which frees the slot whichever way it was taken. While the slot is held every
// mouse message goes to its holder; hiding, disabling or destroying the holder frees it.
//
// Focus: one window. SetFocus sends WM_KILLFOCUS to the old and WM_SETFOCUS to the new one.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dadaridoza/platform/input.h"

namespace dadaridoza::platform {

class DeferredPaint;
class Surface;
class Window;

using WindowHandle = std::int32_t; // 0 is no window

struct WindowPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const WindowPoint&, const WindowPoint&) = default;
};

// Left and Top inclusive, Right and Bottom exclusive.
struct WindowRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= Left && x < Right && y >= Top && y < Bottom;
    }
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The largest position or size of a window, in pixels, so that its twips (15 to the pixel)
// still fit a Long: Move holds a window's numbers within it, and Left + Width cannot overflow.
inline constexpr std::int32_t kMaxWindowCoordinate = 143165576;
// The platform's limit on a window surface's width and height, in pixels, and the side up to
// which a child window keeps its whole surface however little of it its parent shows.
inline constexpr std::int32_t kMaxSurfaceSide = 8192;
inline constexpr std::int32_t kWholeSurfaceSide = 4096;

// Owns a window's surface where Surface is a complete type.
struct SurfaceDeleter {
    void operator()(Surface* surface) const noexcept;
};
using SurfaceHolder = std::unique_ptr<Surface, SurfaceDeleter>;

using LRESULT = std::intptr_t;
using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;
using WindowProc = LRESULT (*)(WindowHandle, MessageId, WPARAM, LPARAM);

class Window {
public:
    // The control's own handling at the end of the chain. Returns true when it handled the
    // message (result then holds the value to return).
    using MessageHandler =
        std::function<bool(MessageId, WPARAM, LPARAM, LRESULT& result)>;

    explicit Window(Window* parent = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowHandle Handle() const { return handle_; }
    static Window* FromHandle(WindowHandle handle);

    // Tree. Children are kept bottom to top; a new or re-parented child goes on top.
    Window* Parent() const { return parent_; }
    void SetParent(Window* parent); // re-parenting; keeps the rectangle's numbers
    const std::vector<Window*>& Children() const { return children_; }
    void BringToFront();
    Window* Root(); // the top-level window of the tree

    // Geometry in the parent's pixels, held within +-kMaxWindowCoordinate (sizes from 0). A
    // changed size resizes the surface and sends WM_SIZE (synchronously, so a control that
    // sizes itself gets its Resize at once).
    WindowRect Rect() const { return rect_; }
    std::int32_t Left() const { return rect_.Left; }
    std::int32_t Top() const { return rect_.Top; }
    std::int32_t Width() const { return rect_.Width(); }
    std::int32_t Height() const { return rect_.Height(); }
    void Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    WindowRect ScreenRect() const;
    WindowPoint ClientToScreen(WindowPoint p) const;
    WindowPoint ScreenToClient(WindowPoint p) const;

    bool Visible() const { return visible_; }
    void Visible(bool on);
    bool Enabled() const { return enabled_; }
    void Enabled(bool on);
    // Visible (or enabled) itself and every ancestor.
    bool IsShown() const;
    bool IsEnabledInTree() const;
    // Whether a press gives this window the focus.
    bool CanFocus() const { return canFocus_; }
    void CanFocus(bool on) { canFocus_ = on; }

    const std::string& Tag() const { return tag_; }
    void Tag(std::string tag) { tag_ = std::move(tag); }

    // The retained image of the window from its top-left corner, the window's size within
    // kMaxSurfaceSide; a window larger than kWholeSurfaceSide keeps only what its parent's
    // surface can show of it (plus what sticks out left of or above the parent). Drawing
    // beyond it is clipped away. It follows resizes and re-parenting of the window and its
    // ancestors; a part that grows anew holds the background colour until the window paints. A repaint the window was asked for and has not
    // done yet (deferred_paint.h) runs first.
    Surface& surface();
    // The window's pending-repaint slot; set and cleared by DeferredPaint.
    void SetDeferredPaint(DeferredPaint* paint) { deferredPaint_ = paint; }
    DeferredPaint* deferredPaint() const { return deferredPaint_; }

    // Window properties by name (the platform's per-window named values).
    void SetProp(const std::string& name, std::intptr_t value);
    std::intptr_t GetProp(const std::string& name) const; // 0 when missing
    std::intptr_t RemoveProp(const std::string& name);    // returns the removed value

    void SetMessageHandler(MessageHandler handler) { handler_ = std::move(handler); }
    const MessageHandler& messageHandler() const { return handler_; }

    WindowProc Proc() const { return proc_; }
    void Proc(WindowProc proc) { proc_ = proc; }

    // Sends through the procedure chain, with the window entered (below) meanwhile.
    LRESULT Send(MessageId msg, WPARAM wParam = 0, LPARAM lParam = 0);

    // ---- entered: code of the window's control is on the stack ----
    // Whatever way the platform reaches a control (a message through its window's procedure
    // chain, with every hook in it; a tick of a timer the window owns), the window is marked
    // for the duration by an Entry, and so are a control's own yields and events; the
    // container never ends a control while a window of its tree is marked, so a host that
    // closes the form from inside an event cannot pull the control from under its caller.
    // An Entry outlives its window harmlessly: it finds the window again by its handle.
    class Entry {
    public:
        explicit Entry(const Window& window) noexcept : handle_(window.handle_) { ++window.entries_; }
        explicit Entry(WindowHandle handle) noexcept; // no window: marks nothing
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        WindowHandle handle_;
    };
    // Whether this window or one of its descendants is entered.
    bool EnteredInTree() const;

private:
    void Detach();
    void LoseCaptureAndFocusIfHidden();
    void SyncSurfaces(); // this window's and its descendants' surfaces to their shown sizes

    WindowHandle handle_ = 0;
    Window* parent_ = nullptr;
    std::vector<Window*> children_;
    WindowRect rect_;
    bool visible_ = true;
    bool enabled_ = true;
    bool canFocus_ = false;
    std::string tag_;
    SurfaceHolder surface_;
    DeferredPaint* deferredPaint_ = nullptr;
    std::unordered_map<std::string, std::intptr_t> props_;
    MessageHandler handler_;
    WindowProc proc_;
    mutable int entries_ = 0;
};

// ---- the procedure chain ----
LRESULT DefWindowProc(WindowHandle hwnd, MessageId msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WindowProc proc, WindowHandle hwnd, MessageId msg, WPARAM wParam,
                       LPARAM lParam);
// 0 / nullptr for a handle that names no window.
LRESULT SendMessage(WindowHandle hwnd, MessageId msg, WPARAM wParam, LPARAM lParam);
WindowProc GetWindowProc(WindowHandle hwnd);
WindowProc SetWindowProc(WindowHandle hwnd, WindowProc proc); // returns the previous one
// A window procedure kept in a window property and back.
std::intptr_t WindowProcToValue(WindowProc proc);
WindowProc WindowProcFromValue(std::intptr_t value);

// ---- handle-based services ----
bool IsWindow(WindowHandle hwnd);
WindowHandle GetParent(WindowHandle hwnd);
WindowHandle SetParent(WindowHandle child, WindowHandle newParent); // returns the old parent
bool GetWindowRect(WindowHandle hwnd, WindowRect& screenRect);
bool SetProp(WindowHandle hwnd, const std::string& name, std::intptr_t value);
std::intptr_t GetProp(WindowHandle hwnd, const std::string& name);
std::intptr_t RemoveProp(WindowHandle hwnd, const std::string& name);

// The deepest visible and enabled window under a screen point, topmost first; 0 for none.
// A hidden or disabled window is passed over together with its children.
WindowHandle WindowFromPoint(WindowPoint screen);

// The pointer position in screen pixels: the message loop keeps it at the last mouse input;
// tests and hosts may set it.
WindowPoint GetCursorPos();
void SetCursorPos(WindowPoint screen);

// Capture (see the top of this file).
WindowHandle SetCapture(WindowHandle hwnd); // returns the previous holder
bool ReleaseCapture();
WindowHandle GetCapture();
bool CaptureIsImplicit();
// For the message loop: a press takes or a last release gives back the implicit capture.
void TakeImplicitCapture(WindowHandle hwnd);
void EndImplicitCapture();

// Focus (see the top of this file). SetFocus(0) clears it.
WindowHandle SetFocus(WindowHandle hwnd); // returns the previous focus window
WindowHandle GetFocus();

// Calls the watcher as each window is destroyed, with its handle, while the window still
// exists (window_watch.cpp). Returns an id for RemoveDestroyWatcher.
int AddDestroyWatcher(std::function<void(WindowHandle)> watcher);
void RemoveDestroyWatcher(int id);
// For Window's destructor.
void NotifyWindowDestroyed(WindowHandle hwnd);

// The top-level windows, bottom to top.
const std::vector<Window*>& TopLevelWindows();

// Copies a visible window's surface, and its children's over it, onto target with the
// window's top-left corner at (ox, oy), clipped to clip (target pixels). A pending repaint
// runs first, once per window.
void ComposeWindow(Window& window, Surface& target, std::int32_t ox, std::int32_t oy,
                   WindowRect clip);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
