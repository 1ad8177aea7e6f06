// The tooltip classes on the platform's tooltip window: the members with and without a
// window, the tools, the settings, and the tip that shows and hides on the stepped clock.
#include <gtest/gtest.h>

#include "dadaridoza/Error.h"
#include "dadaridoza/QI.h"
#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/text_wrap.h"
#include "dadaridoza/platform/tooltip_window.h"
#include "dadaridoza/xpToolTip.h"
#include "dadaridoza/platform/recording.h"
#include "support/pixels.h"

namespace dadaridoza {
namespace {

using namespace platform;

// Exercises the xpToolTip and QI tooltip classes against a test container, moving its pointer and
// stepping its clock so that delays can be checked to the millisecond. The fixture puts two
// controls side by side on a form; the tests register them as tools, move the pointer between them
// and then look at the tooltip window itself. The recorded message box lets a test demand either
// silence or a particular error report. The QI and text-wrapping tests at the end need no fixture.
class ToolTipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Error::ResetForTests();
        // Positions are given at 15 units to the pixel: A spans 10 to 110 pixels across and B
        // starts at 150, so the pointer is never over both.
        a = &form.AddControl<UserControl>("A", 15 * 10, 15 * 10, 15 * 100, 15 * 40);
        b = &form.AddControl<UserControl>("B", 15 * 150, 15 * 10, 15 * 100, 15 * 40);
    }
    void TearDown() override { Error::ResetForTests(); }

    // A handle that no longer resolves to a window counts as not shown, so this can be asked
    // before Create and after the window is gone.
    bool Shown(const xpToolTip& t) {
        Window* w = Window::FromHandle(t.hwnd());
        return w && w->Visible();
    }

    RecordingMessageBox reports;
    Container host;
    // Initialised from host, so host has to stay declared above it.
    Form& form = host.AddForm("Form1", 320, 200);
    UserControl* a = nullptr;
    UserControl* b = nullptr;
};

TEST_F(ToolTipTest, WithoutAWindowEveryMemberAnswersNothing) {
    xpToolTip t;
    EXPECT_FALSE(t.AddTool(*a, "x").IsTrue());
    EXPECT_FALSE(t.RemoveTool(*a).IsTrue());
    // Each setter is followed by its getter to show that a value given before Create is dropped,
    // not kept for later.
    t.BackColor(0x123456);
    EXPECT_EQ(t.BackColor(), 0);
    t.DelayTime(TTDT_INITIAL, 10);
    EXPECT_EQ(t.DelayTime(TTDT_INITIAL), 0);
    t.ForeColor(1);
    EXPECT_EQ(t.ForeColor(), 0);
    t.Margin(0, 5);
    EXPECT_EQ(t.Margin(0), 0);
    t.MaxTipWidth(100);
    EXPECT_EQ(t.MaxTipWidth(), 0);
    EXPECT_EQ(t.ToolCount(), 0);
    t.ToolText(*a, "y");
    EXPECT_EQ(t.ToolText(*a), "");
    EXPECT_EQ(t.hwnd(), 0);
    EXPECT_EQ(t.TextBufferLength(), 0);
    // A parent that is no window object is refused.
    EXPECT_FALSE(t.Create(nullptr).IsTrue());
    EXPECT_FALSE(t.Create(DispatchPtr(std::make_shared<MemberTable>())).IsTrue());
    EXPECT_EQ(t.TipWindow(), 0);
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(ToolTipTest, ToolsAreKeyedByWindowAndKeepTheirTextUntilToolTextChangesIt) {
    xpToolTip t;
    // Stricter than IsTrue: the result has to be exactly -1, the Basic True.
    ASSERT_TRUE(t.Create(form).IsMinusOne());
    const std::int32_t tip = t.hwnd();
    EXPECT_TRUE(t.Create(form).IsTrue());
    EXPECT_EQ(t.hwnd(), tip) << "a second Create makes no second window";

    EXPECT_TRUE(t.AddTool(*a, "First text").IsTrue());
    EXPECT_FALSE(t.AddTool(*a, "Other").IsTrue());
    EXPECT_TRUE(t.AddTool(*b).IsTrue());
    EXPECT_EQ(t.ToolCount(), 2);
    EXPECT_EQ(t.ToolText(*a), "First text");
    EXPECT_EQ(t.ToolText(*b), "");
    // The longest text so far, "First text", has 10 characters; with the terminator that makes 11.
    EXPECT_EQ(t.TextBufferLength(), 11);

    // Shorter than "First text", so the buffer keeps its length for the cut tested below.
    t.ToolText(*b, "Straße");
    EXPECT_EQ(t.ToolText(*b), "Straße");
    // The buffer holds the longest text given so far: a longer text that another program put
    // into the window comes back cut to it.
    TOOLINFO ti;
    std::string longer = "A much longer text than any";
    // The tool is identified by its container's window together with its own. Sending the message
    // directly goes round the ToolText setter, so the buffer does not grow, and only the first 10
    // characters, "A much lon", come back.
    ti.hwnd = form.window().Handle();
    ti.uId = b->window().Handle();
    ti.lpszText = longer.data();
    SendMessage(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(t.ToolText(*b), longer.substr(0, 10));

    EXPECT_TRUE(t.RemoveTool(*a).IsTrue());
    EXPECT_FALSE(t.RemoveTool(*a).IsTrue());
    EXPECT_EQ(t.ToolText(*a), "");
    EXPECT_EQ(t.ToolCount(), 1);

    // A control reached by late binding: its hwnd and its Container's hwnd by name.
    auto container = std::make_shared<MemberTable>();
    container->AddProperty("hwnd", [&](auto) { return Variant(form.window().Handle()); });
    auto late = std::make_shared<MemberTable>();
    // Hands out the window of A, which was removed above and is free again. Reading the text back
    // through A itself shows that the key is the window, not the object passed in.
    late->AddProperty("hwnd", [&](auto) { return Variant(a->window().Handle()); });
    late->AddProperty("Container", [&](auto) { return Variant(DispatchPtr(container)); });
    EXPECT_TRUE(t.AddTool(DispatchPtr(late), "late").IsTrue());
    EXPECT_EQ(t.ToolText(*a), "late");
    // An object without hwnd: error 438, reported under the member's name.
    EXPECT_FALSE(t.AddTool(DispatchPtr(std::make_shared<MemberTable>()), "x").IsTrue());
    ASSERT_EQ(reports.calls().size(), 1u);
    EXPECT_NE(reports.calls()[0].prompt.find("438"), std::string::npos);
    EXPECT_NE(reports.calls()[0].prompt.find("AddTool"), std::string::npos);

    // Called by hand while t is still in scope, so that the end of its window can be checked
    // through the saved handle.
    t.Class_Terminate();
    EXPECT_FALSE(IsWindow(tip));
}

TEST_F(ToolTipTest, SettingsMarginsWidthDelaysAndColours) {
    xpToolTip t;
    ASSERT_TRUE(t.Create(*a).IsTrue()); // a control as the parent: the second accepted kind
    // -1 stands for no width limit; zero and negative widths lead back to it.
    EXPECT_EQ(t.MaxTipWidth(), -1);
    t.MaxTipWidth(120);
    EXPECT_EQ(t.MaxTipWidth(), 120);
    for (std::int16_t none : {0, -5}) {
        t.MaxTipWidth(none);
        EXPECT_EQ(t.MaxTipWidth(), -1) << none;
    }
    // All four sides get different values before any is read back, so a mix-up between sides would
    // show.
    for (int side = 0; side < 4; ++side) t.Margin(side, 10 + side);
    t.Margin(4, 99); // no such side
    for (int side = 0; side < 4; ++side) EXPECT_EQ(t.Margin(side), 10 + side);
    EXPECT_EQ(t.Margin(4), 0);
    t.DelayTime(TTDT_INITIAL, 250);
    // TTDT_AUTOPOP is 2, so 6 is passed, and 6 And 3 gives 2 again.
    t.DelayTime(TTDT_AUTOPOP + 4, 3000); // taken And 3
    EXPECT_EQ(t.DelayTime(TTDT_INITIAL), 250);
    EXPECT_EQ(t.DelayTime(TTDT_AUTOPOP), 3000);
    // Automatic derives the other times from the one given: ten times 100 for the auto-pop,
    // replacing the 3000, and a fifth of it for the reshow.
    t.DelayTime(TTDT_AUTOMATIC, 100);
    EXPECT_EQ(t.DelayTime(TTDT_AUTOPOP), 1000);
    EXPECT_EQ(t.DelayTime(TTDT_RESHOW), 20);
    EXPECT_EQ(t.BackColor(), static_cast<std::int32_t>(TranslateColor(vbInfoBackground)));
    t.BackColor(0x00FFFF);
    t.ForeColor(0x800000);
    EXPECT_EQ(t.BackColor(), 0x00FFFF);
    EXPECT_EQ(t.ForeColor(), 0x800000);
}

TEST_F(ToolTipTest, TheTipShowsAfterTheInitialDelayAndGoesAfterTheAutoPop) {
    QI qi;
    // The last two arguments are the auto-pop time in milliseconds and the greatest line width in
    // pixels; both are checked below.
    qi.Create(form, *a, "A tip that is long enough to wrap onto more than one line", 2000, 90);
    xpToolTip& t = *qi.ToolTip();
    t.DelayTime(TTDT_INITIAL, 400);
    t.Margin(0, 6);
    t.Margin(1, 4);
    t.BackColor(0x00FFFF);
    t.ForeColor(0x800000);

    host.MouseMove(*a, 20, 20);
    host.Advance(399);
    EXPECT_FALSE(Shown(t));
    host.Advance(1);
    ASSERT_TRUE(Shown(t));
    EXPECT_EQ(ToolTipShownFor(t.hwnd()), a->window().Handle());

    // Wrapped at the width, each line within it, the words all there.
    Window& tip = *Window::FromHandle(t.hwnd());
    const std::vector<std::string> lines = ToolTipLines(t.hwnd());
    ASSERT_GE(lines.size(), 3u);
    // Joining the lines with single spaces must give the original text, which proves that no word
    // was lost, doubled or split.
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(tip.surface().TextWidth(l), 90.0f) << l;
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, "A tip that is long enough to wrap onto more than one line");
    // Below the pointer; frame in the text colour, background inside, margins before the text.
    const WindowPoint cursor = GetCursorPos();
    EXPECT_EQ(tip.Left(), cursor.X);
    EXPECT_GT(tip.Top(), cursor.Y);
    EXPECT_EQ(tip.surface().Point(0, 0), 0x800000u);
    // This is the point (8, 5). Its 5 and 3 are the last offsets inside the margins of 6 and 4 set
    // above, so no text can cover it.
    EXPECT_EQ(tip.surface().Point(1 + 2 + 5, 1 + 1 + 3), 0x00FFFFu) << "inside the margins";
    test::DumpSurface(tip.surface(), "tip");

    host.Advance(1999);
    EXPECT_TRUE(Shown(t));
    host.Advance(1);
    EXPECT_FALSE(Shown(t));
    // Resting on it longer brings no second showing until the pointer leaves and comes back.
    host.Advance(1000);
    EXPECT_FALSE(Shown(t));
    // B was not registered with qi, so going there only counts as leaving A.
    host.MouseMove(*b, 5, 5);
    host.MouseMove(*a, 21, 20);
    host.Advance(400);
    EXPECT_TRUE(Shown(t));
    // Leaving hides it at once; a press hides it too.
    host.MouseMove(*b, 5, 5);
    EXPECT_FALSE(Shown(t));
    host.MouseMove(*a, 22, 20);
    host.Advance(400);
    ASSERT_TRUE(Shown(t));
    host.MouseDown(*a, vbLeftButton, 22, 20);
    EXPECT_FALSE(Shown(t));
    host.MouseUp(*a, vbLeftButton, 22, 20);

    qi.Remove(*a);
    EXPECT_EQ(t.ToolCount(), 0);
    // Leaves and returns, then waits well past the 400 delay, so a tool still registered would
    // show its tip.
    host.MouseMove(*b, 6, 5);
    host.MouseMove(*a, 20, 20);
    host.Advance(1000);
    EXPECT_FALSE(Shown(t));
}

TEST_F(ToolTipTest, AToolWhoseWindowGoesWhileItsTipShowsTakesTheTipAlong) {
    xpToolTip t;
    ASSERT_TRUE(t.Create(form).IsTrue());
    t.AddTool(*a, "going");
    t.AddTool(*b, "staying");
    host.MouseMove(*a, 5, 5);
    // No delay was set, so this relies on the default initial delay being at most 500.
    host.Advance(500);
    ASSERT_TRUE(Shown(t));
    // From here on the pointer a must not be used. The tool goes with its window, without a
    // RemoveTool call.
    form.RemoveControl("A");
    EXPECT_FALSE(Shown(t));
    EXPECT_EQ(t.ToolCount(), 1);
    host.Advance(10000); // no timer reads the gone window
    EXPECT_FALSE(Shown(t));
    EXPECT_TRUE(reports.calls().empty());
}

TEST(QITest, RemoveOnAFreshQIMakesAToolTipWithoutWindow) {
    QI qi;
    EXPECT_EQ(qi.ToolTip(), nullptr);
    Container host;
    Form& form = host.AddForm("F", 100, 100);
    auto& c = form.AddControl<UserControl>("C", 0, 0, 300, 300);
    // Remove makes the tooltip object on demand but does not call for a window, hence the zero
    // handle.
    qi.Remove(c);
    ASSERT_NE(qi.ToolTip(), nullptr);
    EXPECT_EQ(qi.ToolTip()->hwnd(), 0);
}

TEST(TextWrapTest, BreaksAtSpacesWithinTheWidthAndKeepsLongWordsWhole) {
    Surface s(10, 10);
    s.Font(Font::Create("DejaVu Sans", 9));
    // Widths are measured rather than written as numbers, so the cases do not depend on the font's
    // exact metrics.
    const float word = s.TextWidth("word");
    const int width = static_cast<int>(s.TextWidth("word word"));
    EXPECT_EQ(WrapText(s, "word word word", width), (std::vector<std::string>{"word word", "word"}));
    // The pair CR LF is one break, with no empty line between; at width 1000 nothing else could
    // split the text.
    EXPECT_EQ(WrapText(s, "word\r\nword", 1000), (std::vector<std::string>{"word", "word"}));
    EXPECT_EQ(WrapText(s, "averyveryverylongword x", static_cast<int>(word)),
              (std::vector<std::string>{"averyveryverylongword", "x"}));
    // Width 0 means no limit, not a break at every space.
    EXPECT_EQ(WrapText(s, "a b", 0), (std::vector<std::string>{"a b"}));
    // Empty text still gives one empty line, so a caller never gets an empty list for it.
    EXPECT_EQ(WrapText(s, "", 50), (std::vector<std::string>{""}));
}

} // namespace
} // namespace dadaridoza
