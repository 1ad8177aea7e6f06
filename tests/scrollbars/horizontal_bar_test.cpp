// The horizontal bar: its mapping, drags, arrow steps of one pixel, paging with the reversed
// side numbers, its track blend from the bottom up, and its property bag.
#include "scroll_fixture.h"

#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/property_bag.h"
#include "dadaridoza/platform/recording.h"
#include "scrollbars/gradient.h"

namespace dadaridoza::test {
namespace {

// Drives a complete horizontal bar through simulated mouse input and checks the thumb position,
// the value and the recorded events together. Most tests use a 300-pixel bar, whose two 17-pixel
// buttons leave a track of 266 pixels from x = 17 to 283. The drag helper presses and moves
// without letting go, so that a test can look at the state in mid-drag, and the release helper
// must follow it. Releasing also moves the clock on by a second, which keeps the next press from
// counting as a double-click.
class HorizontalBarTest : public ScrollTest {
  protected:
    int ThumbLeft(xpHScroll& bar) { return bar.HScrollBar1().window().Left(); }
    int ThumbWidth(xpHScroll& bar) { return bar.HScrollBar1().window().Width(); }
    void Drag(xpHScroll& bar, int x0, std::initializer_list<int> xs,
              std::int16_t button = platform::vbLeftButton) {
        host.MouseMove(bar.window(), x0, 8);
        host.MouseDown(bar.window(), button, x0, 8);
        for (int x : xs)
            host.MouseMove(bar.window(), x, 8);
    }
    void Release(xpHScroll& bar, int x, std::int16_t button = platform::vbLeftButton) {
        host.MouseUp(bar.window(), button, x, 8);
        host.Advance(1000);
    }
    std::vector<std::string> ChangedProperties() {
        std::vector<std::string> names;
        for (const auto& c : form.PropertyChanges())
            names.push_back(c.property);
        return names;
    }
};

// The height is fixed by the buttons: 40 pixels are asked for and 17 remain. The right button
// begins at 300 - 17 = 283.
TEST_F(HorizontalBarTest, LaysOutItsPartsAtTheHeightOfItsButtons) {
    auto& bar = MakeHBar(300);
    bar.extender().Height(40 * kTwips);
    EXPECT_EQ(bar.Height(), 17);
    EXPECT_EQ(bar.VBtnLeft1().window().Rect(), (platform::WindowRect{0, 0, 17, 17}));
    EXPECT_EQ(bar.VBtnRight1().window().Rect(), (platform::WindowRect{283, 0, 300, 17}));
    EXPECT_EQ(bar.HScrollBar1().window().Top(), 1);
    EXPECT_EQ(bar.HScrollBar1().window().Height(), 16);
    // The buttons take 34 pixels, so a width of 45 leaves a track of 11 and hides the thumb, while
    // 46 leaves 12 and shows it again.
    bar.extender().Width(45 * kTwips);
    EXPECT_FALSE(bar.HScrollBar1().window().Visible());
    bar.extender().Width(46 * kTwips);
    EXPECT_TRUE(bar.HScrollBar1().window().Visible());
}

TEST_F(HorizontalBarTest, ThumbMappingForGivenRanges) {
    struct Case {
        int max, value;
        int width;
        double imx;
        int left;
    };
    // The thumb's width is the track less the range, 266 - 100 = 166, so one pixel is one unit and
    // value 40 puts it at 17 + 40 = 57. For a range of 400 the width stops at 8 and the scale
    // becomes (266 - 8) / 400 = 0.645, so value 200 lands at 17 + 129 = 146.
    for (const Case& c : {Case{100, 40, 166, 1.0, 57}, Case{400, 200, 8, 0.645, 146},
                          Case{100, 100, 166, 1.0, 283 - 166}}) {
        auto& bar = MakeHBar(300);
        bar.Max(c.max);
        bar.Value(c.value);
        EXPECT_EQ(ThumbWidth(bar), c.width) << c.max;
        EXPECT_NEAR(bar.IMX(), c.imx, 1e-6) << c.max;
        EXPECT_EQ(ThumbLeft(bar), c.left) << c.max;
        form.RemoveControl("HS");
    }
}

// At one unit per pixel, a drag of 10 pixels takes the value from 40 to 50. Each move that changes
// the value raises Scroll at once, and Change waits for the release.
TEST_F(HorizontalBarTest, DragsScrollAndClampAtMax) {
    auto& bar = MakeHBar(300);
    bar.Value(40); // thumb 57..223
    Drag(bar, 100, {110});
    EXPECT_EQ(bar.Value(), 50);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Scroll"}));
    host.MouseMove(bar.window(), 600, 8); // past the right end
    // The thumb stops against the right button at 283, however far the pointer goes.
    EXPECT_EQ(ThumbLeft(bar) + ThumbWidth(bar), 283);
    EXPECT_EQ(bar.Value(), 100);
    Release(bar, 600);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Scroll", "Scroll", "Change"}));
}

TEST_F(HorizontalBarTest, ARightButtonDragMovesNothingAndActiveScrollingWaitsForTheRelease) {
    auto& bar = MakeHBar(300);
    bar.Value(40);
    Drag(bar, 100, {130}, platform::vbRightButton);
    EXPECT_EQ(ThumbLeft(bar), 57);
    Release(bar, 130, platform::vbRightButton);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Change"})); // mapped, unchanged: no Scroll

    // The recorder still holds the Change of the right-button drag, which would spoil the check
    // that nothing is raised before the release.
    rec.Clear();
    bar.ActiveScrolling(platform::VFalse);
    // The thumb follows by 12 pixels, from 57 to 69, while the value stays at 40. The release then
    // assigns 52 and raises Scroll before Change.
    Drag(bar, 100, {105, 112});
    EXPECT_EQ(ThumbLeft(bar), 69);
    EXPECT_EQ(bar.Value(), 40);
    EXPECT_TRUE(rec.events.empty());
    Release(bar, 112);
    EXPECT_EQ(bar.Value(), 52);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Scroll", "Change"}));
}

TEST_F(HorizontalBarTest, TheThumbFollowsOnlyWithin130PixelsAboveOrBelowIt) {
    auto& bar = MakeHBar(300);
    // The empty list presses at x = 30 without moving. The value is 0, so the thumb starts at 17.
    Drag(bar, 30, {});
    struct Step {
        int x, y, left;
    };
    // y is in the bar's pixels; the thumb starts at y = 1 and is 16 high.
    for (const Step& s : {Step{40, 1 + 16 + 131, 17}, Step{40, 1 + 16 + 129, 27},
                          Step{50, 1 - 131, 27}, Step{50, 1 - 129, 37}}) {
        host.MouseMove(bar.window(), s.x, s.y);
        EXPECT_EQ(ThumbLeft(bar), s.left) << s.y;
    }
    Release(bar, 50);
}

TEST_F(HorizontalBarTest, ArrowsStepByOneAndLeaveALimitUnassigned) {
    auto& bar = MakeHBar(300);
    bar.Value(99);
    bar.VBtnRight1().UC_MDown();
    bar.VBtnRight1().UC_MUp();
    EXPECT_EQ(bar.Value(), 100);
    // Forgets the assignments made so far, so the check below sees only what the press at the
    // limit does.
    form.ClearPropertyChanges();
    bar.VBtnRight1().UC_MDown();
    bar.VBtnRight1().UC_MUp();
    EXPECT_EQ(bar.Value(), 100);
    EXPECT_TRUE(ChangedProperties().empty()); // nothing assigned at the limit
    bar.Value(150);                           // outside the range: left as it is
    bar.VBtnRight1().UC_MDown();
    bar.VBtnRight1().UC_MUp();
    EXPECT_EQ(bar.Value(), 150);
    bar.Value(1);
    bar.VBtnLeft1().UC_MDown();
    bar.VBtnLeft1().UC_MUp();
    bar.VBtnLeft1().UC_MDown();
    bar.VBtnLeft1().UC_MUp();
    EXPECT_EQ(bar.Value(), 0);
    // There are five presses and each raises one Change, even the three that leave the value as it
    // was. Assigning Value from code raises none.
    EXPECT_EQ(rec.events, std::vector<std::string>(5, "Change"));
}

// Follows one press on the track from the first step to its own end, checking the tint, the timing
// and the stopping point, and then pages the other way.
TEST_F(HorizontalBarTest, PagingTintsTheTrackAndStopsOnePixelPastThePressPoint) {
    auto& bar = MakeHBar(300);
    bar.Value(40); // thumb 57..223
    host.MouseMove(bar.window(), 225, 8);
    host.MouseDown(bar.window(), platform::vbLeftButton, 225, 8);
    EXPECT_EQ(bar.PagingSide(), 1);
    EXPECT_EQ(bar.Value(), 41);
    // The tint runs from the thumb's right edge (now 224) to the end of the bar.
    platform::Surface plain(300, 17), tinted(300, 17);
    DrawGradient(plain, platform::RECT{0, 0, 300, 17}, 0xFBFEFE, 0xECF1F3, 1);
    // The tint is a second blend laid over a copy of the plain track, so the expected picture is
    // built in the same order.
    tinted = plain;
    DrawGradient(tinted, platform::RECT{224, 0, 300, 17}, 0xFBFEFE, 0xD3DEE3, 1);
    const auto& s = bar.window().surface();
    // These points lie between the thumb at 224 and the right button at 283, where nothing else
    // covers the track.
    for (int x : {230, 250, 270})
        for (int y : {1, 8, 15})
            EXPECT_EQ(ColorAt(s, x, y), ColorAt(tinted, x, y)) << x << "," << y;
    // Left of the thumb the track keeps its plain blend, since only the side being paged is
    // tinted.
    EXPECT_EQ(ColorAt(s, 30, 3), ColorAt(plain, 30, 3));
    host.Advance(1000);
    // The thumb's right edge goes 224, 225, 226. At 225 it has only reached the press point, so
    // one more step follows, and paging then ends although the button is still held.
    EXPECT_EQ(rec.times, (std::vector<std::int64_t>{0, 350, 450}));
    EXPECT_EQ(bar.Value(), 43);
    EXPECT_EQ(ThumbLeft(bar) + ThumbWidth(bar), 226);
    EXPECT_FALSE(bar.Paging());
    EXPECT_EQ(ColorAt(s, 250, 3), ColorAt(plain, 250, 3));
    host.MouseUp(bar.window(), platform::vbLeftButton, 225, 8);

    // Left of the thumb pages toward Min through side 2.
    host.Advance(1000);
    // The thumb now begins at 60, so x = 40 is on its left and the value goes back from 43 to 42.
    host.MouseMove(bar.window(), 40, 8);
    host.MouseDown(bar.window(), platform::vbLeftButton, 40, 8);
    EXPECT_EQ(bar.PagingSide(), 2);
    EXPECT_EQ(bar.Value(), 42);
    host.MouseUp(bar.window(), platform::vbLeftButton, 40, 8);
    EXPECT_FALSE(bar.Paging());
    EXPECT_EQ(bar.PagingSide(), 0);
}

TEST_F(HorizontalBarTest, PagingRepeatsAfterThePointerHoveredTheArrow) {
    auto& bar = MakeHBar(300);
    // The pointer crosses the right button and leaves it, which records a point outside.
    host.MouseMove(bar.window(), 290, 8);
    host.MouseMove(bar.window(), 250, 8);
    // The button's last known point is outside it. Paging works through that same button, and a
    // repeat that tested this point would pause for good.
    EXPECT_LT(bar.VBtnRight1().LastX(), 0);
    host.MouseDown(bar.window(), platform::vbLeftButton, 250, 8);
    // The thumb ends at 183, far short of 250, so it is the release at 460 ms that ends the paging
    // and not the press point.
    host.Advance(460);
    host.MouseUp(bar.window(), platform::vbLeftButton, 250, 8);
    EXPECT_EQ(rec.times, (std::vector<std::int64_t>{0, 350, 450}));
}

TEST_F(HorizontalBarTest, TrackIsWhiteWhenDisabledOrPlainAndBackColorWhenCustom) {
    auto& bar = MakeHBar(300);
    const auto& s = bar.window().surface();
    bar.Gradient(platform::VFalse);
    EXPECT_EQ(ColorAt(s, 250, 3), kWhite);
    bar.Gradient(platform::VTrue);
    // The blend is switched on again first, so the white track here comes from the disabled state
    // alone.
    bar.Enabled(platform::VFalse);
    EXPECT_EQ(ColorAt(s, 250, 3), kWhite);
    EXPECT_FALSE(bar.HScrollBar1().window().Visible());
    EXPECT_FALSE(bar.window().Enabled());
    EXPECT_FALSE(bar.VBtnRight1().En().IsTrue());
    bar.BackColor(0x224466);
    // The bar is still disabled, but in the custom style BackColor takes precedence over the white
    // track.
    bar.ColorStyle(cScrollCustom);
    EXPECT_EQ(ColorAt(s, 250, 3), 0x224466u);
    EXPECT_EQ(bar.HScrollBar1().C(), cScrollCustom);
    EXPECT_EQ(bar.VBtnLeft1().C(), cScrollCustom);

    // A system colour the platform lacks would fail every repaint: refused with a report.
    platform::RecordingMessageBox boxes;
    bar.BackColor(0x80000030);
    // The refused colour must leave the previous one in place.
    EXPECT_EQ(bar.BackColor(), 0x224466u);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_NE(boxes.calls()[0].prompt.find("380"), std::string::npos) << boxes.calls()[0].prompt;
    bar.Value(bar.Value());
    EXPECT_EQ(ColorAt(s, 250, 3), 0x224466u);
    EXPECT_EQ(boxes.calls().size(), 1u) << "the bar still paints";
}

TEST_F(HorizontalBarTest, SetNewPropertyAndThePropertyBagOfTenKeys) {
    auto& bar = MakeHBar(300);
    // The bag holds three colours. The arrow and button colours must reach the arrow buttons at
    // both ends, and BackColor, which has no entry, stays white.
    platform::PropertyBag colours;
    colours.Store("ScrollBar", platform::Variant(0x0000AA));
    colours.Store("ScrollArrowsHover", platform::Variant(0x0000BB));
    colours.Store("ScrollButtons", platform::Variant(platform::vbHighlight)); // unsigned: a Double
    bar.SetNewProperty(colours);
    EXPECT_EQ(bar.HScrollBar1().Bar(), 0x0000AAu);
    EXPECT_EQ(bar.VBtnLeft1().ArrowHover(), 0x0000BBu);
    EXPECT_EQ(bar.VBtnRight1().ArrowHover(), 0x0000BBu);
    EXPECT_EQ(bar.VBtnRight1().Button(), platform::vbHighlight);
    EXPECT_EQ(bar.BackColor(), 0xFFFFFFu);

    bar.Max(400);
    // Max is raised first, so that Min = 200 is not above it when it is assigned.
    bar.Min(200);
    bar.ColorStyle(cXPScrollSilver);
    platform::PropertyBag saved;
    bar.WriteProperties(saved);
    std::vector<std::string> names;
    for (const auto& e : saved.Entries())
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Min", "Max", "ColorStyle"}));

    platform::RecordingMessageBox boxes;
    auto& other = form.AddControl<xpHScroll>("HS2", 0, 100 * kTwips, 300 * kTwips, 17 * kTwips);
    // With Max at 0, the stored Min of 200 is above it until the stored Max is read as well.
    // Loading must get through that moment without a message.
    other.Max(0);
    other.ReadProperties(saved);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(other.Min(), 200);
    EXPECT_EQ(other.Max(), 400);
    EXPECT_EQ(other.VBtnRight1().C(), cXPScrollSilver);
    // After loading, the check applies again: 100 is below the Min of 200 and raises exactly one
    // message.
    other.Max(100);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].prompt, "Max darf nicht kleiner sein als Min!");
}

} // namespace
} // namespace dadaridoza::test
