// Timers on the stepped clock: due times, the effective minimum, restarts and no re-entry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dadaridoza/platform/clock.h"
#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/timer.h"

using namespace dadaridoza::platform;

namespace {

std::vector<std::int64_t> TicksWithin(std::int32_t interval, std::int64_t ms) {
    Container host;
    Timer t;
    std::vector<std::int64_t> at;
    t.OnTick([&] { at.push_back(CurrentClock().NowMs()); });
    t.Interval(interval);
    host.Advance(ms);
    return at;
}

TEST(Timer, FiresAtItsIntervalWithATenMillisecondFloor) {
    EXPECT_EQ(TicksWithin(100, 350), (std::vector<std::int64_t>{100, 200, 300}));
    EXPECT_EQ(TicksWithin(1, 35), (std::vector<std::int64_t>{10, 20, 30}));
    EXPECT_TRUE(TicksWithin(0, 1000).empty()); // Interval 0 stops it though Enabled is on
}

TEST(Timer, EnabledAndIntervalChangesRestartTheCountdown) {
    Container host;
    Timer t;
    std::vector<std::int64_t> at;
    t.OnTick([&] { at.push_back(CurrentClock().NowMs()); });
    t.Interval(100);
    host.Advance(60);
    t.Interval(100); // a new countdown from 60
    host.Advance(100);
    t.Enabled(false);
    host.Advance(500);
    t.Enabled(true); // from 660
    t.Enabled(true); // enabling an enabled timer changes nothing
    host.Advance(100);
    EXPECT_EQ(at, (std::vector<std::int64_t>{160, 760}));
}

TEST(Timer, NeverReentersItsHandlerAndMayStopItselfOrOthers) {
    Container host;
    Timer a, b;
    int aTicks = 0, depth = 0, maxDepth = 0, bTicks = 0;
    a.Interval(10);
    b.Interval(10);
    a.OnTick([&] {
        ++aTicks;
        maxDepth = std::max(maxDepth, ++depth);
        host.manualClock()->Advance(50); // plenty of time for another tick of a
        DoEvents();
        --depth;
        b.Enabled(false);
    });
    b.OnTick([&] { ++bTicks; }); // due at the same time, created later: runs inside a's yield
    host.Advance(10);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_GE(aTicks, 1);
    EXPECT_EQ(bTicks, 1);
}

TEST(Timer, MayBeDestroyedByItsOwnHandler) {
    Container host;
    auto t = std::make_unique<Timer>();
    t->Interval(10);
    t->OnTick([&] { t.reset(); });
    host.Advance(30);
    EXPECT_EQ(t, nullptr);
}

TEST(Clock, ManualClockOnlyMovesForward) {
    ManualClock c(100);
    c.Advance(-5);
    c.Set(50);
    EXPECT_EQ(c.NowMs(), 100);
    c.Advance(20);
    EXPECT_EQ(c.NowMs(), 120);
    RealClock r;
    EXPECT_LE(r.NowMs(), RealClock().NowMs());
}

} // namespace
