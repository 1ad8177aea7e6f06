// UserControl: the window messages turned into the handler virtuals, the extender in twips,
// and what the container offers (ambient UserMode, PropertyChanged, the parent's Font).
#include "dadaridoza/platform/user_control.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/message_loop.h"

namespace dadaridoza::platform {

// Converts at 15 twips to the pixel. Ties go to the even pixel: 37.5 twips is 2.5 and gives 2,
// 52.5 is 3.5 and gives 4. Results outside 32 bits are held at the limits.
std::int32_t TwipsToWholePixels(double twips) {
    const double px = std::nearbyint(twips / 15.0); // the default rounding: halves to even
    // Written as a negated comparison so that NaN, which compares false, also ends here and does
    // not reach the cast, where it would be undefined behaviour.
    if (!(px > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (!(px < std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(px);
}

// ---- Extender ----

bool Extender::Visible() const { return owner_.window().Visible(); }
void Extender::Visible(bool on) { owner_.window().Visible(on); }
double Extender::Left() const { return owner_.window().Left() * 15.0; }
double Extender::Top() const { return owner_.window().Top() * 15.0; }
double Extender::Width() const { return owner_.window().Width() * 15.0; }
double Extender::Height() const { return owner_.window().Height() * 15.0; }

// The window keeps whole pixels, so a value may read back changed: 100 twips is 6.67 pixels,
// rounds to 7 and reads as 105. The other three measures are passed on in pixels and are not
// rounded again.
void Extender::Left(double twips) {
    Window& w = owner_.window();
    w.Move(TwipsToWholePixels(twips), w.Top(), w.Width(), w.Height());
}
void Extender::Top(double twips) {
    Window& w = owner_.window();
    w.Move(w.Left(), TwipsToWholePixels(twips), w.Width(), w.Height());
}
void Extender::Width(double twips) {
    Window& w = owner_.window();
    w.Move(w.Left(), w.Top(), TwipsToWholePixels(twips), w.Height());
}
void Extender::Height(double twips) {
    Window& w = owner_.window();
    w.Move(w.Left(), w.Top(), w.Width(), TwipsToWholePixels(twips));
}
void Extender::Move(double left, double top, double width, double height) {
    owner_.window().Move(TwipsToWholePixels(left), TwipsToWholePixels(top),
                         TwipsToWholePixels(width), TwipsToWholePixels(height));
}
const std::string& Extender::Tag() const { return owner_.window().Tag(); }
void Extender::Tag(std::string tag) { owner_.window().Tag(std::move(tag)); }

// ---- UserControl ----

UserControl::UserControl() : extender_(*this) {
    window_.SetMessageHandler([this](MessageId msg, WPARAM wp, LPARAM lp, LRESULT& result) {
        return HandleMessage(msg, wp, lp, result);
    });
}

UserControl::~UserControl() {
    // Detached first: by now the derived part is gone, and a message arriving while the window
    // ends must not reach the handler virtuals. Children are not owned; they only lose their link
    // to this control.
    window_.SetMessageHandler({});
    if (parent_) parent_->RemoveChildControl(*this);
    for (UserControl* c : children_) c->parent_ = nullptr;
}

bool UserControl::AmbientUserMode() const {
    if (site_) return site_->AmbientUserMode();
    return true; // a part inside another control runs whenever its parent does
}

void UserControl::PropertyChanged(const std::string& name) {
    if (site_) site_->OnPropertyChanged(*this, name);
}

// Asks the nearest site: a control without one passes the question up its parents, and a chain
// that ends without a site raises the object-not-set error.
std::shared_ptr<Font> UserControl::ParentFont() const {
    if (site_) return site_->ParentFont();
    if (parent_) return parent_->ParentFont();
    throw AutomationError::FromNumber(err::ObjectNotSet);
}

// A control leaves its old parent before it joins this one, so two lists do not hold it at once.
// Adding the same child again takes the new name but does not list it twice. The list holds plain
// pointers; a child takes itself out in its destructor.
void UserControl::AddChildControl(UserControl& child, const std::string& name) {
    if (&child == this) throw AutomationError::FromNumber(err::InvalidProcedureCall);
    if (child.parent_ && child.parent_ != this) child.parent_->RemoveChildControl(child);
    child.window_.SetParent(&window_);
    child.parent_ = this;
    child.extender_.Name(name);
    if (std::find(children_.begin(), children_.end(), &child) == children_.end())
        children_.push_back(&child);
}

void UserControl::RemoveChildControl(UserControl& child) {
    children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
    if (child.parent_ == this) child.parent_ = nullptr;
}

UserControl* UserControl::ChildControl(const std::string& name) const {
    for (UserControl* c : children_)
        if (c->extender_.Name() == name) return c;
    return nullptr;
}

void UserControl::Size(double widthTwips, double heightTwips) {
    window_.Move(window_.Left(), window_.Top(), TwipsToWholePixels(widthTwips),
                 TwipsToWholePixels(heightTwips));
}

void DoEvents(const UserControl& yielding) {
    // A named local, so the guard holds until the nested DoEvents returns; an unnamed temporary
    // would end at its own semicolon.
    const UserControl::InUse inUse(yielding);
    DoEvents();
}

void Yield(const UserControl& yielding) {
    const UserControl::InUse inUse(yielding);
    MessageLoop::Instance().Yield();
}

// Also asks the child controls, at any depth, so work running in a part counts as use of the
// control that holds it.
bool UserControl::InUseInTree() const {
    if (window_.EnteredInTree()) return true;
    for (const UserControl* c : children_)
        if (c->InUseInTree()) return true;
    return false;
}

platform::MousePointer UserControl::Pointer() const {
    if (mousePointer_ == vbCustom) return platform::MousePointer::Custom(mouseIcon_);
    // A number that Standard refuses with an AutomationError falls back to the default pointer
    // instead of passing the error to the caller.
    try {
        return platform::MousePointer::Standard(mousePointer_);
    } catch (const AutomationError&) {
        return platform::MousePointer();
    }
}

namespace {
// Middle is the default answer, so only button messages may be passed in; HandleMessage calls it
// from those cases alone.
std::int16_t ButtonOf(MessageId msg) {
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return vbLeftButton;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return vbRightButton;
    default: return vbMiddleButton;
    }
}
} // namespace

bool UserControl::HandleMessage(MessageId msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    // In use meanwhile through the window's Send, which brought the message here.
    float x = LowWord(lParam);
    float y = HighWord(lParam);
    std::int16_t shift = CurrentShiftState();
    switch (msg) {
    case WM_SIZE:
        Resize();
        return true;
    case WM_SETFOCUS:
        GotFocus();
        return true;
    case WM_KILLFOCUS:
        LostFocus();
        return true;
    case WM_MOUSEMOVE: {
        std::int16_t button = ButtonsFromMouseKeyFlags(static_cast<std::int32_t>(wParam));
        MouseMove(button, shift, x, y);
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        std::int16_t button = ButtonOf(msg);
        pressedHere_ = static_cast<std::int16_t>(pressedHere_ | button);
        doublePressed_ = static_cast<std::int16_t>(doublePressed_ & ~button);
        MouseDown(button, shift, x, y);
        return true;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
        // The second press of a double-click arrives only as DblClick.
        const std::int16_t button = ButtonOf(msg);
        pressedHere_ = static_cast<std::int16_t>(pressedHere_ | button);
        // Marks the press as the second of a double-click, so its release raises MouseUp but no
        // second Click. The full order is MouseDown, MouseUp, Click, DblClick, MouseUp.
        doublePressed_ = static_cast<std::int16_t>(doublePressed_ | button);
        DblClick();
        return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        std::int16_t button = ButtonOf(msg);
        // A click needs a press that was also seen here. The answer is taken before the bits are
        // cleared, and they are cleared before MouseUp, so messages handled inside it no longer
        // find this press. With left (1) and right (2) both down, pressedHere_ is 3; releasing
        // right leaves 1, and the left click can still follow.
        const bool click = (pressedHere_ & button) && !(doublePressed_ & button);
        pressedHere_ = static_cast<std::int16_t>(pressedHere_ & ~button);
        doublePressed_ = static_cast<std::int16_t>(doublePressed_ & ~button);
        MouseUp(button, shift, x, y);
        if (click) Click();
        return true;
    }
    case WM_KEYDOWN: {
        std::int16_t key = static_cast<std::int16_t>(wParam);
        KeyDown(key, shift);
        return true;
    }
    case WM_KEYUP: {
        std::int16_t key = static_cast<std::int16_t>(wParam);
        KeyUp(key, shift);
        return true;
    }
    case WM_CHAR: {
        std::int16_t ascii = static_cast<std::int16_t>(wParam);
        KeyPress(ascii);
        return true;
    }
    default:
        return HandleOleMessage(msg, lParam);
    }
}

} // namespace dadaridoza::platform
