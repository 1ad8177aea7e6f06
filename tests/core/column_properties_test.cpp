// The column properties: addressing by Index, the values they keep, ColumnWidth keeping the
// later columns' Left in step, and the spare slot of a cleared table.

#include "list_fixture.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

TEST_F(ListTest, ColumnWidthMovesTheLaterColumns) {
    Fill(3, {});
    auto lefts = [&] {
        return std::vector<float>{list.ColumnLeft(1), list.ColumnLeft(2), list.ColumnLeft(3)};
    };
    EXPECT_EQ(lefts(), (std::vector<float>{0, 1000, 2000}));
    EffectCallsOf(list) = {};
    list.ColumnWidth(1, 1500);
    EXPECT_EQ(lefts(), (std::vector<float>{0, 1500, 2500}));
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 1u);
    EXPECT_EQ(EffectCallsOf(list).CheckScroll, 0u);
    list.ColumnWidth(1, 1000);
    EXPECT_EQ(lefts(), (std::vector<float>{0, 1000, 2000}));
    list.ColumnWidth(3, -50); // stored unchecked; the last column moves no Left
    EXPECT_EQ(list.ColumnWidth(3), -50.0f);
    EXPECT_EQ(lefts(), (std::vector<float>{0, 1000, 2000}));
    ExpectNoReport();
}

TEST_F(ListTest, ColumnAddressing) {
    Fill(3, {});
    struct Case {
        const char* name;
        Variant index;
        const char* text;
        int error;
    };
    const Case cases[] = {
        {"1.5 is column 1", 1.5, "c1", 0},
        {"2.5 is column 3", 2.5, "c3", 0},
        {"numeric text", "2", "c2", 0},
        {"a key is no index", "c2", "", 13},
        {"0", 0, "", 9},
        {"beyond", 4, "", 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.ColumnText(c.index), c.text) << c.name;
        if (c.error)
            ExpectOneReport(c.error, "ColumnText");
        else
            ExpectNoReport();
    }
    // A failed write changes nothing; silently, its repaint request still follows.
    EffectCallsOf(list) = {};
    list.ColumnItemIconH(4, 24);
    ExpectOneReport(9, "ColumnItemIconH");
    Silent(true);
    list.ColumnItemIconH("x", 24);
    ExpectNoReport();
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 1u);
    list.ColumnItemIconH(2, 24);
    EXPECT_EQ(list.ColumnItemIconH(2), 24.0f);
    EXPECT_EQ(list.ColumnItemIconH(1), State(list).IconH);
}

TEST_F(ListTest, TheSpareColumnSlotKeepsWhatIsWritten) {
    Fill(2, {});
    list.ColumnsClear();
    list.ColumnText(1, "hidden");
    list.ColumnCheckBoxes(1, true);
    EXPECT_EQ(list.ColumnText(1), "hidden");
    EXPECT_EQ(list.ColumnCheckBoxes(1), platform::VTrue);
    EXPECT_EQ(list.ColumnsCount(), 0);
    list.ColumnText(2, "none");
    ExpectOneReport(9, "ColumnText");
}

} // namespace
} // namespace dadaridoza::testing
