// The demo's long list under the arrow keys and the wheel, as its scripted sessions drive
// them, and the session file that shows both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dadaridoza/daDariDoza.h"
#include "demo_app.h"
#include "script.h"

using namespace dadaridoza;

namespace {

void Play(demo::DemoApp& app, const std::string& script) {
    demo::PlayScript(app, script, "test", [](const std::string&) {});
}

std::string Repeat(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line + "\n";
    return out;
}

TEST(DemoKeysAndWheel, ArrowsMoveTheCurrentRowAndTheWheelScrollsTheFocusedList) {
    demo::DemoApp app(true);
    daDariDoza* list = app.generatedList();
    ASSERT_NE(list, nullptr);
    Play(app, Repeat("key Down", 3) + "key Up\n");
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_TRUE(list->RowSelected(2).IsTrue());
    EXPECT_EQ(list->TopIndex(), 0);
    // Three rows a notch; a fast turn is one step; quarter notches gather into one; a half
    // notch alone moves nothing.
    Play(app, "wheel -1 450 400\nwheel -3 450 400\n" + Repeat("wheel -0.25 450 400", 4) +
                  "wheel -0.5 450 400\n");
    EXPECT_EQ(list->TopIndex(), 9);
    // Back up, over the other list: the focus decides which list turns.
    Play(app, "wheel 1 100 100\n");
    EXPECT_EQ(list->TopIndex(), 6);
    EXPECT_EQ(list->ListIndex(), 1);
}

TEST(DemoKeysAndWheel, TheSessionFileEndsWithTheCurrentRowInAScrolledView) {
    const auto path =
        std::filesystem::path(DADARIDOZA_DEMO_SESSION).parent_path() / "wheel_keys_session.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    demo::DemoApp app(true);
    Play(app, text.str());
    daDariDoza* list = app.generatedList();
    EXPECT_EQ(list->ListIndex(), 20);
    EXPECT_GT(list->TopIndex(), 9);
    EXPECT_LE(list->TopIndex(), 20);
}

} // namespace
