// The window tree, the procedure chain, capture, focus and the window under a point. All of it
// lives on the user-interface thread: one table of windows per process.
#include "dadaridoza/platform/window.h"

#include <algorithm>
#include <unordered_map>

#include "dadaridoza/platform/deferred_paint.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza::platform {

// window_surface.cpp: keeps the retained surface the size of the window.
void SyncSurfaceSize(Window& window, SurfaceHolder& surface);
// Creates the surface on the first call, whereas SyncSurfaceSize skips a window that has none, so
// a window nobody draws costs no pixels.
Surface& SurfaceOf(Window& window, SurfaceHolder& surface);

namespace {

// Holds plain pointers and owns no window: the constructor of Window enters it here and the
// destructor takes it out.
struct WindowSystem {
    std::unordered_map<WindowHandle, Window*> byHandle;
    // Kept from back to front, like the children of a window: the last entry is the topmost.
    std::vector<Window*> topLevel;
    // Starts above 0 because 0 means "no window" throughout, and only grows, so a stale handle
    // does not come to name a newer window.
    WindowHandle nextHandle = 0x1000;
    WindowHandle capture = 0;
    // Tells a capture taken by TakeImplicitCapture from one set by SetCapture; it must be reset
    // whenever capture is.
    bool captureImplicit = false;
    WindowHandle focus = 0;
    WindowPoint cursor;
};

WindowSystem& System() {
    // Built on the first call, so a window constructed during static initialisation finds it
    // ready.
    static WindowSystem system;
    return system;
}

bool IsInSubtree(const Window* root, WindowHandle h) {
    // Climbs from h to the top, so root counts as part of its own subtree, and an unknown handle
    // gives false.
    for (Window* w = Window::FromHandle(h); w; w = w->Parent())
        if (w == root) return true;
    return false;
}

void RemoveFrom(std::vector<Window*>& list, Window* w) {
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

Window* Descend(Window* w, WindowPoint p) {
    const auto& kids = w->Children();
    // Runs backwards to meet the topmost child first. A hidden or disabled child is passed over,
    // so the point falls through to a sibling below it or to w.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Window* c = *it;
        if (!c->Visible() || !c->Enabled() || !c->Rect().Contains(p.X, p.Y)) continue;
        // The rectangle of a child is relative to its parent, so the point is shifted on the way
        // down: (30, 25) in a child at (10, 20) becomes (20, 5).
        return Descend(c, WindowPoint{p.X - c->Left(), p.Y - c->Top()});
    }
    return w;
}

} // namespace

Window::Window(Window* parent) : proc_(&DefWindowProc) {
    auto& sys = System();
    handle_ = sys.nextHandle;
    sys.nextHandle += 4;
    // The table keeps the address of this object, so a window must stay where it was constructed.
    sys.byHandle[handle_] = this;
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        sys.topLevel.push_back(this);
}

Window::~Window() {
    // Comes first, while the handle still finds the window, so that watchers can let go of it.
    NotifyWindowDestroyed(handle_);
    auto& sys = System();
    // Must run while the parent links and the table entry are intact, since the search climbs
    // through both.
    if (sys.capture && IsInSubtree(this, sys.capture)) {
        sys.capture = 0;
        sys.captureImplicit = false;
    }
    // Cleared directly instead of through SetFocus, which would send WM_KILLFOCUS into a subtree
    // that is being taken apart.
    if (sys.focus && IsInSubtree(this, sys.focus)) sys.focus = 0;
    // Children that outlive their parent become top-level windows.
    for (Window* c : children_) {
        c->parent_ = nullptr;
        sys.topLevel.push_back(c);
    }
    children_.clear();
    Detach();
    // From here on FromHandle gives null for this handle, which is what Entry and the handle-based
    // functions rely on.
    sys.byHandle.erase(handle_);
}

Window* Window::FromHandle(WindowHandle handle) {
    // Zero and a destroyed window both give null, so the handle-based functions can treat them
    // alike.
    if (handle == 0) return nullptr;
    auto& map = System().byHandle;
    auto it = map.find(handle);
    return it == map.end() ? nullptr : it->second;
}

void Window::Detach() {
    if (parent_)
        RemoveFrom(parent_->children_, this);
    else
        RemoveFrom(System().topLevel, this);
    // The window is now in no list. SetParent has to enter it again, while the destructor leaves
    // it out.
    parent_ = nullptr;
}

void Window::SetParent(Window* parent) {
    // Refuses the window itself or one of its descendants as parent, before anything changes. A
    // cycle would make the loops that climb parent_ endless.
    for (Window* p = parent; p; p = p->parent_)
        if (p == this) throw AutomationError::FromNumber(err::InvalidProcedureCall);
    Detach();
    // rect_ is left alone, so the same offsets now count from the new parent, and the window lands
    // in front of its new siblings.
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        System().topLevel.push_back(this);
    // What a large window keeps depends on its ancestors, so the subtree is measured again under
    // the new ones.
    SyncSurfaces();
}

void Window::BringToFront() {
    auto& list = parent_ ? parent_->children_ : System().topLevel;
    RemoveFrom(list, this);
    // The end of the list is the front, both for WindowFromPoint and for the order in which
    // ComposeWindow paints children.
    list.push_back(this);
}

Window* Window::Root() {
    Window* w = this;
    while (w->parent_) w = w->parent_;
    return w;
}

void Window::Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    left = std::clamp(left, -kMaxWindowCoordinate, kMaxWindowCoordinate);
    top = std::clamp(top, -kMaxWindowCoordinate, kMaxWindowCoordinate);
    // A negative size becomes 0, so the rectangle cannot turn inside out.
    width = std::clamp(width, 0, kMaxWindowCoordinate);
    height = std::clamp(height, 0, kMaxWindowCoordinate);
    // Both comparisons need the old rectangle and so stand before the assignment.
    const bool resized = width != rect_.Width() || height != rect_.Height();
    const bool moved = left != rect_.Left || top != rect_.Top;
    rect_ = WindowRect{left, top, left + width, top + height};
    // A move changes what the parent shows of the window, and so its surface, only for a
    // window large enough to be clipped to its parent.
    if (resized || (moved && (width > kWholeSurfaceSide || height > kWholeSurfaceSide)))
        SyncSurfaces();
    // Sent last, so that a handler already sees the new rectangle and surface size. A mere move
    // sends nothing.
    if (resized) Send(WM_SIZE, 0, MakeLong(width, height));
}

void Window::SyncSurfaces() {
    SyncSurfaceSize(*this, surface_);
    // The whole subtree is visited because a large descendant's surface depends on what its
    // ancestors can show.
    for (Window* c : children_) c->SyncSurfaces();
}

WindowPoint Window::ClientToScreen(WindowPoint p) const {
    // Adds the offsets of the window and its ancestors: (5, 5) in a child at (10, 20) of a
    // top-level window at (100, 50) gives (115, 75).
    for (const Window* w = this; w; w = w->parent_) {
        p.X += w->rect_.Left;
        p.Y += w->rect_.Top;
    }
    return p;
}

WindowPoint Window::ScreenToClient(WindowPoint p) const {
    // The window's own origin on the screen is the whole shift, so subtracting it reverses
    // ClientToScreen.
    const WindowPoint origin = ClientToScreen(WindowPoint{});
    return WindowPoint{p.X - origin.X, p.Y - origin.Y};
}

WindowRect Window::ScreenRect() const {
    const WindowPoint o = ClientToScreen(WindowPoint{});
    // The full size, not cut to what the ancestors show.
    return WindowRect{o.X, o.Y, o.X + rect_.Width(), o.Y + rect_.Height()};
}

void Window::LoseCaptureAndFocusIfHidden() {
    auto& sys = System();
    if (sys.capture && IsInSubtree(this, sys.capture)) ReleaseCapture();
    // Goes through SetFocus so that the window losing the focus gets WM_KILLFOCUS. Disabling a
    // window leads here as well as hiding it.
    if (sys.focus && IsInSubtree(this, sys.focus)) SetFocus(0);
}

void Window::Visible(bool on) {
    if (visible_ == on) return;
    // Set before the focus is dropped, so a WM_KILLFOCUS handler that tries to focus this window
    // again is refused.
    visible_ = on;
    if (!on) LoseCaptureAndFocusIfHidden();
    // Goes to this window alone; its children are not told, though IsShown changes for them too.
    Send(WM_SHOWWINDOW, on ? 1 : 0, 0);
}

void Window::Enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!on) LoseCaptureAndFocusIfHidden();
}

bool Window::IsShown() const {
    // A window can be visible by its own flag and still not be shown, because one hidden ancestor
    // is enough.
    for (const Window* w = this; w; w = w->parent_)
        if (!w->visible_) return false;
    return true;
}

bool Window::IsEnabledInTree() const {
    for (const Window* w = this; w; w = w->parent_)
        if (!w->enabled_) return false;
    return true;
}

Surface& Window::surface() {
    // A waiting repaint runs first, so that whoever reads or draws on the surface starts from the
    // current image.
    if (deferredPaint_ && deferredPaint_->Pending()) deferredPaint_->Run();
    return SurfaceOf(*this, surface_);
}

void Window::SetProp(const std::string& name, std::intptr_t value) { props_[name] = value; }

std::intptr_t Window::GetProp(const std::string& name) const {
    auto it = props_.find(name);
    // A missing name reads as 0 and cannot be told from a stored 0.
    return it == props_.end() ? 0 : it->second;
}

std::intptr_t Window::RemoveProp(const std::string& name) {
    auto it = props_.find(name);
    if (it == props_.end()) return 0;
    const std::intptr_t value = it->second;
    props_.erase(it);
    return value;
}

LRESULT Window::Send(MessageId msg, WPARAM wParam, LPARAM lParam) {
    // Every message, whichever hooks and subclass procedures it meets on its way, runs with
    // the window entered: the one place that marks what platform code enters through a window.
    const Entry entered(*this);
    WindowProc proc = proc_ ? proc_ : &DefWindowProc;
    // The procedure may destroy this window, so no member is used after the call.
    return proc(handle_, msg, wParam, lParam);
}

Window::Entry::Entry(WindowHandle handle) noexcept : handle_(0) {
    // For an unknown handle handle_ stays 0, and the destructor then has nothing to count down.
    if (Window* w = FromHandle(handle)) {
        ++w->entries_;
        handle_ = handle;
    }
}

Window::Entry::~Entry() {
    // Handles are never given out twice, so a window destroyed meanwhile is simply not found.
    if (Window* w = FromHandle(handle_)) --w->entries_;
}

bool Window::EnteredInTree() const {
    // Looks at the window and its descendants, not at its ancestors.
    if (entries_ > 0) return true;
    for (const Window* c : children_)
        if (c->EnteredInTree()) return true;
    return false;
}

// ---- the procedure chain ----

LRESULT DefWindowProc(WindowHandle hwnd, MessageId msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Window::FromHandle(hwnd);
    if (!w) return 0;
    LRESULT result = 0;
    if (w->messageHandler()) {
        // Copy: the handler may replace itself while it runs.
        Window::MessageHandler handler = w->messageHandler();
        // A false return means the message was not handled, and result is then ignored.
        if (handler(msg, wParam, lParam, result)) return result;
    }
    // An unhandled wheel goes up to the parent, as the platform's default handling does.
    if (msg == WM_MOUSEWHEEL && w->Parent()) return w->Parent()->Send(msg, wParam, lParam);
    return 0;
}

LRESULT CallWindowProc(WindowProc proc, WindowHandle hwnd, MessageId msg, WPARAM wParam,
                       LPARAM lParam) {
    if (!proc) return DefWindowProc(hwnd, msg, wParam, lParam);
    // Calls the procedure directly, not through Send, so a subclass procedure can pass a message
    // to the one it replaced without starting again at the top.
    return proc(hwnd, msg, wParam, lParam);
}

LRESULT SendMessage(WindowHandle hwnd, MessageId msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Window::FromHandle(hwnd);
    return w ? w->Send(msg, wParam, lParam) : 0;
}

WindowProc GetWindowProc(WindowHandle hwnd) {
    Window* w = Window::FromHandle(hwnd);
    return w ? w->Proc() : nullptr;
}

WindowProc SetWindowProc(WindowHandle hwnd, WindowProc proc) {
    Window* w = Window::FromHandle(hwnd);
    if (!w) return nullptr;
    WindowProc old = w->Proc();
    // Null puts the default back. The old procedure is returned so that the new one can forward to
    // it with CallWindowProc.
    w->Proc(proc ? proc : &DefWindowProc);
    return old;
}

// With its counterpart below, lets a procedure be kept as a plain number, for instance under a
// name with SetProp.
std::intptr_t WindowProcToValue(WindowProc proc) { return reinterpret_cast<std::intptr_t>(proc); }
WindowProc WindowProcFromValue(std::intptr_t value) {
    return reinterpret_cast<WindowProc>(value);
}

// ---- handle-based services ----

bool IsWindow(WindowHandle hwnd) { return Window::FromHandle(hwnd) != nullptr; }

WindowHandle GetParent(WindowHandle hwnd) {
    Window* w = Window::FromHandle(hwnd);
    return w && w->Parent() ? w->Parent()->Handle() : 0;
}

WindowHandle SetParent(WindowHandle child, WindowHandle newParent) {
    Window* c = Window::FromHandle(child);
    if (!c) return 0;
    Window* p = Window::FromHandle(newParent);
    // A stale parent handle changes nothing; only an explicit 0 makes the child a top-level
    // window.
    if (newParent != 0 && !p) return 0;
    const WindowHandle old = c->Parent() ? c->Parent()->Handle() : 0;
    c->SetParent(p);
    // 0 can mean a failure or that the child had no parent before.
    return old;
}

bool GetWindowRect(WindowHandle hwnd, WindowRect& screenRect) {
    Window* w = Window::FromHandle(hwnd);
    if (!w) return false;
    screenRect = w->ScreenRect();
    return true;
}

bool SetProp(WindowHandle hwnd, const std::string& name, std::intptr_t value) {
    Window* w = Window::FromHandle(hwnd);
    if (!w) return false;
    w->SetProp(name, value);
    return true;
}

std::intptr_t GetProp(WindowHandle hwnd, const std::string& name) {
    Window* w = Window::FromHandle(hwnd);
    return w ? w->GetProp(name) : 0;
}

std::intptr_t RemoveProp(WindowHandle hwnd, const std::string& name) {
    Window* w = Window::FromHandle(hwnd);
    return w ? w->RemoveProp(name) : 0;
}

WindowHandle WindowFromPoint(WindowPoint screen) {
    const auto& tops = System().topLevel;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* w = *it;
        if (!w->Visible() || !w->Enabled() || !w->Rect().Contains(screen.X, screen.Y)) continue;
        // Children are searched only inside a window that contains the point, so a part sticking
        // out of its parent is not found.
        return Descend(w, WindowPoint{screen.X - w->Left(), screen.Y - w->Top()})->Handle();
    }
    return 0;
}

WindowPoint GetCursorPos() { return System().cursor; }
void SetCursorPos(WindowPoint screen) { System().cursor = screen; }

WindowHandle SetCapture(WindowHandle hwnd) {
    auto& sys = System();
    const WindowHandle previous = sys.capture;
    // An unknown handle, 0 included, leaves the capture as it is; ReleaseCapture is the way to end
    // it.
    if (!IsWindow(hwnd)) return previous;
    sys.capture = hwnd;
    // An explicit capture replaces an implicit one, and EndImplicitCapture will then leave it
    // alone.
    sys.captureImplicit = false;
    return previous;
}

bool ReleaseCapture() {
    auto& sys = System();
    sys.capture = 0;
    sys.captureImplicit = false;
    return true;
}

WindowHandle GetCapture() {
    auto& sys = System();
    if (sys.capture && !IsWindow(sys.capture)) ReleaseCapture();
    return sys.capture;
}

bool CaptureIsImplicit() { return System().capture != 0 && System().captureImplicit; }

void TakeImplicitCapture(WindowHandle hwnd) {
    auto& sys = System();
    // Does not displace a capture that is already held.
    if (sys.capture != 0 || !IsWindow(hwnd)) return;
    sys.capture = hwnd;
    sys.captureImplicit = true;
}

void EndImplicitCapture() {
    if (CaptureIsImplicit()) ReleaseCapture();
}

WindowHandle SetFocus(WindowHandle hwnd) {
    auto& sys = System();
    const WindowHandle previous = sys.focus;
    Window* w = Window::FromHandle(hwnd);
    // Refuses a window that is hidden or disabled, by itself or through an ancestor; 0 is let
    // through to clear the focus.
    if (hwnd != 0 && (!w || !w->IsShown() || !w->IsEnabledInTree())) return previous;
    if (hwnd == previous) return previous;
    // Stored before either message goes out, so handlers calling GetFocus see the new owner, and a
    // nested SetFocus works from it.
    sys.focus = hwnd;
    if (previous) SendMessage(previous, WM_KILLFOCUS, hwnd, 0);
    // The LostFocus handler may have moved the focus again; then that move stands.
    if (hwnd && sys.focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, previous, 0);
    return previous;
}

WindowHandle GetFocus() {
    auto& sys = System();
    if (sys.focus && !IsWindow(sys.focus)) sys.focus = 0;
    return sys.focus;
}

// This is the live list: creating, destroying or raising a top-level window changes it during a
// loop over it.
const std::vector<Window*>& TopLevelWindows() { return System().topLevel; }

// ---- composing ----

void ComposeWindow(Window& window, Surface& target, std::int32_t ox, std::int32_t oy,
                   WindowRect clip) {
    // Leaves out the children of a hidden window as well.
    if (!window.Visible()) return;
    // The surface, not the window: a large window keeps only the part its parent shows.
    const Surface& src = window.surface();
    // The window's area cut to clip: with ox 10, a surface 50 wide and a clip from 0 to 40,
    // columns 10 to 40 remain, the last excluded.
    const WindowRect c{std::max(clip.Left, ox), std::max(clip.Top, oy),
                       std::min(clip.Right, ox + src.Width()), std::min(clip.Bottom, oy + src.Height())};
    if (c.Left >= c.Right || c.Top >= c.Bottom) return;
    const auto pixels = src.Pixels(); // runs a pending repaint once, not per pixel
    // Pixels are copied without blending. The clip has to lie within target, because the indexes
    // below are not tested.
    auto dst = target.MutablePixels();
    for (std::int32_t y = c.Top; y < c.Bottom; ++y)
        for (std::int32_t x = c.Left; x < c.Right; ++x)
            dst[static_cast<std::size_t>(y) * static_cast<std::size_t>(target.Width()) +
                static_cast<std::size_t>(x)] =
                pixels[static_cast<std::size_t>(y - oy) * static_cast<std::size_t>(src.Width()) +
                       static_cast<std::size_t>(x - ox)];
    // Children come after their parent's pixels and from back to front, so the topmost is written
    // last. Passing c keeps them inside the parent.
    for (Window* child : window.Children())
        ComposeWindow(*child, target, ox + child->Left(), oy + child->Top(), c);
}

} // namespace dadaridoza::platform
