// The scripted session of moves and releases on the demo: the long list sorted by a header
// click and a column widened by its header's edge, a sample row dragged to another place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dadaridoza/daDariDoza.h"
#include "demo_app.h"
#include "script.h"
#include "support/list_test_access.h"

using namespace dadaridoza;

TEST(DemoScript, TheMouseSessionSortsResizesAndMovesARow) {
    const auto path =
        std::filesystem::path(DADARIDOZA_DEMO_SESSION).parent_path() / "mouse_session.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    demo::DemoApp app(true);
    demo::PlayScript(app, text, path.string(), [](const std::string&) {});

    daDariDoza& generated = *app.generatedList();
    // Two clicks on "Customer": descending, then ascending.
    EXPECT_EQ(generated.SortColumnIndex(), 3);
    EXPECT_EQ(State(generated).SortDirection, 1);
    EXPECT_EQ(generated.ItemText(1, 3), "Adler");
    EXPECT_EQ(generated.ItemText(generated.RowsCount(), 3), "Hahn");
    // "Code" ends where the guide line was let go (292 pixels into the list).
    EXPECT_EQ(generated.ColumnWidth(2), (292 - 110) * 15.0f);
    EXPECT_EQ(generated.ColumnLeft(3), 292 * 15.0f);
    EXPECT_FALSE(generated.Line1.Visible());
    // The pointer rests on "City", which is hot.
    EXPECT_EQ(State(generated).HotColumn, 3);

    daDariDoza& sample = *app.sampleList();
    EXPECT_EQ(sample.ItemText(2, 1), "Archive");
    EXPECT_EQ(sample.ItemText(5, 1), "Quarterly report.txt");
    EXPECT_EQ(sample.ListIndex(), 1);
    std::vector<int> selected;
    for (int r = 1; r <= sample.RowsCount(); ++r)
        if (sample.RowSelected(r).IsTrue()) selected.push_back(r);
    EXPECT_EQ(selected, std::vector<int>{2}) << "the highlight moves with the row";
}
