// Timer: its state and its tick; the message loop decides when it is due.
#include "dadaridoza/platform/timer.h"

#include <algorithm>

#include "dadaridoza/platform/clock.h"
#include "dadaridoza/platform/message_loop.h"

namespace dadaridoza::platform {

Timer::Timer() { MessageLoop::Instance().AddTimer(this); }

Timer::Timer(const Window& owner) : Timer() { owner_ = owner.Handle(); }

Timer::~Timer() {
    *alive_ = false;
    MessageLoop::Instance().RemoveTimer(this);
}

void Timer::Restart() {
    if (Running())
        dueMs_ = CurrentClock().NowMs() + std::max(interval_, kMinimumIntervalMs);
}

void Timer::Interval(std::int32_t ms) {
    interval_ = std::max(ms, 0);
    Restart();
}

void Timer::Enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Restart();
}

void Timer::Fire() {
    if (!Running() || inTick_) return;
    const std::int64_t firedAt = CurrentClock().NowMs();
    dueMs_ = firedAt + std::max(interval_, kMinimumIntervalMs);
    inTick_ = true;
    const std::shared_ptr<bool> alive = alive_;
    struct Reset {
        Timer* timer;
        const std::shared_ptr<bool>& alive;
        ~Reset() {
            if (*alive) timer->inTick_ = false;
        }
    } reset{this, alive};
    // Copy: the handler may replace itself or destroy the timer.
    auto handler = handler_;
    const Window::Entry entered(owner_);
    if (handler) handler();
}

} // namespace dadaridoza::platform
