// The current row: ListIndex and RowIndex, their events, rejections, scrolling and selection.
#include "dadaridoza/platform/message_loop.h"
#include "scrollbars/list_scroll_fixture.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

// Row numbers come in two bases here: ListIndex, TopIndex and the ErrorWrongIndex argument count
// from 0, with -1 for no current row, while RowIndex, RowEnabled, RowSelected and RowsRemove count
// from 1, with RowIndex 0 for none.
class CurrentRowTest : public ScrollListTest {
  protected:
    // 20 rows of 16 pixels, 10 of them fit below the hidden header; the current row may
    // scroll into view.
    void TwentyRowsTenFit() {
        // The qualifier is needed: without it the method would call itself without end.
        ScrollListTest::TwentyRowsTenFit();
        State(list).ScrollOnListIndex = true;
    }
};

TEST_F(CurrentRowTest, OnlyARowBelowTheViewIsScrolledToAndBecomesTheTopRow) {
    TwentyRowsTenFit();
    struct Case {
        int top, index, topAfter;
    };
    // With ten rows in view, top row 5 shows rows 5 to 14. Index 14 therefore leaves the view
    // alone, while 15 is the first row below it and becomes the top row. Index 3 lies above the
    // view and moves nothing.
    const Case cases[] = {{0, 9, 0}, {0, 12, 12}, {5, 3, 5}, {5, 14, 5}, {5, 15, 15}};
    for (const Case& c : cases) {
        list.TopIndex(c.top);
        list.ListIndex(c.index);
        EXPECT_EQ(list.ListIndex(), c.index);
        EXPECT_EQ(list.TopIndex(), c.topAfter) << c.index;
    }
}

TEST_F(CurrentRowTest, TheFirstWriteAfterStartUpDoesNotScroll) {
    TwentyRowsTenFit();
    // Clears the flag that the fixture sets. The write of 15 leaves the view at 0 but turns
    // scrolling on, so the next write, 16, moves the top row to 16.
    State(list).ScrollOnListIndex = false;
    list.ListIndex(15);
    EXPECT_EQ(list.TopIndex(), 0);
    list.ListIndex(16);
    EXPECT_EQ(list.TopIndex(), 16);
}

TEST_F(CurrentRowTest, RowsThatCannotBeCurrentRaiseErrorWrongIndexAndChangeNothing) {
    struct Case {
        const char* what;
        std::int32_t value;
        void (*prepare)(daDariDoza&);
    };
    const Case cases[] = {
        {"beyond the rows", 25, [](daDariDoza&) {}},
        {"below -1", -2, [](daDariDoza&) {}},
        {"a disabled row", 4, [](daDariDoza& l) { l.RowEnabled(5, VBool(false)); }},
        {"the spare record after a clear", 0, [](daDariDoza& l) { l.RowsClear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is rebuilt for each case because an earlier case may have disabled a row or
        // removed them all.
        list.RowsClear();
        list.ColumnsClear();
        Fill(1, std::vector<std::string>(20, "r"));
        list.ClickOnIndexChange(VBool(true));
        list.ListIndex(2);
        c.prepare(list);
        // Cleared after the preparation, since the accepted write of 2 leaves its own click and
        // notice behind.
        log.events.clear();
        log.wrongIndexes.clear();
        site.notices.clear();

        list.ListIndex(c.value);
        EXPECT_EQ(log.events, std::vector<std::string>{"ErrorWrongIndex"});
        EXPECT_EQ(log.wrongIndexes, std::vector<std::int32_t>{c.value});
        // The stored field is read directly: after RowsClear the property would give -1 although 2
        // is still stored.
        EXPECT_EQ(State(list).ListIndex, 2);
        EXPECT_TRUE(site.notices.empty());
    }
    ExpectNoReport();
}

TEST_F(CurrentRowTest, ATableNeverUsedRefusesEveryRowWithTheEvent) {
    list.ListIndex(0);
    EXPECT_EQ(log.wrongIndexes, std::vector<std::int32_t>{0});
    ExpectNoReport();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.RowIndex(), 0);
}

TEST_F(CurrentRowTest, ClickComesBeforeTheValueIsStoredOnEveryAcceptedWrite) {
    Fill(1, {"a", "b", "c", "d"});
    list.ListIndex(1);
    EXPECT_TRUE(log.events.empty()); // ClickOnIndexChange is off by default
    list.ClickOnIndexChange(VBool(true));
    list.ListIndex(2);
    list.ListIndex(2);
    list.ListIndex(3);
    // Each entry is the value still current when the click ran: 1 before the first write of 2, 2
    // before the repeated 2, and 2 before 3. Writing the same row again still clicks.
    EXPECT_EQ(log.listIndexAtClick, (std::vector<std::int32_t>{1, 2, 2}));
}

TEST_F(CurrentRowTest, SelectOnListIndexLeavesOnlyTheCurrentRowSelected) {
    SizePx(300, 200);
    Fill(1, {"a", "b", "c", "d", "e"});
    list.MultiSelect(VBool(true));
    list.RowSelected(1, VBool(true));
    list.RowSelected(2, VBool(true));

    State(list).SelectOnListIndex = false;
    EffectCallsOf(list) = {};
    list.ListIndex(3);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 0u);

    State(list).SelectOnListIndex = true;
    EffectCallsOf(list) = {};
    site.notices.clear();
    // The value is already 3, yet the write still reduces the selection to row 4, asks for one
    // repaint and sends one notice.
    list.ListIndex(3);
    EXPECT_EQ(SelectedRows(), std::vector<int>{4});
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 1u);
    EXPECT_EQ(site.notices, std::vector<std::string>{"ListIndex"});

    // No current row: nothing selected, no repaint.
    EffectCallsOf(list) = {};
    list.ListIndex(-1);
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw + EffectCallsOf(list).Redraw, 0u);
}

TEST_F(CurrentRowTest, StoredRowOutlivesTheRowsItNames) {
    Fill(1, {"a", "b", "c", "d", "e"});
    list.ListIndex(4);
    list.RowsRemove(5);
    list.RowsRemove(4);
    EXPECT_EQ(list.ListIndex(), 4); // beyond the last row, returned as stored
    EXPECT_EQ(list.RowIndex(), 5);
    list.RowsClear();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.RowIndex(), 0);
    list.RowsAdd(-1, ",", "again");
    // Clearing only hid the stored 4. One new row is enough to make it readable again, even though
    // that row has index 0.
    EXPECT_EQ(list.ListIndex(), 4);
}

TEST_F(CurrentRowTest, RowIndexScrollsTheRowIntoViewEvenWhenRefused) {
    TwentyRowsTenFit();
    list.TopIndex(1);
    list.RowIndex(1);
    EXPECT_EQ(list.ListIndex(), 0);
    // Unlike ListIndex, RowIndex also scrolls up to a row above the view.
    EXPECT_EQ(list.TopIndex(), 0);

    list.RowEnabled(18, VBool(false));
    list.RowIndex(18);
    EXPECT_EQ(log.wrongIndexes, std::vector<std::int32_t>{17});
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(list.TopIndex(), 17);
}

TEST_F(CurrentRowTest, EveryReadLetsPendingMessagesRunFirst) {
    Fill(1, {"a", "b"});
    list.ListIndex(1);
    int ran = 0;
    platform::MessageLoop::Instance().PostCall([&] {
        ++ran;
        State(list).ListIndex = 0; // a host handler moving the current row inside the read
    });
    // The read returns 1 although the posted call has stored 0 by then. The RowIndex read that
    // follows sees the 0 and gives 1.
    EXPECT_EQ(list.ListIndex(), 1); // the value was taken before the yield
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(list.RowIndex(), 1);
}

} // namespace
} // namespace dadaridoza::testing
