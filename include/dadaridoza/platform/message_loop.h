#pragma once
// The message loop of the user-interface thread: queued host input, posted messages and the
// timers, dispatched by DoEvents (the yield the controls call) or by the host's own loop.
//
// Rules that keep the order of events hosts see and stop unbounded recursion:
// - Input (mouse, wheel, keys) is never dispatched into a window tree whose input handler is
//   still running (a handler that yields): it stays queued, and so does the input behind it.
// - DoEvents nests at most kMaxYieldDepth deep; past that it returns without dispatching.
// - Timers and posted messages still run inside a yield; a timer never re-enters its handler.
//
// Host input comes in screen pixels. The loop turns it into window messages: it finds the
// target (the capture holder, else the window under the point for the mouse, the focus window
// for keys and the wheel), recognises double-clicks, takes and ends the implicit capture, and
// moves the focus on a press (after the press itself). See input.h for the order.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/window.h"

namespace dadaridoza::platform {

class Timer;

struct InputEvent {
    enum class Kind { MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, Char };
    Kind kind = Kind::MouseMove;
    WindowPoint screen;      // mouse kinds and wheel
    std::int16_t button = 0; // MouseDown/MouseUp: vbLeftButton, vbRightButton or vbMiddleButton
    std::int16_t shift = 0;  // modifier keys held (vbShiftMask...)
    // Wheel: the raw delta, WHEEL_DELTA per notch (touchpads send less), positive away from
    // the user; the message carries it in 16 bits, so it is held to -32768..32767.
    std::int32_t wheelDelta = 0;
    std::int16_t key = 0;    // KeyDown/KeyUp: key code; Char: the ANSI character
};

class MessageLoop {
public:
    static constexpr int kMaxYieldDepth = 8;

    static MessageLoop& Instance();

    // ---- host input ----
    void Post(const InputEvent& event);
    void PostMouseMove(WindowPoint screen, std::int16_t shift = 0);
    void PostMouseDown(std::int16_t button, WindowPoint screen, std::int16_t shift = 0);
    void PostMouseUp(std::int16_t button, WindowPoint screen, std::int16_t shift = 0);
    void PostWheel(std::int32_t delta, WindowPoint screen, std::int16_t shift = 0);
    void PostKeyDown(std::int16_t keyCode, std::int16_t shift = 0);
    void PostKeyUp(std::int16_t keyCode, std::int16_t shift = 0);
    void PostChar(std::int16_t keyAscii, std::int16_t shift = 0);
    // Key down, the characters of UTF-8 text (converted to the ANSI code page), key up.
    void PostText(const std::string& utf8, std::int16_t shift = 0);

    // A message for a window, dispatched by the loop (not input: it runs inside yields too).
    void PostMessage(WindowHandle hwnd, MessageId msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // A call of the host run on the loop (it runs inside yields too).
    void PostCall(std::function<void()> call);

    // ---- watching input ----
    // A watcher sees each input event as it is dispatched, with the window it goes to
    // (nullptr: none), before that window; it cannot change or stop it. The tooltip windows
    // watch their tools so, leaving the tools' own procedures alone.
    using InputWatcher = std::function<void(const InputEvent& event, Window* target)>;
    int AddInputWatcher(InputWatcher watcher);
    void RemoveInputWatcher(int id);

    // ---- dispatching ----
    // Dispatches what is pending (input allowed by the rules above, posted messages, due
    // timers) and returns. Nested deeper than kMaxYieldDepth it returns at once. Repaints that
    // windows were asked for (deferred_paint.h) run before anything is dispatched, and all of
    // them when an outermost DoEvents leaves the loop idle.
    void DoEvents();
    // DoEvents without the idle part: the yield that stands for a repaint merged into a
    // pending one, which must not run that repaint when nothing else is waiting.
    void Yield();
    // Moves the installed clock (it must be a ManualClock) forward by ms, firing each timer at
    // its exact due time on the way and dispatching pending input first.
    void AdvanceTime(std::int64_t ms);
    bool HasPendingInput() const { return !input_.empty(); }
    std::size_t PendingInputCount() const { return input_.size(); }
    // Milliseconds until the next timer is due (-1: none), for a host that waits for events.
    std::int64_t MsUntilNextTimer() const;

    int YieldDepth() const { return yieldDepth_; }
    // Whether an input handler of this window's tree is running.
    bool InInputHandler(const Window& window) const;

    // ---- modal loops ----
    // The host's way to wait for more input during a modal loop: it waits up to timeoutMs,
    // posts what arrived and returns false when the application should stop. Headless hosts
    // install none: a modal loop then ends as soon as nothing is pending.
    void SetWaitForInput(std::function<bool(std::int64_t timeoutMs)> wait) {
        waitForInput_ = std::move(wait);
    }
    // Runs until done() is true: input for other trees than modalRoot's is dropped meanwhile
    // (they are disabled while a modal window is up); timers run.
    void RunModal(Window& modalRoot, const std::function<bool()>& done);

    // Forgets queued input and the mouse state (double-click, buttons held); for hosts that
    // start over and for test fixtures.
    void Reset();

    // For Timer.
    void AddTimer(Timer* timer);
    void RemoveTimer(Timer* timer);

private:
    MessageLoop() = default;
    struct Posted {
        WindowHandle hwnd;
        MessageId msg;
        WPARAM wParam;
        LPARAM lParam;
        std::function<void()> call;
    };
    // true when dispatched; false when it must stay queued.
    bool DispatchInput(const InputEvent& event);
    void DispatchMouse(const InputEvent& event);
    void DispatchKey(const InputEvent& event);
    void DispatchWheel(const InputEvent& event);
    WindowHandle InputTarget(const InputEvent& event) const;
    void SendInput(Window& target, MessageId msg, WPARAM wParam, LPARAM lParam);
    void RunDueTimers(std::int64_t now);
    void RunPosted();
    void Pump();
    // Runs the pending repaints: before anything is dispatched, and when idle.
    static void PaintBeforeDispatch();

    std::deque<InputEvent> input_;
    std::deque<Posted> posted_;
    std::vector<Timer*> timers_;
    std::uint64_t timerOrder_ = 0;
    int yieldDepth_ = 0;
    std::vector<Window*> busyRoots_;
    Window* modalRoot_ = nullptr;
    std::function<bool(std::int64_t)> waitForInput_;
    std::vector<std::pair<int, InputWatcher>> watchers_;
    int nextWatcher_ = 0;
    void Watch(const InputEvent& event, Window* target);

    // mouse state for double-clicks and the implicit capture
    std::int16_t buttonsHeld_ = 0;
    std::int16_t lastPressButton_ = 0;
    WindowHandle lastPressWindow_ = 0;
    WindowPoint lastPressPoint_;
    std::int64_t lastPressTime_ = 0;
    bool lastPressWasDouble_ = false;
    friend std::int16_t CurrentButtonState();
};

// The yield of the controls: dispatches the pending messages and returns.
void DoEvents();

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
