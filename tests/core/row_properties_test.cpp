// Row attributes and the counters of selected rows and checked cells.
#include "scrollbars/list_scroll_fixture.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

class RowPropertiesTest : public ScrollListTest {
  protected:
    // 20 rows of 16 pixels, 10 of them fit below the hidden header.
    void TwentyRowsTenFit() {
        // The base class name is required: this method hides the base's method of the same name,
        // and an unqualified call would recurse without end.
        ScrollListTest::TwentyRowsTenFit();
        // Reset last, so that calls made while the rows are built do not count towards the test.
        EffectCallsOf(list) = {};
    }
};

TEST_F(RowPropertiesTest, RowEnabledReachesEveryCellAndRepaintsOnce) {
    Fill(3, {"a,b,c", "d,e,f"});
    // Each RowsAdd in Fill asks for a repaint of its own, so the count has to start from zero
    // here.
    EffectCallsOf(list) = {};
    list.RowEnabled(2, VBool(false));
    EXPECT_FALSE(list.RowEnabled(2).IsTrue());
    for (int c = 1; c <= 3; ++c) {
        EXPECT_FALSE(list.ItemEnabled(2, c).IsTrue()) << c;
        // Row 1 is read in the same loop to show that the write stays within row 2.
        EXPECT_TRUE(list.ItemEnabled(1, c).IsTrue()) << c;
    }
    // One request covers the whole row; it is not repeated for each of the three cells.
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 1u);
}

TEST_F(RowPropertiesTest, SingleSelectionClearsTheOthersOnEveryWrite) {
    TwentyRowsTenFit();
    list.MultiSelect(VBool(true));
    for (int r : {2, 3, 5})
        list.RowSelected(r, VBool(true));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(list.RowSelectedCount(), 3);

    list.MultiSelect(VBool(false));
    // Writing False to row 3 alone leaves rows 2 and 5 unselected too, because in single selection
    // any write first clears the others.
    list.RowSelected(3, VBool(false));
    EXPECT_TRUE(SelectedRows().empty());
    list.RowSelected(4, VBool(true));
    list.RowSelected(6, VBool(true));
    EXPECT_EQ(SelectedRows(), std::vector<int>{6});
    EXPECT_EQ(list.ListIndex(), -1); // the current row is another matter
}

TEST_F(RowPropertiesTest, SelectingARowOutsideTheFullyVisibleOnesMakesItTheTopRow) {
    TwentyRowsTenFit();
    struct Case {
        int top, row, topAfter;
    };
    // TopIndex counts from 0 and rows from 1, so top t fully shows rows t + 1 to t + 10. With top
    // 0, row 11 lies outside and becomes the top row, giving 11 - 1 = 10; with top 5, row 15 is
    // the last one inside and nothing moves.
    const Case cases[] = {
        {0, 10, 0},  // the last fully visible row
        {0, 11, 10}, // just below
        {5, 3, 2},   // above the view
        {5, 15, 5},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so no case depends on where the previous one scrolled to.
        list.TopIndex(c.top);
        list.RowSelected(c.row, VBool(true));
        EXPECT_EQ(list.TopIndex(), c.topAfter) << c.row;
    }
    list.TopIndex(0);
    // Row 15 lies outside rows 1 to 10, so selecting it would have moved the top to 14.
    list.RowSelected(15, VBool(false)); // only a selection scrolls
    EXPECT_EQ(list.TopIndex(), 0);
}

TEST_F(RowPropertiesTest, ABadRowIsReportedUnderTheMembersNameAndChangesNothing) {
    Fill(2, {"a,b", "c,d", "e,f"});
    list.RowSelected(2, VBool(true));
    EffectCallsOf(list) = {};

    list.RowSelected(9, VBool(true)); // single selection: the row is checked first
    ExpectOneReport(9, "RowSelected");
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});

    // Rows count from 1 here, so 0 is already outside the table.
    list.RowEnabled(0, VBool(false));
    ExpectOneReport(9, "RowEnabled");
    EXPECT_FALSE(list.RowChecked(4).IsTrue());
    ExpectOneReport(9, "RowChecked");
    // A failed read gives cTextPosTop, which differs from the cTextPosCenter that rows start with.
    EXPECT_EQ(list.TextPosition(-1), cTextPosTop);
    ExpectOneReport(9, "TextPosition");
    // Text that is no number fails as a type mismatch, 13, before it can be judged as a row
    // number, which would give 9.
    list.TextPosition("x", cTextPosBottom);
    ExpectOneReport(13, "TextPosition");
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 0u);
}

TEST_F(RowPropertiesTest, CountsOnTablesNeverUsedAreZeroWithoutAReport) {
    EXPECT_EQ(list.RowSelectedCount(), 0);
    EXPECT_EQ(list.ItemsCheckedCount(), 0);
    EXPECT_EQ(list.ItemsCheckedCount(1), 0);
    ExpectNoReport();
    // Clearing leaves one spare record in storage although RowsCount is 0, so this count meets a
    // table of one element rather than one never used.
    list.RowsClear();
    EXPECT_EQ(list.RowSelectedCount(), 0); // the spare record is not selected
}

TEST_F(RowPropertiesTest, ItemsCheckedCountReadsTheColumnCounters) {
    Fill(3, {"a,b,c", "d,e,f", "g,h,i"});
    list.ItemChecked(1, 1, VBool(true));
    list.ItemChecked(1, 2, VBool(true));
    list.ItemChecked(2, 2, VBool(true));
    list.ItemChecked(3, 3, VBool(true));
    // If this mark were counted, the total below would be 5 instead of 4.
    list.RowChecked(1, VBool(true)); // the row's own mark counts nowhere
    struct Case {
        std::int32_t column, count;
    };
    // A number that names no column (0, -1 or 4 on three columns) gives the total over all
    // columns, 1 + 2 + 1 = 4.
    for (const Case c : {Case{0, 4}, Case{-1, 4}, Case{4, 4}, Case{1, 1}, Case{2, 2}, Case{3, 1}})
        EXPECT_EQ(list.ItemsCheckedCount(c.column), c.count) << c.column;
    EXPECT_EQ(list.ItemsCheckedCount(), 4);
    EXPECT_TRUE(list.RowChecked(1).IsTrue());
    EXPECT_EQ(list.ItemsCheckedCount(), 4);
}

TEST_F(RowPropertiesTest, TextPositionDefaultIsForRowsMadeLater) {
    Fill(1, {"a"});
    // Notices from filling the list are dropped, so the check sees only what setting the default
    // sends.
    site.notices.clear();
    list.TextPositionDefault(cTextPosBottom);
    EXPECT_TRUE(site.notices.empty()); // not a change the container hears of
    // A row takes the default at the moment it is added, so row 1 keeps its value and only row 2
    // below gets the new one.
    EXPECT_EQ(list.TextPosition(1), cTextPosCenter);
    list.RowsAdd(-1, ",", "b");
    EXPECT_EQ(list.TextPosition(2), cTextPosBottom);
    list.TextPosition(1, cTextPosTop);
    EXPECT_EQ(list.TextPosition(1), cTextPosTop);
}

TEST_F(RowPropertiesTest, NoSelectedClearsDisabledRowsTooAndMaySelectOne) {
    Fill(1, {"a", "b", "c"});
    list.MultiSelect(VBool(true));
    list.RowSelected(1, VBool(true));
    list.RowSelected(3, VBool(true));
    // Disabled after it was selected, so that NoSelected meets a row that is both.
    list.RowEnabled(3, VBool(false));
    EffectCallsOf(list) = {};
    Access::NoSelected(list);
    EXPECT_TRUE(SelectedRows().empty());
    // The argument counts from 0, so 1 selects row 2.
    Access::NoSelected(list, Variant(1));
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
    // The sum covers both ways of repainting: NoSelected asks for neither and leaves that to its
    // caller.
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw + EffectCallsOf(list).Redraw, 0u);
}

} // namespace
} // namespace dadaridoza::testing
