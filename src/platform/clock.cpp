// The host's clock: the real one by default, a stepped one when a host or test installs it.
#include "dadaridoza/platform/clock.h"

#include <chrono>
#include <utility>

namespace dadaridoza::platform {

std::int64_t RealClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {
Clock* g_installed = nullptr;
}

Clock& CurrentClock() {
    static RealClock real;
    return g_installed ? *g_installed : real;
}

Clock* InstallClock(Clock* clock) { return std::exchange(g_installed, clock); }

} // namespace dadaridoza::platform
