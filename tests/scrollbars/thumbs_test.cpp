// The two thumbs: frame, corners and grip per scheme, the silver extras, the custom colours,
// the picture index by state, and what reaches the bar.
#include "scroll_fixture.h"

#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/recording.h"
#include "resources/scroll_skins.h"

namespace dadaridoza::test {
namespace {

using resources::ThumbAxis;

// Expected frame colours of one scheme. Corner is the outermost pixel at the two bottom corners,
// blend the pixels next to it, and bottom the line between them.
struct Palette {
    platform::OLE_COLOR corner, bottom, blend;
};
// Indexed by the scheme number 0 to 2. The corner colour is the same in all three rows, so a check
// of it alone cannot tell the schemes apart; bottom and blend can.
constexpr Palette kPalettes[] = {
    {0xE5EDEE, 0xD39F7C, 0xDCB59A}, {0xE5EDEE, 0xAC9E9D, 0x9A8C8B}, {0xE5EDEE, 0x619082, 0x75998F}};

// One sink for both thumb types. Deriving from both event interfaces lets MakeThumb hand over the
// same object for either axis, and the calls land in a single list in the order they arrive.
struct ThumbEvents : __VScrollBar, __HScrollBar {
    std::vector<std::string> seen;
    void MouseDown(std::int16_t& b, float& x, float& y) override { Add("down", b, x, y); }
    void MouseUp() override { seen.push_back("up"); }
    void MouseMove(std::int16_t& b, float& x, float& y) override { Add("move", b, x, y); }
    // Writes the kind, button, x and y separated by blanks, so a left press at (3, 4) becomes
    // "down 1 3 4". The casts cut off fractions of a pixel.
    void Add(const char* what, std::int16_t b, float x, float y) {
        seen.push_back(std::string(what) + " " + std::to_string(b) + " " +
                       std::to_string(static_cast<int>(x)) + " " +
                       std::to_string(static_cast<int>(y)));
    }
};

class ThumbTest : public ScrollTest {
  protected:
    ThumbEvents events;
    // Width and height are given in pixels and converted to twips for the form. The control is
    // named "T" each time, so a test that needs a second thumb removes the first one beforehand.
    template <class Thumb> Thumb& MakeThumb(int width, int height) {
        auto& t =
            form.AddControl<Thumb>("T", 20 * kTwips, 20 * kTwips, width * kTwips, height * kTwips);
        t.SetEventSink(&events);
        return t;
    }
};

// The bodies are stretched along the thumb: any shading along that axis would grow into a
// band on a long thumb, so they shade across it only.
TEST(ThumbPictures, BodiesShadeAcrossTheThumbOnlyAndHaveTheirSizes) {
    for (const ThumbAxis axis : {ThumbAxis::Vertical, ThumbAxis::Horizontal}) {
        const bool vertical = axis == ThumbAxis::Vertical;
        for (int scheme = 0; scheme < 3; ++scheme) {
            // k picks the picture by state: 1 pressed, 2 hovered, 3 at rest. The same digit is
            // added to scheme * 6 in the thumb's picture index.
            for (int k = 1; k <= 3; ++k) {
                const auto body = resources::ScrollThumbBody(axis, scheme, k);
                const auto grip = resources::ScrollThumbGrip(axis, scheme, k);
                // The sizes are asserted rather than expected because the reads of column 12 and
                // row 12 below rely on them.
                ASSERT_EQ(body->PixelWidth(), vertical ? 13 : 14);
                ASSERT_EQ(body->PixelHeight(), vertical ? 14 : 13);
                EXPECT_EQ(grip->PixelWidth(), vertical ? 7 : 8);
                EXPECT_EQ(grip->PixelHeight(), vertical ? 8 : 7);
                // Each pixel is compared with the first one of its column for a vertical body, or
                // of its row for a horizontal one, so a single differing row or column fails.
                for (int y = 0; y < body->PixelHeight(); ++y)
                    for (int x = 0; x < body->PixelWidth(); ++x)
                        EXPECT_EQ(body->PixelAt(x, y),
                                  vertical ? body->PixelAt(x, 0) : body->PixelAt(0, y))
                            << scheme << " k " << k << " at " << x << ", " << y;
                // ... and do shade across it.
                EXPECT_NE(body->PixelAt(0, 0),
                          vertical ? body->PixelAt(12, 0) : body->PixelAt(0, 12));
            }
        }
    }
}

TEST_F(ThumbTest, VerticalFrameCornersAndGripInEveryScheme) {
    auto& t = MakeThumb<VScrollBar>(16, 30);
    // The reference is taken once and kept. Later style changes repaint the same surface, so the
    // loop reads the new pixels through it.
    const auto& s = t.window().surface();
    for (int scheme = 0; scheme < 3; ++scheme) {
        t.C(scheme);
        // Declared inside the loop so that each scheme gets a dump under its own name.
        SurfaceDumpOnFailure dump(s, "vertical" + std::to_string(scheme));
        const Palette& p = kPalettes[scheme];
        // Nobody has touched the thumb, so the resting picture is expected: 3, 9 and 15 for the
        // three schemes.
        EXPECT_EQ(t.ImageIndex(), scheme * 6 + 3);
        EXPECT_EQ(t.CornerColor(), p.corner);
        // The bottom two rows: corners, their blends and the bottom line.
        for (int x = 2; x <= 14; ++x)
            EXPECT_EQ(ColorAt(s, x, 29), p.bottom) << scheme << " x " << x;
        // The corners are not mirror images. On the last row, column 1 is a blend pixel, while
        // column 14 already belongs to the bottom line checked above.
        ExpectPixels(s, "corners",
                     {{0, 29, p.corner},
                      {1, 29, p.blend},
                      {15, 29, p.corner},
                      {0, 28, p.blend},
                      {15, 28, p.blend}});
        // Scheme 1 is silver, whose edges have colours of their own; they are checked in
        // SilverEdgesNormalAndHovered.
        if (scheme != 1) {
            // The white frame reaches the right edge of the vertical thumb.
            for (int x = 0; x <= 15; ++x)
                EXPECT_EQ(ColorAt(s, x, 0), kWhite) << scheme << " x " << x;
            // Stops at row 27 because row 28 holds the blend pixels in both outer columns.
            for (int y = 0; y <= 27; ++y) {
                EXPECT_EQ(ColorAt(s, 0, y), kWhite) << scheme << " y " << y;
                EXPECT_EQ(ColorAt(s, 15, y), kWhite) << scheme << " y " << y;
            }
            for (int x = 1; x <= 14; ++x)
                EXPECT_EQ(ColorAt(s, x, 28), kWhite) << scheme << " x " << x;
        }
        // The 7 x 8 grip: (16 - 7) / 2 = 4.5 goes to the even neighbour 4.
        EXPECT_TRUE(
            ShowsPicture(s, *resources::ScrollThumbGrip(ThumbAxis::Vertical, scheme, 3), 4, 11))
            << scheme;
        // The body spreads between the frame.
        const auto body = resources::ScrollThumbBody(ThumbAxis::Vertical, scheme, 3);
        // Column 1 of the thumb shows column 0 of the body, since the frame takes the first
        // column. The row works out as 5 * 14 / 29 = 2, but the rows of a vertical body are all
        // alike, so it is the column that matters here.
        EXPECT_EQ(ColorAt(s, 1, 5), platform::FromPixel(body->PixelAt(0, 5 * 14 / 29)));
    }
}

TEST_F(ThumbTest, HorizontalFrameStopsShortOfTheRightColumn) {
    auto& t = MakeThumb<HScrollBar>(30, 16);
    const auto& s = t.window().surface();
    // The surface holds plain colours, so the system colour has to be resolved before it can be
    // compared with a pixel.
    const platform::OLE_COLOR face = platform::TranslateColor(platform::vbButtonFace);
    for (int scheme = 0; scheme < 3; ++scheme) {
        t.C(scheme);
        SurfaceDumpOnFailure dump(s, "horizontal" + std::to_string(scheme));
        const Palette& p = kPalettes[scheme];
        EXPECT_EQ(t.SkinIndex(), scheme * 6 + 3);
        for (int x = 2; x <= 28; ++x)
            EXPECT_EQ(ColorAt(s, x, 15), p.bottom) << scheme << " x " << x;
        ExpectPixels(s, "corners",
                     {{0, 15, p.corner},
                      {1, 15, p.blend},
                      {29, 15, p.corner},
                      {0, 14, p.blend},
                      {29, 14, p.blend}});
        if (scheme != 1) {
            // Column 28 carries the white right edge and column 29 is left unpainted down to row
            // 13. Below that, the blend and corner pixels are drawn in column 29 after all.
            for (int y = 0; y <= 13; ++y) {
                EXPECT_EQ(ColorAt(s, 28, y), kWhite) << scheme << " y " << y;
                EXPECT_EQ(ColorAt(s, 29, y), face) << scheme << " y " << y; // keeps the background
            }
            for (int x = 0; x <= 28; ++x)
                EXPECT_EQ(ColorAt(s, x, 0), kWhite) << scheme << " x " << x;
        }
        // Along the thumb the grip starts at (30 - 8) / 2 = 11. Across it, (16 - 7) / 2 = 4.5 is
        // rounded to the even 4.
        EXPECT_TRUE(
            ShowsPicture(s, *resources::ScrollThumbGrip(ThumbAxis::Horizontal, scheme, 3), 11, 4))
            << scheme;
    }
    // After a flat custom colour the right column keeps it, apart from its two bottom pixels.
    t.Bar(0x00FF00);
    t.C(cScrollCustom);
    // The custom look is one flat colour without frame or grip, so all 480 pixels must match.
    EXPECT_EQ(PixelsOf(s, 0x00FF00).size(), 30u * 16u);
    t.C(cXPScrollBlue);
    EXPECT_EQ(ColorAt(s, 29, 5), 0x00FF00u);
    EXPECT_EQ(ColorAt(s, 29, 15), kPalettes[0].corner);
}

// Checks both sides of the limit for each axis. The grip is looked for exactly where it would be
// centred, because a search at a wrong place would make the negative checks pass for no reason.
TEST_F(ThumbTest, GripNeedsFourteenPixelsAlongTheThumb) {
    const auto gripShown = [](const platform::Surface& s, const platform::Picture& grip, int x,
                              int y) { return ShowsPicture(s, grip, x, y); };
    {
        auto& t = MakeThumb<VScrollBar>(16, 13);
        // At 13 pixels the grip would start at (13 - 8) / 2 = 2.5, rounded to the even 2. At 14 it
        // starts at 3.
        EXPECT_FALSE(gripShown(t.window().surface(),
                               *resources::ScrollThumbGrip(ThumbAxis::Vertical, 0, 3), 4, 2));
        t.extender().Height(14 * kTwips);
        EXPECT_TRUE(gripShown(t.window().surface(),
                              *resources::ScrollThumbGrip(ThumbAxis::Vertical, 0, 3), 4, 3));
        // Frees the name "T" for the horizontal thumb. The block ends here so that the reference
        // to the removed control cannot be used further down.
        form.RemoveControl("T");
    }
    auto& t = MakeThumb<HScrollBar>(13, 15);
    EXPECT_FALSE(gripShown(t.window().surface(),
                           *resources::ScrollThumbGrip(ThumbAxis::Horizontal, 0, 3), 2, 4));
    t.extender().Width(14 * kTwips);
    EXPECT_TRUE(gripShown(t.window().surface(),
                          *resources::ScrollThumbGrip(ThumbAxis::Horizontal, 0, 3), 3, 4));
}

// At rest the silver outline mixes several tones from side to side. Hovering replaces the top,
// left, right and bottom lines with one dark tone, including the bottom line that otherwise comes
// from the palette.
TEST_F(ThumbTest, SilverEdgesNormalAndHovered) {
    auto& t = MakeThumb<VScrollBar>(16, 30);
    t.C(cXPScrollSilver);
    const auto& s = t.window().surface();
    SurfaceDumpOnFailure dump(s, "silver");
    EXPECT_EQ(ColorAt(s, 0, 0), kWhite);
    for (int x = 1; x <= 13; ++x)
        EXPECT_EQ(ColorAt(s, x, 0), 0xBFB7B7u) << x;
    EXPECT_EQ(ColorAt(s, 14, 0), kWhite);
    EXPECT_EQ(ColorAt(s, 15, 0), 0xA29594u);
    for (int y = 1; y <= 27; ++y)
        EXPECT_EQ(ColorAt(s, 0, y), 0xA29594u) << y;
    for (int y = 2; y <= 26; ++y)
        EXPECT_EQ(ColorAt(s, 14, y), kWhite) << y;
    for (int x = 1; x <= 13; ++x)
        EXPECT_EQ(ColorAt(s, x, 28), 0xDFD1D0u) << x;

    // The pointer enters the thumb, which repaints it; s still refers to the live surface and
    // needs no new fetch.
    host.MouseMove(t, 8, 8);
    EXPECT_TRUE(t.MouseOver().IsTrue());
    for (int y = 1; y <= 27; ++y) {
        EXPECT_EQ(ColorAt(s, 0, y), 0x65665Bu) << y;
        EXPECT_EQ(ColorAt(s, 15, y), 0x65665Bu) << y;
    }
    for (int x = 1; x <= 13; ++x)
        EXPECT_EQ(ColorAt(s, x, 0), 0x65665Bu) << x;
    for (int x = 2; x <= 14; ++x)
        EXPECT_EQ(ColorAt(s, x, 29), 0x65665Bu) << x;
}

// Olive is scheme 2, so its pictures are 2 * 6 + 3 = 15 at rest, 14 hovered and 13 pressed. The
// second half runs through the same states with flat custom colours.
TEST_F(ThumbTest, LooksByStateInPictureSchemesAndCustomColours) {
    auto& t = MakeThumb<VScrollBar>(16, 40);
    const auto& s = t.window().surface();
    t.C(cXPScrollOlive);
    EXPECT_EQ(t.PressState(), ""); // never pressed paints as not pressed
    EXPECT_EQ(t.ImageIndex(), 15);
    host.MouseMove(t, 8, 8);
    EXPECT_EQ(t.ImageIndex(), 14);
    host.MouseDown(t, platform::vbLeftButton, 8, 8);
    EXPECT_EQ(t.ImageIndex(), 13);
    // A pressed thumb keeps its pressed look wherever the pointer goes, and the moves do not
    // repaint it; the release repaints with the hover flag of the last move.
    host.MouseMove(t, 100, 8);
    EXPECT_FALSE(t.MouseOver().IsTrue());
    EXPECT_EQ(t.ImageIndex(), 13);
    // The grip of picture 1 is still on the surface, centred at (40 - 8) / 2 = 16, which confirms
    // that the pixels agree with the index.
    EXPECT_TRUE(ShowsPicture(s, *resources::ScrollThumbGrip(ThumbAxis::Vertical, 2, 1), 4, 16));
    host.MouseUp(t, platform::vbLeftButton, 100, 8);
    EXPECT_EQ(t.ImageIndex(), 15);
    host.Advance(1000);

    // Three different colours, set while a picture scheme is still active. They come into play
    // once the style changes to custom.
    t.Bar(0x000011);
    t.BarHover(0x000022);
    t.BarDown(0x000033);
    t.C(cScrollCustom);
    EXPECT_EQ(PixelsOf(s, 0x000011).size(), 16u * 40u);
    host.MouseMove(t, 8, 8);
    EXPECT_EQ(ColorAt(s, 8, 8), 0x000022u);
    host.MouseDown(t, platform::vbLeftButton, 8, 8);
    EXPECT_EQ(ColorAt(s, 8, 8), 0x000033u);
    host.MouseMove(t, 100, 8);
    host.MouseUp(t, platform::vbLeftButton, 100, 8);
    EXPECT_EQ(ColorAt(s, 8, 8), 0x000011u); // released off the thumb
}

TEST_F(ThumbTest, AStyleOutsideTheSchemesPaintsBlueWithoutReports) {
    platform::RecordingMessageBox boxes;
    auto& t = MakeThumb<HScrollBar>(40, 16);
    platform::Surface blue;
    t.C(cXPScrollBlue);
    // The assignment copies the pixels, so later repaints of the thumb leave this reference
    // picture alone.
    blue = t.window().surface();
    // 3 is the first number past the schemes, and -1 lies below them. The pointer enters and
    // leaves so that both repaints run with the odd style, and the thumb ends at rest like the
    // reference.
    for (std::int32_t style : {3, -1, 43, 1000}) {
        t.C(style);
        host.MouseMove(t, 5, 5);
        host.MouseMove(t, 100, 5);
        EXPECT_TRUE(std::ranges::equal(t.window().surface().Pixels(), blue.Pixels())) << style;
    }
    EXPECT_TRUE(boxes.calls().empty());
}

// Range changes that resize the thumb paint it once, when someone looks: the pixels a host
// composes raw still show the old thumb, and a snapshot of the form or a read of the thumb's
// pixels shows it at its new length, its far corner in the palette's corner colour.
TEST_F(ThumbTest, AResizedThumbPaintsOnceItIsLookedAt) {
    // Takes the common base types so that both bars run through the same steps. A failed ASSERT
    // leaves the lambda and not the test, so the second bar is still checked.
    const auto check = [&](ScrollBarControl& bar, ScrollThumb& thumb, bool vertical) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        platform::Surface& s = thumb.window().surface(); // painted at its first length
        bar.Max(120);
        bar.Max(140);
        const platform::Window& w = thumb.window();
        // The track is 200 - 2 * 17 = 166 pixels, and a Max of 140 leaves a thumb of 26. The
        // window has its new size at once, although the painting is still due.
        ASSERT_EQ(vertical ? w.Height() : w.Width(), 200 - 140 - 2 * 17);
        const int x = w.Width() - 1, y = w.Height() - 1;
        // This look has to come before the snapshot and before ColorAt, since either of them would
        // carry out the pending paint and hide what is being tested.
        const auto raw = s.MutablePixels(); // what is there, without the pending paint
        EXPECT_NE(platform::FromPixel(raw[static_cast<std::size_t>(y * s.Width() + x)]),
                  kPalettes[0].corner);

        const platform::Surface shot = form.Snapshot();
        // The snapshot is in the form's pixels, so the offsets of the bar and of the thumb within
        // it are added to the corner's position.
        EXPECT_EQ(ColorAt(shot, bar.Left() + w.Left() + x, bar.Top() + w.Top() + y),
                  kPalettes[0].corner);
        EXPECT_EQ(ColorAt(s, x, y), kPalettes[0].corner);
    };
    auto& v = MakeVBar(200);
    check(v, v.VScrollBar1(), true);
    form.RemoveControl("VS");
    auto& h = MakeHBar(200);
    check(h, h.HScrollBar1(), false);
}

// The button value is a mask of what is held: 0 before the press and 2 for the right button during
// it. The release carries no arguments.
TEST_F(ThumbTest, PassesEveryPressMoveAndReleaseToTheBar) {
    auto& t = MakeThumb<VScrollBar>(16, 40);
    host.MouseMove(t, 3, 4);
    host.MouseDown(t, platform::vbRightButton, 3, 4);
    host.MouseMove(t, 3, 9);
    host.MouseUp(t, platform::vbRightButton, 3, 9);
    EXPECT_EQ(events.seen,
              (std::vector<std::string>{"move 0 3 4", "down 2 3 4", "move 2 3 9", "up"}));
}

} // namespace
} // namespace dadaridoza::test
