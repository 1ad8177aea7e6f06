// The message loop as hosts and controls see it: order of mouse and key notifications,
// double-clicks, capture, focus moves, the wheel, and the rules that keep yields bounded.
#include <gtest/gtest.h>

#include <string>

#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/timer.h"
#include "dadaridoza/platform/recording.h"

using namespace dadaridoza::platform;

namespace {

// Records every notification as "<name> <event> <args>".
class Probe : public UserControl {
public:
    // The log is kept by reference and shared by the probes of a test, so that one list shows the
    // order of events across controls. It must outlive the probe.
    Probe(EventRecorder& log, std::string name) : log_(log), name_(std::move(name)) {}
    std::function<void()> onMouseDown;

    // The event is recorded before the hook runs, so whatever the hook causes stands after this
    // line in the log.
    void MouseDown(std::int16_t& b, std::int16_t& s, float& x, float& y) override {
        Mouse("MouseDown", b, s, x, y);
        if (onMouseDown) onMouseDown();
    }
    void MouseMove(std::int16_t& b, std::int16_t& s, float& x, float& y) override { Mouse("MouseMove", b, s, x, y); }
    void MouseUp(std::int16_t& b, std::int16_t& s, float& x, float& y) override { Mouse("MouseUp", b, s, x, y); }
    void Click() override { log_.Record(name_ + " Click"); }
    void DblClick() override { log_.Record(name_ + " DblClick"); }
    void KeyDown(std::int16_t& k, std::int16_t& s) override { log_.Record(name_ + " KeyDown " + std::to_string(k) + " " + std::to_string(s)); }
    void KeyUp(std::int16_t& k, std::int16_t& s) override { log_.Record(name_ + " KeyUp " + std::to_string(k) + " " + std::to_string(s)); }
    void KeyPress(std::int16_t& a) override { log_.Record(name_ + " KeyPress " + std::to_string(a)); }
    void GotFocus() override { log_.Record(name_ + " GotFocus"); }
    void LostFocus() override { log_.Record(name_ + " LostFocus"); }

private:
    // Coordinates are cut to whole numbers toward zero, so a fraction of a pixel does not show in
    // the log.
    void Mouse(const char* what, std::int16_t b, std::int16_t s, float x, float y) {
        log_.Record(name_ + " " + what + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                    std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
    }
    EventRecorder& log_;
    std::string name_;
};

class MessageLoopTest : public ::testing::Test {
protected:
    // Control positions and sizes are given at 15 units a pixel: 600 / 15 = 40 and 900 / 15 = 60.
    // Most expected coordinates below rest on B starting 60 pixels to the right of A.
    MessageLoopTest()
        : form(host.AddForm("Form1", 200, 100)),
          a(form.AddControl<Probe>("A", 0, 0, 600, 600, log, "A")),      // 40 x 40 at (0, 0)
          b(form.AddControl<Probe>("B", 900, 0, 600, 600, log, "B")) {}  // 40 x 40 at (60, 0)
    // Members are built in this order and destroyed in reverse. The log has to come before the
    // host, because the probes made through the host keep a reference to it, and the form must
    // exist before the controls are added to it.
    EventRecorder log;
    Container host;
    Form& form;
    Probe& a;
    Probe& b;
};

using Events = std::vector<std::string>;

TEST_F(MessageLoopTest, ClickIsPressReleaseClickAndFocusFollowsThePress) {
    host.Click(a, vbLeftButton, 10, 5, vbCtrlMask);
    // Focus moves between the press and the release, after the MouseDown handler has returned. The
    // 2 is the Ctrl mask.
    EXPECT_EQ(log.Take(), (Events{"A MouseDown 1 2 10 5", "A GotFocus", "A MouseUp 1 2 10 5", "A Click"}));
    host.Click(b, vbRightButton, 1, 2);
    // The old control loses focus before the new one gets it, and a right press moves focus just
    // as a left one does.
    EXPECT_EQ(log.Take(), (Events{"B MouseDown 2 0 1 2", "A LostFocus", "B GotFocus", "B MouseUp 2 0 1 2", "B Click"}));
}

TEST_F(MessageLoopTest, DoubleClickNeedsSameButtonTimeAndPlace) {
    host.Click(a, vbLeftButton, 10, 10);
    log.Clear();
    host.Click(a, vbLeftButton, 12, 8); // within the distance: the second press is the double-click
    // The DblClick stands in place of MouseDown, and the release that follows it raises no second
    // Click.
    EXPECT_EQ(log.Take(), (Events{"A DblClick", "A MouseUp 1 0 12 8"}));
    host.Click(a, vbLeftButton, 12, 8); // a third press starts over
    EXPECT_EQ(log.Take(), (Events{"A MouseDown 1 0 12 8", "A MouseUp 1 0 12 8", "A Click"}));

    struct Case {
        const char* what;
        std::int64_t waitMs;
        std::int32_t dx;
        std::int16_t secondButton;
    };
    // Each case breaks one condition and keeps the other two: 501 ms is one past the limit, and 3
    // pixels is one more than the 2 accepted above.
    for (const Case& c : {Case{"too late", 501, 0, vbLeftButton}, Case{"too far", 0, 3, vbLeftButton},
                          Case{"other button", 0, 0, vbRightButton}}) {
        // The long pause keeps the first click of this round from pairing with the last click of
        // the round before.
        host.Advance(1000);
        host.Click(a, vbLeftButton, 20, 20);
        host.Advance(c.waitMs);
        log.Clear();
        host.Click(a, c.secondButton, 20 + c.dx, 20);
        const Events got = log.Take();
        ASSERT_FALSE(got.empty()) << c.what;
        // A prefix test is enough here, since the button and the position differ from case to
        // case.
        EXPECT_EQ(got.front().rfind("A MouseDown", 0), 0U) << c.what;
    }
    host.Advance(1000);
    host.Click(a, vbLeftButton, 20, 20);
    host.Advance(500); // exactly the double-click time still counts
    log.Clear();
    host.Click(a, vbLeftButton, 20, 20);
    EXPECT_EQ(log.Take().front(), "A DblClick");
}

TEST_F(MessageLoopTest, PressCapturesUntilTheLastButtonIsReleased) {
    host.MouseDown(a, vbLeftButton, 5, 5);
    host.MouseMove(b, 5, 5); // over B, but A holds the mouse: coordinates of A
    // The second button goes down at B's place but is reported to A, which has held the mouse
    // since the first press.
    host.MouseDown(b, vbRightButton, 5, 5);
    host.MouseUp(b, vbRightButton, 5, 5);
    // The right button is up again, but the left one is still down, so the capture must stay.
    EXPECT_EQ(GetCapture(), a.window().Handle());
    host.MouseUp(b, vbLeftButton, 5, 5);
    EXPECT_EQ(GetCapture(), 0);
    host.MouseMove(b, 6, 6);
    // Points over B reach A as 60 + 5 = 65. Both releases raise a Click on A, although 65 lies
    // outside its 40 pixels. Once nothing is held, the last move goes to B in B's own coordinates,
    // with button 0.
    EXPECT_EQ(log.Take(), (Events{"A MouseDown 1 0 5 5", "A GotFocus", "A MouseMove 1 0 65 5",
                                  "A MouseDown 2 0 65 5", "A MouseUp 2 0 65 5", "A Click",
                                  "A MouseUp 1 0 65 5", "A Click", "B MouseMove 0 0 6 6"}));
}

TEST_F(MessageLoopTest, ExplicitCaptureOutlivesTheReleaseAndReleaseCaptureEndsAPress) {
    SetCapture(b.window().Handle()); // as a hovered part does
    host.Click(a, vbLeftButton, 5, 5);
    // An implicit capture would have ended with this release; one taken by SetCapture stays until
    // ReleaseCapture.
    EXPECT_EQ(GetCapture(), b.window().Handle());
    EXPECT_FALSE(CaptureIsImplicit());
    // The click was aimed at A, but the capture sends it to B, where x is 5 - 60 = -55. Focus
    // follows the window that got the press.
    EXPECT_EQ(log.Take(), (Events{"B MouseDown 1 0 -55 5", "B GotFocus", "B MouseUp 1 0 -55 5", "B Click"}));

    ReleaseCapture();
    host.MouseDown(a, vbLeftButton, 5, 5);
    EXPECT_TRUE(CaptureIsImplicit());
    // Had the capture stayed implicit, the release in the next step would have ended it.
    SetCapture(a.window().Handle()); // taking it during the press makes it explicit
    host.MouseUp(a, vbLeftButton, 5, 5);
    EXPECT_EQ(GetCapture(), a.window().Handle());
    ReleaseCapture();

    host.MouseDown(a, vbLeftButton, 5, 5);
    ReleaseCapture(); // given back during the press: the mouse goes by position again
    log.Clear();
    host.MouseMove(b, 1, 1);
    host.MouseUp(b, vbLeftButton, 1, 1);
    // The move still reports button 1, as the left button was not released yet. B gets the release
    // but no Click, because the press went to A.
    EXPECT_EQ(log.Take(), (Events{"B MouseMove 1 0 1 1", "B MouseUp 1 0 1 1"}));
}

TEST_F(MessageLoopTest, DisabledOrHiddenWindowsGetNoMouseInput) {
    a.window().Enabled(false);
    host.Click(a, vbLeftButton, 5, 5);
    // Each state is undone before the next click, so that only one reason at a time can stop the
    // input.
    a.window().Enabled(true);
    form.window().Enabled(false); // a disabled parent takes its children with it
    host.Click(b, vbLeftButton, 5, 5);
    form.window().Enabled(true);
    b.window().Visible(false);
    host.Click(b, vbLeftButton, 5, 5);
    // The log would also hold a GotFocus, so this shows that such a press does not move the focus
    // either.
    EXPECT_TRUE(log.Events().empty());
}

TEST_F(MessageLoopTest, KeysGoToTheFocusWindow) {
    host.Key(vbKeyA); // no focus: dropped
    SetFocus(b.window().Handle());
    // Drops the GotFocus that SetFocus has just recorded, leaving only key events to compare.
    log.Clear();
    host.Key(vbKeyA, vbShiftMask);
    host.Key(vbKeyReturn);
    host.Type("ä");
    // Key gives down, press and up, while Type gives the KeyPress alone. The letter ä arrives as
    // one character, 228, though it takes two bytes in UTF-8.
    EXPECT_EQ(log.Take(), (Events{"B KeyDown 65 1", "B KeyPress 65", "B KeyUp 65 1", "B KeyDown 13 0",
                                  "B KeyPress 13", "B KeyUp 13 0", "B KeyPress 228"}));
}

TEST_F(MessageLoopTest, InputWaitsWhileItsTreeIsInsideAHandlerButTimersRun) {
    Timer timer;
    timer.Interval(10);
    int ticks = 0;
    timer.OnTick([&] { ++ticks; });
    a.onMouseDown = [&] {
        // The loop takes screen coordinates, unlike the helpers of the host, which take those of a
        // control.
        host.loop().PostMouseMove(b.window().ClientToScreen({1, 1}));
        // Makes the 10 ms timer due, so that the yield below has both a tick and a mouse move
        // waiting.
        host.manualClock()->Advance(10);
        DoEvents();
        log.Record("yield done");
    };
    host.MouseDown(a, vbLeftButton, 5, 5);
    EXPECT_EQ(ticks, 1);
    // "yield done" before the MouseMove shows that DoEvents left the move in the queue. It arrives
    // after the handler and the focus change, at A because of the press: 60 + 1 = 61.
    EXPECT_EQ(log.Take(), (Events{"A MouseDown 1 0 5 5", "yield done", "A GotFocus", "A MouseMove 1 0 61 1"}));
}

TEST_F(MessageLoopTest, NestedYieldsAreBounded) {
    int deepest = 0;
    // Each run posts itself again before it yields, so every yield finds a call that would nest
    // one level deeper. Only the limit of the loop ends this.
    std::function<void()> recurse = [&] {
        deepest = std::max(deepest, host.loop().YieldDepth());
        host.loop().PostCall(recurse);
        DoEvents();
    };
    host.loop().PostCall(recurse);
    DoEvents();
    EXPECT_EQ(deepest, MessageLoop::kMaxYieldDepth);
    // Each run posts one more call, so the queue does not run dry by itself. The calls refer to
    // locals of this test, and the second part needs the loop without them.
    host.loop().Reset();

    // Stepping time from inside the deepest yield, where no timer can fire, still ends.
    Timer t;
    int ticks = 0;
    t.OnTick([&] { ++ticks; });
    t.Interval(10);
    bool stepped = false;
    std::function<void()> dive = [&] {
        // Unlike recurse, this posts only while below the limit, so the queue runs dry once the
        // deepest level is reached.
        if (host.loop().YieldDepth() < MessageLoop::kMaxYieldDepth) {
            host.loop().PostCall(dive);
            DoEvents();
        } else if (!stepped) {
            stepped = true;
            // The step covers ten intervals of the timer, yet a single tick is expected
            // afterwards: missed ticks do not pile up.
            host.Advance(100);
        }
    };
    host.loop().PostCall(dive);
    DoEvents();
    EXPECT_TRUE(stepped);
    EXPECT_EQ(ticks, 1); // due at 10, it fires once the yields have unwound at 100
    host.loop().Reset();
}

TEST_F(MessageLoopTest, AFocusMoveOfThePressHandlerStands) {
    Probe editor(log, "Editor");
    a.AddChildControl(editor, "Editor");
    // The editor fills only the corner of A, so the press at (20, 20) misses it and A gets the
    // MouseDown.
    editor.window().Move(0, 0, 10, 10);
    a.onMouseDown = [&] { SetFocus(editor.window().Handle()); }; // opens its editor
    host.MouseDown(a, vbLeftButton, 20, 20);
    EXPECT_EQ(GetFocus(), editor.window().Handle());
    // A press usually gives A the focus once its handler returns. There is no "A GotFocus" here
    // because the handler had already moved the focus, and taking it back would close such an
    // editor at once.
    EXPECT_EQ(log.Take(), (Events{"A MouseDown 1 0 20 20", "Editor GotFocus"}));
}

TEST_F(MessageLoopTest, AModalLoopInsideAHandlerTakesItsOwnInputAndEnds) {
    Form& dialog = host.AddForm("Dialog", 50, 50);
    Probe& ok = dialog.AddControl<Probe>("OK", 0, 0, 300, 300, log, "OK");
    bool closed = false;
    ok.onMouseDown = [&] { closed = true; };
    // All four inputs are queued before the modal loop starts, those for B first, so the loop has
    // to get past them to reach the OK button.
    a.onMouseDown = [&] {
        const WindowPoint inB = b.window().ClientToScreen({1, 1});
        host.loop().PostMouseDown(vbLeftButton, inB); // the main form is disabled meanwhile
        host.loop().PostMouseUp(vbLeftButton, inB);
        host.loop().PostMouseDown(vbLeftButton, ok.window().ClientToScreen({2, 2}));
        host.loop().PostMouseUp(vbLeftButton, ok.window().ClientToScreen({2, 2}));
        // The condition turns true inside the MouseDown of OK, which is what lets RunModal return
        // to this handler.
        host.loop().RunModal(dialog.window(), [&] { return closed; });
        log.Record("modal done");
    };
    host.MouseDown(a, vbLeftButton, 5, 5);
    EXPECT_TRUE(closed);
    const Events got = log.Take();
    EXPECT_EQ(got.front(), "A MouseDown 1 0 5 5");
    EXPECT_EQ(got.at(1), "OK MouseDown 1 0 2 2");
    EXPECT_EQ(std::count(got.begin(), got.end(), "modal done"), 1);
    // The press on B is dropped and not kept for later: B has no event even after the modal loop
    // has ended and the outer handler has returned.
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const std::string& e) { return e.rfind("B ", 0) == 0; }), 0);

    // Headless, with nothing left to dispatch, a modal loop that would wait ends instead.
    host.loop().RunModal(dialog.window(), [] { return false; });
}

// A hook of the kind the wheel support installs: it takes WM_MOUSEWHEEL and passes the rest on.
std::vector<std::string>* g_hookLog = nullptr;
// A window procedure is a plain function pointer and cannot carry state, so the log and the
// procedure to pass messages on to are globals, set by the test before it sends input.
WindowProc g_oldProc = nullptr;
LRESULT WheelHook(WindowHandle hwnd, MessageId msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_MOUSEWHEEL) {
        // The first parameter holds the keys in its low word and the delta in its high word; the
        // second holds x and y the same way. The high word is read as signed, hence -240.
        g_hookLog->push_back("wheel keys=" + std::to_string(LowWord(wp)) + " delta=" + std::to_string(HighWord(wp)) +
                             " x=" + std::to_string(LowWord(lp)) + " y=" + std::to_string(HighWord(lp)));
        // Returning without a call to the old procedure ends the message here.
        return 0;
    }
    return CallWindowProc(g_oldProc, hwnd, msg, wp, lp);
}

TEST_F(MessageLoopTest, WheelGoesToTheFocusWindowAndBubblesToAHookedParent) {
    std::vector<std::string> hookLog;
    g_hookLog = &hookLog;
    Probe inner(log, "Inner");
    a.AddChildControl(inner, "Inner");
    inner.window().Move(2, 2, 10, 10);
    // The hook sits on A while the focus is on its child Inner, so the wheel message reaches it
    // only by going up from child to parent.
    g_oldProc = SetWindowProc(a.window().Handle(), &WheelHook);
    SetFocus(inner.window().Handle());
    host.Wheel(b, -240, 3, 4, vbCtrlMask); // the position does not matter, the focus does
    // Ctrl is 8 among the wheel's key flags but 2 in the shift mask that was passed in. The place
    // is not translated for the focus window: 60 + 3 = 63.
    EXPECT_EQ(hookLog, (std::vector<std::string>{"wheel keys=8 delta=-240 x=63 y=4"}));
    log.Clear();
    host.Click(a, vbLeftButton, 20, 20); // other messages pass through the hook unchanged
    EXPECT_EQ(log.Take().front(), "A MouseDown 1 0 20 20");
    // Setting a procedure returns the one it replaces, which proves that the hook was still in
    // place. It must go before the local log does.
    EXPECT_EQ(SetWindowProc(a.window().Handle(), g_oldProc), &WheelHook);
    host.Wheel(a, 120, 1, 1);
    EXPECT_EQ(hookLog.size(), 1U);
}

} // namespace
