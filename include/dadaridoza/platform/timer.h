#pragma once
// Timer: the interval timer of the controls. It ticks on the message loop (inside DoEvents or
// the host's loop), never re-enters its own handler, and acts like the timer of the original
// platform: Interval in ms, 0 stops it; values 1..9 act as 10; Enabled switches it; changing
// Interval, or enabling a disabled timer, starts a new countdown from now.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "dadaridoza/platform/window.h"

namespace dadaridoza::platform {

class Timer {
public:
    static constexpr std::int32_t kMinimumIntervalMs = 10;

    // A timer of the host's own.
    Timer();
    // A control's timer: its ticks enter the owner window (window.h), so that the control is
    // in use while its handler runs.
    explicit Timer(const Window& owner);
    ~Timer(); // also allowed from inside its own handler
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::int32_t Interval() const { return interval_; }
    void Interval(std::int32_t ms);
    bool Enabled() const { return enabled_; }
    void Enabled(bool on);

    // Free text of the timer's user (a control keeps a state of its own here).
    const std::string& Tag() const noexcept { return tag_; }
    void Tag(std::string text) { tag_ = std::move(text); }

    // The tick handler (the "Timer" event). Replacing it is allowed at any time.
    void OnTick(std::function<void()> handler) { handler_ = std::move(handler); }

    // For the message loop: whether the timer runs, when it is due, and the tick itself.
    bool Running() const { return enabled_ && interval_ > 0; }
    std::int64_t DueMs() const { return dueMs_; }
    bool InTick() const { return inTick_; }
    // Runs the handler once (unless it is already running) and schedules the next tick.
    void Fire();

private:
    void Restart();

    std::int32_t interval_ = 0;
    bool enabled_ = true;
    bool inTick_ = false;
    std::int64_t dueMs_ = 0;
    std::uint64_t order_ = 0; // creation order: ties fire oldest first
    WindowHandle owner_ = 0;
    std::function<void()> handler_;
    std::string tag_;
    // Lets a tick notice that its handler destroyed the timer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    friend class MessageLoop;
};

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
