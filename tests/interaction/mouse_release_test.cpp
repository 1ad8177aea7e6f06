// Releases through the platform's input: the header click and its sort, the cell reports
// ItemUp and ItemClick, the row move of a drag, and indices left stale by a host that
// removed rows or columns during the drag.
#include <string>
#include <vector>

#include "mouse_fixture.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

using platform::vbLeftButton;

class ReleaseTest : public MouseTest {
  protected:
    // A click on the header of column c (from 1) after the pointer rested on it.
    void ClickHeader(int column) {
        Hover(ColumnX(column) + 50, HeaderY());
        ClickAt(ColumnX(column) + 50, HeaderY());
    }
    std::vector<std::string> FirstColumn(int rows = 3) {
        std::vector<std::string> out;
        for (int r = 1; r <= rows; ++r)
            out.push_back(Text(r));
        return out;
    }
};

TEST_F(ReleaseTest, AHeaderClickSortsWithTheSharedDirectionAlternating) {
    list.ColumnAllowSorting(1, VBool(true));
    list.ColumnAllowSorting(2, VBool(true));
    ASSERT_EQ(State(list).SortDirection, 1); // as after loading: the first click descends
    // The host's write into the argument is its own copy.
    events.onColumnClick = [](std::int32_t& c) { c = 3; };
    ClickHeader(1);
    EXPECT_EQ(events.Take(),
              (Events{"MouseDown 1", "ColumnClick 1", "SortDone", "MouseUp 1", "Click"}));
    EXPECT_EQ(FirstColumn(), (std::vector<std::string>{"r9a", "r8a", "r7a"}));
    EXPECT_EQ(list.SortColumnIndex(), 1);
    ClickHeader(1);
    EXPECT_EQ(FirstColumn(), (std::vector<std::string>{"r10a", "r1a", "r2a"}));
    // Another sortable column goes on with the alternation: descending now.
    ClickHeader(2);
    EXPECT_EQ(FirstColumn(), (std::vector<std::string>{"r9a", "r8a", "r7a"}));
    EXPECT_EQ(list.SortColumnIndex(), 2);
    EXPECT_EQ(State(list).SortDirection, 0);

    // AllowSorting False: the click only.
    events.Take();
    ClickHeader(3);
    EXPECT_EQ(events.Take(), (Events{"MouseDown 1", "ColumnClick 3", "MouseUp 1", "Click"}));
    EXPECT_EQ(FirstColumn(), (std::vector<std::string>{"r9a", "r8a", "r7a"}));
    EXPECT_EQ(State(list).SortDirection, 0);
    EXPECT_EQ(State(list).PressedColumn, -1);
}

// The press and the release judge the header from their own points: a click, or a drag on
// a resize edge, needs no hover repaint first (a quick user, a tap, automation).
TEST_F(ReleaseTest, AHeaderPressedWithoutARestingHoverFirstActsOnItsOwnPoint) {
    struct Case {
        const char* name;
        bool moveFirst;  // one move onto the press point, seen by no repaint after the timer
        int rest;        // milliseconds from that move to the press
        bool resizeEdge; // pressed on column 1's right edge and dragged; else a tap on caption 2
    };
    const std::vector<Case> cases = {
        {"tap, no move at all", false, 20, false},
        {"tap, one move, then the hover timer ticks", true, 20, false},
        {"resize edge, rest 20 ms", true, 20, true},
        {"resize edge, rest 200 ms", true, 200, true},
        {"resize edge, rest 600 ms", true, 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The pointer comes from outside the list, and the hover timer has seen it there.
        host.MouseMove(form.window(), 410, 10);
        host.Advance(20);
        ASSERT_FALSE(State(list).MouseIn);
        list.ColumnAllowSorting(2, VBool(true));
        State(list).SortDirection = 1; // the first click descends
        events.Take();
        const int y = 10;
        const int x = c.resizeEdge ? 98 : ColumnX(2) + 50;
        if (c.moveFirst) host.MouseMove(list, x, y);
        host.Advance(c.rest);
        host.MouseDown(list, vbLeftButton, x, y);
        int releaseX = x;
        if (c.resizeEdge) {
            for (int to : {130, 158})
                host.MouseMove(list, to, y);
            releaseX = 158;
        }
        host.MouseUp(list, vbLeftButton, releaseX, y);
        if (c.resizeEdge) {
            EXPECT_EQ(events.Take(), (Events{"MouseDown 1", "MouseUp 1", "Click"}));
            EXPECT_EQ(list.ColumnWidth(1), 158 * 15.0f);
            EXPECT_EQ(list.ColumnLeft(2), 158 * 15.0f);
            EXPECT_EQ(FirstColumn(), (std::vector<std::string>{"r1a", "r2a", "r3a"}));
        } else {
            EXPECT_EQ(events.Take(),
                      (Events{"MouseDown 1", "ColumnClick 2", "SortDone", "MouseUp 1", "Click"}));
            EXPECT_EQ(list.ColumnWidth(1), 100 * 15.0f);
            EXPECT_EQ(FirstColumn(), (std::vector<std::string>{"r9a", "r8a", "r7a"}));
            EXPECT_EQ(list.SortColumnIndex(), 2);
        }
    }
}

TEST_F(ReleaseTest, APressOnOneHeaderAndAReleaseOnAnotherClicksNothing) {
    list.ColumnAllowSorting(1, VBool(true));
    Hover(ColumnX(1) + 50, HeaderY());
    host.MouseDown(list, vbLeftButton, ColumnX(1) + 50, HeaderY());
    // A repaint while the pointer is still over header 1 holds the press there; the next
    // makes header 2 hot.
    host.MouseMove(list, ColumnX(1) + 51, HeaderY());
    host.MouseMove(list, ColumnX(2) + 50, HeaderY());
    EXPECT_EQ(State(list).PressedColumn, 0);
    EXPECT_EQ(State(list).HotColumn, 1);
    host.MouseUp(list, vbLeftButton, ColumnX(2) + 50, HeaderY());
    EXPECT_EQ(events.Take(), (Events{"MouseDown 1", "MouseUp 1", "Click"}));
    EXPECT_EQ(Text(1), "r1a");
    EXPECT_EQ(State(list).PressedColumn, -1);
}

TEST_F(ReleaseTest, ItemUpAndItemClick) {
    struct Case {
        std::string name;
        std::function<void()> act;
        Events events;
        int editColumn;
    };
    const std::vector<Case> cases = {
        {"release on the pressed cell",
         [&] {
             Drag({{CellX(2), CellY(3)}});
         },
         {"ItemDown 3 2", "MouseDown 1", "MouseUp 1", "ItemUp 3 2", "ItemClick 3 2", "Click"},
         1},
        {"release on another cell",
         [&] {
             Drag({{CellX(2), CellY(3)}, {CellX(3), CellY(5)}});
         },
         {"ItemDown 3 2", "MouseDown 1", "MouseUp 1", "ItemUp 5 3", "Click"},
         2},
        // Right of the last column: Column 0, and no recorded cell afterwards.
        {"release right of the last column",
         [&] {
             Drag({{CellX(2), CellY(3)}, {350, CellY(5)}});
         },
         {"ItemDown 3 2", "MouseDown 1", "MouseUp 1", "ItemUp 5 0", "Click"},
         -1},
        // Dragged onto a header, the press becomes that header's (the repaint's rule).
        {"release on the header",
         [&] {
             Drag({{CellX(2), CellY(3)}, {CellX(2), HeaderY()}});
         },
         {"ItemDown 3 2", "MouseDown 1", "ColumnClick 2", "MouseUp 1", "Click"},
         1},
        // A host that moves Y in its MouseUp handler moves the reported row.
        {"MouseUp handler changing Y",
         [&] {
             events.onMouseUp = [&](float& y) { y = static_cast<float>(CellY(7)); };
             Drag({{CellX(1), CellY(3)}});
             events.onMouseUp = nullptr;
         },
         {"ItemDown 3 1", "MouseDown 1", "MouseUp 1", "ItemUp 7 1", "Click"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        events.Take();
        c.act();
        EXPECT_EQ(events.Take(), c.events);
        EXPECT_EQ(State(list).EditColumn, c.editColumn);
    }
    // After a release that recorded no cell, releases report nothing until a press does.
    State(list).EditColumn = -1;
    host.MouseUp(list, vbLeftButton, CellX(1), CellY(2));
    EXPECT_EQ(events.Take(), (Events{"MouseUp 1"}));

    // Without columns: MouseUp only.
    list.ColumnsClear();
    Hover(50, 50);
    host.MouseUp(list, vbLeftButton, 50, 50);
    EXPECT_EQ(events.Take(), (Events{"MouseUp 1"}));
    EXPECT_EQ(Reports(), 0u);
}

class RowMoveTest : public ReleaseTest {
  protected:
    void SetUp() override {
        ReleaseTest::SetUp();
        AllowItemMoving(true);
    }
    // Drags row `from` (from 1) over row `to` and drops it there.
    void DragRow(int from, int to) { Drag({{CellX(1), CellY(from)}, {CellX(1), CellY(to)}}); }
};

TEST_F(RowMoveTest, ADraggedRowExchangesPlacesWithTheRowAtTheTarget) {
    struct Case {
        int from, to;           // rows, from 1
        int listIndex;          // after the drop
        std::vector<int> moved; // rows whose first cells changed: the new order there
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {6, 3, 2, {3, 6}, {"r6a", "r3a"}}, // up: onto the target
        {3, 7, 5, {3, 6}, {"r6a", "r3a"}}, // down: just above it
        {4, 4, 3, {}, {}},                 // onto itself
        {4, 5, 3, {}, {}},                 // onto the row below
        {2, 1, 0, {1, 2}, {"r2a", "r1a"}}, // onto the first row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Reset();
        AllowItemMoving(true);
        // The dragged row carries its own flags; the row it changes places with, others.
        list.RowChecked(c.from, VBool(true));
        list.TextPosition(c.from, cTextPosBottom);
        events.Take();
        DragRow(c.from, c.to);
        EXPECT_EQ(list.ListIndex(), c.listIndex);
        EXPECT_EQ(State(list).DropTargetRow, -1);
        for (std::size_t i = 0; i < c.moved.size(); ++i)
            EXPECT_EQ(Text(c.moved[i]), c.texts[i]);
        // The row at its new place keeps its selection, check mark and text position.
        const int at = c.listIndex + 1;
        EXPECT_EQ(Text(at), "r" + std::to_string(c.from) + "a");
        EXPECT_EQ(SelectedRows(), std::vector<int>{at});
        EXPECT_TRUE(list.RowChecked(at).IsTrue());
        EXPECT_EQ(list.TextPosition(at), cTextPosBottom);
        for (int r = 1; r <= 10; ++r)
            if (r != at) {
                EXPECT_FALSE(list.RowChecked(r).IsTrue()) << r;
            }
        EXPECT_EQ(Reports(), 0u);
    }
}

// Below the list the auto-scroll tick aims past the rows in view; at the end of the list
// that is past the last row, and the row goes last.
TEST_F(RowMoveTest, ARowDraggedBelowTheListAtItsEndIsDroppedLast) {
    struct Case {
        const char* name;
        int rows;
        int from;              // from 1
        std::vector<int> over; // rows passed on the way down, from 1
    };
    const std::vector<Case> cases = {
        {"every row fits", 10, 3, {}},
        {"scrolled to the end", 100, 90, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        AllowItemMoving(true);
        for (int r = 11; r <= c.rows; ++r)
            list.RowsAdd(-1, ",", "r" + std::to_string(r) + "a,b,c");
        list.TopIndex(list.VS.Max());
        list.RunPendingRedraw();
        const int below = list.ScaleHeight() + 4;
        Hover(CellX(1), CellY(c.from));
        host.MouseDown(list, vbLeftButton, CellX(1), CellY(c.from));
        for (int r : c.over) host.MouseMove(list, CellX(1), CellY(r));
        host.MouseMove(list, CellX(1), below);
        host.Advance(30);
        host.MouseUp(list, vbLeftButton, CellX(1), below);
        EXPECT_EQ(Text(c.rows), "r" + std::to_string(c.from) + "a");
        EXPECT_EQ(list.ListIndex(), c.rows - 1);
        EXPECT_EQ(State(list).DropTargetRow, -1);
    }
    EXPECT_EQ(Reports(), 0u);
}

TEST_F(RowMoveTest, TheDropTargetFollowsTheDragAndAPlainClickMovesNothing) {
    list.RowEnabled(3, VBool(false));
    Hover(CellX(1), CellY(6));
    host.MouseDown(list, vbLeftButton, CellX(1), CellY(6));
    host.MouseMove(list, CellX(1), CellY(6)); // over the current row: no target
    EXPECT_EQ(State(list).DropTargetRow, -1);
    host.MouseMove(list, CellX(1), CellY(3)); // a disabled row can be a target
    EXPECT_EQ(State(list).DropTargetRow, 2);
    EXPECT_EQ(list.ListIndex(), 5) << "row moving does not select";
    host.MouseMove(list, CellX(1), CellY(1));
    EXPECT_EQ(State(list).DropTargetRow, 0);
    host.MouseMove(list, CellX(1), CellY(3));
    host.MouseUp(list, vbLeftButton, CellX(1), CellY(3));
    EXPECT_EQ(Text(3), "r6a");
    EXPECT_EQ(Text(6), "r3a");
    EXPECT_TRUE(list.RowEnabled(3).IsTrue());
    EXPECT_FALSE(list.RowEnabled(6).IsTrue()) << "the disabled row moved with its flag";

    ClickCell(4, 1);
    EXPECT_EQ(Text(4), "r4a");
    EXPECT_EQ(list.ListIndex(), 3);
}

TEST_F(RowMoveTest, MovesOfRowsThatAreGoneMoveNothing) {
    // The movers themselves: a current row past the last one, or past the end.
    struct Case {
        bool down;
        int index, steps;
    };
    for (const Case& c :
         std::vector<Case>{{true, 12, 3}, {true, 10, 1}, {false, 12, 3}, {true, 2, -4}}) {
        SCOPED_TRACE(c.index);
        if (c.down)
            MouseMoveReleaseTestAccess::MoveItemDown(list, c.index, c.steps);
        else
            MouseMoveReleaseTestAccess::MoveItemUp(list, c.index, c.steps);
        for (int r = 1; r <= 10; ++r)
            EXPECT_EQ(Text(r), "r" + std::to_string(r) + "a");
    }
    // Rows removed during the drag: the drop target, or the dragged row, is past the last.
    for (int target : {9, 2}) {
        SCOPED_TRACE(target);
        Reset();
        AllowItemMoving(true);
        events.onMouseMove = [&] {
            if (list.RowsCount() == 10 && State(list).DropTargetRow == target - 1)
                for (int i = 0; i < 5; ++i)
                    list.RowsRemove(platform::Variant(6));
        };
        Drag({{CellX(1), CellY(target == 9 ? 2 : 8)},
              {CellX(1), CellY(target)},
              {CellX(1), CellY(target)}});
        events.onMouseMove = nullptr;
        EXPECT_EQ(list.RowsCount(), 5);
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(Text(r), "r" + std::to_string(r) + "a");
    }
    EXPECT_EQ(Reports(), 0u);
}

TEST_F(ReleaseTest, IndicesLeftByRemovedColumnsOrRowsDoNothing) {
    list.ColumnAllowSorting(3, VBool(true));
    // A resize of the last column whose column is removed during the drag.
    Hover(ColumnX(4) - 2, HeaderY());
    host.MouseDown(list, vbLeftButton, ColumnX(4) - 2, HeaderY());
    host.MouseMove(list, ColumnX(4) - 1, HeaderY());
    ASSERT_TRUE(State(list).ColumnResizing);
    list.ColumnsRemove(platform::Variant(3));
    host.MouseMove(list, ColumnX(4) + 20, 120);
    host.MouseUp(list, vbLeftButton, ColumnX(4) + 20, 120);
    EXPECT_EQ(list.ColumnsCount(), 2);
    EXPECT_FALSE(list.Line1.Visible());

    // A header click on a column removed between the press and the release.
    Reset();
    list.ColumnAllowSorting(3, VBool(true));
    Hover(ColumnX(3) + 50, HeaderY());
    host.MouseDown(list, vbLeftButton, ColumnX(3) + 50, HeaderY());
    host.MouseMove(list, ColumnX(3) + 51, HeaderY());
    ASSERT_EQ(State(list).PressedColumn, 2);
    // Without a repaint in between, the hot and the pressed header still name it.
    list.AutoRedraw(VBool(false));
    list.ColumnsRemove(platform::Variant(3));
    list.AutoRedraw(VBool(true));
    events.Take();
    host.MouseUp(list, vbLeftButton, ColumnX(3) + 50, HeaderY());
    EXPECT_EQ(events.Take(), (Events{"MouseUp 1", "Click"}));

    // A bar range left from removed rows (rows of their own heights walk up to VS.Max).
    Reset();
    list.RowsDynamic(VBool(true));
    list.Redraw();
    list.VS.Max(30);
    ClickCell(9, 1);
    Drag({{CellX(1), CellY(2)}, {CellX(1), 230}});
    EXPECT_EQ(Reports(), 0u);
}

} // namespace
} // namespace dadaridoza::testing
