// The rows: cell backgrounds and colours by state, check boxes, grid lines, the drop marker,
// the recorded row geometry and text widths, embedded objects and the editor.
#include "render_fixture.h"

#include <algorithm>

#include "support/list_test_access.h"

namespace dadaridoza::testing {

class RowTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        list.HideColumnHeaders(platform::VTrue); // rows start at the top edge
        platform::Surface measure(1, 1);
        measure.Font(platform::Font::Create("DejaVu Sans", 8.25f));
        H = static_cast<float>(platform::RoundHalfEven(measure.TextHeight("A")));
    }
    // The fill of row r's first cell, clear of its text (x 1..5 is left of the text).
    OLE_COLOR FillOf(int row) { return At(3, static_cast<int>(State(list).Rows[row].Top) + 2); }
    bool RowHasColour(int row, OLE_COLOR colour, int x0 = 1, int x1 = 50) {
        const auto& r = State(list).Rows[row];
        for (int y = static_cast<int>(r.Top); y < static_cast<int>(r.Top + r.Height); ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y) == colour) return true;
        return false;
    }
    float H = 0; // a row of the default font
};

TEST_F(RowTest, GeometryOfDynamicAndFixedRows) {
    Columns({50, 60});
    Rows({"a,b", "c,d", "e,f", "g,h", "i,j", "k,l", "m,n", "o,p", "q,r"});
    list.ItemFontSize(2, 2, 14.f);
    list.Redraw();
    const auto& rows = State(list).Rows;
    EXPECT_EQ(rows[0].Top, 0);
    EXPECT_EQ(rows[0].Height, H);
    EXPECT_GT(rows[1].Height, H) << "as high as its tallest font";
    EXPECT_EQ(rows[2].Top, rows[1].Top + rows[1].Height);
    // Painted while the top is on the surface; the rest keep what they had.
    int painted = 0;
    for (int r = 0; r < list.RowsCount(); ++r) painted += rows[r].Height > 0;
    EXPECT_LT(painted, list.RowsCount());
    EXPECT_EQ(rows[painted - 1].Top + rows[painted - 1].Height > kHeight, true);

    // Scrolling sideways past the tall cell leaves the row's height alone.
    const float tall = rows[1].Height;
    list.HS.Visible(true);
    list.HS.Value(50);
    list.Redraw();
    EXPECT_EQ(State(list).FirstVisibleColumn, 0);
    list.HS.Value(55);
    list.Redraw();
    EXPECT_EQ(State(list).FirstVisibleColumn, 1);
    EXPECT_EQ(rows[1].Height, tall);
    list.HS.Visible(false);

    // Text widths of the drawn cells, in the cell's font.
    platform::Surface measure(1, 1);
    measure.Font(platform::Font::Create("DejaVu Sans", 14.f));
    EXPECT_EQ(list.ItemTextWidth(2, 2), measure.TextWidth("d"));
    EXPECT_EQ(list.ItemTextWidth(9, 1), 0) << "never drawn";

    list.RowsDynamic(platform::VFalse);
    list.RowHeight(20 * 15);
    list.Redraw();
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(rows[r].Top, 20.f * r);
        EXPECT_EQ(rows[r].Height, 20);
    }

    // A top row below 0 (after TopIndex on an empty list) is painted as the first row.
    list.VS.Value(-3);
    list.Redraw();
    EXPECT_EQ(TakeReports(), std::vector<int>{});
    EXPECT_EQ(rows[0].Top, 0);
    EXPECT_TRUE(RowHasColour(0, 0x000000)) << "its text is drawn";
}

TEST_F(RowTest, CellBackgroundsByState) {
    Columns({50, 60});
    Rows({"a,b", "c,d", "e,f", "g,h"});
    const OLE_COLOR buttonFace = platform::TranslateColor(0x8000000F);
    list.ItemBackColor(2, 1, 0x00FFFF);
    list.ItemEnabled(3, 1, platform::VFalse);
    State(list).Rows[3].Selected = platform::VTrue;
    list.Redraw();
    EXPECT_EQ(FillOf(0), 0xFFFFFFu) << "\"def\" is not filled";
    EXPECT_EQ(FillOf(1), 0x00FFFFu);
    EXPECT_EQ(FillOf(2), buttonFace) << "disabled";
    EXPECT_EQ(FillOf(3), 0xC56A31u) << "highlighted, \"def\": the scheme's colour";
    EXPECT_TRUE(RowHasColour(3, 0xFFFFFF, 6, 50)) << "white text";
    EXPECT_EQ(At(60, static_cast<int>(State(list).Rows[3].Top) + 2), 0xC56A31u);

    // Only column 1 is highlighted without FullRowSelect.
    list.FullRowSelect(platform::VFalse);
    list.Redraw();
    EXPECT_EQ(At(60, static_cast<int>(State(list).Rows[3].Top) + 2), 0xFFFFFFu);

    // Stripes replace the cells' own backgrounds, not the selection or the disabled colour.
    list.AutoRowColor(platform::VTrue);
    list.RowColorFirst(0x0000FF);
    list.RowColorSecond(0x00FF00);
    list.Redraw();
    EXPECT_EQ(FillOf(0), 0x0000FFu);
    EXPECT_EQ(FillOf(1), 0x00FF00u);
    EXPECT_EQ(FillOf(2), buttonFace);
    EXPECT_EQ(FillOf(3), 0xC56A31u);
    EXPECT_EQ(At(60, static_cast<int>(State(list).Rows[3].Top) + 2), 0x00FF00u);

    // HideSelection: nothing is filled, and the highlighted text keeps its normal colour.
    list.ItemForeColor(4, 1, 0x0000FF);
    list.HideSelection(platform::VTrue);
    list.Redraw();
    for (int r = 0; r < 4; ++r) EXPECT_EQ(FillOf(r), 0xFFFFFFu) << r;
    EXPECT_TRUE(RowHasColour(3, 0x0000FF, 6, 50));
}

TEST_F(RowTest, GridLinesAndDropMarker) {
    Columns({50, 60});
    Rows({"a,b", "c,d", "e,f"});
    list.GridLines(platform::VTrue);
    list.GridLineColor(0x00FF00);
    Access::AllowItemMoving(list, platform::VTrue);
    State(list).DropTargetRow = 1;
    list.Redraw();
    const int top1 = static_cast<int>(State(list).Rows[1].Top);
    const int h = static_cast<int>(H);
    EXPECT_EQ(At(50, 3), 0x00FF00u) << "vertical at the column's right edge";
    EXPECT_EQ(At(110, 3), 0x00FF00u);
    EXPECT_EQ(At(20, h), 0x000000u) << "marker over the grid line at row 2's top";
    EXPECT_EQ(At(20, top1 + 1), 0x000000u);
    EXPECT_EQ(At(kWidth - 2, top1 + 1), 0x000000u) << "across the whole width";
    EXPECT_EQ(At(20, 2 * h + h), 0x00FF00u) << "horizontal at row 3's bottom";
    EXPECT_EQ(At(1, 2 * h + h), 0x00FF00u);

    State(list).DropTargetRow = -1;
    list.Redraw();
    EXPECT_EQ(At(20, top1 + 1), 0xFFFFFFu);
}

TEST_F(RowTest, CheckBoxesShowTheirPictures) {
    Columns({50, 60});
    Rows({"a,b", "c,d", "e,f"});
    list.Style(cCheckBoxes);
    list.ColumnCheckBoxes(1, platform::VTrue);
    list.ItemChecked(2, 1, platform::VTrue);
    list.ItemEnabled(3, 1, platform::VFalse);
    list.DrawItemIcons(platform::VFalse); // boxes stay
    list.BorderVisible(platform::VFalse);   // the first box starts on the top edge
    list.Redraw();
    for (int r = 0; r < 3; ++r) {
        const int top = static_cast<int>(State(list).Rows[r].Top);
        const bool checked = r == 1, disabled = r == 2;
        EXPECT_TRUE(ShowsPicture(*Access::CheckBox(list, checked, disabled), 5, top)) << r;
    }
    // The text moves right by IconW + DistPicText.
    EXPECT_FALSE(RowHasColour(0, 0x000000, 18, 5 + 16 + 2));
    EXPECT_TRUE(RowHasColour(0, 0x000000, 5 + 16 + 2, 50));

    // Fixed rows centre the box by IconH below the row's top pixel.
    list.RowsDynamic(platform::VFalse);
    list.RowHeight(24 * 15);
    list.Redraw();
    EXPECT_TRUE(ShowsPicture(*Access::CheckBox(list, true, false), 5, 24 + 1 + 4));
}

TEST_F(RowTest, EmbeddedObjectsFollowTheirCells) {
    Columns({50, 60});
    Rows({"a,b", "c,d", "e,f", "g,h", "i,j", "k,l", "m,n", "o,p", "q,r", "s,t"});
    auto inView = std::make_shared<FakeCellObject>(list.window(), 120);
    auto below = std::make_shared<FakeCellObject>(list.window());
    auto left = std::make_shared<FakeCellObject>(list.window());
    list.ItemObject(2, 2, inView);
    list.ItemObject(10, 2, below);
    list.ItemObject(3, 1, left);
    list.Redraw();
    EXPECT_TRUE(inView->visible);
    EXPECT_FALSE(below->visible);
    const float y = State(list).Rows[1].Top;
    EXPECT_EQ(inView->left, 51 * 15.f);
    EXPECT_EQ(inView->width, 59 * 15.f);
    EXPECT_EQ(inView->top, (y + 1) * 15 + (platform::RoundHalfEven((H - 1) * 15) - 120) / 2);
    EXPECT_EQ(list.ItemTextWidth(2, 2), 0) << "no text is drawn under an object";

    // Scrolled out at the top: hidden.
    list.VS.Value(2);
    list.Redraw();
    EXPECT_FALSE(inView->visible);
    EXPECT_TRUE(left->visible);
    list.VS.Value(0);

    // A column scrolled off to the left takes its objects out of view, and back.
    list.HS.Visible(true);
    list.HS.Value(55);
    list.Redraw();
    EXPECT_EQ(State(list).FirstVisibleColumn, 1);
    EXPECT_FALSE(left->visible);
    EXPECT_TRUE(inView->visible);
    list.HS.Visible(false);
    list.Redraw();
    EXPECT_TRUE(left->visible);
    EXPECT_EQ(left->left, 1 * 15.f);

    // Rows moved with no repaint request in between (as a row drag moves them): the objects
    // go with their rows.
    State(list).Rows.MoveRecord(9, 0);
    list.Redraw();
    EXPECT_TRUE(below->visible);
    EXPECT_TRUE(inView->visible);
    State(list).Rows.MoveRecord(0, 9);
    list.Redraw();
    EXPECT_FALSE(below->visible);
    // An object given to a cell below the view is hidden by the next repaint.
    auto later = std::make_shared<FakeCellObject>(list.window());
    list.ItemObject(9, 1, later);
    list.Redraw();
    EXPECT_FALSE(later->visible);
    EXPECT_FALSE(below->visible);
}

TEST_F(RowTest, EditorFollowsTheEditedRowOnly) {
    Columns({50, 60});
    Rows({"a,b", "c,d", "e,f"});
    State(list).Rows[0].Selected = platform::VTrue;
    State(list).Rows[2].Selected = platform::VTrue;
    State(list).EditorRow = 0;
    State(list).EditRow = 2; // a later press or release recorded another cell
    list.txtEdit.Move(5, 40, 30, 12);
    list.txtEdit.Visible(true);
    list.Redraw();
    EXPECT_EQ(list.txtEdit.Top(), static_cast<int>(State(list).Rows[0].Top) + 1);
    list.VS.Value(1); // the edited row scrolls out: the editor stays where it was
    list.Redraw();
    EXPECT_EQ(list.txtEdit.Top(), 1);
}

} // namespace dadaridoza::testing
