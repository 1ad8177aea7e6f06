// The mouse wheel through the platform's input: the list's three modes at the ends, with a
// hidden bar and with unusual WheelScrollLines; small deltas gathering into notches; two lists
// hooked at once; and the hook itself: installed once, passing other messages on, and safe
// when its Wheel control is gone before the window.
#include "interaction/keyboard_wheel_fixture.h"

#include <limits>

#include "dadaridoza/Wheel.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/surface.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

using platform::LRESULT;
using platform::MessageId;
using platform::WindowHandle;
using platform::WM_MOUSEWHEEL;
using platform::WPARAM;

constexpr int kMax = KeyboardWheelTest::kRows - KeyboardWheelTest::kVisible;

struct ScrollCase {
    const char* name;
    std::int32_t lines;
    std::int32_t startTop;
    std::int32_t delta;
    std::int32_t expectedTop;
};

TEST_F(KeyboardWheelTest, ScrollModeMovesTheTopRowOneStepPerEventWithinTheBar) {
    ASSERT_EQ(list->VS.Max(), kMax);
    ASSERT_TRUE(list->VS.Visible());
    constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
    const ScrollCase cases[] = {
        {"down", 3, 0, -120, 3},
        {"up", 3, 5, 120, 2},
        {"up at the top", 3, 0, 120, 0},
        {"down at the end", 3, kMax, -120, kMax},
        {"down past the end", 3, 8, -120, kMax},
        {"a fast turn is one step", 1, 4, -480, 5},
        {"no lines, down", 0, 4, -120, 4},
        {"no lines, up", 0, 4, 120, 4},
        {"negative lines, up", -5, 2, 120, 7},
        {"negative lines, up near the end", -5, 8, 120, kMax},
        {"negative lines, down", -5, 3, -120, 0},
        {"huge lines, down", kHuge, 3, -120, kMax},
        {"huge lines, up", kHuge, 3, 120, 0},
        // From a top row past the bar's end (as a host's ListIndex can leave it).
        {"up from past the end", 3, kMax + 5, 120, kMax + 2},
        {"negative lines, up from past the end", -5, kMax + 5, 120, kMax + 5},
        {"huge lines, up from past the end", kHuge, kMax + 5, 120, 0},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        list->WheelScrollLines(c.lines);
        list->VS.Value(c.startTop);
        Forget();
        WheelBy(c.delta);
        EXPECT_EQ(list->TopIndex(), c.expectedTop);
        // Scroll also when nothing moved, then one repaint of the list.
        EXPECT_EQ(log.events, std::vector<std::string>{"Scroll"});
        EXPECT_EQ(EffectCallsOf(*list).Redraw, 1u);
    }
    // The property keeps what it was given.
    EXPECT_EQ(list->WheelScrollLines(), kHuge);
}

TEST_F(KeyboardWheelTest, ScrollModeWithTheBarHiddenGoesToTheTopOrTheEnd) {
    for (int i = 0; i < 15; ++i) list->RowsRemove(1);
    list->CheckScroll();
    ASSERT_FALSE(list->VS.Visible());
    list->WheelScrollLines(1);
    list->VS.Value(3); // left over from before
    Forget();
    WheelBy(120);
    EXPECT_EQ(list->VS.Value(), 0);
    WheelBy(-120);
    EXPECT_EQ(list->VS.Value(), list->VS.Max());
    EXPECT_EQ(log.Count("Scroll"), 2);
}

struct ListIndexCase {
    const char* name;
    std::set<int> disabled;
    std::int32_t start;
    std::int32_t delta;
    std::int32_t expected;
};

TEST_F(KeyboardWheelTest, ListIndexModeMovesTheCurrentRowToTheNextEnabledRow) {
    const ListIndexCase cases[] = {
        {"up without a current row", {}, -1, 120, 0},
        {"up from the first row", {}, 0, 120, 0},
        {"up", {}, 5, 120, 4},
        {"up past disabled rows", {3, 4}, 5, 120, 2},
        {"up with every row above disabled", {0, 1, 2}, 3, 120, 3},
        {"down", {}, 5, -120, 6},
        {"down past disabled rows", {6, 7}, 5, -120, 8},
        {"down next to the end", {}, 18, -120, 19},
        {"a fast turn down near the end jumps to the last row", {}, 16, -360, 19},
        {"a fast turn elsewhere is one step", {}, 5, -360, 6},
        {"down next to the end onto a disabled last row", {19}, 18, -120, 18},
    };
    list->WheelFunction(cWheelListIndex);
    for (const ListIndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartCase(c.disabled, c.start);
        WheelBy(c.delta);
        EXPECT_EQ(State(*list).ListIndex, c.expected);
        if (c.expected != c.start) {
            EXPECT_EQ(Selected(), std::vector<int>{c.expected});
        }
        EXPECT_GE(EffectCallsOf(*list).Redraw, 1u);
        EXPECT_TRUE(reports.calls().empty());
    }
    // The disabled last row was refused through the event.
    EXPECT_EQ(log.events, std::vector<std::string>{"ErrorWrongIndex 19"});
}

TEST_F(KeyboardWheelTest, AListIndexStepYieldsAsOftenWhateverTheDisabledRowsPassed) {
    list->WheelFunction(cWheelListIndex);
    for (int r = 0; r < 1000; ++r) list->RowsAdd(-1, ",", "more");
    auto yieldsOfOneStepDown = [&](std::int32_t from, std::int32_t to) {
        list->ListIndex(from);
        list->TopIndex(0); // the new row lies below the view either way
        YieldCounter yields;
        yields.Start();
        std::int16_t rotation = -1;
        KeyboardWheelTestAccess::WheelScroll(*list, rotation);
        EXPECT_EQ(State(*list).ListIndex, to);
        return yields.count;
    };
    const int next = yieldsOfOneStepDown(9, 10);
    for (int r = 10; r < 1010; ++r)
        State(*list).Rows[static_cast<std::size_t>(r)].Enabled = VBool(false);
    EXPECT_EQ(yieldsOfOneStepDown(9, 1010), next);
}

TEST_F(KeyboardWheelTest, ListIndexModeUpBringsARowAboveTheViewToTheTop) {
    list->WheelFunction(cWheelListIndex);
    list->ListIndex(10);
    list->TopIndex(10);
    Forget();
    WheelBy(120);
    EXPECT_EQ(list->ListIndex(), 9);
    EXPECT_EQ(list->TopIndex(), 9);
    EXPECT_EQ(log.events, std::vector<std::string>{"Scroll"});
    // Downward the bar is left to the ListIndex setter and Scroll is not raised.
    Forget();
    WheelBy(120);
    WheelBy(-120);
    WheelBy(-120);
    EXPECT_EQ(list->ListIndex(), 10);
    EXPECT_EQ(list->TopIndex(), 8);
    EXPECT_EQ(log.events, std::vector<std::string>{"Scroll"});
}

TEST_F(KeyboardWheelTest, OffMovesNothingButRepaintsAndAnEmptyListIgnoresTheWheel) {
    for (cWheelFunction mode : {cWheelOff, static_cast<cWheelFunction>(7)}) {
        list->WheelFunction(mode);
        list->ListIndex(5);
        list->VS.Value(2);
        Forget();
        WheelBy(-120);
        EXPECT_EQ(State(*list).ListIndex, 5);
        EXPECT_EQ(list->VS.Value(), 2);
        EXPECT_TRUE(log.events.empty());
        EXPECT_EQ(EffectCallsOf(*list).Redraw, 1u);
    }
    list->WheelFunction(cWheelScroll);
    list->RowsClear();
    Forget();
    WheelBy(-120);
    EXPECT_EQ(EffectCallsOf(*list).Redraw, 0u);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(KeyboardWheelTest, SmallDeltasGatherIntoWholeNotchesAndHalfANotchMovesNothing) {
    list->WheelFunction(cWheelListIndex);
    list->ListIndex(5);
    // At most half a notch either way: nothing moves (it used to jump to the last row).
    for (std::int32_t delta : {-60, 60, -1}) {
        Forget();
        WheelBy(delta);
        EXPECT_EQ(State(*list).ListIndex, 5);
        EXPECT_EQ(EffectCallsOf(*list).Redraw, 0u);
    }
    // The gathered -1 and then four of -30 make one notch down; the rest waits.
    for (int i = 0; i < 4; ++i) WheelBy(-30);
    EXPECT_EQ(State(*list).ListIndex, 6);
    // A touchpad's twelve small moves up, 240 units in all: two rows.
    for (int i = 0; i < 12; ++i) WheelBy(20);
    EXPECT_EQ(State(*list).ListIndex, 4);
    // What is left of a movement one way does not hold back a notch the other way.
    WheelBy(-60);
    WheelBy(120);
    EXPECT_EQ(State(*list).ListIndex, 3);
}

TEST_F(KeyboardWheelTest, AStepTakesOneNotchOfWhatWasGatheredAndKeepsTheRest) {
    list->WheelScrollLines(1);
    list->TopIndex(0);
    // A notch and a half: one row now, the half notch kept for the next.
    WheelBy(-180);
    EXPECT_EQ(list->TopIndex(), 1);
    for (std::int32_t top = 2; top <= 5; ++top) {
        WheelBy(-120);
        EXPECT_EQ(list->TopIndex(), top);
    }
    // The other way the kept half notch is dropped: one notch up is one row up.
    WheelBy(120);
    EXPECT_EQ(list->TopIndex(), 4);
    EXPECT_EQ(log.Count("Scroll"), 6);
}

// A host may make a row past the bar's end the top row; a notch up from there moves by the
// lines from where the list stands.
TEST_F(KeyboardWheelTest, ANotchUpFromATopRowPastTheBarsEndMovesByTheLines) {
    for (int r = kRows; r < 100; ++r) list->RowsAdd(-1, ",", "row " + std::to_string(r));
    list->WheelScrollLines(3);
    list->ListIndex(0); // the list's first ListIndex set never scrolls
    list->ListIndex(96);
    ASSERT_EQ(list->TopIndex(), 96);
    ASSERT_LT(list->VS.Max(), 96);
    WheelBy(120);
    EXPECT_EQ(list->TopIndex(), 93);
}

TEST_F(KeyboardWheelTest, TwoListsAreHookedAtOnceAndTheWheelGoesToTheFocusedOne) {
    daDariDoza* second = MakeList("List2", 170);
    ASSERT_EQ(platform::GetWindowProc(list->window().Handle()), &basWheel::WheelProc);
    ASSERT_EQ(platform::GetWindowProc(second->window().Handle()), &basWheel::WheelProc);
    list->WheelScrollLines(2);
    second->WheelScrollLines(3);
    WheelBy(-120);
    EXPECT_EQ(list->TopIndex(), 2);
    EXPECT_EQ(second->TopIndex(), 0);
    Focus(*second);
    WheelBy(-120);
    EXPECT_EQ(list->TopIndex(), 2);
    EXPECT_EQ(second->TopIndex(), 3);
    // One of them goes; the other still answers.
    form.RemoveControl("List2");
    Focus(*list);
    WheelBy(-120);
    EXPECT_EQ(list->TopIndex(), 4);
}

// ---- the hook itself, on a plain window ----

// A window whose own handling records what reaches it and answers 42.
struct RecordedWindow {
    platform::Window window;
    std::vector<MessageId> received;
    RecordedWindow() {
        window.SetMessageHandler([this](MessageId msg, WPARAM, platform::LPARAM, LRESULT& r) {
            received.push_back(msg);
            r = 42;
            return true;
        });
    }
};

struct WheelCount : __Wheel {
    std::vector<int> rotations;
    void WheelScroll(std::int16_t& Rotation, std::int16_t&, float&, float&) override {
        rotations.push_back(Rotation);
    }
};

constexpr MessageId kOtherMessage = platform::WM_USER + 1;
WPARAM Notches(int n) {
    return platform::MakeLong(0, n * platform::WHEEL_DELTA);
}

TEST(WheelHook, InstallsOncePassesOtherMessagesOnAndComesOutAgain) {
    RecordedWindow target;
    const WindowHandle h = target.window.Handle();
    WheelCount events;
    Wheel wheel;
    wheel.SetEventSink(&events);
    wheel.EnableWheel(); // nothing captured: nothing happens
    EXPECT_FALSE(wheel.Subclassed());
    wheel.hWndCapture(h);
    wheel.EnableWheel();
    wheel.EnableWheel();
    EXPECT_TRUE(wheel.Subclassed());
    EXPECT_EQ(platform::GetWindowProc(h), &basWheel::WheelProc);
    EXPECT_EQ(platform::GetProp(h, "WheelWnd"), wheel.hwnd());

    EXPECT_EQ(platform::SendMessage(h, kOtherMessage, 1, 2), 42);
    EXPECT_EQ(platform::SendMessage(h, WM_MOUSEWHEEL, Notches(-2), 0), 0);
    EXPECT_EQ(target.received, std::vector<MessageId>{kOtherMessage});
    EXPECT_EQ(events.rotations, std::vector<int>{-2});

    wheel.DisableWheel();
    wheel.DisableWheel();
    EXPECT_EQ(platform::GetWindowProc(h), &platform::DefWindowProc);
    EXPECT_EQ(platform::GetProp(h, "WheelWnd"), 0);
    EXPECT_EQ(platform::GetProp(wheel.hwnd(), "OldWheelProc"), 0);
    EXPECT_EQ(platform::SendMessage(h, WM_MOUSEWHEEL, Notches(1), 0), 42);
    EXPECT_EQ(events.rotations.size(), 1u);
}

platform::WindowProc g_below = nullptr;
int g_hookCalls = 0;
LRESULT HookOnTop(WindowHandle h, MessageId msg, WPARAM wp, platform::LPARAM lp) {
    ++g_hookCalls;
    return platform::CallWindowProc(g_below, h, msg, wp, lp);
}

TEST(WheelHook, AWheelGoneWhileAnotherHookSitsOnTopLeavesAChainThatPassesEverythingOn) {
    RecordedWindow target;
    const WindowHandle h = target.window.Handle();
    auto wheel = std::make_unique<Wheel>();
    WheelCount events;
    wheel->SetEventSink(&events);
    wheel->hWndCapture(h);
    wheel->EnableWheel();
    g_below = platform::SetWindowProc(h, &HookOnTop);
    g_hookCalls = 0;

    // Destroyed while hooked: the hook on top stays in place, and the wheel message that
    // follows reaches the window instead of the freed control.
    wheel.reset();
    EXPECT_EQ(platform::GetWindowProc(h), &HookOnTop);
    EXPECT_EQ(platform::SendMessage(h, WM_MOUSEWHEEL, Notches(1), 0), 42);
    EXPECT_EQ(platform::SendMessage(h, kOtherMessage, 0, 0), 42);
    EXPECT_EQ(target.received, (std::vector<MessageId>{WM_MOUSEWHEEL, kOtherMessage}));
    EXPECT_EQ(g_hookCalls, 2);
    EXPECT_TRUE(events.rotations.empty());

    // A new Wheel on the same window takes over the WheelProc still in the chain.
    Wheel again;
    again.SetEventSink(&events);
    again.hWndCapture(h);
    again.EnableWheel();
    EXPECT_EQ(platform::SendMessage(h, WM_MOUSEWHEEL, Notches(3), 0), 0);
    EXPECT_EQ(events.rotations, std::vector<int>{3});
    EXPECT_EQ(target.received.size(), 2u);
    platform::SetWindowProc(h, g_below); // the other hook goes away
    again.DisableWheel();
    EXPECT_EQ(platform::GetWindowProc(h), &platform::DefWindowProc);
}

TEST(WheelHook, WordHalvesAreSigned) {
    struct Case {
        std::int32_t value;
        std::int16_t high, low;
    };
    const Case cases[] = {
        {0, 0, 0},
        {platform::MakeLong(5, 120), 120, 5},
        {platform::MakeLong(-3, -120), -120, -3},
        {platform::MakeLong(32768 + 1, 65535), -1, -32767},
        {std::numeric_limits<std::int32_t>::min(), -32768, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(basWheel::HIWORD(c.value), c.high) << c.value;
        EXPECT_EQ(basWheel::LOWORD(c.value), c.low) << c.value;
    }
}

TEST(WheelHook, ADeltaBeyondSixteenBitsKeepsItsDirection) {
    platform::Container host;
    auto& form = host.AddForm("F", 100, 100);
    RecordedWindow target;
    target.window.SetParent(&form.window());
    target.window.Move(0, 0, 50, 50);
    WheelCount events;
    Wheel wheel;
    wheel.SetEventSink(&events);
    wheel.hWndCapture(target.window.Handle());
    wheel.EnableWheel();
    platform::SetFocus(target.window.Handle());
    host.Wheel(target.window, 40000, 1, 1);
    host.Wheel(target.window, -40000, 1, 1);
    ASSERT_EQ(events.rotations.size(), 2u);
    EXPECT_GT(events.rotations[0], 0);
    EXPECT_LT(events.rotations[1], 0);
}

} // namespace
} // namespace dadaridoza::testing

namespace dadaridoza::testing {
namespace {

TEST(WheelControl, ShowsItsPictureAtItsOwnSizeOnlyWhileTheContainerDesigns) {
    platform::Container host;
    auto& form = host.AddForm("F", 200, 200);
    form.UserMode(false);
    auto& designed = form.AddControl<Wheel>("Wheel1", 150, 150, 3000, 1500);
    const auto& icon = *designed.Image1();
    EXPECT_TRUE(designed.window().Visible());
    EXPECT_EQ(designed.window().Width(), icon.PixelWidth());
    EXPECT_EQ(designed.window().Height(), icon.PixelHeight());
    const std::uint32_t argb = icon.PixelAt(7, 4); // on the wheel
    EXPECT_EQ(designed.window().surface().Point(7, 4),
              platform::RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
    form.UserMode(true);
    auto& running = form.AddControl<Wheel>("Wheel2", 0, 0, 3000, 1500);
    EXPECT_FALSE(running.window().Visible());
    EXPECT_EQ(running.window().Width(), icon.PixelWidth());
}

} // namespace
} // namespace dadaridoza::testing
