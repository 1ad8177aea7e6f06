// The headless demo: its form, the script player and the form file it keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "dadaridoza/platform/surface.h"
#include "demo_app.h"
#include "script.h"

using namespace dadaridoza;
using namespace dadaridoza::platform;

namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("dadaridoza_host_" + name)).string();
}

TEST(DemoScript, DrivesTheFormWithMouseKeysTimeAndText) {
    demo::DemoApp app(true);
    std::vector<std::string> shots;
    const std::string script =
        "# a comment and a blank line\n\n"
        "click 60 70\n"          // the third row (title 22 + 18 per row, panel at 8)
        "key Down\n"
        "wheel 1 60 70\n"        // one notch away from the user: back up one row
        "wait 500\n"
        "png first.png\n"
        "click 380 40\n"         // into the text box
        "key End\n"
        "type  (x)\n"
        "key Return\n";
    demo::PlayScript(app, script, "test", [&](const std::string& p) { shots.push_back(p); });
    demo::DemoPanel* panel = app.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->SelectedRow(), 2);
    EXPECT_EQ(panel->Rows()[2], "Cherries (x)");
    EXPECT_TRUE(panel->MarkerOn()); // the blink timer ticked once at 500 ms
    EXPECT_EQ(shots, (std::vector<std::string>{"first.png"}));
    const Form::PropertyChange selected{"Panel1", "SelectedRow"};
    EXPECT_EQ(std::count(app.form().PropertyChanges().begin(), app.form().PropertyChanges().end(), selected), 3);

    // The selected row shows in the snapshot in the selection colour.
    const Surface frame = app.form().Snapshot();
    EXPECT_EQ(FromPixel(frame.PixelAt(200, 8 + 22 + 2 * 18 + 4)), RGB(0x31, 0x6A, 0xC5));
}

TEST(DemoScript, BadLinesNameTheirLineAndKeepWhatRan) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"click 60 70\njump 1 2\n", "s, line 2: unknown command \"jump\""},
        {"\nkey Sideways\n", "s, line 2: unknown key \"Sideways\""},
        {"click 60 x\n", "s, line 1: \"x\" is not a whole number"},
        {"move 1\n", "s, line 1: \"move\" needs more arguments"},
        {"wait -5\n", "s, line 1: wait needs a time of 0 or more"},
        {"click 1 2 hyper\n", "s, line 1: unknown modifier \"hyper\""},
    };
    for (const Case& c : cases) {
        demo::DemoApp app(true);
        try {
            demo::PlayScript(app, c.script, "s", [](const std::string&) {});
            ADD_FAILURE() << c.script;
        } catch (const demo::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    demo::DemoApp app(true);
    EXPECT_THROW(demo::PlayScript(app, "click 60 70\nbad\n", "s", [](const std::string&) {}), demo::ScriptError);
    EXPECT_EQ(app.panel()->SelectedRow(), 2);
}

TEST(DemoScript, FormFileKeepsTheDemoControlsSettings) {
    const std::string path = TempPath("form.frm");
    {
        demo::DemoApp app(true);
        app.panel()->Caption("Saved caption");
        app.panel()->SelectedRow(4);
        app.form().Control("Text1")->extender().Left(300 * 15);
        app.SaveForm(path);
    }
    demo::DemoApp app(true);
    app.LoadForm(path);
    ASSERT_NE(app.panel(), nullptr);
    EXPECT_EQ(app.panel()->Caption(), "Saved caption");
    EXPECT_EQ(app.panel()->SelectedRow(), 4);
    ASSERT_NE(app.editor(), nullptr);
    EXPECT_EQ(app.editor()->Left(), 300);
    std::remove(path.c_str());

    std::ofstream(path) << "form DemoForm\n  control Panel1 No.Such.Class\n  end\nend\n";
    EXPECT_THROW(app.LoadForm(path), AutomationError);
    EXPECT_NE(app.panel(), nullptr); // the form keeps its controls
    std::remove(path.c_str());
}

} // namespace
