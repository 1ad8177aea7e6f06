#pragma once
// The time source of timers, double-click recognition and auto-repeat. The host owns it: the
// demo installs a real clock, tests a ManualClock they step by hand, so nothing sleeps.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>

namespace dadaridoza::platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary origin; never goes backwards.
    virtual std::int64_t NowMs() const = 0;
};

// Monotonic wall time.
class RealClock final : public Clock {
public:
    std::int64_t NowMs() const override;
};

// Time that only moves when told to. Prefer MessageLoop::AdvanceTime (message_loop.h) in tests:
// it fires the timers that fall due on the way, each at its exact time.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMs = 0) : now_(startMs) {}
    std::int64_t NowMs() const override { return now_; }
    void Set(std::int64_t ms) { if (ms > now_) now_ = ms; }
    void Advance(std::int64_t ms) { if (ms > 0) now_ += ms; }

private:
    std::int64_t now_;
};

// The clock in force. Without an installed one a process-wide RealClock serves.
Clock& CurrentClock();
// Installs a clock (nullptr: back to the real clock) and returns the one installed before
// (nullptr for the real one). The caller keeps it alive.
Clock* InstallClock(Clock* clock);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
