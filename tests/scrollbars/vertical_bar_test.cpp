// The vertical bar: layout, thumb length and position, drags mapped back to values, paging,
// arrow steps, refusals, the painted track and the property bag.
#include "scroll_fixture.h"

#include <limits>

#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/property_bag.h"
#include "dadaridoza/platform/recording.h"
#include "scrollbars/gradient.h"

namespace dadaridoza::test {
namespace {

// Helpers for reading the thumb's place and for mouse gestures. Positions are in the bar's pixels,
// and the host passes an event to the part of the bar that lies there.
class VerticalBarTest : public ScrollTest {
  protected:
    int ThumbTop(xpVScroll& bar) { return bar.VScrollBar1().window().Top(); }
    int ThumbHeight(xpVScroll& bar) { return bar.VScrollBar1().window().Height(); }
    // Drags the thumb with the left button from y0 to each y, in the bar's pixels (x = 8).
    void Drag(xpVScroll& bar, int y0, std::initializer_list<int> ys,
              std::int16_t button = platform::vbLeftButton) {
        // The pointer moves to the press point first, as a real mouse would. The button stays down
        // at the end, so each Drag needs a Release; an empty list gives a press without movement.
        host.MouseMove(bar.window(), 8, y0);
        host.MouseDown(bar.window(), button, 8, y0);
        for (int y : ys)
            host.MouseMove(bar.window(), 8, y);
    }
    void Release(xpVScroll& bar, int y, std::int16_t button = platform::vbLeftButton) {
        // After the button goes up the clock runs on for a second, so an event raised late would
        // still show up in the recorded list.
        host.MouseUp(bar.window(), button, 8, y);
        host.Advance(1000);
    }
};

// Each button is 17 pixels high, which leaves 200 - 34 = 166 pixels of track at first and 45 - 34
// = 11 after the resize.
TEST_F(VerticalBarTest, LaysOutItsPartsAndHidesTheThumbOnAShortTrack) {
    auto& bar = MakeVBar(200);
    EXPECT_EQ(bar.Width(), 17);
    EXPECT_EQ(bar.VBtnUp1().window().Rect(), (platform::WindowRect{0, 0, 17, 17}));
    EXPECT_EQ(bar.VBtnDown1().window().Rect(), (platform::WindowRect{0, 183, 17, 200}));
    EXPECT_EQ(bar.VScrollBar1().window().Left(), 1);
    EXPECT_EQ(bar.VScrollBar1().window().Width(), 16);
    EXPECT_TRUE(bar.VScrollBar1().window().Visible()); // a 166-pixel track
    // The 40-pixel width asked for here is not kept; the height is.
    bar.extender().Move(10 * kTwips, 10 * kTwips, 40 * kTwips, 45 * kTwips);
    EXPECT_EQ(bar.Width(), 17);                         // the bar keeps the width of its buttons
    EXPECT_FALSE(bar.VScrollBar1().window().Visible()); // an 11-pixel track
}

// The figures follow from the track, which is the height less 34. The thumb is the track minus
// Max, but at least 8: 183 - 20 = 163, while 66 - 200 gives 8. IMX is the free pixels per unit,
// (66 - 8) / 200 = 0.29, and the top is 17 + (value - Min) * IMX, so 17 + 100 * 0.29 = 46.
TEST_F(VerticalBarTest, ThumbLengthAndPlacementForGivenRanges) {
    struct Case {
        int height, min, max, value;
        int thumbHeight;
        double imx;
        int top;
    };
    const Case cases[] = {
        {217, 0, 20, 5, 163, 1.0, 22},
        {217, 0, 20, 20, 163, 1.0, 37}, // at Max flush with the down button
        {217, 0, 20, 0, 163, 1.0, 17},
        {100, 0, 200, 100, 8, 0.29, 46},
        {62, 10, 20, 15, 8, 2.0, 27},
        // Min = Max: free is 0, so IMX becomes 1 and the thumb sits below the up button.
        {217, 0, 0, 0, 183, 1.0, 17},
    };
    for (const Case& c : cases) {
        auto& bar = MakeVBar(c.height);
        // Max goes first because Min is refused when it lies above the current Max. Value comes
        // last, when the scale it is placed on is settled.
        bar.Max(c.max);
        bar.Min(c.min);
        bar.Value(c.value);
        EXPECT_EQ(ThumbHeight(bar), c.thumbHeight) << c.height << " " << c.max;
        // Compared with a tolerance because 0.29 has no exact binary form.
        EXPECT_NEAR(bar.IMX(), c.imx, 1e-6) << c.height << " " << c.max;
        EXPECT_EQ(ThumbTop(bar), c.top) << c.height << " " << c.max;
        form.RemoveControl("VS");
    }
}

TEST_F(VerticalBarTest, ThumbLengthFollowsALaterResizeAndStaysInItsTrack) {
    // Ranged before it was sized: the thumb is recomputed once the bar has its height.
    auto& bar = MakeVBar(50);
    bar.Max(20);
    // The track is 50 - 34 = 16 pixels, less than Max, so the thumb has its shortest length of 8.
    EXPECT_EQ(ThumbHeight(bar), 8);
    bar.extender().Height(217 * kTwips);
    EXPECT_EQ(ThumbHeight(bar), 163);
    EXPECT_DOUBLE_EQ(bar.IMX(), 1.0);
    bar.Value(20);
    EXPECT_EQ(ThumbTop(bar), 37);
    // Shrunk: the thumb shortens with the bar instead of running backwards.
    bar.extender().Height(117 * kTwips);
    // The track is now 117 - 34 = 83 pixels, and 83 - 20 = 63. IMX stays at 1, so value 10 lands
    // at 17 + 10 = 27.
    EXPECT_EQ(ThumbHeight(bar), 63);
    bar.Value(10);
    EXPECT_EQ(ThumbTop(bar), 27);
    // A value outside the range is kept as it is, and its thumb stays inside the track.
    bar.Value(500);
    EXPECT_EQ(bar.Value(), 500);
    // 100 is the top of the down button, so this is the lowest place where a 63-pixel thumb fits.
    EXPECT_EQ(ThumbTop(bar), 100 - 63);
    bar.Value(-40);
    EXPECT_EQ(ThumbTop(bar), 17);
    // Changing the range, value or size from code raises neither Scroll nor Change.
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(VerticalBarTest, ExtremeRangesKeepTheThumbInsideTheBar) {
    platform::RecordingMessageBox boxes;
    auto& bar = MakeVBar(117);
    // A range below 0 would make the thumb longer than the track: it fills the track instead.
    bar.Min(-50);
    bar.Max(-10);
    bar.Value(-30);
    // Track minus Max would be 83 + 10 = 93, so the length is cut to the 83 pixels there are. With
    // no free pixels left, 17 is the one possible top, whatever the value.
    EXPECT_EQ(ThumbHeight(bar), 83);
    EXPECT_EQ(ThumbTop(bar), 17);
    EXPECT_TRUE(boxes.calls().empty());
    // Max - Min overflows 32 bits: reported as overflows, and the thumb stays put.
    bar.Min(std::numeric_limits<std::int32_t>::min());
    bar.Max(std::numeric_limits<std::int32_t>::max());
    bar.Value(0);
    // How many reports appear is left open. What counts is that there is at least one, and that
    // each is an overflow naming this control.
    EXPECT_FALSE(boxes.calls().empty());
    for (const auto& call : boxes.calls()) {
        EXPECT_NE(call.prompt.find("Error no.: 6\r\n"), std::string::npos) << call.prompt;
        EXPECT_NE(call.prompt.find("Benutzersteuerelement xpVScroll"), std::string::npos);
    }
    EXPECT_GE(ThumbTop(bar), 17);
    // 100 is the top of the down button in a bar of 117 pixels.
    EXPECT_LE(ThumbTop(bar) + ThumbHeight(bar), 100);
}

// A drag moves the thumb by the distance from the press point, and the value is read back as Min +
// (top - 17) / IMX. Scroll is raised during the drag and Change at the release.
TEST_F(VerticalBarTest, DragsMapBackToValuesWithHalvesToEven) {
    auto& bar = MakeVBar(217);
    bar.Max(20);
    bar.Value(5); // thumb at 22..185
    // Five pixels down take the top from 22 to 27, and at IMX 1 that is the value 10.
    Drag(bar, 30, {35});
    EXPECT_EQ(ThumbTop(bar), 27);
    EXPECT_EQ(bar.Value(), 10);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Scroll"}));
    Release(bar, 35);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Scroll", "Change"}));
    EXPECT_FALSE(bar.Dragging());
    form.RemoveControl("VS");

    // IMX 2: a top of 22 maps to 12.5 and goes to 12, a top of 24 to 13.5 and 14.
    auto& small = MakeVBar(62);
    small.Max(20);
    small.Min(10);
    small.Value(10); // thumb at 17..25
    Drag(small, 20, {25});
    EXPECT_EQ(ThumbTop(small), 22);
    EXPECT_EQ(small.Value(), 12);
    // Seven pixels from the press at 20 put the top at 17 + 7 = 24. The distance counts from the
    // press, not from the previous move.
    host.MouseMove(small.window(), 8, 27);
    EXPECT_EQ(ThumbTop(small), 24);
    EXPECT_EQ(small.Value(), 14);
    Release(small, 27);
    EXPECT_EQ(ThumbTop(small), 17 + 4 * 2); // snapped to the position of 14
}

TEST_F(VerticalBarTest, DragsStopAtTheButtonsAndClampToTheRange) {
    auto& bar = MakeVBar(217);
    bar.Max(20);
    bar.Value(10); // thumb at 27
    // The press is 13 pixels below the thumb's top. Moving to 0 would put the top at -13, so it
    // stops at 17. The move to -50 changes nothing more and raises no second Scroll.
    Drag(bar, 40, {0, -50});
    EXPECT_EQ(ThumbTop(bar), 17);
    EXPECT_EQ(bar.Value(), 0);
    host.MouseMove(bar.window(), 8, 400);
    EXPECT_EQ(ThumbTop(bar), 200 - 163);
    EXPECT_EQ(bar.Value(), 20);
    host.MouseMove(bar.window(), 8, 450); // no change, no Scroll
    Release(bar, 450);
    // One Scroll for 10 to 0, one for 0 to 20, and a single Change for the whole gesture.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Scroll", "Scroll", "Change"}));
}

// The press counts as a drag whichever button is used, but the thumb follows the left one. Change
// at the release does not depend on the value having changed.
TEST_F(VerticalBarTest, ARightButtonDragMovesNothingButItsReleaseRaisesChange) {
    auto& bar = MakeVBar(217);
    bar.Max(20);
    bar.Value(5);
    Drag(bar, 30, {60}, platform::vbRightButton);
    EXPECT_TRUE(bar.Dragging());
    EXPECT_EQ(ThumbTop(bar), 22);
    Release(bar, 60, platform::vbRightButton);
    EXPECT_EQ(bar.Value(), 5);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Change"}));
}

// The thumb follows the pointer as usual, here from 17 to 23, while the value waits. The release
// turns the top into 23 - 17 = 6 and raises Scroll before Change.
TEST_F(VerticalBarTest, WithoutActiveScrollingTheValueIsTakenAtTheRelease) {
    auto& bar = MakeVBar(217);
    bar.Max(20);
    bar.ActiveScrolling(platform::VFalse);
    Drag(bar, 30, {33, 36});
    EXPECT_EQ(ThumbTop(bar), 23);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_TRUE(rec.events.empty());
    Release(bar, 36);
    EXPECT_EQ(bar.Value(), 6);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Scroll", "Change"}));
}

TEST_F(VerticalBarTest, TheThumbFollowsOnlyWithin130PixelsBesideIt) {
    auto& bar = MakeVBar(217);
    bar.Max(20);
    Drag(bar, 30, {});
    struct Step {
        int x, y;
        int top;
    };
    // x is in the bar's pixels; the thumb starts at x = 1 and is 16 wide.
    for (const Step& s : {Step{1 + 16 + 131, 40, 17}, Step{1 + 16 + 129, 40, 27},
                          Step{1 - 131, 50, 27}, Step{1 - 129, 50, 37}}) {
        host.MouseMove(bar.window(), s.x, s.y);
        EXPECT_EQ(ThumbTop(bar), s.top) << s.x;
    }
    EXPECT_TRUE(bar.Dragging());
    Release(bar, 50);
}

// A step adds or subtracts the jump and then clamps the result to the range. Change is raised even
// when the value stays the same, as with 20 at Max or a jump of 0, and a negative jump turns the
// direction round.
TEST_F(VerticalBarTest, ArrowStepsByJumpLinesAndRaisesChangeAtTheLimits) {
    struct Case {
        std::int32_t value, jump;
        bool down;
        std::int32_t after;
    };
    const Case cases[] = {
        {18, 4, true, 20}, {20, 4, true, 20}, {3, 4, false, 0},  {10, 4, false, 6},
        {10, 0, true, 10}, {10, -3, true, 7}, {25, 4, true, 20}, // an outside value is pulled in
    };
    auto& bar = MakeVBar(217);
    bar.Max(20);
    for (const Case& c : cases) {
        bar.Value(c.value);
        bar.ScrollButtonJumpLines(c.jump);
        // Cleared after the set-up so that the list holds what the press alone raised.
        rec.Clear();
        if (c.down)
            bar.VBtnDown1().UC_MDown();
        else
            bar.VBtnUp1().UC_MDown();
        // Both buttons get the release, so the pressed one is let go in either case and does not
        // go on repeating into the next one.
        bar.VBtnDown1().UC_MUp();
        bar.VBtnUp1().UC_MUp();
        EXPECT_EQ(bar.Value(), c.after) << c.value << " " << c.jump;
        EXPECT_EQ(rec.events, (std::vector<std::string>{"Change"}));
    }
}

TEST_F(VerticalBarTest, AHeldArrowRepeatsOnTheStepClock) {
    auto& bar = MakeVBar(217);
    bar.Max(20);
    bar.ScrollButtonJumpLines(1);
    // y = 205 lies on the down button, which covers 200 to 217.
    host.MouseMove(bar.window(), 8, 205);
    host.MouseDown(bar.window(), platform::vbLeftButton, 8, 205);
    host.Advance(460);
    host.MouseUp(bar.window(), platform::vbLeftButton, 8, 205);
    host.Advance(500);
    // The first step comes with the press, the second after 350 ms and further ones every 100 ms.
    // The next would be due at 550, after the release at 460, and the extra half second shows that
    // it does not come.
    EXPECT_EQ(rec.times, (std::vector<std::int64_t>{0, 350, 450}));
    EXPECT_EQ(bar.Value(), 3);
}

// The press at 183 is 3 pixels below the thumb. After three steps its end is at 183, level with
// the press point, so a fourth takes it to 184 and ends the paging at value 4.
TEST_F(VerticalBarTest, PagingTintsTheTrackAndStopsOneStepPastThePressPoint) {
    auto& bar = MakeVBar(217);
    bar.Max(20);
    bar.ScrollButtonJumpLines(1); // thumb 17..180, IMX 1
    host.MouseMove(bar.window(), 8, 183);
    host.MouseDown(bar.window(), platform::vbLeftButton, 8, 183);
    EXPECT_TRUE(bar.Paging());
    EXPECT_EQ(bar.PagingDirection(), 2);
    EXPECT_EQ(bar.Value(), 1);
    // The stretch from the thumb down to the button is tinted, the rest of the track is not.
    platform::Surface want(17, 1);
    // One row is enough because the gradient runs across the track and repeats downwards. The
    // tinted and the plain version differ in their first colour, which is the one found in column
    // 0.
    DrawGradient(want, platform::RECT{0, 0, 17, 1}, 0xD3DEE3, 0xFBFEFE, 0);
    platform::Surface plain(17, 1);
    DrawGradient(plain, platform::RECT{0, 0, 17, 1}, 0xECF1F3, 0xFBFEFE, 0);
    const auto& s = bar.window().surface();
    // Column 0 is read because the thumb starts at x = 1 and leaves it free, so the track shows
    // there even beside the thumb, as in row 100. After the first step the thumb ends at 181,
    // which puts row 182 in the tinted stretch.
    EXPECT_EQ(ColorAt(s, 0, 182), ColorAt(want, 0, 0));
    EXPECT_EQ(ColorAt(s, 0, 190), ColorAt(want, 0, 0));
    EXPECT_EQ(ColorAt(s, 0, 100), ColorAt(plain, 0, 0));
    host.Advance(1000); // the button is still held
    // No step follows the one at 550 although the button is held until 1000: paging ends by
    // itself.
    EXPECT_EQ(rec.times, (std::vector<std::int64_t>{0, 350, 450, 550}));
    EXPECT_EQ(bar.Value(), 4);
    EXPECT_FALSE(bar.Paging());
    EXPECT_EQ(bar.PagingDirection(), 0);
    EXPECT_EQ(ColorAt(s, 0, 190), ColorAt(plain, 0, 0));
    host.MouseUp(bar.window(), platform::vbLeftButton, 8, 183);

    // Upward, from Max: a press 3 pixels above the thumb.
    host.Advance(1000);
    rec.Clear();
    bar.Value(20); // thumb 37..200
    host.MouseMove(bar.window(), 8, 34);
    host.MouseDown(bar.window(), platform::vbLeftButton, 8, 34);
    EXPECT_EQ(bar.PagingDirection(), 1);
    host.Advance(1000);
    // The top goes from 37 to 33, one pixel past the press at 34, which takes four steps.
    EXPECT_EQ(bar.Value(), 16);
    EXPECT_EQ(rec.events.size(), 4u);
    host.MouseUp(bar.window(), platform::vbLeftButton, 8, 34);
}

TEST_F(VerticalBarTest, APressOnTheThumbEdgeStartsNoPaging) {
    auto& bar = MakeVBar(217);
    bar.Max(20);
    std::int16_t button = platform::vbLeftButton, shift = 0;
    float x = 8, y = 180; // the thumb's bottom edge (17 + 163)
    // The handler is called directly, so the press reaches the bar itself; through the host it
    // could go to the thumb. Its parameters are references, hence the named variables.
    bar.MouseDown(button, shift, x, y);
    EXPECT_FALSE(bar.Paging());
    EXPECT_TRUE(rec.events.empty());
}

// Three ways for a press to end without a button release reaching the bar. In each, the stepping
// must stop at once and leave nothing running.
TEST_F(VerticalBarTest, PagingStopsWhenItsPressIsGone) {
    struct Case {
        const char* name;
        void (*end)(xpVScroll&, platform::Container&);
    };
    const Case cases[] = {
        {"capture taken",
         [](xpVScroll&, platform::Container&) {
             platform::SetCapture(0);
             platform::ReleaseCapture();
         }},
        {"bar disabled", [](xpVScroll& b, platform::Container&) { b.Enabled(platform::VFalse); }},
        {"bar hidden", [](xpVScroll& b, platform::Container&) { b.Visible(false); }},
    };
    for (const Case& c : cases) {
        auto& bar = MakeVBar(217);
        bar.Max(100);
        bar.ScrollButtonJumpLines(1);
        // With Max at 100 the thumb covers 17 to 100, so reaching 193 takes over ninety steps.
        // Paging cannot finish by itself within the test, and a standstill must come from the
        // case's own action.
        host.MouseMove(bar.window(), 8, 210 - 17); // far below the thumb
        host.MouseDown(bar.window(), platform::vbLeftButton, 8, 193);
        host.Advance(360);
        // Read before the action, so that a single step after it would show as a difference.
        const std::int32_t reached = bar.Value();
        c.end(bar, host);
        host.Advance(1000);
        EXPECT_EQ(bar.Value(), reached) << c.name;
        EXPECT_FALSE(bar.Paging()) << c.name;
        // The down button's press state and timer are checked too, since a timer still running
        // there could go on stepping the bar.
        EXPECT_EQ(bar.VBtnDown1().PressState(), "") << c.name;
        EXPECT_FALSE(bar.VBtnDown1().Timer1().Running()) << c.name;
        // The button is let go over the form, away from the bar, so the next case starts with no
        // button held.
        host.MouseUp(form.window(), platform::vbLeftButton, 300, 300);
        host.Advance(1000);
        form.RemoveControl("VS");
        rec.Clear();
    }
}

TEST_F(VerticalBarTest, RefusesAnInvertedRangeAndKeepsTheOldValue) {
    platform::RecordingMessageBox boxes;
    auto& bar = MakeVBar(217);
    // Refused because Min is still 0. The later Min of 5 is refused against the Max of 3, so there
    // are two messages, and each refused call leaves the old bound in place.
    bar.Max(-1);
    bar.Max(3);
    bar.Min(5);
    bar.Min(3); // equal bounds are fine
    EXPECT_EQ(bar.Min(), 3);
    EXPECT_EQ(bar.Max(), 3);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].prompt, "Max darf nicht kleiner sein als Min!");
    EXPECT_EQ(boxes.calls()[1].prompt, "Min darf nicht größer sein als Max!");
    for (const auto& call : boxes.calls())
        EXPECT_EQ(call.style, platform::mb::Critical | platform::mb::OKOnly);
}

TEST_F(VerticalBarTest, TrackPaintsGradientWhiteOrBackColor) {
    auto& bar = MakeVBar(217);
    const auto& s = bar.window().surface();
    platform::Surface blend(17, 1);
    DrawGradient(blend, platform::RECT{0, 0, 17, 1}, 0xECF1F3, 0xFBFEFE, 0);
    // Row 195 is 5 pixels above the down button, and column 0 is clear of the thumb, so this reads
    // the bare track.
    EXPECT_EQ(ColorAt(s, 0, 200 - 5), ColorAt(blend, 0, 0));
    bar.Enabled(platform::VFalse);
    EXPECT_EQ(ColorAt(s, 0, 195), kWhite);
    EXPECT_FALSE(bar.VScrollBar1().window().Visible());
    EXPECT_FALSE(bar.VBtnUp1().En().IsTrue());
    // The back colour shows in the custom style. There it wins over both the disabled state and a
    // missing gradient, which give white in a picture scheme.
    bar.BackColor(0x123456);
    bar.ColorStyle(cScrollCustom);
    EXPECT_EQ(ColorAt(s, 0, 195), 0x123456u);
    EXPECT_EQ(bar.VBtnDown1().C(), cScrollCustom);
    bar.Enabled(platform::VTrue);
    bar.Gradient(platform::VFalse);
    EXPECT_EQ(ColorAt(s, 0, 195), 0x123456u);
    bar.ColorStyle(cXPScrollSilver);
    EXPECT_EQ(ColorAt(s, 0, 195), kWhite);
}

TEST_F(VerticalBarTest, SetNewPropertyHandsTheColoursToItsParts) {
    auto& bar = MakeVBar(217);
    platform::PropertyBag bag;
    const char* keys[] = {"ScrollBackColor", "ScrollArrows",      "ScrollButtons",
                          "ScrollBar",       "ScrollArrowsDown",  "ScrollButtonsDown",
                          "ScrollBarDown",   "ScrollArrowsHover", "ScrollButtonsHover",
                          "ScrollBarHover"};
    std::int32_t colour = 0x010101;
    // The keys get consecutive colours from 0x010101 to 0x01010A, so a value that ends up in the
    // wrong property shows up as a different number.
    for (const char* key : keys)
        bag.Store(key, platform::Variant(colour++));
    bar.SetNewProperty(bag);
    EXPECT_EQ(bar.BackColor(), 0x010101u);
    // The casts give both buttons their common base type, which the braced list needs in order to
    // have a single element type.
    for (ScrollArrowButton* b : {static_cast<ScrollArrowButton*>(&bar.VBtnUp1()),
                                 static_cast<ScrollArrowButton*>(&bar.VBtnDown1())}) {
        EXPECT_EQ(b->Arrow(), 0x010102u);
        EXPECT_EQ(b->Button(), 0x010103u);
        EXPECT_EQ(b->ArrowDown(), 0x010105u);
        EXPECT_EQ(b->ButtonDown(), 0x010106u);
        EXPECT_EQ(b->ArrowHover(), 0x010108u);
        EXPECT_EQ(b->ButtonHover(), 0x010109u);
    }
    EXPECT_EQ(bar.VScrollBar1().Bar(), 0x010104u);
    EXPECT_EQ(bar.VScrollBar1().BarDown(), 0x010107u);
    EXPECT_EQ(bar.VScrollBar1().BarHover(), 0x01010Au);

    platform::PropertyBag empty; // the defaults
    // A key missing from the bag resets its colour to the default instead of keeping the one
    // handed over before.
    bar.SetNewProperty(empty);
    EXPECT_EQ(bar.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(bar.VScrollBar1().Bar(), platform::vbButtonFace);
    EXPECT_EQ(bar.VBtnDown1().Arrow(), 0u);
    EXPECT_EQ(bar.VBtnDown1().ButtonHover(), platform::vbButtonFace);
}

TEST_F(VerticalBarTest, PropertyBagKeepsElevenSettingsAndAcceptsAnyValidRange) {
    auto& bar = MakeVBar(217);
    platform::PropertyBag defaults;
    bar.WriteProperties(defaults);
    // A setting still at its default is not written, so an untouched bar leaves the bag empty.
    EXPECT_TRUE(defaults.Empty());

    // Each setting is moved away from its default so that all eleven are written.
    bar.Max(50);
    bar.Min(5);
    bar.Value(7);
    bar.Gradient(platform::VFalse);
    bar.ColorStyle(cXPScrollOlive);
    bar.ActiveScrolling(platform::VFalse);
    bar.LargeChange(3);
    bar.SmallChange(2);
    bar.Enabled(platform::VFalse);
    // A system colour, which must come back from the bag as the same number and not as the colour
    // it stands for.
    bar.BackColor(0x8000000F);
    bar.ScrollButtonJumpLines(9);
    platform::PropertyBag saved;
    bar.WriteProperties(saved);
    std::vector<std::string> names;
    for (const auto& e : saved.Entries())
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Min", "Max", "Value", "Gradient", "ColorStyle",
                                               "ActiveScrolling", "LargeChange", "SmallChange",
                                               "Enabled", "BackColor", "ScrollButtonJumpLines"}));
    form.RemoveControl("VS");

    // A bar whose range lies below the stored one takes it without a refusal.
    platform::RecordingMessageBox boxes;
    auto& loaded = MakeVBar(217);
    // The stored Min of 5 lies above this Max, so checking it against the bar's old range would
    // refuse it.
    loaded.Max(3);
    loaded.ReadProperties(saved);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(loaded.Min(), 5);
    EXPECT_EQ(loaded.Max(), 50);
    EXPECT_EQ(loaded.Value(), 7);
    EXPECT_FALSE(loaded.Gradient().IsTrue());
    EXPECT_EQ(loaded.ColorStyle(), cXPScrollOlive);
    EXPECT_EQ(loaded.VScrollBar1().C(), cXPScrollOlive);
    EXPECT_FALSE(loaded.ActiveScrolling().IsTrue());
    EXPECT_EQ(loaded.LargeChange(), 3);
    EXPECT_EQ(loaded.SmallChange(), 2);
    EXPECT_FALSE(loaded.Enabled().IsTrue());
    EXPECT_EQ(loaded.BackColor(), 0x8000000Fu);
    EXPECT_EQ(loaded.ScrollButtonJumpLines(), 9);

    // A stored range that is inverted in itself is still refused.
    platform::PropertyBag inverted;
    inverted.Store("Min", platform::Variant(60));
    inverted.Store("Max", platform::Variant(55));
    // Min 60 is refused and keeps its 5, while Max 55 is valid against that 5 and is taken. The
    // bar ends up with 5 to 55, a mix of old and new.
    loaded.ReadProperties(inverted);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].prompt, "Min darf nicht größer sein als Max!");
    EXPECT_EQ(loaded.Min(), 5);
    EXPECT_EQ(loaded.Max(), 55);
}

TEST_F(VerticalBarTest, NotifiesTheContainerOfItsOwnProperties) {
    auto& bar = MakeVBar(217);
    // Drops whatever was reported while the bar was being created, so the list starts with the
    // calls below.
    form.ClearPropertyChanges();
    bar.Max(30);
    bar.SmallChange(2);
    bar.ScrollButtonJumpLines(3);
    bar.Enabled(platform::VFalse);
    std::vector<std::string> names;
    for (const auto& c : form.PropertyChanges())
        names.push_back(c.property);
    // One notice per call, under the property's own name and in the order of the calls.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Max", "SmallChange", "ScrollButtonJumpLines", "Enabled"}));
}

} // namespace
} // namespace dadaridoza::test
