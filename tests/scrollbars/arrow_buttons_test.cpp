// The four arrow buttons: chevrons, looks by scheme and state, auto-repeat on the stepped
// clock, presses made by the bar, and the hover test.
#include "scroll_fixture.h"

#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/recording.h"
#include "resources/scroll_skins.h"

namespace dadaridoza::test {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// x values per row y, as the chevrons are meant to cover them.
Pixels Rows(std::initializer_list<std::pair<int, std::vector<int>>> rows) {
    // Each entry names its row first, but the set stores (x, y). It is therefore ordered by x and
    // then y, and begin() gives the topmost pixel of the leftmost column, which the scheme test
    // relies on to pick a glyph pixel.
    Pixels out;
    for (const auto& [y, xs] : rows)
        for (int x : xs)
            out.insert({x, y});
    return out;
}

// The rows hold 2 + 6 + 6 + 5 + 3 + 1 = 23 pixels.
const Pixels kDown = Rows({{6, {5, 11}},
                           {7, {4, 5, 6, 10, 11, 12}},
                           {8, {5, 6, 7, 9, 10, 11}},
                           {9, {6, 7, 8, 9, 10}},
                           {10, {7, 8, 9}},
                           {11, {8}}});
// This is kDown mirrored by y to 16 - y: the tip moves from row 11 to row 5 and the open ends from
// row 6 to row 10.
const Pixels kUp = Rows({{5, {8}},
                         {6, {7, 8, 9}},
                         {7, {6, 7, 8, 9, 10}},
                         {8, {5, 6, 7, 9, 10, 11}},
                         {9, {4, 5, 6, 10, 11, 12}},
                         {10, {5, 11}}});
// This is kUp with x and y exchanged, so the tip (8, 5) becomes (5, 8).
const Pixels kLeft = Rows({{4, {9}},
                           {5, {8, 9, 10}},
                           {6, {7, 8, 9}},
                           {7, {6, 7, 8}},
                           {8, {5, 6, 7}},
                           {9, {6, 7, 8}},
                           {10, {7, 8, 9}},
                           {11, {8, 9, 10}},
                           {12, {9}}});
// This is kLeft mirrored by x to 16 - x, which puts the tip at (11, 8).
const Pixels kRight = Rows({{4, {7}},
                            {5, {6, 7, 8}},
                            {6, {7, 8, 9}},
                            {7, {8, 9, 10}},
                            {8, {9, 10, 11}},
                            {9, {8, 9, 10}},
                            {10, {7, 8, 9}},
                            {11, {6, 7, 8}},
                            {12, {7}}});

// Face and glyph must differ, because the custom test tells them apart by colour alone.
constexpr platform::OLE_COLOR kFace = 0x00FF00, kGlyph = 0x0000FF;

// Adds two helpers to the scroll fixture: one checks a button's custom drawing pixel by pixel, the
// other starts a press and leaves the button held so that a test can move the clock before it
// releases.
class ArrowButtonTest : public ScrollTest {
  protected:
    // Sets the two colours before switching to the custom style, then sorts the whole surface by
    // colour. With 23 glyph pixels and 266 face pixels making up all 289, there is no room for a
    // border or any third colour.
    template <class Button> void ExpectCustomChevron(const Pixels& want, const char* name) {
        auto& b = MakeButton<Button>();
        b.Button(kFace);
        b.Arrow(kGlyph);
        b.C(cScrollCustom);
        const auto& s = b.window().surface();
        SurfaceDumpOnFailure dump(s, name);
        // Checks the table itself, so a slip in a hand-written row is reported apart from a
        // drawing error.
        EXPECT_EQ(want.size(), 23u) << name;
        EXPECT_EQ(PixelsOf(s, kGlyph), want) << name;
        EXPECT_EQ(PixelsOf(s, kFace).size(), 17u * 17u - want.size()) << name;
        form.RemoveControl("Btn");
    }
    // Moves the pointer to the middle of the 17-pixel button before pressing, so the button has
    // already seen it inside. The caller has to send the matching release.
    void Press(platform::UserControl& c, std::int16_t button = platform::vbLeftButton) {
        host.MouseMove(c, 8, 8);
        host.MouseDown(c, button, 8, 8);
    }
};

TEST_F(ArrowButtonTest, CustomChevronsCoverTheirTwentyThreePixels) {
    ExpectCustomChevron<VBtnDown>(kDown, "down");
    ExpectCustomChevron<VBtnUp>(kUp, "up");
    ExpectCustomChevron<VBtnLeft>(kLeft, "left");
    ExpectCustomChevron<VBtnRight>(kRight, "right");
}

// Goes through 4 directions, 3 schemes and 4 looks, 48 pictures in all, and demands that the glyph
// colour covers exactly the chevron that the custom style draws.
TEST_F(ArrowButtonTest, SchemePicturesCarryTheSameChevron) {
    const std::pair<ScrollArrowDirection, const Pixels*> buttons[] = {
        {ScrollArrowDirection::Up, &kUp},
        {ScrollArrowDirection::Down, &kDown},
        {ScrollArrowDirection::Left, &kLeft},
        {ScrollArrowDirection::Right, &kRight}};
    for (const auto& [direction, chevron] : buttons) {
        for (int scheme = 0; scheme < 3; ++scheme) {
            for (int look = 1; look <= 4; ++look) {
                const auto picture = resources::ScrollArrowPicture(direction, scheme, look);
                ASSERT_EQ(picture->PixelWidth(), 17);
                ASSERT_EQ(picture->PixelHeight(), 17);
                EXPECT_FALSE(picture->HasTransparency());
                // The glyph colour differs between pictures, so it is read from a pixel known to
                // lie on the chevron, for example (4, 7) for kDown.
                const auto glyph =
                    picture->PixelAt(chevron->begin()->first, chevron->begin()->second);
                // The comparison works both ways: a chevron pixel in another colour fails, and so
                // does a background pixel that happens to have the glyph colour.
                for (int y = 0; y < 17; ++y)
                    for (int x = 0; x < 17; ++x)
                        EXPECT_EQ(picture->PixelAt(x, y) == glyph, chevron->count({x, y}) == 1)
                            << int(direction) << " scheme " << scheme << " look " << look << " at "
                            << x << "," << y;
            }
        }
    }
}

// Takes one button through disabled, normal, hovered, pressed and dragged off in each scheme. The
// looks are numbered 1 normal, 2 hovered, 3 pressed and 4 disabled, and each step depends on the
// pointer position left by the one before.
TEST_F(ArrowButtonTest, ShowsThePictureOfItsSchemeAndState) {
    auto& b = MakeButton<VBtnDown>();
    const auto shows = [&](int scheme, int look) {
        return ShowsPicture(b.window().surface(), *resources::ScrollArrowPicture(
                                                      ScrollArrowDirection::Down, scheme, look));
    };
    // A new button is blue and disabled until its bar sets it up.
    EXPECT_TRUE(shows(0, 4));
    for (int scheme = 0; scheme < 3; ++scheme) {
        b.C(scheme);
        b.En(platform::VFalse);
        EXPECT_TRUE(shows(scheme, 4)) << scheme;
        // The pointer is off the button here, in later rounds because the previous one released at
        // x = 30, so enabling gives look 1 and not the hovered look 2.
        b.En(platform::VTrue);
        EXPECT_TRUE(shows(scheme, 1)) << scheme;
        host.MouseMove(b, 8, 8);
        EXPECT_TRUE(shows(scheme, 2)) << scheme;
        host.MouseDown(b, platform::vbLeftButton, 8, 8);
        EXPECT_TRUE(shows(scheme, 3)) << scheme;
        // Pressed with the pointer off the button looks normal.
        host.MouseMove(b, 30, 8);
        EXPECT_TRUE(shows(scheme, 1)) << scheme;
        host.MouseUp(b, platform::vbLeftButton, 30, 8);
        EXPECT_TRUE(shows(scheme, 1)) << scheme;
        host.Advance(1000); // the next press is no double-click
    }
}

// Style numbers with no picture set, negative and very large ones included, fall back to scheme 0,
// look 1. Hovering and pressing leave that picture in place too.
TEST_F(ArrowButtonTest, AStyleWithoutPicturesShowsBlueNormalAndReportsNothing) {
    platform::RecordingMessageBox boxes;
    auto& b = MakeButton<VBtnUp>();
    const auto blueNormal = resources::ScrollArrowPicture(ScrollArrowDirection::Up, 0, 1);
    for (std::int32_t style : {3, 5, -1, 100000}) {
        b.C(style);
        // A new button is disabled, so it is enabled here to show that the fallback does not come
        // from the disabled state.
        b.En(platform::VTrue);
        EXPECT_TRUE(ShowsPicture(b.window().surface(), *blueNormal)) << style;
        host.MouseMove(b, 8, 8);
        host.MouseDown(b, platform::vbLeftButton, 8, 8);
        EXPECT_TRUE(ShowsPicture(b.window().surface(), *blueNormal)) << style;
        host.MouseUp(b, platform::vbLeftButton, 8, 8);
        host.Advance(1000);
    }
    // The fallback has to be silent: no style in the list may raise a message box.
    EXPECT_TRUE(boxes.calls().empty());
}

// Gives each state its own pair of colours, so a face colour combined with another state's arrow
// colour would be noticed.
TEST_F(ArrowButtonTest, CustomColoursFollowHoverAndPressButNotEnabled) {
    auto& b = MakeButton<VBtnRight>();
    b.Button(0x010101);
    b.ButtonHover(0x020202);
    b.ButtonDown(0x030303);
    b.Arrow(0x0A0A0A);
    b.ArrowHover(0x0B0B0B);
    b.ArrowDown(0x0C0C0C);
    // The button stays disabled for the whole test, yet the custom colours still change with hover
    // and press.
    b.En(platform::VFalse);
    b.C(cScrollCustom);
    const auto& s = b.window().surface();
    // Samples the corner (0, 0) for the face and (11, 8), the tip of kRight, for the arrow.
    const auto look = [&] { return std::pair{ColorAt(s, 0, 0), ColorAt(s, 11, 8)}; };
    EXPECT_EQ(look(), (std::pair<platform::OLE_COLOR, platform::OLE_COLOR>{0x010101, 0x0A0A0A}));
    host.MouseMove(b, 8, 8);
    EXPECT_EQ(look(), (std::pair<platform::OLE_COLOR, platform::OLE_COLOR>{0x020202, 0x0B0B0B}));
    host.MouseDown(b, platform::vbLeftButton, 8, 8);
    EXPECT_EQ(look(), (std::pair<platform::OLE_COLOR, platform::OLE_COLOR>{0x030303, 0x0C0C0C}));
    host.MouseMove(b, 40, 8);
    EXPECT_EQ(look(), (std::pair<platform::OLE_COLOR, platform::OLE_COLOR>{0x010101, 0x0A0A0A}));
    host.MouseUp(b, platform::vbLeftButton, 40, 8);
}

// Runs the same press with the left, right and middle buttons, since all three must step and
// repeat alike.
TEST_F(ArrowButtonTest, APressStepsAtOnceThenAfter350AndEvery100Ms) {
    for (std::int16_t button :
         {platform::vbLeftButton, platform::vbRightButton, platform::vbMiddleButton}) {
        auto& b = MakeButton<VBtnDown>();
        rec.Clear();
        // The clock is not reset between rounds, so the recorded times are compared relative to
        // the start of each press.
        const std::int64_t t0 = platform::CurrentClock().NowMs();
        Press(b, button);
        // At 700 ms the step at 650 has happened and the one due at 750 has not, which leaves five
        // steps.
        host.Advance(700);
        host.MouseUp(b, button, 8, 8);
        // The extra second shows that no step follows the release, and it also separates this
        // press from the next.
        host.Advance(1000);
        std::vector<std::int64_t> at;
        for (auto t : rec.times)
            at.push_back(t - t0);
        EXPECT_EQ(at, (std::vector<std::int64_t>{0, 350, 450, 550, 650})) << button;
        EXPECT_EQ(rec.events.front(), "ValueDown");
        form.RemoveControl("Btn");
    }
}

TEST_F(ArrowButtonTest, RepeatsPauseWhileThePointerIsOffTheButton) {
    auto& b = MakeButton<VBtnLeft>();
    Press(b);
    host.Advance(400); // steps at 0 and 350
    host.MouseMove(b, 30, 8);
    host.Advance(300); // 450, 550, 650 skipped
    EXPECT_FALSE(b.IsHover().IsTrue());
    // It is now 700 ms. The ticks kept their rhythm while the pointer was away, so the next step
    // comes at 750 and not 350 ms after the return.
    host.MouseMove(b, 17, 8); // the right edge still counts as inside
    host.Advance(100);        // resumes at the next tick, without a new 250 ms wait
    host.MouseUp(b, platform::vbLeftButton, 17, 8);
    EXPECT_EQ(rec.times, (std::vector<std::int64_t>{0, 350, 750}));
}

// A press made through UC_MDown has no mouse position behind it, so its repeats must not depend on
// where the pointer is. The press and release calls have to come in pairs, just as for a real
// click.
TEST_F(ArrowButtonTest, ABarPressRepeatsWhereverThePointerIsAndLeavesTheHoverLook) {
    auto& b = MakeButton<VBtnUp>();
    b.C(cXPScrollBlue);
    b.En(platform::VTrue);
    host.MouseMove(form.window(), 300, 300); // far from the button
    b.UC_MDown();
    EXPECT_EQ(b.PressState(), "down");
    EXPECT_FALSE(b.MouseOver().IsTrue()); // the press alone leaves the hover flag
    // The repeat ticks do not repaint: the button looks normal while it pages.
    host.Advance(400);
    EXPECT_TRUE(ShowsPicture(b.window().surface(),
                             *resources::ScrollArrowPicture(ScrollArrowDirection::Up, 0, 1)));
    host.Advance(200);
    b.UC_MUp();
    host.Advance(500);
    // The release comes at 600 ms, after the repeats at 350, 450 and 550. The 500 ms that follow
    // add nothing.
    EXPECT_EQ(rec.times, (std::vector<std::int64_t>{0, 350, 450, 550}));
    // The first repeat found (0, 0) inside, so the release shows the hovered look.
    EXPECT_TRUE(b.MouseOver().IsTrue());
    EXPECT_TRUE(ShowsPicture(b.window().surface(),
                             *resources::ScrollArrowPicture(ScrollArrowDirection::Up, 0, 2)));
}

TEST_F(ArrowButtonTest, PointerTestCountsTheEdgesAsInside) {
    auto& b = MakeButton<VBtnRight>();
    struct Case {
        float x, y;
        bool inside;
    };
    // The limits are inclusive, so 17 counts as inside although the pixels run from 0 to 16. The
    // inside cases come first, so the case at x = 18 also checks that a capture already held is
    // given up.
    for (const Case& c : {Case{0, 0, true}, Case{17, 17, true}, Case{17, 5, true},
                          Case{18, 5, false}, Case{-1, 5, false}, Case{5, 18, false}}) {
        std::int16_t button = 0, shift = 0;
        float x = c.x, y = c.y;
        b.MouseMove(button, shift, x, y);
        EXPECT_EQ(b.IsHover().IsTrue(), c.inside) << c.x << "," << c.y;
        // The capture goes with the hover state: the button holds it exactly while the pointer
        // counts as inside.
        EXPECT_EQ(platform::GetCapture() == b.window().Handle(), c.inside) << c.x << "," << c.y;
    }
    platform::ReleaseCapture();
}

// Asks for 40 by 5 pixels, too wide and too low at once, and the window must still measure 17 each
// way.
TEST_F(ArrowButtonTest, KeepsItsSizeWhateverItIsGiven) {
    auto& b = MakeButton<VBtnDown>();
    b.extender().Move(0, 0, 40 * kTwips, 5 * kTwips);
    EXPECT_EQ(b.window().Width(), 17);
    EXPECT_EQ(b.window().Height(), 17);
}

// Ends a press in two ways that send the button no release. In both, the repeat has to stop by
// itself, or the bar would go on scrolling with nothing held down.
TEST_F(ArrowButtonTest, RepeatStopsWhenThePressEndedWhereTheButtonCouldNotHearIt) {
    // Another window takes the capture, so the release never reaches the button.
    {
        auto& b = MakeButton<VBtnRight>();
        platform::Window other(&form.window());
        other.Move(200, 200, 20, 20);
        Press(b);
        // At 360 ms the first repeat, at 350, is done, so the capture is lost in the middle of a
        // running repeat.
        host.Advance(360);
        platform::SetCapture(other.Handle());
        // The release goes to a point inside the other window, which holds the capture by now.
        host.MouseUp(form.window(), platform::vbLeftButton, 210, 210);
        host.Advance(500);
        EXPECT_EQ(rec.times, (std::vector<std::int64_t>{0, 350}));
        EXPECT_EQ(b.PressState(), "");
        platform::ReleaseCapture();
        form.RemoveControl("Btn");
    }
    // The button is hidden in the middle of its press.
    {
        // The recorder is shared with the first half and the clock has moved on, so the old steps
        // are cleared and the new start time is taken below.
        rec.Clear();
        auto& b = MakeButton<VBtnUp>();
        const std::int64_t t0 = platform::CurrentClock().NowMs();
        Press(b);
        b.window().Visible(false);
        // Within this second an unhindered press would repeat seven times, from 350 to 950 ms.
        // Only the step made at the press itself may remain.
        host.Advance(1000);
        ASSERT_EQ(rec.times.size(), 1u);
        EXPECT_EQ(rec.times[0], t0);
        EXPECT_FALSE(b.Timer1().Running());
    }
}

} // namespace
} // namespace dadaridoza::test
