// The list in its container's property bag: the defaults of a new and of a loaded instance,
// the run-time resets, saving that leaves defaults out, the way through a form file, and a
// stored value that cannot be read.
#include "config_fixture.h"

#include "dadaridoza/platform/form_file.h"

#include <algorithm>

#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

using platform::PropertyBag;

// The default of every key, as the getters give it.
void ExpectDefaults(daDariDoza& l) {
    // Colours, Booleans and measures are all brought to 64-bit integers so that one table can hold
    // them.
    auto color = [](OLE_COLOR c) { return static_cast<std::int64_t>(c); };
    struct Key {
        const char* name;
        std::int64_t actual;
        std::int64_t expected;
    };
    // This is 2147483663, more than a signed 32-bit number holds, which is why the table's values
    // are 64 bits wide.
    const std::int64_t face = 0x8000000F;
    // Booleans are compared by raw number: True has to be -1, and another non-zero value would
    // fail although it counts as true.
    const std::vector<Key> keys = {
        {"DefaultItemForeColor", color(l.DefaultItemForeColor()), 0},
        {"BackColor", color(l.BackColor()), 0xFFFFFF},
        {"BackColorDisabled", color(l.BackColorDisabled()), 0xFFFFFF},
        {"Enabled", l.Enabled().raw(), -1},
        {"ClickOnIndexChange", l.ClickOnIndexChange().raw(), 0},
        {"ColorStyle", l.ColorStyle(), 0},
        {"BorderColor", color(l.BorderColor()), 0},
        {"Style", l.Style(), 0},
        {"FullRowSelect", l.FullRowSelect().raw(), -1},
        {"AllowEdit", l.AllowEdit().raw(), 0},
        {"ValueColor", color(l.ValueColor()), 0xFF0000},
        {"BorderVisible", l.BorderVisible().raw(), -1},
        {"IndentTop", static_cast<std::int64_t>(l.IndentTop()), 3},
        {"IndentLeft", static_cast<std::int64_t>(l.IndentLeft()), 3},
        {"IndentRight", static_cast<std::int64_t>(l.IndentRight()), 3},
        {"IndentBottom", static_cast<std::int64_t>(l.IndentBottom()), 3},
        {"DistPicText", static_cast<std::int64_t>(l.DistPicText()), 2},
        {"AutoCheckScroll", l.AutoCheckScroll().raw(), -1},
        {"IconSelect", l.IconSelect().raw(), -1},
        {"IconW", static_cast<std::int64_t>(l.IconW()), 16},
        {"IconH", static_cast<std::int64_t>(l.IconH()), 16},
        {"ColumnIconW", static_cast<std::int64_t>(l.ColumnIconW()), 16},
        {"ColumnIconH", static_cast<std::int64_t>(l.ColumnIconH()), 16},
        {"ScrollColorStyle", l.ScrollColorStyle(), 0},
        {"GridLines", l.GridLines().raw(), 0},
        {"GridLineColor", color(l.GridLineColor()), 0xC0C0C0},
        {"MultiSelect", l.MultiSelect().raw(), 0},
        {"HideColumnHeaders", l.HideColumnHeaders().raw(), 0},
        {"ColumnTextY", l.ColumnTextY(), 2},
        {"MoveColumnTextAtDown", l.MoveColumnTextAtDown().raw(), 0},
        {"DefaultColumnForeColor", color(l.DefaultColumnForeColor()), 0},
        {"EmptyColumnFieldWidth", static_cast<std::int64_t>(l.EmptyColumnFieldWidth()), 0},
        {"ColumnBackColor", color(l.ColumnBackColor()), face},
        {"ColumnDownColor", color(l.ColumnDownColor()), face},
        {"ColumnHoverColor", color(l.ColumnHoverColor()), face},
        {"RowsDynamic", l.RowsDynamic().raw(), -1},
        {"RowHeight", static_cast<std::int64_t>(l.RowHeight()), 240},
        {"AutoRedraw", l.AutoRedraw().raw(), -1},
        {"ScrollBackColor", color(l.ScrollBackColor()), face},
        {"ScrollArrows", color(l.ScrollArrows()), 0},
        {"ScrollButtons", color(l.ScrollButtons()), face},
        {"ScrollBar", color(l.ScrollBar()), face},
        {"ScrollArrowsDown", color(l.ScrollArrowsDown()), 0},
        {"ScrollButtonsDown", color(l.ScrollButtonsDown()), face},
        {"ScrollBarDown", color(l.ScrollBarDown()), face},
        {"ScrollArrowsHover", color(l.ScrollArrowsHover()), 0},
        {"ScrollButtonsHover", color(l.ScrollButtonsHover()), face},
        {"ScrollBarHover", color(l.ScrollBarHover()), face},
        {"EmptyColumnFieldColor", color(l.EmptyColumnFieldColor()), face},
        {"WheelFunction", l.WheelFunction(), 0},
        {"DefaultIconSelectedIsIcon", l.DefaultIconSelectedIsIcon().raw(), -1},
        {"WheelScrollLines", l.WheelScrollLines(), 1},
        {"ScrollButtonJumpLines", l.ScrollButtonJumpLines(), 1},
        {"TextPositionDefault", l.TextPositionDefault(), 1},
        {"DrawItemIcons", l.DrawItemIcons().raw(), -1},
        {"DrawColumnIcons", l.DrawColumnIcons().raw(), -1},
        {"FixColumns", l.FixColumns().raw(), 0},
        {"CheckMouseOver", l.CheckMouseOver().raw(), 0},
        {"OLEDropMode", l.OLEDropMode(), 0},
        {"OLEDragMode", l.OLEDragMode(), 0},
        {"AutoRowColor", l.AutoRowColor().raw(), 0},
        {"RowColorFirst", color(l.RowColorFirst()), 0xFFFFFF},
        {"RowColorSecond", color(l.RowColorSecond()), 0xFFFFFF},
        {"HideSelection", l.HideSelection().raw(), 0},
        {"AllowItemMoving", SettingsTestAccess::AllowItemMoving(l).raw(), 0},
    };
    // EXPECT goes on after a failure, so one run names every default that is wrong.
    for (const Key& k : keys)
        EXPECT_EQ(k.actual, k.expected) << k.name;
    EXPECT_EQ(l.BackgroundPicture(), nullptr);
    EXPECT_EQ(l.ListIndex(), -1);
}

// The "none" values of the interaction and sort state, which both start-up paths give.
void ExpectRunTimeResets(const daDariDoza& l) {
    // The seven row and column fields share -1 as their none value, because 0 could be taken for a
    // position. SortDirection rests at 1 instead.
    const auto& s = State(l);
    for (std::int32_t v : {s.AnchorRow, s.PressedColumn, s.HotColumn, s.SortColumn, s.EditColumn,
                           s.DropTargetRow, s.ResizeColumn})
        EXPECT_EQ(v, -1);
    EXPECT_EQ(s.SortDirection, 1);
    EXPECT_TRUE(s.SelectOnListIndex);
    EXPECT_FALSE(s.RedrawBusy);
}

TEST_F(ConfigTest, ANewListHasTheDefaultsAndTheNoneValuesOfALoadedOne) {
    ExpectDefaults(*list);
    ExpectRunTimeResets(*list);
    // The fonts are copies of the container's font.
    ASSERT_NE(list->DefaultItemFont(), nullptr);
    // The contents must be equal while the pointers differ, so a later change to one font object
    // does not reach the other.
    EXPECT_EQ(*list->DefaultItemFont(), *form.Font());
    EXPECT_NE(list->DefaultItemFont(), form.Font());
    // A new list at run time hooks the wheel of its own window, as a loaded one does.
    EXPECT_TRUE(list->Wheel1.Subclassed());
    EXPECT_EQ(list->Wheel1.hWndCapture(), list->window().Handle());
}

TEST_F(ConfigTest, AnEmptyBagLoadsEveryDefaultThenResetsAndHooksTheWheel) {
    PropertyBag bag;
    // No key is stored, so the values checked here are the defaults that reading supplies, not
    // ones left by a new list.
    auto& l = Load(bag);
    ExpectDefaults(l);
    ExpectRunTimeResets(l);
    EXPECT_EQ(l.RowsCount(), 0);
    EXPECT_EQ(l.ColumnsCount(), 0);
    EXPECT_TRUE(l.Wheel1.Subclassed());
    EXPECT_EQ(l.Wheel1.hWndCapture(), l.window().Handle());
    // Both hover timers are idle after loading: nothing ticks until the pointer moves.
    EXPECT_FALSE(l.tmrMouseIn.Enabled());
    EXPECT_FALSE(l.tmrMouseAction.Enabled());
    EXPECT_EQ(l.tmrMouseIn.Interval(), 1);
    EXPECT_EQ(l.tmrMouseAction.Interval(), 1);
    // Only a lower bound: loading has to repaint, but the number of repaints is left open.
    EXPECT_GE(EffectCallsOf(l).Redraw, 1u);
    // A missing key is an ordinary case for the reader and must not be reported as an error.
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(ConfigTest, AtDesignTimeLoadingHooksNoWheelAndEndingUnhooksNothing) {
    // The mode has to be set before Load, because whether the wheel is hooked is settled while the
    // list loads.
    form.UserMode(false);
    PropertyBag bag;
    auto& l = Load(bag);
    EXPECT_EQ(l.Wheel1.hWndCapture(), 0);
    EXPECT_FALSE(l.Wheel1.Subclassed());
    EXPECT_GE(EffectCallsOf(l).Redraw, 1u);
    // Hooked by hand, the hook stays through a design-time end.
    l.Wheel1.hWndCapture(l.window().Handle());
    l.Wheel1.EnableWheel();
    // The form is still at design time here, so ending the list has to leave the hook alone.
    l.Terminate();
    EXPECT_TRUE(l.Wheel1.Subclassed());
}

TEST_F(ConfigTest, AnUnchangedSaveWritesNoNumberOrBooleanKey) {
    PropertyBag empty;
    // Runs once for a new list and once for one loaded from an empty bag, since the two reach
    // their defaults by different ways and both must then save alike.
    for (daDariDoza* l : {list, &Load(empty)}) {
        PropertyBag saved;
        l->WriteProperties(saved);
        // An entry's value is a std::variant whose Variant alternative holds the plain values,
        // such as numbers and Booleans. Entries of another alternative may be present without
        // failing the test.
        for (const auto& e : saved.Entries())
            EXPECT_FALSE(std::holds_alternative<Variant>(e.value)) << e.name;
    }
}

TEST_F(ConfigTest, SaveAndLoadThroughTheFormFileGivesEverySettingBack) {
    // Each case has a set and a holds function. The first is run on this list and the second on
    // the loaded one, so a new setting is covered here once it is in AllSettings.
    const auto cases = AllSettings();
    for (const auto& c : cases)
        c.set(*list);
    // Changed defaults of the other properties the bag keeps (ColorStyle gave the bars olive).
    list->ScrollButtonJumpLines(3);
    list->TextPositionDefault(cTextPosBottom);
    list->WheelScrollLines(5);
    list->Skin(platform::Picture::Solid(16, 3, 0x808080));

    platform::FormFile file;
    file.forms.push_back(form.Save());
    // A reference into file, so file has to stay unchanged while the positions are looked up.
    const auto& entries = file.forms[0].FindControl("List1")->bag.Entries();
    // AutoRedraw is written after EmptyColumnFieldWidth, before ColumnBackColor.
    auto at = [&](const char* key) {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const auto& e) { return e.name == key; }) -
               entries.begin();
    };
    // A key that is absent gets the position entries.size(). With N entries a missing AutoRedraw
    // would be at N, and ColumnBackColor would have to be at N + 1, which it cannot reach, so the
    // pair of checks also proves that the key was written.
    EXPECT_EQ(at("AutoRedraw"), at("EmptyColumnFieldWidth") + 1);
    EXPECT_EQ(at("ColumnBackColor"), at("AutoRedraw") + 1);

    // Goes through the serialised form and back, so a value that survives only in memory is
    // caught.
    const auto parsed = platform::FormFile::Parse(file.Serialize());
    // A second form gets its own list, so nothing set on the first one can make the checks below
    // pass.
    auto& form2 = host.AddForm("Form1", 320, 200);
    form2.Load(parsed.forms.at(0));
    // The cast gives null when the control is of another class, and the assertion then stops the
    // test before the pointer is used.
    auto* loaded = dynamic_cast<daDariDoza*>(form2.Control("List1"));
    ASSERT_NE(loaded, nullptr);
    for (const auto& c : cases)
        EXPECT_TRUE(c.holds(*loaded)) << c.name;
    EXPECT_EQ(loaded->ScrollButtonJumpLines(), 3);
    EXPECT_EQ(loaded->TextPositionDefault(), cTextPosBottom);
    EXPECT_EQ(loaded->WheelScrollLines(), 5);
    ASSERT_NE(loaded->Skin(), nullptr);
    // The width of 16 comes from the solid picture set above, so this tells the stored skin from
    // some other picture.
    EXPECT_EQ(loaded->Skin()->PixelWidth(), 16);
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(ConfigTest, BooleansKeepTheirValueAndNoFontStaysNoneThroughTheFormFile) {
    // Raw 1 counts as true, as the default of -1 does, but is another number. A save that compared
    // only truth would leave the key out and the list would come back with -1. The 5 and the -2
    // likewise show that no value is turned into -1 on the way.
    list->FullRowSelect(VBool::FromRaw(1));
    list->GridLines(VBool::FromRaw(5));
    list->MultiSelect(VBool::FromRaw(-2));
    // A font of none has to be stored as such: if the key were simply left out, loading would give
    // the list a copy of the container's font.
    list->DefaultItemFont(nullptr);
    list->DefaultColumnFont(nullptr);
    platform::FormFile file;
    file.forms.push_back(form.Save());
    const auto parsed = platform::FormFile::Parse(file.Serialize());
    auto& form2 = host.AddForm("Form1", 320, 200);
    form2.Load(parsed.forms.at(0));
    auto* loaded = dynamic_cast<daDariDoza*>(form2.Control("List1"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->FullRowSelect().raw(), 1);
    EXPECT_EQ(loaded->GridLines().raw(), 5);
    EXPECT_EQ(loaded->MultiSelect().raw(), -2);
    EXPECT_EQ(loaded->DefaultItemFont(), nullptr);
    EXPECT_EQ(loaded->DefaultColumnFont(), nullptr);
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(ConfigTest, AValueThatCannotBeReadIsReportedAndItsDefaultUsed) {
    PropertyBag bag;
    // BackColor and RowHeight are good values among the bad ones and have to arrive unharmed.
    bag.Store("BackColor", Variant(std::int32_t{0x00FFFF}));
    bag.Store("FullRowSelect", Variant("not a Boolean"));
    bag.Store("DefaultItemFont", Variant(std::int32_t{5}));
    bag.Store("RowHeight", Variant(std::int32_t{300}));
    // A colour that the setter refuses (no such system colour) is refused as it is read.
    bag.Store("RowColorFirst", Variant(static_cast<std::int32_t>(0x80000030u)));
    auto& l = Load(bag);

    // The text that is no Boolean and the number that is no font give 13 each, and the refused
    // colour gives 380. All three carry the name of the reading procedure, whereas the same colour
    // given to the setter further down is reported under RowColorFirst.
    const std::vector<std::pair<int, std::string>> expected = {{13, "UserControl_ReadProperties"},
                                                               {13, "UserControl_ReadProperties"},
                                                               {380, "UserControl_ReadProperties"}};
    EXPECT_EQ(Reports(), expected);
    EXPECT_EQ(l.RowColorFirst(), platform::kWhite);
    EXPECT_EQ(l.BackColor(), 0x00FFFFu);
    EXPECT_EQ(l.FullRowSelect(), VBool(true));
    ASSERT_NE(l.DefaultItemFont(), nullptr);
    // The bad font entry is treated like a missing one: the list takes the container's font and is
    // not left without any.
    EXPECT_EQ(l.DefaultItemFont()->Name(), form.Font()->Name());
    // The keys after the bad ones are read, and the start-up finishes.
    EXPECT_EQ(l.RowHeight(), 300.0f);
    EXPECT_EQ(l.ListIndex(), -1);
    ExpectRunTimeResets(l);
    EXPECT_TRUE(l.Wheel1.Subclassed());

    // The setter itself refuses it too, and keeps what it had.
    reports.clear();
    l.RowColorFirst(0x80000030u);
    EXPECT_EQ(Reports(), (std::vector<std::pair<int, std::string>>{{380, "RowColorFirst"}}));
    EXPECT_EQ(l.RowColorFirst(), platform::kWhite);

    // With errors silenced the same bag loads the same way, without a report.
    reports.clear();
    Error::Global().SilentError(VBool(true));
    auto& quiet = Load(bag, "Quiet");
    // Silence takes away only the report. The fallback to the defaults and the resets have to
    // happen just the same.
    EXPECT_TRUE(reports.calls().empty());
    EXPECT_EQ(quiet.FullRowSelect(), VBool(true));
    EXPECT_EQ(quiet.RowHeight(), 300.0f);
    ASSERT_NE(quiet.DefaultItemFont(), nullptr);
    ExpectRunTimeResets(quiet);
}

TEST_F(ConfigTest, AMissingScrollColorStyleKeyOverridesTheColourScheme) {
    PropertyBag bag;
    bag.Store("ColorStyle", Variant(std::int32_t{cXPSilver}));
    auto& silver = Load(bag, "Silver");
    EXPECT_EQ(silver.ColorStyle(), cXPSilver);
    // Setting a ColorStyle also chooses the colours of the bars, so silver alone would give silver
    // bars. The missing ScrollColorStyle key still counts as its default, blue, and that default
    // has the last word.
    EXPECT_EQ(silver.ScrollColorStyle(), cXPScrollBlue);

    // A stored key wins over the colour scheme in the same way, so silver and olive can stand
    // together.
    bag.Store("ScrollColorStyle", Variant(std::int32_t{cXPScrollOlive}));
    EXPECT_EQ(Load(bag, "Olive").ScrollColorStyle(), cXPScrollOlive);
}

TEST_F(ConfigTest, TheArrowStepDefaultFollowsTheBuildThatReadsTheBag) {
    PropertyBag saved;
    list->WriteProperties(saved); // step 1 here, so not stored
    EXPECT_FALSE(saved.Contains("ScrollButtonJumpLines"));

    // The default step depends on the file name of the library: 1 in the ordinary build and 4
    // under this name. Since the step of 1 was left out of the bag, the list that was saved with 1
    // comes back with 4.
    OverrideLibraryFilePathForTests("/usr/lib/libzorpal.so");
    auto& zorpal = Load(saved, "Zorpal");
    EXPECT_EQ(zorpal.ScrollButtonJumpLines(), 4);
    EXPECT_EQ(zorpal.VS.ScrollButtonJumpLines(), 4);

    PropertyBag stored;
    // A step that is in the bag is taken as it stands, so 2 is kept although this build's default
    // is 4.
    stored.Store("ScrollButtonJumpLines", Variant(std::int32_t{2}));
    EXPECT_EQ(Load(stored, "Stored").ScrollButtonJumpLines(), 2);
}

TEST_F(ConfigTest, TheFontDefaultsComeFromTheContainerOrTheLabel) {
    // The container's font is changed before Load, because the list copies it while loading.
    form.Font(platform::Font::Create("DejaVu Serif", 10));
    PropertyBag bag;
    auto& l = Load(bag);
    EXPECT_EQ(l.DefaultColumnFont()->Name(), "DejaVu Serif");
    // The font must not be the label's own object, or a change to the column font would change the
    // label with it.
    EXPECT_NE(l.DefaultColumnFont(), SettingsTestAccess::LabelFont(l));

    // Without a container the label's own font stays.
    daDariDoza alone;
    alone.InitProperties();
    ASSERT_NE(alone.DefaultItemFont(), nullptr);
    EXPECT_EQ(alone.DefaultItemFont()->Name(), "Verdana");
    // 9.75 has an exact binary form, so comparing the float for equality is sound here.
    EXPECT_EQ(alone.DefaultItemFont()->Size(), 9.75f);
    EXPECT_EQ(alone.DefaultItemFont()->Weight(), 400);
}

} // namespace
} // namespace dadaridoza::testing
