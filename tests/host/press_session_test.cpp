// The scripted session on the demo's sample list: a box ticked, a cell edited in place, rows
// selected with plain, Shift and Ctrl presses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dadaridoza/daDariDoza.h"
#include "demo_app.h"
#include "script.h"

using namespace dadaridoza;

TEST(DemoScript, ThePressSessionTicksEditsAndSelects) {
    const auto path = std::filesystem::path(DADARIDOZA_DEMO_SESSION).parent_path() / "press_session.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    demo::DemoApp app(true);
    demo::PlayScript(app, text, path.string(), [](const std::string&) {});
    daDariDoza& list = *app.sampleList();
    EXPECT_TRUE(list.ItemChecked(2, 1).IsTrue());
    EXPECT_EQ(list.ItemText(4, 2), "Spreadsheet");
    EXPECT_FALSE(list.txtEdit.Visible());
    std::vector<int> selected;
    for (int r = 1; r <= list.RowsCount(); ++r)
        if (list.RowSelected(r).IsTrue()) selected.push_back(r);
    EXPECT_EQ(selected, (std::vector<int>{1, 2, 3, 5, 8}));
}
