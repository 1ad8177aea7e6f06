// The column and row tables: adding (splitting, padding, inserting), removing with the
// checked-cell counters and the later columns' Left, clearing, the three table states, the
// index checks, and the host calling in during the yields of a removal.

#include "list_fixture.h"

#include "dadaridoza/platform/message_loop.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

using Texts = std::vector<std::string>;

TEST_F(ListTest, RowsAddSplitsPadsAndPlacesTheRow) {
    struct Case {
        const char* name;
        int existingRows;
        Variant index;
        const char* split;
        const char* texts;
        Texts expected; // every row afterwards
        Variant writtenBack;
        int newIndex;
    };
    const Case cases[] = {
        {"two parts, third empty", 0, -1, ",", "a,b", {"a,b,"}, 0, 0},
        {"fourth part dropped", 0, -1, ",", "a,b,c,d", {"a,b,c"}, 0, 0},
        {"no texts", 0, -1, ",", "", {",,"}, 0, 0},
        {"semicolon keeps commas", 0, -1, ";", "a,1;b;c", {"a,1,b,c"}, 0, 0},
        {"empty separator", 0, -1, "", "a,b", {"a,b,,"}, 0, 0},
        {"separator of two", 0, -1, "::", "a::b:c", {"a,b:c,"}, 0, 0},
        {"insert first", 2, 0, ",", "n", {"n,,", "r1,,", "r2,,"}, 0, 0},
        {"insert middle, rounded", 2, 0.5, ",", "n", {"n,,", "r1,,", "r2,,"}, 0.5, 0},
        {"insert at 1.5 goes to 2", 2, 1.5, ",", "n", {"r1,,", "r2,,", "n,,"}, 1.5, 2},
        {"at the end", 2, 2, ",", "n", {"r1,,", "r2,,", "n,,"}, 2, 2},
        {"beyond the end appends", 2, 7, ",", "n", {"r1,,", "r2,,", "n,,"}, 2, 2},
        {"numeric text", 2, "1", ",", "n", {"r1,,", "n,,", "r2,,"}, "1", 1},
    };
    for (const Case& c : cases) {
        SetUp();
        list.ColumnsClear();
        list.RowsClear();
        Fill(3, {});
        for (int r = 1; r <= c.existingRows; ++r)
            list.RowsAdd(-1, ",", "r" + std::to_string(r));
        Variant index = c.index;
        list.RowsAdd(index, c.split, c.texts);
        EXPECT_EQ(Rows(), c.expected) << c.name;
        EXPECT_EQ(index, c.writtenBack) << c.name;
        EXPECT_EQ(list.NewIndex(), c.newIndex) << c.name;
        const ListViewRow& row = State(list).Rows[static_cast<std::size_t>(c.newIndex)];
        EXPECT_EQ(row.Enabled, platform::VTrue) << c.name;
        EXPECT_EQ(row.TextPosition, cTextPosCenter) << c.name;
        ExpectNoReport();
    }
}

TEST_F(ListTest, RowsAddLeavesTheCurrentRowNumberAndAsksForScrollAndRepaint) {
    Fill(1, {"a", "b"});
    State(list).ListIndex = 1;
    EffectCallsOf(list) = {};
    list.RowsAdd(0, ",", "n");
    EXPECT_EQ(State(list).ListIndex, 1); // now names the row above its former row
    EXPECT_EQ(EffectCallsOf(list).CheckScroll, 1u);
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 1u);

    State(list).AutoCheckScroll = platform::VFalse;
    list.RowsAdd(-1, ",", "m");
    EXPECT_EQ(EffectCallsOf(list).CheckScroll, 1u);
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 2u);
}

TEST_F(ListTest, RowsAddWithoutColumnsDoesNothing) {
    list.RowsAdd(-1, ",", "a,b");
    EXPECT_EQ(list.RowsCount(), 0);
    EXPECT_FALSE(State(list).Rows.Exists());
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 0u);
    EXPECT_EQ(EffectCallsOf(list).CheckScroll, 0u);
}

// An insert position that is no number must not leave a half-made row behind.
TEST_F(ListTest, RowsAddWithAnUnusablePositionFailsBeforeTheTableGrows) {
    Fill(2, {"a,b"});
    Variant index = "first";
    list.RowsAdd(index, ",", "x,y");
    ExpectOneReport(13, "RowsAdd");
    EXPECT_EQ(Rows(), (Texts{"a,b"}));
    EXPECT_EQ(list.NewIndex(), 0);

    // Silently, the failed test of the position counts as met: the row is appended.
    Silent(true);
    list.RowsAdd(index, ",", "x,y");
    ExpectNoReport();
    EXPECT_EQ(Rows(), (Texts{"a,b", "x,y"}));
    EXPECT_EQ(index, Variant(1));
    EXPECT_EQ(list.NewIndex(), 1);
    EXPECT_EQ(State(list).Rows[1].Enabled, platform::VTrue);
}

TEST_F(ListTest, ColumnsAddGivesEveryRowACellAndPlacesTheColumnAfterItsPredecessor) {
    Fill(1, {"a", "b"});
    list.ColumnWidth(1, 1500);
    list.ColumnsAdd("second", nullptr, nullptr, nullptr, cColumnRight, 700, platform::VTrue, 0xFF,
                    "key", "tag", 0xFF00, 0xFF0000);
    list.ItemText(2, 2, "x");
    EXPECT_EQ(Rows(), (Texts{"a,", "b,x"}));
    EXPECT_EQ(list.ColumnLeft(2), 1500.0f);
    list.ColumnWidth(1, 1000); // moves the later columns' Left with it
    list.ColumnsAdd("third");
    EXPECT_EQ(list.ColumnLeft(2), 1000.0f);
    EXPECT_EQ(list.ColumnLeft(3), 1700.0f);

    EXPECT_EQ(list.ColumnText(2), "second");
    EXPECT_EQ(list.ColumnAlignment(2), cColumnRight);
    EXPECT_EQ(list.ColumnAllowSorting(2), platform::VTrue);
    EXPECT_EQ(list.ColumnKey(2), "key");
    EXPECT_EQ(list.ColumnTag(2), "tag");
    EXPECT_EQ(list.ColumnForeColor(2), 0xFFu);
    EXPECT_EQ(list.ColumnForeColorHover(2), 0xFF00u);
    EXPECT_EQ(list.ColumnForeColorDown(2), 0xFF0000u);
    EXPECT_EQ(list.ColumnAdjustItemIcons(2), platform::VTrue);
    EXPECT_EQ(list.ColumnCheckBoxes(2), platform::VFalse);
    EXPECT_EQ(list.ColumnIconAlignment(2), cColumnLeft);
    EXPECT_EQ(list.ColumnItemIconW(2), State(list).IconW);
    EXPECT_EQ(list.ColumnItemIconH(2), State(list).IconH);
    // The new cells of existing rows have the default cell attributes.
    EXPECT_EQ(list.ItemBackColor(1, 2), Variant("def"));
    EXPECT_EQ(list.ItemEnabled(1, 2), platform::VTrue);
    ExpectNoReport();
}

TEST_F(ListTest, ColumnsRemoveKeepsCellsUnderTheirHeadersAndMovesTheLaterLefts) {
    Fill(3, {"a1,a2,a3", "b1,b2,b3"});
    list.ColumnWidth(2, 400);
    list.ItemChecked(1, 3, true);
    Variant index = 2.0;
    EffectCallsOf(list) = {};
    list.ColumnsRemove(index);
    EXPECT_EQ(index, Variant(2));
    EXPECT_EQ(Rows(), (Texts{"a1,a3", "b1,b3"}));
    EXPECT_EQ(list.ColumnsCount(), 2);
    EXPECT_EQ(list.ColumnText(2), "c3");
    // The old third column started at 1400 and moves back by the removed 400.
    EXPECT_EQ(list.ColumnLeft(2), 1000.0f);
    EXPECT_EQ(Checked(2), 1);
    EXPECT_EQ(EffectCallsOf(list).CheckScroll, 1u);
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 1u);
    ExpectNoReport();
}

TEST_F(ListTest, ColumnsRemoveIgnoresUnusableNumbersButStillUpdates) {
    Fill(3, {"a,b,c"});
    for (Variant index : {Variant(0), Variant(4), Variant("x")}) {
        EffectCallsOf(list) = {};
        list.ColumnsRemove(index);
        EXPECT_EQ(Rows(), (Texts{"a,b,c"}));
        EXPECT_EQ(EffectCallsOf(list).CheckScroll, 1u);
        EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 1u);
    }
    ExpectNoReport();

    // On a list whose columns were cleared it does nothing at all.
    list.ColumnsClear();
    EffectCallsOf(list) = {};
    list.ColumnsRemove(1);
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 0u);
    EXPECT_EQ(EffectCallsOf(list).CheckScroll, 0u);
}

TEST_F(ListTest, RemovingTheOnlyElementLeavesTheClearedState) {
    Fill(1, {"a"});
    list.RowsRemove(1);
    EXPECT_EQ(list.RowsCount(), 0);
    EXPECT_EQ(State(list).Rows.size(), 1u);
    EXPECT_FALSE(State(list).RowsInitialized);
    list.ColumnsRemove(1);
    EXPECT_EQ(list.ColumnsCount(), 0);
    EXPECT_EQ(State(list).Columns.size(), 1u);
    EXPECT_FALSE(State(list).ColumnsInitialized);
    ExpectNoReport();
}

TEST_F(ListTest, RowsRemoveLowersTheCountersAndLeavesTheStoredRowNumbers) {
    Fill(3, {"1", "2", "3", "4", "5"});
    list.ItemChecked(3, 1, true);
    list.ItemChecked(3, 3, true);
    list.ItemChecked(4, 3, true);
    State(list).ListIndex = 4;
    Variant index = "3";
    EffectCallsOf(list) = {};
    list.RowsRemove(index);
    EXPECT_EQ(index, Variant(3));
    EXPECT_EQ(Rows(), (Texts{"1,,", "2,,", "4,,", "5,,"}));
    EXPECT_EQ(Checked(1), 0);
    EXPECT_EQ(Checked(3), 1);
    EXPECT_EQ(State(list).ListIndex, 4); // beyond the last element now, as specified
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 1u);
    EXPECT_EQ(EffectCallsOf(list).CheckScroll, 1u);

    for (Variant outside : {Variant(0), Variant(5)}) {
        EffectCallsOf(list) = {};
        list.RowsRemove(outside);
        EXPECT_EQ(list.RowsCount(), 4);
        EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 0u);
        EXPECT_EQ(EffectCallsOf(list).CheckScroll, 1u);
    }
    ExpectNoReport();

    list.RowsRemove("x");
    ExpectOneReport(13, "RowsRemove");
    EXPECT_EQ(list.RowsCount(), 4);
}

TEST_F(ListTest, RowsSelectedRemoveRemovesTheSelectedRowsAndPaintsOnce) {
    Fill(1, {"1", "2", "3", "4", "5", "6"});
    for (int r : {2, 3, 5})
        State(list).Rows[static_cast<std::size_t>(r - 1)].Selected = platform::VTrue;
    State(list).AutoRedraw = VBool(std::int16_t{1}); // kept as it was, not made -1
    EffectCallsOf(list) = {};
    list.RowsSelectedRemove();
    EXPECT_EQ(Rows(), (Texts{"1", "4", "6"}));
    EXPECT_EQ(EffectCallsOf(list).Redraw, 1u);
    EXPECT_EQ(EffectCallsOf(list).CheckScroll, 1u);
    EXPECT_EQ(State(list).AutoRedraw.raw(), 1);
    EXPECT_EQ(State(list).AutoCheckScroll, platform::VTrue);
    EXPECT_FALSE(State(list).RedrawBusy);
}

// Counts the yields to the host's message loop, while it lives, that come while the list
// holds its repaints back (so not the repaint's own).
struct YieldCounter {
    explicit YieldCounter(const daDariDoza& list) : list(list) { Post(); }
    ~YieldCounter() {
        stop = true;
        platform::DoEvents(); // runs the last posted call, which posts no other
    }
    void Post() {
        platform::MessageLoop::Instance().PostCall([this] {
            if (stop) return;
            if (State(list).RedrawBusy) ++yields;
            Post();
        });
    }
    const daDariDoza& list;
    int yields = 0;
    bool stop = false;
};

// One compacting pass: one yield per row that moves, the counters and objects of the removed
// rows settled as a removal of each would settle them.
TEST_F(ListTest, RowsSelectedRemoveMovesEachKeptRowOnce) {
    list.window().Move(0, 0, 400, 300); // room for every row, so the repaint shows each object
    Fill(2, {"1", "2", "3", "4", "5", "6"});
    auto select = [&](std::initializer_list<int> rows) {
        for (int r : rows)
            State(list).Rows[static_cast<std::size_t>(r - 1)].Selected = platform::VTrue;
    };
    select({2, 3, 5});
    list.ItemChecked(2, 1, true);
    list.ItemChecked(4, 1, true);
    list.ItemChecked(5, 2, true);
    EmbeddedObject removed, kept;
    list.ItemObject(3, 2, removed.object);
    list.ItemObject(6, 2, kept.object);
    {
        YieldCounter counter(list);
        list.RowsSelectedRemove();
        EXPECT_EQ(counter.yields, 2); // rows 4 and 6 move up
    }
    EXPECT_EQ(Rows(), (Texts{"1,", "4,", "6,"}));
    EXPECT_EQ(Checked(1), 1);
    EXPECT_EQ(Checked(2), 0);
    EXPECT_EQ(list.ItemChecked(2, 1), platform::VTrue);
    EXPECT_FALSE(removed.window.Visible());
    EXPECT_TRUE(kept.window.Visible());
    EXPECT_EQ(list.ItemObject(3, 2), kept.object);

    // Every row selected: the cleared table, as the removal of the last row leaves it.
    select({1, 2, 3});
    EffectCallsOf(list) = {};
    {
        YieldCounter counter(list);
        list.RowsSelectedRemove();
        EXPECT_EQ(counter.yields, 0);
    }
    EXPECT_EQ(list.RowsCount(), 0);
    EXPECT_FALSE(State(list).RowsInitialized);
    EXPECT_EQ(Checked(1), 0);
    EXPECT_FALSE(kept.window.Visible());
    EXPECT_EQ(EffectCallsOf(list).Redraw, 1u);
    EXPECT_EQ(EffectCallsOf(list).CheckScroll, 1u);

    // Nothing selected, or no rows at all: nothing moves, and the list still repaints once.
    for (bool withRows : {true, false}) {
        if (withRows) Fill(0, {"a", "b"});
        EffectCallsOf(list) = {};
        list.RowsSelectedRemove();
        EXPECT_EQ(list.RowsCount(), withRows ? 2 : 0);
        EXPECT_EQ(EffectCallsOf(list).Redraw, 1u);
        if (withRows) list.RowsClear();
    }
    ExpectNoReport();
}

// A removal that drops the cell of an embedded object hides the object's window, unless
// another cell still shows that object.
TEST_F(ListTest, RemovalsHideTheWindowsOfDroppedObjects) {
    Fill(2, {"1,a", "2,b", "3,c", "4,d"});
    EmbeddedObject inRow2, twice, inColumn2, inColumn1;
    list.ItemObject(2, 1, inRow2.object);
    list.ItemObject(3, 1, twice.object);
    list.ItemObject(4, 1, twice.object);
    list.ItemObject(1, 2, inColumn2.object);
    list.ItemObject(1, 1, inColumn1.object);

    list.RowsRemove(2);
    EXPECT_FALSE(inRow2.window.Visible());
    list.RowsRemove(3); // the former row 4: row 3 still shows the object
    EXPECT_TRUE(twice.window.Visible());

    list.ColumnsRemove(2);
    EXPECT_FALSE(inColumn2.window.Visible());
    EXPECT_TRUE(inColumn1.window.Visible());
    EXPECT_TRUE(twice.window.Visible());

    list.RowsClear();
    EXPECT_FALSE(inColumn1.window.Visible());
    EXPECT_FALSE(twice.window.Visible());

    // Removing the last column drops every row's last cell.
    Fill(0, {"x"});
    EmbeddedObject last;
    list.ItemObject(1, 1, last.object);
    list.ColumnsRemove(1);
    EXPECT_FALSE(last.window.Visible());
    ExpectNoReport();
}

TEST_F(ListTest, ClearingKeepsOneSpareElement) {
    Fill(2, {"a,b", "c,d"});
    list.ItemChecked(1, 2, true);
    list.RowsClear();
    EXPECT_EQ(list.RowsCount(), 0);
    EXPECT_EQ(State(list).Rows.size(), 1u);
    EXPECT_EQ(State(list).Rows[0].Enabled, platform::VFalse);
    EXPECT_EQ(Checked(2), 0);
    // The spare record has no cells.
    EXPECT_EQ(list.ItemText(1, 1), "");
    ExpectOneReport(9, "ItemText");

    // Clearing the columns keeps the rows and their cells.
    list.RowsAdd(-1, ",", "x,y");
    list.ColumnsClear();
    EXPECT_EQ(list.RowsCount(), 1);
    EXPECT_EQ(list.ItemText(1, 2), "y");
    // The spare column slot reads as a fresh column, without an error.
    EXPECT_EQ(list.ColumnText(1), "");
    EXPECT_EQ(list.ColumnWidth(1), 0.0f);
    ExpectNoReport();
}

TEST_F(ListTest, NeverUsedTablesFailEveryAccess) {
    EXPECT_EQ(list.ColumnText(1), "");
    ExpectOneReport(9, "ColumnText");
    EXPECT_EQ(list.ItemText(1, 1), "");
    ExpectOneReport(9, "ItemText");
    list.ColumnWidth(1, 5);
    ExpectOneReport(9, "ColumnWidth");
    EXPECT_EQ(list.ColumnsCount(), 0);
    EXPECT_EQ(list.RowsCount(), 0);
    // ColumnIndex needs no table.
    State(list).CurrentColumn = -1;
    EXPECT_EQ(list.ColumnIndex(), -1);
    State(list).CurrentColumn = 1;
    EXPECT_EQ(list.ColumnIndex(), 2);
    ExpectNoReport();
}

TEST_F(ListTest, IndexChecksJudgeTheStorage) {
    struct Case {
        const char* name;
        Variant index;
        bool wrongRow;    // on 3 rows
        bool wrongColumn; // on 4 columns
    };
    const Case cases[] = {
        {"0", 0, false, true},     {"1", 1, false, false},
        {"2", 2, false, false},    {"3", 3, true, false},
        {"4", 4, true, false},     {"5", 5, true, true},
        {"-1", -1, true, true},    {"1.5", 1.5, false, false},
        {"text", "x", true, true}, {"numeric text", "2", false, false},
    };
    EXPECT_EQ(list.WrongIndex(0), platform::VTrue); // never had rows
    EXPECT_EQ(list.WrongColumnIndex(1), platform::VTrue);
    Fill(4, {"a", "b", "c"});
    for (const Case& c : cases) {
        EXPECT_EQ(list.WrongIndex(c.index).IsTrue(), c.wrongRow) << c.name;
        EXPECT_EQ(list.WrongColumnIndex(c.index).IsTrue(), c.wrongColumn) << c.name;
    }
    list.RowsClear();
    list.ColumnsClear();
    EXPECT_EQ(list.WrongIndex(0), platform::VFalse);
    EXPECT_EQ(list.WrongIndex(1), platform::VTrue);
    EXPECT_EQ(list.WrongColumnIndex(1), platform::VFalse);
    ExpectNoReport();
}

TEST_F(ListTest, HandlesAreTheWindowsOfTheControlAndItsEditBox) {
    EXPECT_EQ(list.hwnd(), list.window().Handle());
    EXPECT_EQ(list.hwndEdit(), list.txtEdit.window().Handle());
    EXPECT_NE(list.hwnd(), 0);
    EXPECT_NE(list.hwnd(), list.hwndEdit());
}

// The host's code runs in the yields of a removal; rows it adds there are kept, and no row
// is lost or doubled.
TEST_F(ListTest, HostAddingRowsInsideTheYieldsOfARemoval) {
    Fill(2, {"1,a", "2,b", "3,c", "4,d"});
    auto& loop = platform::MessageLoop::Instance();
    int added = 0;
    std::function<void()> addOne = [&] {
        list.RowsAdd(-1, ",", "new" + std::to_string(++added));
        if (added < 2) loop.PostCall(addOne); // one more in the next yield
    };
    loop.PostCall(addOne);
    list.RowsRemove(2);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(Rows(), (Texts{"1,a", "3,c", "4,d", "new1,", "new2,"}));

    added = 0;
    loop.PostCall([&] {
        ++added;
        list.ColumnsAdd("late");
    });
    list.ColumnsRemove(1);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(list.ColumnsCount(), 2);
    EXPECT_EQ(list.ColumnText(1), "c2");
    EXPECT_EQ(Rows(), (Texts{"a,", "c,", "d,", ",", ","}));

    // A row the host removes in a yield is gone once, and no other row is lost or doubled.
    list.RowsClear();
    Fill(0, {"1,a", "2,b", "3,c", "4,d", "5,e"});
    loop.PostCall([&] { list.RowsRemove(1); });
    list.RowsRemove(3);
    EXPECT_EQ(Rows(), (Texts{"2,b", "4,d", "5,e"}));
    ExpectNoReport();
}

} // namespace
} // namespace dadaridoza::testing
