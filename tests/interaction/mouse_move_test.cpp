// Pointer moves over the list through the platform's input and the stepped clock: the hover
// timer noticing the pointer and its leave, the repaints over the header band, the column
// resize with its guide line, drag selection, and the drag auto-scroll with its ends.
#include <string>
#include <vector>

#include "mouse_fixture.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

using platform::vbLeftButton;

TEST_F(MouseTest, TheHoverTimerNoticesThePointerAndItsLeave) {
    EXPECT_FALSE(list.tmrMouseIn.Enabled());
    host.MouseMove(list, ColumnX(2) + 50, HeaderY());
    EXPECT_TRUE(list.tmrMouseIn.Enabled());
    EXPECT_FALSE(State(list).MouseIn); // only a tick sets it
    host.Advance(20);
    EXPECT_TRUE(State(list).MouseIn);
    EXPECT_TRUE(list.tmrMouseIn.Enabled());

    // Now the header under the pointer is hot.
    host.MouseMove(list, ColumnX(2) + 40, HeaderY());
    EXPECT_EQ(State(list).HotColumn, 1);
    EXPECT_EQ(events.moves, 2);

    // Off the list, onto the form: the next tick clears the hover and repaints once.
    list.RunPendingRedraw();
    EffectCallsOf(list) = {};
    host.MouseMove(form.window(), 410, HeaderY());
    host.Advance(20);
    EXPECT_FALSE(State(list).MouseIn);
    EXPECT_FALSE(list.tmrMouseIn.Enabled());
    EXPECT_EQ(State(list).HotColumn, -1);
    EXPECT_EQ(EffectCallsOf(list).Redraw, 1u);
    EXPECT_EQ(list.MousePointer(), platform::vbDefault);
    // An idle list costs no ticks.
    host.Advance(200);
    EXPECT_EQ(EffectCallsOf(list).Redraw, 1u);
}

TEST_F(MouseTest, MovesOverTheHeaderBandRepaint) {
    Hover(ColumnX(1) + 50, HeaderY());
    const int CH = HeaderHeight();
    struct Case {
        int y;
        unsigned redraws;
    };
    // Every move in the band; on its lower edge twice while a header is hot; below it once
    // more to take the hover away, then no more.
    const std::vector<Case> cases = {{HeaderY(), 1}, {1, 1}, {CH, 2}, {CH + 20, 1}, {CH + 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        list.RunPendingRedraw();
        EffectCallsOf(list) = {};
        host.MouseMove(list, ColumnX(1) + 50, c.y);
        EXPECT_EQ(EffectCallsOf(list).Redraw, c.redraws);
    }
    EXPECT_EQ(State(list).HotColumn, -1);
}

TEST_F(MouseTest, AResizeFollowsTheGuideLineAndKeepsTheMinimumWidth) {
    struct Case {
        int releaseX;
        float width;           // pixels
        bool onHeader = false; // released in the header band, in the new edge's resize zone
    };
    // The release x is the new right edge (the border is not subtracted); at least 1.5 icons.
    const std::vector<Case> cases = {{151, 151}, {300, 300}, {20, 24}, {-30, 24}, {200, 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.releaseX);
        Reset();
        const int edge = ColumnX(2) - 2; // in the last pixels of column 1
        Hover(edge, HeaderY());
        EXPECT_EQ(State(list).ResizeColumn, 0);
        EXPECT_EQ(list.MousePointer(), platform::vbCustom);
        host.MouseDown(list, vbLeftButton, edge, HeaderY());
        host.MouseMove(list, edge + 1, HeaderY());
        EXPECT_TRUE(State(list).ColumnResizing);
        EXPECT_TRUE(list.Line1.Visible());
        // Over the rows the guide line goes on following the pointer, over the full height.
        host.MouseMove(list, c.releaseX, 120);
        EXPECT_EQ(list.Line1.X1(), static_cast<float>(c.releaseX));
        EXPECT_EQ(list.Line1.Y2(), static_cast<float>(list.ScaleHeight()));
        const int releaseY = c.onHeader ? HeaderY() : 120;
        host.MouseMove(list, c.releaseX, releaseY);
        host.MouseUp(list, vbLeftButton, c.releaseX, releaseY);

        EXPECT_FALSE(list.Line1.Visible());
        EXPECT_FALSE(State(list).ColumnResizing);
        EXPECT_EQ(State(list).ResizeColumn, c.onHeader ? 0 : -1); // the zone under the pointer
        EXPECT_EQ(list.ColumnWidth(1), c.width * 15);
        // The later columns shift by the change.
        EXPECT_EQ(list.ColumnLeft(2), c.width * 15);
        EXPECT_EQ(list.ColumnLeft(3), (c.width + 100) * 15);
        EXPECT_EQ(events.Take(), (Events{"MouseDown 1", "MouseUp 1", "Click"}))
            << "a resize clicks no header";
    }
    // FixColumns: the zone shows no resize pointer and a drag resizes nothing.
    Reset();
    list.FixColumns(VBool(true));
    Drag({{ColumnX(2) - 2, HeaderY()}, {ColumnX(2) + 40, HeaderY()}, {250, 120}});
    EXPECT_EQ(list.ColumnWidth(1), 1500.0f);
    list.FixColumns(VBool(false));
}

TEST_F(MouseTest, MovesWithNoButtonEndTheHeaderPress) {
    Hover(ColumnX(2) + 50, HeaderY());
    host.MouseDown(list, vbLeftButton, ColumnX(2) + 50, HeaderY());
    EXPECT_EQ(State(list).PressedColumn, 1);
    State(list).ColumnResizing = true;
    State(list).ResizeColumn = 0;
    State(list).MouseIsDown = true;
    // A move whose buttons are all up (the release went elsewhere).
    std::int16_t none = 0, shift = 0;
    float x = 150, y = 100;
    list.MouseMove(none, shift, x, y);
    EXPECT_EQ(State(list).PressedColumn, -1);
    EXPECT_EQ(State(list).ResizeColumn, -1);
    EXPECT_FALSE(State(list).ColumnResizing);
    EXPECT_FALSE(State(list).MouseIsDown);
    host.MouseUp(list, vbLeftButton, 150, 100);
}

TEST_F(MouseTest, DragSelectionFollowsThePointerOverTheRows) {
    list.ClickOnIndexChange(VBool(true));
    list.ItemEnabled(6, 1, VBool(false));
    list.RowEnabled(6, VBool(false));
    Hover(CellX(1), CellY(2));
    host.MouseDown(list, vbLeftButton, CellX(1), CellY(2));
    events.Take();
    struct Case {
        int x, y;
        int listIndex;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {CellX(2), CellY(4), 3, {"Click"}},
        {CellX(3), CellY(4), 3, {"Click"}},             // the same row again
        {CellX(1), RowTop(5), 4, {"Click"}},            // its top edge belongs to the row
        {CellX(1), CellY(6), 4, {"ErrorWrongIndex 5"}}, // disabled
        {CellX(1), HeaderY(), 4, {}},                   // the header band
        {350, CellY(8), 4, {}},                         // right of the last column
        {CellX(1), 230, 4, {}},                         // below the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        host.MouseMove(list, c.x, c.y);
        EXPECT_EQ(list.ListIndex(), c.listIndex);
        EXPECT_EQ(SelectedRows(), std::vector<int>{c.listIndex + 1});
        EXPECT_EQ(events.Take(), c.events);
    }
    host.MouseUp(list, vbLeftButton, CellX(1), 230);

    // Neither the right nor the middle button drags.
    for (std::int16_t button : {platform::vbRightButton, platform::vbMiddleButton}) {
        host.Advance(1000);
        host.MouseDown(list, button, CellX(1), CellY(2));
        const int before = list.ListIndex();
        host.MouseMove(list, CellX(1), CellY(9));
        host.MouseMove(list, CellX(1), -10);
        EXPECT_EQ(list.ListIndex(), before);
        EXPECT_FALSE(list.tmrMouseAction.Enabled());
        host.MouseUp(list, button, CellX(1), -10);
    }
    EXPECT_EQ(Reports(), 0u);
}

class AutoScrollTest : public MouseTest {
  protected:
    void SetUp() override {
        MouseTest::SetUp();
        for (int r = 11; r <= 100; ++r)
            list.RowsAdd(-1, ",", "r" + std::to_string(r) + "a,b,c");
        list.Redraw();
    }
    // Presses a row in the view and drags the pointer to y.
    void HoldDragAt(int y) {
        Hover(CellX(1), 100);
        host.MouseDown(list, vbLeftButton, CellX(1), 100);
        host.MouseMove(list, CellX(1), y);
    }
};

TEST_F(AutoScrollTest, UpScrollsARowPerTickUntilTheFirstRowIsAtTheTop) {
    AllowItemMoving(true);
    list.TopIndex(10);
    HoldDragAt(-5);
    EXPECT_TRUE(list.tmrMouseAction.Enabled());
    EXPECT_EQ(list.tmrMouseAction.Tag(), "up");
    for (int top = 9; top >= 0; --top) {
        host.Advance(10);
        EXPECT_EQ(list.TopIndex(), top);
        EXPECT_EQ(State(list).DropTargetRow, top); // the row that came into view
    }
    host.Advance(10);
    EXPECT_FALSE(list.tmrMouseAction.Enabled());
    EXPECT_EQ(list.TopIndex(), 0);
    host.MouseUp(list, vbLeftButton, CellX(1), -5);
    EXPECT_EQ(State(list).DropTargetRow, -1);
}

TEST_F(AutoScrollTest, DownScrollsUntilTheBarEndsAndStopsOnTheWayBackOrAtTheRelease) {
    const int max = list.VS.Max();
    ASSERT_GT(max, 50);
    list.TopIndex(max - 3);
    HoldDragAt(list.ScaleHeight() + 4);
    EXPECT_EQ(list.tmrMouseAction.Tag(), "down");
    host.Advance(100);
    EXPECT_EQ(list.TopIndex(), max);
    EXPECT_FALSE(list.tmrMouseAction.Enabled()) << "no end of setting the same top row";
    host.MouseUp(list, vbLeftButton, CellX(1), list.ScaleHeight() + 4);

    // Back into the rows: the scroll stops at once.
    list.TopIndex(0);
    HoldDragAt(list.ScaleHeight() + 4);
    host.Advance(30);
    EXPECT_EQ(list.TopIndex(), 3);
    host.MouseMove(list, CellX(1), 100);
    EXPECT_FALSE(list.tmrMouseAction.Enabled());
    EXPECT_EQ(list.tmrMouseAction.Tag(), "");
    host.Advance(30);
    EXPECT_EQ(list.TopIndex(), 3);
    host.MouseUp(list, vbLeftButton, CellX(1), 100);

    // The release stops it.
    HoldDragAt(-5);
    host.MouseUp(list, vbLeftButton, CellX(1), -5);
    EXPECT_FALSE(list.tmrMouseAction.Enabled());
    host.Advance(30);
    EXPECT_EQ(list.TopIndex(), 3);
}

TEST_F(AutoScrollTest, ADragWhoseButtonOrCaptureWentAwayStopsScrolling) {
    AllowItemMoving(true);
    list.TopIndex(20);
    struct Case {
        std::string name;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"capture taken away", [] { platform::ReleaseCapture(); }},
        // The release reached another window (the list never heard it).
        {"button up elsewhere",
         [&] {
             platform::ReleaseCapture();
             host.MouseUp(form.window(), vbLeftButton, 410, 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldDragAt(-5);
        host.Advance(10);
        const int top = list.TopIndex();
        c.end();
        host.Advance(50);
        EXPECT_EQ(list.TopIndex(), top);
        EXPECT_FALSE(list.tmrMouseAction.Enabled());
        EXPECT_EQ(State(list).DropTargetRow, -1);
        EXPECT_EQ(list.tmrMouseAction.Tag(), "");
        host.MouseUp(list, vbLeftButton, CellX(1), 100);
    }
}

} // namespace
} // namespace dadaridoza::testing
