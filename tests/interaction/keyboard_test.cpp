// The keys of the list through the platform's input: the arrows over disabled rows and at the
// ends, scrolling the new row into view, the collapse of a multiple selection, the Shift and
// Ctrl flags, the host's KeyDown handler and the one yield per key.
#include "interaction/keyboard_wheel_fixture.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

using platform::vbKeyA;
using platform::vbKeyControl;
using platform::vbKeyDown;
using platform::vbKeyShift;
using platform::vbKeyUp;

struct ArrowCase {
    const char* name;
    std::set<int> disabled;
    std::int32_t start;
    std::int16_t key;
    std::int32_t expected; // the current row afterwards
};

TEST_F(KeyboardWheelTest, ArrowsMoveToTheNextEnabledRowWithoutWrapping) {
    const ArrowCase cases[] = {
        {"down without a current row", {}, -1, vbKeyDown, 0},
        {"down without a current row, first rows disabled", {0, 1}, -1, vbKeyDown, 2},
        {"down over disabled rows", {2, 3}, 1, vbKeyDown, 4},
        {"up over disabled rows", {2, 3}, 4, vbKeyUp, 1},
        {"up on the first row", {}, 0, vbKeyUp, 0},
        {"up on the first enabled row", {0, 1}, 2, vbKeyUp, 2},
        {"down on the last row", {}, 19, vbKeyDown, 19},
        {"down with every row below disabled", {17, 18, 19}, 16, vbKeyDown, 16},
        {"up without a current row", {}, -1, vbKeyUp, -1},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartCase(c.disabled, c.start);
        host.Key(c.key);
        EXPECT_EQ(list->ListIndex(), c.expected);
        const bool moved = c.expected != c.start;
        if (moved) {
            EXPECT_EQ(Selected(), std::vector<int>{c.expected});
            EXPECT_GE(EffectCallsOf(*list).Redraw, 1u);
        } else {
            // Nothing besides the key's own events, and no repaint.
            EXPECT_TRUE(Selected().empty());
            EXPECT_EQ(EffectCallsOf(*list).Redraw, 0u);
            EXPECT_EQ(log.events, (std::vector<std::string>{
                                      "KeyDown " + std::to_string(c.key) + " 0",
                                      "KeyUp " + std::to_string(c.key) + " 0"}));
        }
        EXPECT_TRUE(State(*list).SelectOnListIndex);
        EXPECT_TRUE(reports.calls().empty());
    }
}

TEST_F(KeyboardWheelTest, ACurrentRowPastTheEndGoesUpFromTheLastRowAndNotDown) {
    list->ListIndex(19);
    for (int i = 0; i < 5; ++i) list->RowsRemove(1); // ListIndex stays 19, 15 rows remain
    ASSERT_EQ(State(*list).ListIndex, 19);
    Forget();
    host.Key(vbKeyDown);
    EXPECT_EQ(State(*list).ListIndex, 19);
    host.Key(vbKeyUp);
    EXPECT_EQ(list->ListIndex(), 14);
    EXPECT_EQ(Selected(), std::vector<int>{14});
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(KeyboardWheelTest, AnArrowAfterAMultipleSelectionLeavesOnlyTheNewRowSelected) {
    list->MultiSelect(VBool(true));
    list->ListIndex(4);
    for (int r : {2, 6, 8}) list->RowSelected(r + 1, VBool(true));
    ASSERT_EQ(Selected(), (std::vector<int>{2, 4, 6, 8}));
    host.Key(vbKeyDown);
    EXPECT_EQ(Selected(), std::vector<int>{5});
    host.Key(vbKeyUp);
    EXPECT_EQ(Selected(), std::vector<int>{4});
}

TEST_F(KeyboardWheelTest, TheNewRowIsScrolledIntoViewAtTheBottomAndAtTheTop) {
    // Down from the last of the visible rows: the new row becomes the last of them.
    list->ListIndex(9);
    host.Key(vbKeyDown);
    EXPECT_EQ(list->ListIndex(), 10);
    EXPECT_EQ(list->TopIndex(), 1);
    // A row already in view scrolls nothing.
    host.Key(vbKeyUp);
    EXPECT_EQ(list->ListIndex(), 9);
    EXPECT_EQ(list->TopIndex(), 1);
    // Up onto a row above the view: it becomes the top row.
    host.Key(vbKeyUp);
    host.Key(vbKeyUp);
    host.Key(vbKeyUp);
    list->TopIndex(8);
    host.Key(vbKeyUp);
    EXPECT_EQ(list->ListIndex(), 5);
    EXPECT_EQ(list->TopIndex(), 5);
}

TEST_F(KeyboardWheelTest, ArrowsRepaintAlsoWhileAutoRedrawIsOff) {
    list->AutoRedraw(VBool(false));
    list->ListIndex(3);
    Forget();
    host.Key(vbKeyDown);
    EXPECT_EQ(list->ListIndex(), 4);
    EXPECT_EQ(EffectCallsOf(*list).Redraw, 1u);
}

TEST_F(KeyboardWheelTest, ShiftAndCtrlFlagsFollowTheLastKeyDownAndAnyKeyUpClearsThem) {
    auto& s = State(*list);
    host.KeyDown(vbKeyShift, platform::vbShiftMask);
    EXPECT_TRUE(s.ShiftDown);
    EXPECT_FALSE(s.CtrlDown);
    // Ctrl while Shift is held: only Ctrl counts.
    host.KeyDown(vbKeyControl, platform::vbShiftMask | platform::vbCtrlMask);
    EXPECT_FALSE(s.ShiftDown);
    EXPECT_TRUE(s.CtrlDown);
    // An arrow while a modifier is held clears both: the next click selects no range.
    host.KeyDown(vbKeyShift, platform::vbShiftMask);
    host.KeyDown(vbKeyDown, platform::vbShiftMask);
    EXPECT_FALSE(s.ShiftDown);
    EXPECT_FALSE(s.CtrlDown);
    host.KeyDown(vbKeyControl, platform::vbCtrlMask);
    host.KeyUp(vbKeyA);
    EXPECT_FALSE(s.ShiftDown);
    EXPECT_FALSE(s.CtrlDown);
}

TEST_F(KeyboardWheelTest, KeysReachTheHostAndAKeyDownHandlerCanCancelTheArrow) {
    list->ListIndex(3);
    Forget();
    host.Key(vbKeyA, platform::vbShiftMask);
    EXPECT_EQ(log.events, (std::vector<std::string>{"KeyDown 65 1", "KeyPress 65", "KeyUp 65 1"}));

    log.zeroKeyCode = true;
    host.KeyDown(vbKeyShift, platform::vbShiftMask);
    EXPECT_FALSE(State(*list).ShiftDown);
    host.Key(vbKeyDown);
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_EQ(EffectCallsOf(*list).Redraw, 0u);
}

TEST_F(KeyboardWheelTest, AKeyYieldsAsOftenWhateverTheNumberOfRows) {
    // The key's own yield and the repaints' ones; none per row.
    auto yieldsOfOneDown = [&] {
        list->ListIndex(5);
        YieldCounter yields;
        yields.Start();
        std::int16_t key = vbKeyDown, shift = 0;
        list->KeyDown(key, shift);
        EXPECT_EQ(State(*list).ListIndex, 6);
        return yields.count;
    };
    const int few = yieldsOfOneDown();
    for (int r = 0; r < 1000; ++r) list->RowsAdd(-1, ",", "more");
    EXPECT_EQ(yieldsOfOneDown(), few);
    EXPECT_LE(few, 3);
}

TEST_F(KeyboardWheelTest, RowsRemovedDuringTheKeysYieldAreNotSelected) {
    list->ListIndex(18);
    platform::MessageLoop::Instance().PostCall([&] { list->RowsClear(); });
    std::int16_t key = vbKeyDown, shift = 0;
    list->KeyDown(key, shift);
    EXPECT_EQ(list->RowsCount(), 0);
    EXPECT_TRUE(State(*list).SelectOnListIndex);
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(KeyboardWheelTest, SelectOnListIndexIsTrueAgainAfterAReportedFailure) {
    list->ClickOnIndexChange(VBool(true));
    list->ListIndex(3);
    log.clickThrows = true;
    Forget();
    host.Key(vbKeyDown);
    EXPECT_FALSE(reports.calls().empty());
    EXPECT_TRUE(State(*list).SelectOnListIndex);
    // The next ListIndex selects as it should.
    log.clickThrows = false;
    list->ListIndex(7);
    EXPECT_EQ(Selected(), std::vector<int>{7});
}

} // namespace
} // namespace dadaridoza::testing
