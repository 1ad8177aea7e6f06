// The cell properties: new-cell defaults and the shared style behind them, addressing by
// Row and Column with its failures, the colour fields and their types, the checked-cell
// counter, the repaint requests, and embedding an object's window.

#include "list_fixture.h"

#include <functional>

#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/window.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

// Each cell takes the font and the text colour that are set while it is being made. The remaining
// fields start from fixed values, checked here one by one.
TEST_F(ListTest, NewCellsTakeTheDefaultsOfTheirMoment) {
    list.DefaultItemFont(platform::Font::Create("DejaVu Serif", 10, true));
    list.DefaultItemForeColor(0x123456);
    Fill(1, {"a"});
    EXPECT_EQ(list.ItemFontBold(1, 1), platform::VTrue);
    EXPECT_EQ(list.ItemFontItalic(1, 1), platform::VFalse);
    EXPECT_EQ(list.ItemFontSize(1, 1), 10.0f);
    EXPECT_EQ(list.ItemFontName(1, 1), "DejaVu Serif");
    EXPECT_EQ(list.ItemForeColor(1, 1), 0x123456u);
    // The text "def" is a marker in place of a colour number. The two disabled colours below start
    // as numbers instead, and they read as negative values because a Variant holds them as signed
    // 32-bit integers.
    EXPECT_EQ(list.ItemBackColor(1, 1), Variant("def"));
    EXPECT_EQ(list.ItemForeColorSelect(1, 1), Variant("def"));
    EXPECT_EQ(list.ItemBackColorSelect(1, 1), Variant("def"));
    EXPECT_EQ(list.ItemForeColorDis(1, 1), Variant(static_cast<std::int32_t>(0x80000011u)));
    EXPECT_EQ(list.ItemBackColorDis(1, 1), Variant(static_cast<std::int32_t>(0x8000000Fu)));
    EXPECT_TRUE(list.ItemTag(1, 1).IsEmpty());
    EXPECT_EQ(list.ItemToolTip(1, 1), "");
    EXPECT_EQ(list.ItemEnabled(1, 1), platform::VTrue);
    EXPECT_EQ(list.ItemChecked(1, 1), platform::VFalse);
    EXPECT_EQ(list.ItemAllowEdit(1, 1), platform::VFalse);
    EXPECT_EQ(list.ItemAlignment(1, 1), cItemLeft);
    EXPECT_EQ(list.ItemIconAlignment(1, 1), cItemLeft);
    EXPECT_EQ(list.ItemIcon(1, 1), nullptr);
    EXPECT_EQ(list.ItemObject(1, 1), nullptr);
    EXPECT_EQ(list.ItemTextWidth(1, 1), 0.0f);

    // A later change of the defaults leaves the cells made before it.
    list.DefaultItemFont(platform::Font::Create("DejaVu Sans", 12));
    list.DefaultItemFont()->Italic(true);
    list.DefaultItemForeColor(0xFF);
    // The new row becomes row 2 and picks up the new font, including the italic set on the stored
    // font object just before, while row 1 keeps the values it was made with.
    list.RowsAdd(-1, ",", "b");
    EXPECT_EQ(list.ItemFontName(1, 1), "DejaVu Serif");
    EXPECT_EQ(list.ItemFontBold(1, 1), platform::VTrue);
    EXPECT_EQ(list.ItemForeColor(1, 1), 0x123456u);
    EXPECT_EQ(list.ItemFontName(2, 1), "DejaVu Sans");
    EXPECT_EQ(list.ItemFontItalic(2, 1), platform::VTrue);
    EXPECT_EQ(list.ItemForeColor(2, 1), 0xFFu);
    ExpectNoReport();
}

// Cells made under the same defaults share one style; a write gives the written cell its
// own copy and leaves every other cell as it was.
TEST_F(ListTest, AWriteToOneCellsStyleLeavesTheOthers) {
    Fill(2, {"a,b", "c,d", "e,f"});
    // Returns the address of a cell's style, so equal results mean a shared style and not just
    // equal values. Rows and columns count from 1 here and from 0 in the vectors.
    auto style = [&](int r, int c) {
        return State(list).Rows[static_cast<std::size_t>(r - 1)]
            .Items[static_cast<std::size_t>(c - 1)]
            .StyleRef()
            .get();
    };
    // Three writes go to three different cells, so each of those gets a copy of its own and (1,1),
    // (3,1) and (3,2) stay on the common style. The getters below check that no write shows
    // through in a neighbour.
    list.ItemFontBold(1, 2, true);
    list.ItemBackColor(2, 1, 255);
    list.ItemFontName(2, 2, "Other");
    EXPECT_EQ(list.ItemFontBold(1, 2), platform::VTrue);
    EXPECT_EQ(list.ItemFontBold(1, 1), platform::VFalse);
    EXPECT_EQ(list.ItemFontBold(2, 2), platform::VFalse);
    EXPECT_EQ(list.ItemBackColor(2, 1), Variant(255));
    EXPECT_EQ(list.ItemBackColor(1, 1), Variant("def"));
    EXPECT_EQ(list.ItemFontName(2, 2), "Other");
    EXPECT_EQ(list.ItemFontName(2, 1), "DejaVu Sans");
    // The untouched cells still share one style.
    EXPECT_EQ(style(1, 1), style(3, 1));
    EXPECT_EQ(style(1, 1), style(3, 2));
    EXPECT_NE(style(1, 2), style(1, 1));
    EXPECT_NE(style(2, 1), style(2, 2));
}

TEST_F(ListTest, TextsOfEveryLengthReadBackAsWritten) {
    Fill(1, {""});
    // The lengths cover an empty text, a few around 15 and a long one. The last text is the four
    // bytes C3 A4 00 78; its length is given explicitly because the NUL would otherwise end it
    // after two.
    for (std::string text :
         {std::string(), std::string(14, 'a'), std::string(15, 'b'), std::string(16, 'c'),
          std::string(1000, 'd'), std::string("\xC3\xA4\0x", 4)}) {
        list.ItemText(1, 1, text);
        EXPECT_EQ(list.ItemText(1, 1), text) << text.size();
    }
    list.ItemText(1, 1, std::string(20, 'e'));
    // The new text is a view into the cell's present text, so the setter has to copy it before it
    // overwrites or frees the old one. Five characters from position 2 of twenty "e" give "eeeee".
    list.ItemText(1, 1, State(list).Rows[0].Items[0].TextView().substr(2, 5)); // from itself
    EXPECT_EQ(list.ItemText(1, 1), "eeeee");
}

TEST_F(ListTest, CellAddressing) {
    Fill(2, {"r1c1,r1c2", "r2c1,r2c2", "r3c1,r3c2"});
    struct Case {
        const char* name;
        Variant row, column;
        const char* text;
        int error; // 0: none
    };
    // Halves round to the even number, but for rows this fits the zero-based index: row 2.5 is
    // index 1.5, rounds to 2 and is row 3, and row 1.5 is index 0.5, rounds to 0 and is row 1.
    // Column 2.5 rounds directly to 2. Text works as a row number, whereas as a column it is
    // looked up as a key, so "1" does not mean column 1 and gives error 5.
    const Case cases[] = {
        {"plain", 2, 1, "r2c1", 0},
        {"row 2.5 is row 3", 2.5, 1, "r3c1", 0},
        {"row 1.5 is row 1", 1.5, 2, "r1c2", 0},
        {"row as numeric text", "2", 2, "r2c2", 0},
        {"column 2.5 is column 2", 1, 2.5, "r1c2", 0},
        {"column as text is a key", 1, "1", "", 5},
        {"row 0", 0, 1, "", 9},
        {"row beyond", 4, 1, "", 9},
        {"column 0", 1, 0, "", 9},
        {"column beyond", 1, 3, "", 9},
        {"row not a number", "x", 1, "", 13},
    };
    for (const Case& c : cases) {
        // A failed read returns an empty text besides its report, so the result is compared in the
        // failing cases too.
        EXPECT_EQ(list.ItemText(c.row, c.column), c.text) << c.name;
        if (c.error)
            ExpectOneReport(c.error, "ItemText");
        else
            ExpectNoReport();
    }
}

TEST_F(ListTest, AFailedWriteChangesNothingAndRepaintsOnlyWhenSilent) {
    Fill(1, {"a"});
    // Filling the list asks for repaints of its own, so the counters are reset before the writes
    // under test.
    EffectCallsOf(list) = {};
    list.ItemText(2, 1, "x");
    ExpectOneReport(9, "ItemText");
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 0u);

    Silent(true);
    list.ItemText(2, 1, "x");
    list.ItemFontSize(1, "1", 20);
    ExpectNoReport();
    // With SilentError on, a failed write runs on to its repaint request, once for the missing row
    // and once for the unknown column key. With it off, the error ends the call before that point.
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 2u);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a"}));
    EXPECT_NE(list.ItemFontSize(1, 1), 20.0f);
}

TEST_F(ListTest, ColourFieldsKeepTheirTypes) {
    Fill(1, {"a"});
    // The marker colours store whatever they are given.
    list.ItemBackColor(1, 1, "def");
    EXPECT_EQ(list.ItemBackColor(1, 1), Variant("def"));
    list.ItemBackColorSelect(1, 1, 255);
    // The number comes back as a number and the text as the same text, in its own case, since the
    // marker colours are not converted on the way in.
    EXPECT_EQ(list.ItemBackColorSelect(1, 1), Variant(255));
    list.ItemForeColorSelect(1, 1, "DEF");
    EXPECT_EQ(list.ItemForeColorSelect(1, 1), Variant("DEF"));

    // The disabled colours are converted.
    list.ItemForeColorDis(1, 1, "def");
    // "def" cannot become a number, so the write fails with error 13 and the starting colour
    // stays. The text "255" can, and is stored as the number 255.
    ExpectOneReport(13, "ItemForeColorDis");
    EXPECT_EQ(list.ItemForeColorDis(1, 1), Variant(static_cast<std::int32_t>(0x80000011u)));
    list.ItemForeColorDis(1, 1, "255");
    EXPECT_EQ(list.ItemForeColorDis(1, 1), Variant(255));
    list.ItemBackColorDis(1, 1, platform::vbButtonShadow); // unsigned constant as written
    EXPECT_EQ(list.ItemBackColorDis(1, 1),
              Variant(static_cast<std::int32_t>(platform::vbButtonShadow)));
    // The cell keeps the unsigned value, while the property hands out the same 32 bits as a signed
    // number. Both forms have to stay consistent.
    EXPECT_EQ(State(list).Rows[0].Items[0].BackColorDis(), platform::vbButtonShadow);
    ExpectNoReport();
}

TEST_F(ListTest, SettersRefuseWhatNoCellCanBePaintedWith) {
    Fill(1, {"a"});
    // System colours end at 0x8000001E, so 0x80000030 names none of them.
    const Variant noSuchColour(static_cast<std::int32_t>(0x80000030u));
    // Puts all seven font size and colour values into one string, so a refused write that altered
    // a different field is noticed as well.
    auto cell = [&] {
        return std::to_string(list.ItemFontSize(1, 1)) + "|" +
               std::to_string(list.ItemForeColor(1, 1)) + "|" +
               list.ItemForeColorSelect(1, 1).ToString() + "|" +
               list.ItemForeColorDis(1, 1).ToString() + "|" + list.ItemBackColor(1, 1).ToString() +
               "|" + list.ItemBackColorSelect(1, 1).ToString() + "|" +
               list.ItemBackColorDis(1, 1).ToString();
    };
    struct Case {
        const char* procedure;
        std::function<void()> set;
    };
    // Sizes are accepted from 1 to 2160, so 2160.5 is just outside and 1e-30 is refused although
    // it is positive. The last case passes the bad colour as a floating-point number: 2147483696
    // is 0x80000030, so the check has to come after the conversion.
    const std::vector<Case> refused = {
        {"ItemFontSize", [&] { list.ItemFontSize(1, 1, 1e30f); }},
        {"ItemFontSize", [&] { list.ItemFontSize(1, 1, -5.0f); }},
        {"ItemFontSize", [&] { list.ItemFontSize(1, 1, 0.0f); }},
        {"ItemFontSize", [&] { list.ItemFontSize(1, 1, 1e-30f); }},
        {"ItemFontSize", [&] { list.ItemFontSize(1, 1, 2160.5f); }},
        {"ItemForeColor", [&] { list.ItemForeColor(1, 1, 0x80000030u); }},
        {"ItemForeColorSelect", [&] { list.ItemForeColorSelect(1, 1, noSuchColour); }},
        {"ItemForeColorDis", [&] { list.ItemForeColorDis(1, 1, noSuchColour); }},
        {"ItemBackColor", [&] { list.ItemBackColor(1, 1, noSuchColour); }},
        {"ItemBackColorSelect", [&] { list.ItemBackColorSelect(1, 1, noSuchColour); }},
        {"ItemBackColorDis", [&] { list.ItemBackColorDis(1, 1, Variant(2147483696.0)); }},
    };
    const std::string before = cell();
    for (const Case& c : refused) {
        c.set();
        // Each refusal must report error 380 under the name of the setter that was called.
        ExpectOneReport(380, c.procedure);
        EXPECT_EQ(cell(), before) << c.procedure;
    }
    // The ends of the font's range, the last system colour, "no colour" and texts are taken.
    list.ItemFontSize(1, 1, 1.0f);
    list.ItemFontSize(1, 1, 2160.0f);
    list.ItemForeColor(1, 1, 0x8000001Eu);
    // -1 has its high bit set like a system colour but must pass as "no colour", so the check
    // cannot simply refuse whatever lies above 0x8000001E.
    list.ItemBackColor(1, 1, Variant(-1));
    list.ItemBackColorSelect(1, 1, "red");
    ExpectNoReport();
    EXPECT_EQ(list.ItemFontSize(1, 1), 2160.0f);
    EXPECT_EQ(list.ItemBackColorSelect(1, 1), Variant("red"));
}

TEST_F(ListTest, TagAndEnabledRequestNoRepaint) {
    Fill(1, {"a"});
    EffectCallsOf(list) = {};
    list.ItemTag(1, 1, "t");
    list.ItemEnabled(1, 1, false);
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 0u);
    EXPECT_EQ(list.ItemTag(1, 1), Variant("t"));
    EXPECT_EQ(list.ItemEnabled(1, 1), platform::VFalse);
    list.ItemToolTip(1, 1, "tip");
    list.ItemAlignment(1, 1, static_cast<cItemAlign>(7)); // stored unchecked
    // The two requests come from the tooltip and the alignment, one each. The counter stood at
    // zero after the tag and the enabled flag.
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 2u);
    EXPECT_EQ(list.ItemToolTip(1, 1), "tip");
    EXPECT_EQ(list.ItemAlignment(1, 1), 7);
}

TEST_F(ListTest, ItemCheckedCountsChangesOnly) {
    Fill(3, {"a", "b"});
    EffectCallsOf(list) = {};
    list.ItemChecked(1, 2, true);
    list.ItemChecked(1, 2, true);
    // Checked(2) is the number of checked cells in column 2. The second identical write must not
    // raise it to 2, nor ask for another repaint.
    EXPECT_EQ(Checked(2), 1);
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 1u);
    list.ItemChecked(2, 2, false);
    // Clearing a cell that was not checked must not lower the counter, which would otherwise fall
    // out of step with the cells.
    EXPECT_EQ(Checked(2), 1);
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 1u);
    // Another true value is the same state.
    list.ItemChecked(1, 2, VBool(std::int16_t{1}));
    // Raw 1 and -1 both mean checked, so the comparison has to be by truth and not by raw value.
    // Comparing raw values would count this cell twice.
    EXPECT_EQ(Checked(2), 1);

    // A fractional column reaches the same column for the cell and the counter.
    list.ItemChecked(2, 2.5, true);
    EXPECT_EQ(list.ItemChecked(2, 2), platform::VTrue);
    // Column 2.5 rounds to 2 for both. If the counter rounded differently from the cell, column 3
    // would gain a count it could never lose.
    EXPECT_EQ(Checked(2), 2);
    EXPECT_EQ(Checked(3), 0);
    list.ItemChecked(2, 2, false);
    EXPECT_EQ(Checked(2), 1);

    // A cell that does not exist changes no counter, whatever SilentError says.
    list.ItemChecked(3, 1, true);
    ExpectOneReport(9, "ItemChecked");
    Silent(true);
    list.ItemChecked(3, 1, true);
    // The text "1" is a column key that does not exist. Even in silent mode, where the call runs
    // on after the error, the counter of column 1 stays at 0.
    list.ItemChecked(1, "1", true);
    EXPECT_EQ(Checked(1), 0);
    ExpectNoReport();
}

struct ErrorEvents : __daDariDoza {
    struct Raised {
        std::string sub;
        std::int32_t number;
    };
    std::vector<Raised> raised;
    // Keeps the procedure and the number of each error event and drops the text, which these tests
    // do not compare.
    void ListViewError(const std::string& eSub, std::int32_t eNumber, const std::string&) override {
        raised.push_back({eSub, eNumber});
    }
};

TEST_F(ListTest, ItemObjectEmbedsTheObjectsWindow) {
    Fill(2, {"a,b"});
    EmbeddedObject first;
    EffectCallsOf(list) = {};
    list.ItemObject(1, 2, first.object);
    EXPECT_EQ(list.ItemObject(1, 2), first.object);
    // Embedding makes the list the parent of the object's window and calls the object's z-order
    // member once, with 1.
    EXPECT_EQ(platform::GetParent(first.window.Handle()), list.hwnd());
    ASSERT_EQ(first.zorder.size(), 1u);
    EXPECT_EQ(first.zorder[0], Variant(1));
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 1u);

    // Replaced: the former window, which no cell shows any more, is hidden, not destroyed.
    EmbeddedObject second;
    list.ItemObject(1, 1, first.object); // shown twice
    list.ItemObject(1, 2, second.object);
    // Cell (1,1) still shows the first object, so replacing it in (1,2) must leave its window
    // visible. Hiding has to depend on whether another cell uses the object.
    EXPECT_TRUE(first.window.Visible());
    // The last cell gives the object up here, so its window is hidden now. It remains a child of
    // the list.
    list.ItemObject(1, 1, nullptr);
    EXPECT_EQ(list.ItemObject(1, 1), nullptr);
    EXPECT_FALSE(first.window.Visible());
    EXPECT_TRUE(second.window.Visible());
    EXPECT_EQ(platform::GetParent(first.window.Handle()), list.hwnd());
    ExpectNoReport();
}

TEST_F(ListTest, ItemObjectWithoutAWindowIsRefusedThroughListViewError) {
    ErrorEvents events;
    list.SetEventSink(&events);
    Fill(1, {"a"});
    EmbeddedObject kept;
    list.ItemObject(1, 1, kept.object);
    EmbeddedObject windowless(false);
    EffectCallsOf(list) = {};
    // SilentError makes no difference to this refusal: the event is raised in both passes and no
    // message box appears.
    for (bool silent : {false, true}) {
        Silent(silent);
        list.ItemObject(1, 1, windowless.object);
    }
    ASSERT_EQ(events.raised.size(), 2u);
    EXPECT_EQ(events.raised[0].sub, "ItemObject");
    EXPECT_EQ(events.raised[0].number, 438);
    // The refused object does not displace the one already there, and neither its z-order nor the
    // list's painting is touched.
    EXPECT_EQ(list.ItemObject(1, 1), kept.object);
    EXPECT_TRUE(windowless.zorder.empty());
    EXPECT_EQ(EffectCallsOf(list).CheckForRedraw, 0u);
    ExpectNoReport();
    // The sink is a local object, so it is detached before it goes out of scope. Otherwise the
    // list would hold a pointer to a destroyed object.
    list.SetEventSink(nullptr);
}

// The window is probed before the cell is looked for: a windowless object is refused the
// same way whether or not its cell exists.
TEST_F(ListTest, ItemObjectWithoutAWindowIsRefusedBeforeTheCellIsLookedFor) {
    ErrorEvents events;
    list.SetEventSink(&events);
    Fill(1, {"a"});
    EmbeddedObject windowless(false);
    for (bool silent : {false, true}) {
        Silent(silent);
        // With a proper window these two calls fail with errors 9 and 5, for the missing row and
        // the unknown column key. Getting 438 for both shows that the window test comes first.
        list.ItemObject(2, 1, windowless.object);
        list.ItemObject(1, "1", windowless.object);
    }
    ASSERT_EQ(events.raised.size(), 4u);
    for (const auto& raised : events.raised) {
        EXPECT_EQ(raised.sub, "ItemObject");
        EXPECT_EQ(raised.number, 438);
    }
    ExpectNoReport();
    list.SetEventSink(nullptr);
}

// A bad cell is found before anything happens to the object's window.
TEST_F(ListTest, ItemObjectForACellThatDoesNotExistTouchesNoWindow) {
    Fill(1, {"a"});
    EmbeddedObject object;
    for (bool silent : {false, true}) {
        Silent(silent);
        list.ItemObject(2, 1, object.object);
        list.ItemObject(1, "1", object.object);
    }
    // A parent of 0 and an empty z-order record show that neither step of embedding ran, also in
    // silent mode, where execution continues after the error.
    EXPECT_EQ(platform::GetParent(object.window.Handle()), 0);
    EXPECT_TRUE(object.zorder.empty());
    const auto got = Reports();
    // Four calls give two reports because the silent pass shows none. They come in call order: 9
    // for the missing row, then 5 for the text used as a column key.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].number, 9);
    EXPECT_EQ(got[1].number, 5);
}

} // namespace
} // namespace dadaridoza::testing
