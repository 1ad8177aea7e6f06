// The headless demo: its form with the two lists, scripted scrolling through the bars, the
// script player's errors and the form file that keeps the lists' settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/surface.h"
#include "demo_app.h"
#include "script.h"

using namespace dadaridoza;
using namespace dadaridoza::platform;

namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("dadaridoza_host_" + name)).string();
}

// The centre of a control's window in pixels of the form.
WindowPoint CentreOnForm(demo::DemoApp& app, UserControl& c) {
    // Both points are taken in screen pixels and subtracted, so the result does not depend on
    // where the form stands on the screen or how deeply the control is nested.
    const WindowPoint form = app.form().window().ClientToScreen({0, 0});
    const WindowPoint at =
        c.window().ClientToScreen({c.window().Width() / 2, c.window().Height() / 2});
    return {at.X - form.X, at.Y - form.Y};
}

// Ends with a newline, so results can be joined with + into one script: "click" at {10, 20} gives
// "click 10 20\n".
std::string Line(const char* cmd, WindowPoint p) {
    return std::string(cmd) + " " + std::to_string(p.X) + " " + std::to_string(p.Y) + "\n";
}

// The name "test" comes back at the front of the player's error messages. The empty callback
// ignores what the player reports, so these tests judge a script by the state of the app.
void Play(demo::DemoApp& app, const std::string& script) {
    demo::PlayScript(app, script, "test", [](const std::string&) {});
}

// The sizes are compared first because std::equal takes its length from a alone and would read
// past the end of a smaller b.
bool SamePixels(const Surface& a, const Surface& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin());
}

TEST(DemoForm, ShowsTheSampleAndTheLongListWithBothBars) {
    demo::DemoApp app(true);
    daDariDoza* sample = app.sampleList();
    daDariDoza* generated = app.generatedList();
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(sample->RowsCount(), 8);
    EXPECT_EQ(sample->ColumnsCount(), 4);
    EXPECT_TRUE(sample->RowEnabled(3).IsTrue() && sample->RowSelected(3).IsTrue());
    EXPECT_FALSE(sample->RowEnabled(7).IsTrue());
    EXPECT_EQ(generated->RowsCount(), demo::DemoApp::kGeneratedRows);
    EXPECT_EQ(generated->ColumnsCount(), demo::DemoApp::kGeneratedColumns);
    EXPECT_TRUE(generated->VS.Visible());
    EXPECT_TRUE(generated->HS.Visible());
    EXPECT_EQ(generated->TopIndex(), 0);
    EXPECT_FALSE(app.form().Dirty()); // building the form is no change of the user's
}

TEST(DemoScript, DraggingTheThumbScrollsTheList) {
    demo::DemoApp app(true);
    daDariDoza& list = *app.generatedList();
    const Surface before = app.form().Snapshot();
    const WindowPoint thumb = CentreOnForm(app, list.VS.VScrollBar1());
    WindowPoint to = thumb;
    to.Y += 60;
    // The button goes down on the thumb's centre, the pointer moves 20 and then 60 pixels below
    // it, and the release comes at that last point.
    Play(app, Line("down", thumb) + Line("move", {thumb.X, thumb.Y + 20}) + Line("move", to) +
                  Line("up", to));
    EXPECT_GT(list.TopIndex(), 0);
    // The bar's value and the list's first visible row are the same zero-based number and must
    // agree after a drag.
    EXPECT_EQ(list.TopIndex(), list.VS.Value());
    EXPECT_FALSE(list.VS.Dragging());
    EXPECT_FALSE(SamePixels(before, app.form().Snapshot()));

    // Dragging back up to where it started shows the first row again.
    const WindowPoint back = CentreOnForm(app, list.VS.VScrollBar1());
    // The thumb has moved, so its centre is looked up again. Going up 200 pixels, more than the 60
    // it came down, runs it against the top end, where the value stops at 0.
    Play(app, Line("down", back) + Line("move", {back.X, back.Y - 200}) +
                  Line("up", {back.X, back.Y - 200}));
    EXPECT_EQ(list.TopIndex(), 0);
    EXPECT_TRUE(SamePixels(before, app.form().Snapshot()));
}

TEST(DemoScript, ArrowsAndTracksOfBothBarsMoveTheList) {
    demo::DemoApp app(true);
    daDariDoza& list = *app.generatedList();
    const std::int32_t step = list.VS.ScrollButtonJumpLines();
    // With a step of 0 the checks after the arrow clicks would hold even if nothing moved.
    ASSERT_GE(step, 1);

    Play(app, Line("click", CentreOnForm(app, list.VS.VBtnDown1())));
    EXPECT_EQ(list.TopIndex(), step);
    Play(app, Line("click", CentreOnForm(app, list.VS.VBtnUp1())));
    EXPECT_EQ(list.TopIndex(), 0);

    // A press on the track below the thumb pages toward the press point and stops there.
    const WindowPoint below = {CentreOnForm(app, list.VS).X,
                               CentreOnForm(app, list.VS.VBtnDown1()).Y -
                                   list.VS.VBtnDown1().window().Height()};
    // The press point is one button height above the centre of the down arrow, so just above that
    // button. The wait between press and release gives the held press time to page repeatedly.
    Play(app, Line("down", below) + "wait 3000\n" + Line("up", below));
    EXPECT_GT(list.TopIndex(), step);
    EXPECT_FALSE(list.VS.Paging());

    // The horizontal bar shifts the columns.
    const Surface before = app.form().Snapshot();
    const WindowPoint right = {CentreOnForm(app, list.HS).X + list.HS.Width() / 2 - 24,
                               CentreOnForm(app, list.HS).Y};
    // The press lands 24 pixels in from the bar's right end. The picture to compare with was taken
    // after the vertical scrolling, so a difference comes from this bar alone.
    Play(app, Line("down", right) + "wait 3000\n" + Line("up", right));
    EXPECT_GT(list.HS.Value(), 0);
    EXPECT_FALSE(SamePixels(before, app.form().Snapshot()));
}

TEST(DemoScript, TheSessionFileEndsWithAScrolledList) {
    demo::DemoApp app(true);
    std::ifstream in(DADARIDOZA_DEMO_SESSION);
    ASSERT_TRUE(in) << DADARIDOZA_DEMO_SESSION;
    // Braces keep this from being read as a function declaration.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Play(app, text);
    EXPECT_GT(app.generatedList()->TopIndex(), 100);
    EXPECT_GT(app.generatedList()->HS.Value(), 0);
}

TEST(DemoScript, BadLinesNameTheirLineAndKeepWhatRan) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"move 60 70\njump 1 2\n", "test, line 2: unknown command \"jump\""},
        {"\nkey Sideways\n", "test, line 2: unknown key \"Sideways\""},
        {"click 60 x\n", "test, line 1: \"x\" is not a whole number"},
        {"move 1\n", "test, line 1: \"move\" needs more arguments"},
        {"wait -5\n", "test, line 1: wait needs a time of 0 or more"},
        {"click 1 2 hyper\n", "test, line 1: unknown modifier \"hyper\""},
    };
    // One app serves all the cases, so a failed script must leave it usable for the next.
    demo::DemoApp app(true);
    for (const Case& c : cases) {
        try {
            Play(app, c.script);
            ADD_FAILURE() << c.script;
        } catch (const demo::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    daDariDoza& list = *app.generatedList();
    // The arrow click runs before the bad line is reached and is not undone. Exactly one step from
    // the top also shows that none of the failed scripts above scrolled the list.
    const std::string arrow = Line("click", CentreOnForm(app, list.VS.VBtnDown1()));
    EXPECT_THROW(Play(app, arrow + "bad\n"), demo::ScriptError);
    EXPECT_EQ(list.TopIndex(), list.VS.ScrollButtonJumpLines());
}

TEST(DemoFormFile, KeepsTheListsSettingsAndRefillsTheirContent) {
    const std::string path = TempPath("form.frm");
    // A placeholder size; the picture is assigned in the block below and has to outlive the first
    // app, which is gone before the second is built.
    Surface saved(1, 1);
    {
        demo::DemoApp app(true);
        daDariDoza& sample = *app.sampleList();
        sample.GridLineColor(0x00C000);
        sample.ColorStyle(cXPOlive);
        // Positions count 15 units to a pixel, so 20 pixels are stored as 300.
        sample.extender().Left(20 * 15);
        daDariDoza& generated = *app.generatedList();
        generated.RowColorSecond(0xD0F0F0);
        generated.GridLines(VFalse);
        generated.ScrollButtonJumpLines(5);
        saved = app.form().Snapshot();
        app.SaveForm(path);
    }
    demo::DemoApp app(true);
    app.LoadForm(path);
    EXPECT_TRUE(SamePixels(saved, app.form().Snapshot()));
    // The pointers are fetched after the load, so they refer to the controls it left in the form.
    daDariDoza* sample = app.sampleList();
    daDariDoza* generated = app.generatedList();
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(sample->GridLineColor(), 0x00C000u);
    EXPECT_EQ(sample->ColorStyle(), cXPOlive);
    EXPECT_EQ(sample->Style(), cCheckBoxes); // the sample's look came back from the file
    EXPECT_EQ(sample->extender().Left(), 20 * 15);
    EXPECT_EQ(generated->RowColorSecond(), 0xD0F0F0u);
    EXPECT_FALSE(generated->GridLines().IsTrue());
    EXPECT_EQ(generated->ScrollButtonJumpLines(), 5);
    // The step was set on the list only; the list hands it on to its bar.
    EXPECT_EQ(generated->VS.ScrollButtonJumpLines(), 5);
    // The file keeps no rows: the demo fills the loaded lists again.
    EXPECT_EQ(sample->RowsCount(), 8);
    EXPECT_EQ(generated->RowsCount(), demo::DemoApp::kGeneratedRows);
    EXPECT_TRUE(generated->VS.Visible());
    EXPECT_FALSE(app.form().Dirty());

    // A form file the demo cannot load leaves the form as it was.
    std::ofstream(path) << "form DemoForm\n  control List1 No.Such.Class\n  end\nend\n";
    EXPECT_THROW(app.LoadForm(path), AutomationError);
    // The same pointer means the old control was kept, and it must be confirmed before sample is
    // used again.
    ASSERT_EQ(app.sampleList(), sample);
    EXPECT_EQ(sample->GridLineColor(), 0x00C000u);
    std::remove(path.c_str());
}

} // namespace
