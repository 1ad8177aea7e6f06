// The message loop: queued host input turned into window messages (targets, double-clicks,
// implicit capture, focus on press), posted messages and calls, and the timers.
#include "dadaridoza/platform/message_loop.h"

#include <algorithm>
#include <cstdlib>

#include "dadaridoza/platform/clock.h"
#include "dadaridoza/platform/codepage.h"
#include "dadaridoza/platform/deferred_paint.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/timer.h"

namespace dadaridoza::platform {

MessageLoop& MessageLoop::Instance() {
    static MessageLoop loop;
    return loop;
}

std::int16_t CurrentButtonState() { return MessageLoop::Instance().buttonsHeld_; }

void DoEvents() { MessageLoop::Instance().DoEvents(); }

// ---- posting ----

namespace {
InputEvent KeyEvent(InputEvent::Kind kind, std::int16_t key, std::int16_t shift) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    e.shift = shift;
    return e;
}
} // namespace

void MessageLoop::Post(const InputEvent& event) { input_.push_back(event); }

void MessageLoop::PostMouseMove(WindowPoint screen, std::int16_t shift) {
    Post({.kind = InputEvent::Kind::MouseMove, .screen = screen, .shift = shift});
}

void MessageLoop::PostMouseDown(std::int16_t button, WindowPoint screen, std::int16_t shift) {
    Post({.kind = InputEvent::Kind::MouseDown, .screen = screen, .button = button, .shift = shift});
}

void MessageLoop::PostMouseUp(std::int16_t button, WindowPoint screen, std::int16_t shift) {
    Post({.kind = InputEvent::Kind::MouseUp, .screen = screen, .button = button, .shift = shift});
}

void MessageLoop::PostWheel(std::int32_t delta, WindowPoint screen, std::int16_t shift) {
    Post({.kind = InputEvent::Kind::Wheel, .screen = screen, .shift = shift, .wheelDelta = delta});
}

void MessageLoop::PostKeyDown(std::int16_t keyCode, std::int16_t shift) {
    Post(KeyEvent(InputEvent::Kind::KeyDown, keyCode, shift));
}

void MessageLoop::PostKeyUp(std::int16_t keyCode, std::int16_t shift) {
    Post(KeyEvent(InputEvent::Kind::KeyUp, keyCode, shift));
}

void MessageLoop::PostChar(std::int16_t keyAscii, std::int16_t shift) {
    Post(KeyEvent(InputEvent::Kind::Char, keyAscii, shift));
}

void MessageLoop::PostText(const std::string& utf8, std::int16_t shift) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = DecodeUtf8(utf8, pos);
        PostChar(static_cast<std::int16_t>(CodePointToCp1252(c)), shift);
    }
}

void MessageLoop::PostMessage(WindowHandle hwnd, MessageId msg, WPARAM wParam, LPARAM lParam) {
    posted_.push_back(Posted{hwnd, msg, wParam, lParam, {}});
}

void MessageLoop::PostCall(std::function<void()> call) {
    posted_.push_back(Posted{0, 0, 0, 0, std::move(call)});
}

// ---- dispatching ----

void MessageLoop::DoEvents() {
    Yield();
    // The outermost yield has handled what was waiting: the loop is idle, so what windows
    // were asked to repaint is painted now.
    if (yieldDepth_ == 0) DeferredPaint::RunAll();
}

void MessageLoop::Yield() {
    if (yieldDepth_ >= kMaxYieldDepth) return;
    ++yieldDepth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{yieldDepth_};
    Pump();
}

void MessageLoop::PaintBeforeDispatch() {
    if (DeferredPaint::AnyPending()) DeferredPaint::RunAll();
}

void MessageLoop::Pump() {
    // Input that arrives meanwhile is taken in the same round (order is what counts), with a
    // cap so that a host flooding the queue cannot hold one yield for ever.
    std::size_t budget = input_.size() + 4096;
    while (budget-- > 0 && !input_.empty()) {
        PaintBeforeDispatch();
        const InputEvent event = input_.front();
        if (!DispatchInput(event)) break;
    }
    if (!posted_.empty()) RunPosted();
    // The clock is read only when some timer runs: most yields find none.
    if (std::any_of(timers_.begin(), timers_.end(),
                    [](const Timer* t) { return t->Running() && !t->InTick(); }))
        RunDueTimers(CurrentClock().NowMs());
}

bool MessageLoop::InInputHandler(const Window& window) const {
    const Window* root = &window;
    while (root->Parent()) root = root->Parent();
    return std::find(busyRoots_.begin(), busyRoots_.end(), root) != busyRoots_.end();
}

WindowHandle MessageLoop::InputTarget(const InputEvent& event) const {
    switch (event.kind) {
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp: {
        if (WindowHandle c = GetCapture()) {
            Window* w = Window::FromHandle(c);
            if (w && w->IsEnabledInTree() && w->IsShown()) return c;
        }
        return WindowFromPoint(event.screen);
    }
    case InputEvent::Kind::Wheel:
        if (WindowHandle f = GetFocus()) return f;
        return WindowFromPoint(event.screen);
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
    case InputEvent::Kind::Char:
        return GetFocus();
    }
    return 0;
}

bool MessageLoop::DispatchInput(const InputEvent& event) {
    const WindowHandle target = InputTarget(event);
    Window* w = Window::FromHandle(target);
    if (w && modalRoot_ && w->Root() != modalRoot_) {
        w = nullptr; // the rest of the application is disabled while a modal window is up
    } else if (w && InInputHandler(*w)) {
        return false; // stays queued, and so does everything behind it
    }
    input_.pop_front();
    if (!watchers_.empty()) {
        Watch(event, w);
        // A watcher may have destroyed the target meanwhile.
        if (w) w = Window::FromHandle(target);
    }

    SetCurrentShiftState(event.shift);
    const std::int64_t now = CurrentClock().NowMs();
    switch (event.kind) {
    case InputEvent::Kind::MouseMove: {
        SetCursorPos(event.screen);
        if (!w) return true;
        const WindowPoint p = w->ScreenToClient(event.screen);
        SendInput(*w, WM_MOUSEMOVE, MouseKeyFlags(buttonsHeld_, event.shift), MakeLong(p.X, p.Y));
        return true;
    }
    case InputEvent::Kind::MouseDown: {
        SetCursorPos(event.screen);
        buttonsHeld_ = static_cast<std::int16_t>(buttonsHeld_ | event.button);
        if (!w) return true;
        const bool isDouble = !lastPressWasDouble_ && event.button == lastPressButton_ &&
                              target == lastPressWindow_ &&
                              now - lastPressTime_ <= kDoubleClickTimeMs &&
                              std::abs(event.screen.X - lastPressPoint_.X) <= kDoubleClickDistance &&
                              std::abs(event.screen.Y - lastPressPoint_.Y) <= kDoubleClickDistance;
        lastPressButton_ = event.button;
        lastPressWindow_ = target;
        lastPressPoint_ = event.screen;
        lastPressTime_ = now;
        lastPressWasDouble_ = isDouble;
        TakeImplicitCapture(target);
        MessageId msg = WM_LBUTTONDOWN;
        if (event.button == vbRightButton) msg = WM_RBUTTONDOWN;
        if (event.button == vbMiddleButton) msg = WM_MBUTTONDOWN;
        if (isDouble) msg += 2; // the DBLCLK message of the same button
        const WindowPoint p = w->ScreenToClient(event.screen);
        const WindowHandle focusBefore = GetFocus();
        SendInput(*w, msg, MouseKeyFlags(buttonsHeld_, event.shift), MakeLong(p.X, p.Y));
        // The focus moves after the press (see input.h), to the first window up the tree
        // that takes it; unless the press handler moved it itself (an editor it opened).
        if (GetFocus() != focusBefore) return true;
        for (Window* f = Window::FromHandle(target); f; f = f->Parent()) {
            if (f->CanFocus()) {
                SetFocus(f->Handle());
                break;
            }
        }
        return true;
    }
    case InputEvent::Kind::MouseUp: {
        SetCursorPos(event.screen);
        buttonsHeld_ = static_cast<std::int16_t>(buttonsHeld_ & ~event.button);
        if (w) {
            MessageId msg = WM_LBUTTONUP;
            if (event.button == vbRightButton) msg = WM_RBUTTONUP;
            if (event.button == vbMiddleButton) msg = WM_MBUTTONUP;
            const WindowPoint p = w->ScreenToClient(event.screen);
            SendInput(*w, msg, MouseKeyFlags(buttonsHeld_, event.shift), MakeLong(p.X, p.Y));
        }
        if (buttonsHeld_ == 0) EndImplicitCapture();
        return true;
    }
    case InputEvent::Kind::Wheel: {
        if (!w) return true;
        // Held to the 16 bits of the message: a larger delta must not wrap to the other way.
        const std::int32_t delta = std::clamp(event.wheelDelta, -32768, 32767);
        const WPARAM wp = MakeLong(MouseKeyFlags(buttonsHeld_, event.shift), delta);
        SendInput(*w, WM_MOUSEWHEEL, wp, MakeLong(event.screen.X, event.screen.Y));
        return true;
    }
    case InputEvent::Kind::KeyDown:
        if (w) SendInput(*w, WM_KEYDOWN, event.key, 0);
        return true;
    case InputEvent::Kind::KeyUp:
        if (w) SendInput(*w, WM_KEYUP, event.key, 0);
        return true;
    case InputEvent::Kind::Char:
        if (w) SendInput(*w, WM_CHAR, static_cast<std::uint8_t>(event.key), 0);
        return true;
    }
    return true;
}

int MessageLoop::AddInputWatcher(InputWatcher watcher) {
    watchers_.emplace_back(++nextWatcher_, std::move(watcher));
    return nextWatcher_;
}

void MessageLoop::RemoveInputWatcher(int id) {
    std::erase_if(watchers_, [id](const auto& w) { return w.first == id; });
}

void MessageLoop::Watch(const InputEvent& event, Window* target) {
    // A copy: a watcher may add or remove watchers while it runs.
    const auto watchers = watchers_;
    const WindowHandle handle = target ? target->Handle() : 0;
    for (const auto& [id, watch] : watchers) {
        const bool still = std::any_of(watchers_.begin(), watchers_.end(),
                                       [id = id](const auto& e) { return e.first == id; });
        if (still) watch(event, handle ? Window::FromHandle(handle) : nullptr);
    }
}

void MessageLoop::SendInput(Window& target, MessageId msg, WPARAM wParam, LPARAM lParam) {
    Window* root = target.Root();
    busyRoots_.push_back(root);
    struct Leave {
        std::vector<Window*>& roots;
        Window* root;
        ~Leave() {
            auto it = std::find(roots.rbegin(), roots.rend(), root);
            if (it != roots.rend()) roots.erase(std::next(it).base());
        }
    } leave{busyRoots_, root};
    target.Send(msg, wParam, lParam);
}

void MessageLoop::RunPosted() {
    // Only what is pending now: a call that posts itself again waits for the next round.
    std::size_t budget = posted_.size();
    while (budget-- > 0 && !posted_.empty()) {
        PaintBeforeDispatch();
        Posted p = std::move(posted_.front());
        posted_.pop_front();
        if (p.call)
            p.call();
        else
            SendMessage(p.hwnd, p.msg, p.wParam, p.lParam);
    }
}

void MessageLoop::AddTimer(Timer* timer) {
    timer->order_ = ++timerOrder_;
    timers_.push_back(timer);
}

void MessageLoop::RemoveTimer(Timer* timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

void MessageLoop::RunDueTimers(std::int64_t now) {
    std::vector<Timer*> due;
    for (Timer* t : timers_)
        if (t->Running() && !t->InTick() && t->DueMs() <= now) due.push_back(t);
    std::sort(due.begin(), due.end(), [](const Timer* a, const Timer* b) {
        return a->DueMs() != b->DueMs() ? a->DueMs() < b->DueMs() : a->order_ < b->order_;
    });
    for (Timer* t : due) {
        // An earlier handler may have destroyed, stopped or restarted it.
        if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue;
        if (t->Running() && !t->InTick() && t->DueMs() <= now) {
            PaintBeforeDispatch();
            t->Fire();
        }
    }
}

std::int64_t MessageLoop::MsUntilNextTimer() const {
    const std::int64_t now = CurrentClock().NowMs();
    std::int64_t best = -1;
    for (const Timer* t : timers_) {
        if (!t->Running() || t->InTick()) continue;
        const std::int64_t wait = std::max<std::int64_t>(t->DueMs() - now, 0);
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

void MessageLoop::AdvanceTime(std::int64_t ms) {
    auto* clock = dynamic_cast<ManualClock*>(&CurrentClock());
    if (!clock) throw AutomationError(err::InvalidProcedureCall, "AdvanceTime needs a manual clock");
    const std::int64_t target = clock->NowMs() + std::max<std::int64_t>(ms, 0);
    DoEvents();
    // A tick always moves its timer's due time on, so the next due time only grows; when it
    // does not, nothing could fire (the yield is nested past its bound): stop stepping.
    std::int64_t last = -1;
    for (;;) {
        std::int64_t next = -1;
        for (const Timer* t : timers_) {
            if (!t->Running() || t->InTick()) continue;
            if (next < 0 || t->DueMs() < next) next = t->DueMs();
        }
        if (next < 0 || next > target || next <= last) break;
        last = next;
        clock->Set(next);
        DoEvents();
    }
    clock->Set(target);
    DoEvents();
}

void MessageLoop::RunModal(Window& modalRoot, const std::function<bool()>& done) {
    Window* saved = modalRoot_;
    modalRoot_ = &modalRoot;
    struct Restore {
        Window*& slot;
        Window* value;
        ~Restore() { slot = value; }
    } restore{modalRoot_, saved};
    // The modal window's control is in use for as long as its loop runs.
    const Window::Entry entered(modalRoot);
    while (!done()) {
        Pump();
        if (done()) break;
        if (input_.empty() && posted_.empty()) {
            // About to wait (or to give up): the loop is idle.
            DeferredPaint::RunAll();
            if (!waitForInput_) break;
            const std::int64_t wait = MsUntilNextTimer();
            if (!waitForInput_(wait < 0 ? 50 : std::min<std::int64_t>(wait, 50))) break;
        }
    }
}

void MessageLoop::Reset() {
    input_.clear();
    posted_.clear();
    buttonsHeld_ = 0;
    lastPressButton_ = 0;
    lastPressWindow_ = 0;
    lastPressTime_ = 0;
    lastPressWasDouble_ = false;
    ReleaseCapture();
    SetCurrentShiftState(0);
}

} // namespace dadaridoza::platform
