// The in-place editor through the platform's input: opened by a second press and by a
// double-click, committed with Enter or by a press, dropped by StopEdit and by the focus
// moving away; the host acting inside ItemChanged and ItemDblClick.
#include <memory>
#include <string>

#include "press_fixture.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

using platform::vbKeyReturn;
using platform::vbLeftButton;

TEST_F(PressTest, SecondPressOpensTheEditorWithoutItemDown) {
    list.AllowEdit(VBool(true));
    list.ItemAllowEdit(4, 2, VBool(true));
    list.ItemFontBold(4, 2, VBool(true));
    ClickCell(4, 2);
    EXPECT_EQ(log.Take(), (Events{"ItemDown 4 2", "MouseDown 1", "Click"}));
    ClickCell(4, 2);
    EXPECT_EQ(log.Take(), (Events{"MouseDown 1", "Click"}));
    ASSERT_TRUE(EditorOpen());
    EXPECT_TRUE(list.txtEdit.HasFocus());
    EXPECT_EQ(list.txtEdit.Text(), "r4b");
    EXPECT_EQ(list.txtEdit.SelLength(), 3);
    EXPECT_TRUE(list.txtEdit.FontBold());
    // Over the cell: the row's top (moved one pixel down by the repaints since), the stored
    // left edge plus one, the column's width less one.
    EXPECT_EQ(list.txtEdit.Left(), 101);
    EXPECT_EQ(list.txtEdit.Width(), 99);
    EXPECT_EQ(list.txtEdit.Height(), 16);
    EXPECT_LE(std::abs(list.txtEdit.Top() - RowTop(4)), 1);

    // A cell whose ItemAllowEdit is False: the second press opens nothing and raises no
    // ItemDown either.
    host.Key(vbKeyReturn);
    ClickCell(6, 1);
    ClickCell(6, 1);
    EXPECT_EQ(log.Take(), (Events{"ItemChanged 4 2 r4b", "ItemDown 6 1", "MouseDown 1", "Click",
                                  "MouseDown 1", "Click"}));
    EXPECT_FALSE(EditorOpen());
}

TEST_F(PressTest, DoubleClickOpensTheEditorWhateverAllowEditSays) {
    list.ItemAllowEdit(3, 3, VBool(true));
    host.DoubleClick(list, vbLeftButton, CellX(3), CellY(3));
    EXPECT_EQ(log.Take(), (Events{"ItemDown 3 3", "MouseDown 1", "Click", "DblClick", "ItemDblClick 3 3"}));
    EXPECT_TRUE(EditorOpen());
    EXPECT_TRUE(list.txtEdit.HasFocus());
    // With no recorded cell only DblClick is raised.
    list.StopEdit();
    State(list).EditColumn = -1;
    host.Advance(1000);
    host.DoubleClick(list, vbLeftButton, 150, 235); // below the rows
    EXPECT_EQ(log.Take(), (Events{"MouseDown 1", "Click", "DblClick"}));
}

TEST_F(PressTest, CommitDropAndFocusLoss) {
    auto& other = form.AddControl<daDariDoza>("List2", 0, 250 * 15.0, 400 * 15.0, 10 * 15.0);
    struct Case {
        std::string name;
        std::function<void()> end;
        std::string stored;
        Events events;
    };
    const std::vector<Case> cases = {
        {"Enter", [&] { host.Key(vbKeyReturn); }, "new", {"ItemChanged 2 3 new"}},
        {"a press on another cell", [&] { ClickCell(5, 1); }, "new",
         {"ItemChanged 2 3 new", "ItemDown 5 1", "MouseDown 1", "Click"}},
        {"StopEdit", [&] { list.StopEdit(); }, "r2c", {}},
        {"the focus moving away", [&] { host.Click(other, vbLeftButton, 5, 5); }, "r2c", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ClickCell(1, 1);
        list.SetEdit(2, 3);
        ASSERT_TRUE(list.txtEdit.HasFocus());
        host.Type("new");
        log.Take();
        c.end();
        EXPECT_EQ(log.Take(), c.events);
        EXPECT_EQ(list.ItemText(2, 3), c.stored);
        EXPECT_FALSE(EditorOpen());
        if (c.name != "the focus moving away") {
            EXPECT_TRUE(ListHasFocus());
        }
        EXPECT_EQ(Reports(), 0u);
    }
}

TEST_F(PressTest, CommitWritesTheEditorsOwnCell) {
    list.SetEdit(2, 1);
    host.Type("typed");
    // A release on a neighbouring cell records that one, as presses do.
    State(list).EditRow = 5;
    State(list).EditColumn = 2;
    host.Key(vbKeyReturn);
    EXPECT_EQ(log.Take(), Events{"ItemChanged 2 1 typed"});
    EXPECT_EQ(list.ItemText(2, 1), "typed");
    EXPECT_EQ(list.ItemText(6, 3), "r6c");
}

TEST_F(PressTest, HostOpeningTheNextCellFromItemChangedKeepsItsText) {
    log.onItemChanged = [&] {
        log.onItemChanged = nullptr;
        list.SetEdit(3, 1);
    };
    list.SetEdit(2, 1);
    host.Type("one");
    host.Key(vbKeyReturn);
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(list.txtEdit.Text(), "r3a");
    host.Key(vbKeyReturn);
    EXPECT_EQ(log.Take(), (Events{"ItemChanged 2 1 one", "ItemChanged 3 1 r3a"}));
    EXPECT_EQ(list.ItemText(3, 1), "r3a");
}

TEST_F(PressTest, ACommitThatCannotStoreKeepsTheBoxOpen) {
    list.SetEdit(9, 2);
    host.Type("kept");
    while (list.RowsCount() > 5) list.RowsRemove(6);
    host.Key(vbKeyReturn);
    EXPECT_EQ(Reports(), 1u); // the write's own report
    EXPECT_TRUE(log.Take().empty());
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(list.txtEdit.Text(), "kept");
}

TEST_F(PressTest, ClosingTheFormFromItemDblClick) {
    platform::Form& second = host.AddForm("Form2", 420, 260);
    auto& doomed = second.AddControl<daDariDoza>("List1", 0, 0, 400 * 15.0, 240 * 15.0);
    PressLog events;
    doomed.SetEventSink(&events);
    doomed.ColumnsAdd("a");
    doomed.RowsAdd(-1, ",", "x");
    doomed.ItemAllowEdit(1, 1, VBool(true));
    doomed.Redraw();
    const int y = static_cast<int>(State(doomed).Rows[0].Top) + 4;
    const platform::WindowHandle handle = doomed.window().Handle();
    events.onItemDblClick = [&] { host.RemoveForm("Form2"); };
    ClickOnScreen(doomed.window().ClientToScreen({20, y}), 2);
    EXPECT_EQ(host.FindForm("Form2"), nullptr);
    EXPECT_EQ(events.Take(), (Events{"ItemDown 1 1", "MouseDown 1", "Click", "DblClick", "ItemDblClick 1 1"}));
    // The list carried on to SetEdit on its hidden form; the loop ended it afterwards.
    EXPECT_FALSE(platform::IsWindow(handle));
    EXPECT_EQ(host.Forms().size(), 1u);
}

} // namespace
} // namespace dadaridoza::testing
