// The list's scroll coupling: ranges and needed flags from the content, the rows that fit,
// the placement of the two bars, and TopIndex.
#include "list_scroll_fixture.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

class CouplingTest : public ScrollListTest {};

// 300 x 200 pixels, a 20-pixel header, rows of 16 pixels: 11 rows fit below the header.
TEST_F(CouplingTest, FixedHeightRowsGiveBothRangesAndPlaceTheBarsInsideTheBorder) {
    SizePx(300, 200);
    HeaderPx(20);
    FixedRowsPx(16);
    list.EmptyColumnFieldWidth(30); // 2 pixels
    ColumnsPx({100, 100, 100});     // exactly as wide as the list
    AddRows(30);

    EXPECT_EQ(Access::VisibleItems(list), 11);
    EXPECT_EQ(list.VS.Tag(), "True");
    EXPECT_EQ(list.VS.Max(), 19);
    EXPECT_EQ(list.HS.Tag(), "False");
    EXPECT_FALSE(list.HS.Visible());
    EXPECT_EQ(list.HS.Max(), 17); // the vertical bar's width, though no horizontal bar shows
    EXPECT_EQ(list.VS.Width(), 17);
    EXPECT_EQ(list.VS.Left(), 300 - 17 - 1);
    EXPECT_EQ(list.VS.Top(), 1);
    EXPECT_EQ(list.VS.Height(), 198);

    // One pixel wider: the horizontal bar appears, and its height leaves room for one row less.
    list.ColumnWidth(3, 101 * 15);
    list.CheckScroll();
    EXPECT_EQ(list.HS.Tag(), "True");
    EXPECT_EQ(list.HS.Max(), 1 + 2 + 17);
    EXPECT_EQ(Access::VisibleItems(list), 10);
    EXPECT_EQ(list.VS.Max(), 20);
    EXPECT_TRUE(list.HS.Visible() && list.VS.Visible());
    EXPECT_EQ(list.HS.Left(), 1);
    EXPECT_EQ(list.HS.Top(), 200 - 17 - 1);
    EXPECT_EQ(list.HS.Width(), 298 - 17); // the corner stays free
    EXPECT_EQ(list.VS.Height(), 198 - 17);

    // Exactly as many rows as fit: no vertical bar, back at the top.
    list.VS.Value(4);
    list.RowsClear();
    AddRows(10);
    EXPECT_EQ(list.VS.Tag(), "False");
    EXPECT_EQ(list.VS.Max(), 0);
    EXPECT_EQ(list.VS.Value(), 0);
    EXPECT_FALSE(list.VS.Visible());
    EXPECT_EQ(list.HS.Max(), 3);
    EXPECT_EQ(list.HS.Width(), 298);
    ExpectNoReport();
}

TEST_F(CouplingTest, HorizontalRangeIsTheExcessPlusAnEmptyFieldThatIsNotNegative) {
    struct Case {
        float fieldTwips;
        int max;
    };
    const Case cases[] = {{0, 5}, {45, 8}, {22.5f, 6} /* 6.5 rounds to even */, {-300, 5}};
    SizePx(300, 200);
    ColumnsPx({150, 155});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldTwips);
        list.EmptyColumnFieldWidth(c.fieldTwips);
        list.CheckScroll();
        EXPECT_EQ(list.HS.Max(), c.max);
    }
    ExpectNoReport(); // a negative field never asks the bar for a Max below its Min
}

// The offset goes back to 0 only when the columns' own range shrank, in both row modes,
// although the vertical bar's width is part of the bar's Max.
TEST_F(CouplingTest, OffsetResetsOnlyWhenTheColumnsRangeShrinks) {
    for (bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "dynamic rows" : "fixed rows");
        list.ColumnsClear();
        list.RowsClear();
        SizePx(300, 200);
        if (!dynamic) FixedRowsPx(16);
        ColumnsPx({200, 150});
        AddRows(40);
        ASSERT_EQ(list.VS.Tag(), "True");
        EXPECT_EQ(list.HS.Max(), 50 + 17);

        struct Step {
            int secondColumnPx;
            int value;
        };
        const Step steps[] = {{150, 30}, {160, 30}, {160, 30}, {155, 0}};
        list.HS.Value(30);
        for (const Step& s : steps) {
            list.ColumnWidth(2, static_cast<float>(s.secondColumnPx * 15));
            list.CheckScroll();
            EXPECT_EQ(list.HS.Value(), s.value) << s.secondColumnPx;
            EXPECT_EQ(list.HS.Max(), 50 + (s.secondColumnPx - 150) + 17);
        }
        list.RowsDynamic(VBool(true));
    }
}

TEST_F(CouplingTest, DynamicRowsNeedTheVerticalBarFromTwoRowsAndCountRecordedHeights) {
    SizePx(300, 200);
    ColumnsPx({100});
    AddRows(1);
    EXPECT_EQ(list.VS.Tag(), "False");
    AddRows(1);
    EXPECT_EQ(list.VS.Tag(), "True");
    EXPECT_EQ(list.VS.Max(), 1);

    // The count starts at the first row and uses the heights the last repaint recorded.
    list.HideColumnHeaders(VBool(true));
    AddRows(8);
    SizePx(300, 35);
    for (auto& row : State(list).Rows.records())
        row.Height = 10;
    EXPECT_EQ(Access::VisibleItems(list), 3);
    list.VS.Value(5);
    EXPECT_EQ(Access::VisibleItems(list), 3);
}

TEST_F(CouplingTest, VisibleItemsEndsForRowHeightsUnderOnePixel) {
    SizePx(300, 50);
    list.HideColumnHeaders(VBool(true));
    ColumnsPx({100});
    AddRows(100);
    for (float twips : {7.0f /* rounds to 0 */, 0.0f, -300.0f}) {
        list.RowHeight(twips);
        list.RowsDynamic(VBool(false));
        EXPECT_EQ(Access::VisibleItems(list), 50) << twips; // one pixel per row
    }
    // A header taller than the list leaves no room at all.
    list.HideColumnHeaders(VBool(false));
    SizePx(300, 5);
    EXPECT_EQ(Access::VisibleItems(list), -1);
    list.RowsClear();
    EXPECT_EQ(Access::VisibleItems(list), 0);
}

TEST_F(CouplingTest, WithoutColumnsBothBarsHideAndAResizeShowsANeededOneAgain) {
    SizePx(300, 200);
    ColumnsPx({400});
    AddRows(5);
    list.HS.Value(20);
    list.VS.Value(2);
    ASSERT_TRUE(list.HS.Visible() && list.VS.Visible());

    list.ColumnsClear();
    EXPECT_FALSE(list.HS.Visible() || list.VS.Visible());
    EXPECT_EQ(list.HS.Max() + list.HS.Value() + list.VS.Max() + list.VS.Value(), 0);
    EXPECT_EQ(list.HS.Tag(), "True"); // the flags stay as they were

    SizePx(320, 200); // a resize places again, it does not range again
    EXPECT_TRUE(list.HS.Visible() && list.VS.Visible());
    EXPECT_EQ(list.HS.Width(), 318 - 17);
    EXPECT_EQ(list.VS.Left(), 320 - 17 - 1);
}

TEST_F(CouplingTest, TopIndexStaysWithinTheRowsAndMayRaiseTheBarsMax) {
    SizePx(300, 200);
    FixedRowsPx(16);
    ColumnsPx({100});
    EXPECT_EQ(list.TopIndex(), 0);
    list.TopIndex(-5);
    EXPECT_EQ(list.TopIndex(), 0); // an empty list never gets a row below 0
    AddRows(30);

    const int max = list.VS.Max();
    struct Case {
        std::int32_t set, get;
    };
    for (const Case c : {Case{-5, 0}, Case{1000, 29}, Case{12, 12}}) {
        list.TopIndex(c.set);
        EXPECT_EQ(list.TopIndex(), c.get);
        EXPECT_EQ(list.VS.Max(), max); // the last row may be the top row beyond Max
    }

    list.VS.Max(3);
    site.notices.clear();
    EffectCallsOf(list) = {};
    list.TopIndex(2);
    EXPECT_EQ(list.VS.Max(), max);
    EXPECT_EQ(site.notices, std::vector<std::string>{"TopIndex"});
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 1u);
    ExpectNoReport();
}

} // namespace
} // namespace dadaridoza::testing
