// The helpers of the repaint: border and default selection per scheme, the header height and
// the sort arrow's triangles.
#include "render_fixture.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {

// Colours are OLE_COLOR, 0xBBGGRR with blue in the high byte. The style is a plain integer so that
// a number without a scheme can be cast to cColorStyle as well.
struct SchemeCase {
    std::int32_t style;
    OLE_COLOR border;
    OLE_COLOR selection;
};

TEST_F(RenderTest, BorderAndDefaultSelectionFollowTheScheme) {
    // Only the cCustom case expects these two colours; the other schemes must ignore them.
    list.BorderColor(0x123456);
    list.ValueColor(0x654321);
    // Without headers the first row starts at y 0, which puts the pixels read at y 1 inside it.
    list.HideColumnHeaders(platform::VTrue);
    Columns({50, 60});
    Rows({"a,b"});
    State(list).Rows[0].Selected = platform::VTrue;
    const SchemeCase cases[] = {{cXPBlue, 0xB99D7F, 0xC56A31},
                                {cXPSilver, 0xB99D7F, 0xBFB4B2},
                                {cXPOlive, 0x7FB9A4, 0x70A093},
                                {cCustom, 0x123456, 0x654321},
                                {7, 0x000000, 0x000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        list.ColorStyle(static_cast<cColorStyle>(c.style));
        // The fixture turns AutoRedraw off, so the new scheme reaches the surface only through
        // this call.
        list.Redraw();
        EXPECT_EQ(Access::aktValueColor(list), c.selection);
        for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
            EXPECT_EQ(At(x, y), c.border) << x << "," << y;
        EXPECT_EQ(At(1, kHeight - 2), 0xFFFFFFu) << "only the outer ring";
        // The selected first cell is filled from one pixel below the row's top.
        EXPECT_EQ(At(2, 1), c.selection);
        // Column 1 spans x 1 to 50, so x 60 lies in the unselected second cell.
        EXPECT_EQ(At(60, 1), c.selection) << "the whole row with FullRowSelect";
    }
}

TEST_F(RenderTest, ColumnHeightIsTheCaptionFontPlusTextYAndSix) {
    platform::Surface measure(1, 1);
    measure.Font(platform::Font::Create("DejaVu Sans", 8.25f));
    // The 2 is the ColumnTextY in force at the start, which is why setting 5 below adds exactly 3.
    const auto expected =
        static_cast<std::int32_t>(platform::RoundHalfEven(measure.TextHeight("A") + 2 + 6));
    EXPECT_EQ(Access::ColumnHeight(list), expected);
    list.ColumnTextY(5);
    EXPECT_EQ(Access::ColumnHeight(list), expected + 3);
    list.DefaultColumnFont(platform::Font::Create("DejaVu Sans", 16));
    EXPECT_GT(Access::ColumnHeight(list), expected + 3);
    list.HideColumnHeaders(platform::VTrue);
    EXPECT_EQ(Access::ColumnHeight(list), 0);

    // The rows start below the header row, or at the top edge without one.
    Columns({50});
    Rows({"a"});
    list.Redraw();
    EXPECT_EQ(FirstRowTop(), 0);
    list.HideColumnHeaders(platform::VFalse);
    // Row tops are recorded by the repaint, so FirstRowTop would still give 0 without this one.
    list.Redraw();
    EXPECT_EQ(FirstRowTop(), static_cast<float>(Access::ColumnHeight(list)));
}

TEST_F(RenderTest, DrawArrowFillsItsTriangle) {
    constexpr OLE_COLOR grey = 0x999999;
    list.ClearListView();
    Access::DrawArrow(list, 0, 10, 7); // down: (10,7) (18,7) (14,11)
    for (auto [x, y] : {std::pair{10, 7}, {18, 7}, {14, 11}, {14, 8}, {12, 8}})
        EXPECT_EQ(At(x, y), grey) << x << "," << y;
    // Each point lies just outside an edge. The left edge moves in one pixel per row, from x 10 at
    // y 7 to x 11 at y 8, so (10,8) stays unpainted.
    for (auto [x, y] : {std::pair{9, 7}, {19, 7}, {14, 12}, {10, 8}, {14, 6}})
        EXPECT_NE(At(x, y), grey) << x << "," << y;

    list.ClearListView();
    Access::DrawArrow(list, 1, 10, 7); // up: (10,12) (18,12) (14,7)
    for (auto [x, y] : {std::pair{10, 12}, {18, 12}, {14, 7}, {14, 10}})
        EXPECT_EQ(At(x, y), grey) << x << "," << y;
    for (auto [x, y] : {std::pair{14, 6}, {10, 11}, {18, 13}})
        EXPECT_NE(At(x, y), grey) << x << "," << y;

    // Both arrows above cover (14,7), so the check below needs a cleared surface.
    list.ClearListView();
    Access::DrawArrow(list, 2, 10, 7); // no direction: a dot at the origin
    EXPECT_EQ(At(0, 0), grey);
    EXPECT_NE(At(14, 7), grey);
    // The fill style belongs to the surface and outlasts the call, so DrawArrow has to leave it
    // transparent.
    EXPECT_EQ(surface().FillStyle(), platform::vbFSTransparent);
}

TEST_F(RenderTest, PictureSizeInPixels) {
    EXPECT_EQ(Access::GetPictureWidth(list, platform::Picture::Solid(32, 5, 0)), 32);
    EXPECT_EQ(Access::GetPictureWidth(list, nullptr), 0);
    // Exactly one report, number 91, comes from the null picture; the valid one adds none.
    EXPECT_EQ(TakeReports(), std::vector<int>{91});
}

} // namespace dadaridoza::testing
