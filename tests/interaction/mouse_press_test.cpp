// Presses on the list through the platform's input: the ways out of a press, the selection
// rules, the check-box zones, and the order of the events the host sees.
#include <string>
#include <vector>

#include "press_fixture.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

using platform::vbLeftButton;

TEST_F(PressTest, ExitPaths) {
    struct Case {
        std::string name;
        std::function<void(daDariDoza&)> prepare;
        int x, y; // -1: the middle of cell (3, 2)
        unsigned redraws;
        bool selects;
    };
    const std::vector<Case> cases = {
        {"no rows and no columns", [](daDariDoza& l) { l.RowsClear(); l.ColumnsClear(); }, 150, 100, 0, false},
        {"columns but no rows", [](daDariDoza& l) { l.RowsClear(); }, 150, 100, 1, false},
        {"header", [](daDariDoza&) {}, 150, 3, 0, false},
        {"right of the last column", [](daDariDoza&) {}, 330, -2, 0, false},
        {"below the last row", [](daDariDoza&) {}, 150, 235, 0, false},
        {"disabled cell", [](daDariDoza& l) { l.ItemEnabled(3, 2, VBool(false)); }, -1, -1, 0, false},
        {"border left of the first column", [](daDariDoza&) {}, 0, -2, 0, false},
        {"enabled cell", [](daDariDoza&) {}, -1, -1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.prepare(list);
        list.Redraw();
        list.RunPendingRedraw();
        EffectCallsOf(list) = {};
        State(list).MouseX = -7;
        log.Take();
        const int x = c.x == -1 ? CellX(2) : c.x;
        const int y = c.y == -1 ? CellY(3) : c.y == -2 ? (list.RowsCount() ? CellY(3) : 100) : c.y;
        host.MouseDown(list, vbLeftButton, x, y);
        const Events events = log.Take();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "MouseDown 1");
        EXPECT_EQ(c.selects, events.size() > 1) << events.front();
        EXPECT_EQ(EffectCallsOf(list).Redraw, c.redraws);
        EXPECT_EQ(SelectedRows(), c.selects ? std::vector<int>{3} : std::vector<int>{});
        EXPECT_EQ(State(list).MouseX, c.name == "no rows and no columns" ? -7.0f : static_cast<float>(x));
        EXPECT_TRUE(State(list).SelectOnListIndex);
        EXPECT_EQ(Reports(), 0u);
        host.MouseUp(list, vbLeftButton, x, y);
    }
}

TEST_F(PressTest, HeaderPressZoneAndColumnWithoutHoverTick) {
    ASSERT_FALSE(State(list).MouseIn); // the hover timer never ran
    const int x0 = static_cast<int>(State(list).ColumnOriginX) + 100;
    host.MouseDown(list, vbLeftButton, x0 + 5, 3); // on the zone's edge
    EXPECT_EQ(list.ColumnIndex(), 2);
    EXPECT_EQ(State(list).PressedColumn, -1);
    host.MouseUp(list, vbLeftButton, x0 + 5, 3);
    host.Advance(1000);
    host.MouseDown(list, vbLeftButton, x0 + 6, 3);
    EXPECT_EQ(State(list).PressedColumn, 1);
    host.MouseUp(list, vbLeftButton, x0 + 6, 3);
}

// Each press: the key flags the keyboard left, the row pressed.
struct Press {
    char keys; // ' ' none, 'c' Ctrl, 's' Shift
    int row;
};

TEST_F(PressTest, SelectionRules) {
    struct Case {
        std::string name;
        bool multi;
        std::vector<Press> presses;
        std::vector<int> selected;
        int listIndex; // -1 for none
    };
    const std::vector<Case> cases = {
        {"single: plain", false, {{' ', 2}, {' ', 4}}, {4}, 3},
        {"single: Ctrl on the selected row", false, {{' ', 4}, {'c', 4}}, {}, 3},
        {"single: Shift acts as plain", false, {{' ', 2}, {'s', 5}}, {5}, 4},
        {"multi: Ctrl toggles", true, {{' ', 2}, {'c', 5}, {'c', 7}, {'c', 5}}, {2, 7}, 4},
        {"multi: Shift range from the anchor", true, {{' ', 8}, {'s', 3}}, {3, 4, 5, 6, 8}, 2},
        {"multi: Shift keeps the anchor", true, {{' ', 4}, {'s', 6}, {'s', 2}}, {2, 3, 4}, 1},
        {"multi: Ctrl moves the anchor", true, {{' ', 2}, {'c', 6}, {'s', 9}}, {6, 8, 9}, 8},
        {"multi: Shift without anchor", true, {{'s', 4}}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        list.MultiSelect(VBool(c.multi));
        list.RowEnabled(7, VBool(false)); // never selected by a range
        list.ListIndex(-1);
        if (c.name == "multi: Ctrl toggles") list.RowEnabled(7, VBool(true));
        for (const Press& p : c.presses) {
            Keys(p.keys == 's', p.keys == 'c');
            ClickCell(p.row, 1);
        }
        EXPECT_EQ(SelectedRows(), c.selected);
        EXPECT_EQ(list.ListIndex(), c.listIndex);
        EXPECT_EQ(Reports(), 0u);
    }
}

TEST_F(PressTest, DisabledRowRefusedByListIndex) {
    // The row is disabled while its cell is not: ListIndex refuses it and the current row,
    // not the pressed one, takes the press.
    ClickCell(2, 1);
    State(list).Rows[4].Enabled = VBool(false);
    log.Take();
    ClickCell(5, 1);
    EXPECT_EQ(log.Take(), (Events{"ErrorWrongIndex 4", "ItemDown 5 1", "MouseDown 1", "Click"}));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
}

TEST_F(PressTest, StaleAnchorAndScrollRangeStopAtTheLastRow) {
    list.MultiSelect(VBool(true));
    ClickCell(9, 1); // anchor on row 9
    list.AutoCheckScroll(VBool(false));
    list.RowsDynamic(VBool(true));
    list.VS.Max(30); // a range no CheckScroll has brought up to date
    while (list.RowsCount() > 5) list.RowsRemove(6);
    list.Redraw();
    Keys(true, false);
    ClickCell(2, 1);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 3, 4, 5}));
    ClickAt(CellX(1), 230); // below the rows: the walk does not reach past row 5
    EXPECT_EQ(Reports(), 0u);
}

TEST_F(PressTest, CheckBoxZonesOfTheThreeAlignments) {
    // Column 2 is stored at 100 pixels, 100 wide; the zones are measured from there.
    struct Case {
        cItemAlign align;
        int inside, outside;
    };
    const std::vector<Case> cases = {
        {cItemLeft, 106, 120}, {cItemCenter, 150, 158}, {cItemRight, 190, 182}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        Reset();
        list.ItemIconAlignment(4, 2, c.align);
        const int y = RowTop(4) + 2;
        ClickAt(c.outside, y);
        EXPECT_EQ(log.Take(), (Events{"ItemDown 4 2", "MouseDown 1", "Click"}));
        log.cancelCheck = VBool(true);
        ClickAt(c.inside, y);
        EXPECT_EQ(log.Take(), (Events{"ItemCheck 4 2 T", "ItemDown 4 2", "MouseDown 1", "Click"}));
        EXPECT_FALSE(list.ItemChecked(4, 2).IsTrue());
        log.cancelCheck = VBool(false);
        list.RunPendingRedraw();
        EffectCallsOf(list) = {};
        host.Advance(1000);
        host.MouseDown(list, vbLeftButton, c.inside, y);
        // The check-box setter's request merges into the press's own repaint.
        EXPECT_EQ(EffectCallsOf(list).Redraw, 1u);
        host.MouseUp(list, vbLeftButton, c.inside, y);
        EXPECT_EQ(log.Take(),
                  (Events{"ItemCheck 4 2 T", "ItemChecked 4 2 T", "ItemDown 4 2", "MouseDown 1", "Click"}));
        EXPECT_TRUE(list.ItemChecked(4, 2).IsTrue());
        EXPECT_EQ(list.ItemsCheckedCount(2), 1);
        ClickAt(c.inside, RowTop(4) + 1); // above the band
        EXPECT_TRUE(list.ItemChecked(4, 2).IsTrue());
    }
    // No zone at all: no toggle and no repaint of the check-box step.
    list.ItemIconAlignment(4, 2, static_cast<cItemAlign>(7));
    list.RunPendingRedraw();
    EffectCallsOf(list) = {};
    host.Advance(1000);
    host.MouseDown(list, vbLeftButton, 150, RowTop(4) + 2);
    EXPECT_EQ(EffectCallsOf(list).Redraw, 0u);
    host.MouseUp(list, vbLeftButton, 150, RowTop(4) + 2);
    EXPECT_TRUE(list.ItemChecked(4, 2).IsTrue());
}

TEST_F(PressTest, EventOrderOfAPressOnAnEnabledCell) {
    list.ClickOnIndexChange(VBool(true));
    list.AllowEdit(VBool(true));
    list.ItemAllowEdit(2, 1, VBool(true));
    list.SetEdit(2, 1);
    host.Type("x");
    log.Take();
    ClickAt(8, RowTop(5) + 3); // in the check box of cell (5, 1)
    EXPECT_EQ(log.Take(), (Events{"ItemChanged 2 1 x", "Click", "ItemCheck 5 1 T", "ItemChecked 5 1 T",
                                  "ItemDown 5 1", "MouseDown 1", "Click"}));
}

TEST_F(PressTest, HostRemovingRowsFromItemDown) {
    const int x = CellX(2), y = CellY(3);
    log.onItemDown = [&] { list.RowsClear(); };
    ClickAt(x, y);
    EXPECT_EQ(log.Take(), (Events{"ItemDown 3 2", "MouseDown 1", "Click"}));
    EXPECT_EQ(list.RowsCount(), 0);
    log.onItemDown = nullptr;
    ClickAt(x, y);
    EXPECT_EQ(log.Take(), (Events{"MouseDown 1", "Click"}));
    EXPECT_EQ(Reports(), 0u);
}

TEST_F(PressTest, AFailedPressStillLetsListIndexSelect) {
    // The host takes the columns away while ListIndex raises Click: the check-box step then
    // fails, is reported, and the press ends without MouseDown.
    list.ClickOnIndexChange(VBool(true));
    log.onClick = [&] { if (list.ColumnsCount() > 0) list.ColumnsClear(); };
    ClickAt(CellX(2), RowTop(3) + 3);
    EXPECT_EQ(Reports(), 1u);
    EXPECT_TRUE(State(list).SelectOnListIndex);
    EXPECT_EQ(log.Take(), (Events{"Click", "Click"}));
    log.onClick = nullptr;
    list.ListIndex(5);
    EXPECT_EQ(SelectedRows(), std::vector<int>{6});
}

} // namespace
} // namespace dadaridoza::testing

namespace dadaridoza::testing {
namespace {

TEST_F(PressTest, HostRemovingTheListFromItemDown) {
    auto& doomed = form.AddControl<daDariDoza>("List2", 0, 0, 400 * 15.0, 240 * 15.0);
    PressLog events;
    doomed.SetEventSink(&events);
    doomed.ColumnsAdd("a");
    doomed.RowsAdd(-1, ",", "x");
    doomed.Redraw();
    const int y = static_cast<int>(State(doomed).Rows[0].Top) + 4;
    const platform::WindowHandle handle = doomed.window().Handle();
    events.onItemDown = [&] { form.RemoveControl("List2"); };
    ClickOnScreen(doomed.window().ClientToScreen({20, y}));
    // Off the form and hidden at once, so the release no longer reaches it; the press ran
    // to its end, then the loop ended the list.
    EXPECT_EQ(form.Control("List2"), nullptr);
    EXPECT_EQ(events.Take(), (Events{"ItemDown 1 1", "MouseDown 1"}));
    EXPECT_FALSE(platform::IsWindow(handle));
}

} // namespace
} // namespace dadaridoza::testing
