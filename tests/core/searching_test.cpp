// Searching: the selection grammar as a table, then FindItem on small lists (texts and tags,
// both comparisons, list positions in the result, continuing, wrapping, failures).

#include "core/selection_list.h"

#include "dadaridoza/Error.h"
#include "dadaridoza/FindResults.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/locale.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dadaridoza::SelectionList;

std::vector<int> Entries(const SelectionList& list, int count) {
    std::vector<int> out;
    for (auto c = list.From(0, count); !c.AtEnd(); c.Next())
        out.push_back(c.Value());
    return out;
}

TEST(SelectionGrammar, Table) {
    using R = SelectionList::ParseResult;
    struct Case {
        const char* text;
        int count;
        R result;
        std::vector<int> entries;
    };
    const Case cases[] = {
        {"*", 3, R::Parsed, {1, 2, 3}},
        {"*", 0, R::SelectsNothing, {}},
        {"2", 5, R::Parsed, {2}},
        {" 2 ", 5, R::Parsed, {2}},
        {"2.5", 5, R::Parsed, {2}},
        {"0", 5, R::Parsed, {0}}, // no lower limit: names a cell that does not exist
        {"6", 5, R::SelectsNothing, {}},
        {"2-4", 5, R::Parsed, {2, 3, 4}},
        {"2-2", 5, R::SelectsNothing, {}},
        {"4-2", 5, R::SelectsNothing, {}},
        {"3-9", 5, R::SelectsNothing, {}},
        {"3-*", 5, R::Parsed, {3, 4, 5}},
        {"5-*", 5, R::SelectsNothing, {}},
        {"2-3-9", 5, R::Parsed, {2, 3}},
        {"x-3", 5, R::SelectsNothing, {}},
        {"1,3,5-7,9-*", 10, R::Parsed, {1, 3, 5, 6, 7, 9, 10}},
        {"3,1,3", 5, R::Parsed, {3, 1, 3}}, // order as written, duplicates kept
        {"1,x,*,9", 5, R::Parsed, {1}},     // failing elements add nothing
        {"1,7-*", 5, R::Parsed, {1}},       // the open range stays, empty for now
        {"6-*,7-*", 5, R::SelectsNothing, {}},
        {"x,y", 5, R::SelectsNothing, {}},
        {"x", 5, R::NotASelection, {}},
        {"**", 5, R::NotASelection, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" count " + std::to_string(c.count));
        SelectionList list;
        ASSERT_EQ(SelectionList::Parse(c.text, c.count, list), c.result);
        EXPECT_EQ(Entries(list, c.count), c.entries);
        EXPECT_EQ(list.Size(c.count), static_cast<std::int64_t>(c.entries.size()));
    }
}

TEST(SelectionGrammar, OpenSelectionsFollowTheCount) {
    SelectionList all, tail, fixed, later;
    ASSERT_EQ(SelectionList::Parse("*", 3, all), SelectionList::ParseResult::Parsed);
    ASSERT_EQ(SelectionList::Parse("2-*", 3, tail), SelectionList::ParseResult::Parsed);
    ASSERT_EQ(SelectionList::Parse("1-3", 3, fixed), SelectionList::ParseResult::Parsed);
    // An open range in a list that selected nothing when it was parsed.
    ASSERT_EQ(SelectionList::Parse("1,4-*,2", 3, later), SelectionList::ParseResult::Parsed);
    EXPECT_EQ(Entries(all, 5), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Entries(tail, 5), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(Entries(fixed, 5), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Entries(later, 3), (std::vector<int>{1, 2}));
    EXPECT_EQ(Entries(later, 6), (std::vector<int>{1, 4, 5, 6, 2}));
    EXPECT_EQ(later.Size(6), 5);
    EXPECT_EQ(Entries(tail, 2), std::vector<int>{}); // a range needs its end above its start
    EXPECT_EQ(Entries(all, 0), std::vector<int>{});
}

TEST(SelectionGrammar, CursorStartsAtAPosition) {
    SelectionList list;
    ASSERT_EQ(SelectionList::Parse("7,2-4,9-*", 10, list), SelectionList::ParseResult::Parsed);
    std::vector<int> rest;
    for (auto c = list.From(2, 10); !c.AtEnd(); c.Next())
        rest.push_back(c.Value());
    EXPECT_EQ(rest, (std::vector<int>{3, 4, 9, 10}));
    EXPECT_TRUE(list.From(6, 10).AtEnd());
}

// ---- FindItem on the control ----

using namespace dadaridoza;
using platform::Locale;
using platform::RecordingMessageBox;
using platform::Variant;

class FindTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Error::ResetForTests();
        Locale::SetCurrent(Locale::EnUS());
        list.InitProperties();
    }
    void TearDown() override { Error::ResetForTests(); }

    // Rows of cells separated by ",".
    void Fill(int columns, const std::vector<std::string>& rows) {
        for (int c = 1; c <= columns; ++c)
            list.ColumnsAdd("c" + std::to_string(c));
        for (const std::string& row : rows)
            list.RowsAdd(-1, ",", row);
    }
    // (found, row, column) of one call.
    static std::tuple<bool, int, int> At(const FindResults& r) {
        return {r.FindSuccessful.IsTrue(), r.FindRow, r.FindColumn};
    }

    RecordingMessageBox reports;
    daDariDoza list;
};

using Hit = std::tuple<bool, int, int>;
const Hit kNone{false, 0, 0};

TEST_F(FindTest, BinaryAndTextComparison) {
    Fill(1, {"Apfel", "apfel", "Birne"});
    EXPECT_EQ(At(list.FindItem("a*", cFindStart, cFindBinary)), Hit(true, 2, 1));
    EXPECT_EQ(At(list.FindItem("a*", cFindStart, cFindText)), Hit(true, 1, 1));
    EXPECT_EQ(At(list.FindItem("a*", cFindContinue, cFindText)), Hit(true, 2, 1));
    EXPECT_EQ(At(list.FindItem("a*", cFindContinue, cFindText)), kNone);
    // Only the two comparisons exist; any other value matches nothing.
    EXPECT_EQ(At(list.FindItem("*", cFindStart, static_cast<cFindCompare>(2))), kNone);
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(FindTest, ContinuesAcrossRowsAndWrapsAfterTheLastCell) {
    Fill(3, {"x,a,x", "a,x,a", "x,x,a"});
    const Hit expected[] = {{true, 1, 2},
                            {true, 2, 1},
                            {true, 2, 3},
                            {true, 3, 3},
                            // the last cell of the last row: the next call starts over
                            {true, 1, 2}};
    EXPECT_EQ(At(list.FindItem("a", cFindStart)), expected[0]);
    for (std::size_t k = 1; k < std::size(expected); ++k)
        EXPECT_EQ(At(list.FindItem("a")), expected[k]) << "call " << k + 1;
}

TEST_F(FindTest, AMatchBeforeTheEndStopsTheWalkUntilRestarted) {
    Fill(2, {"a,x", "x,a", "x,x"});
    EXPECT_EQ(At(list.FindItem("a", cFindStart)), Hit(true, 1, 1));
    EXPECT_EQ(At(list.FindItem("a")), Hit(true, 2, 2));
    EXPECT_EQ(At(list.FindItem("a")), kNone);
    EXPECT_EQ(At(list.FindItem("a")), kNone);
    EXPECT_EQ(At(list.FindItem("a", cFindStart)), Hit(true, 1, 1));
}

TEST_F(FindTest, ResultsArePositionsInTheSelections) {
    Fill(5, {"a,b,c,d,e", "e,d,c,b,a"});
    EXPECT_EQ(At(list.FindItem("b", cFindStart, cFindBinary, "2")), Hit(true, 1, 1));
    EXPECT_EQ(At(list.FindItem("d", cFindStart, cFindBinary, "2,4")), Hit(true, 1, 2));
    EXPECT_EQ(At(list.FindItem("a", cFindStart, cFindBinary, "3-*")), Hit(true, 2, 3));
    EXPECT_EQ(At(list.FindItem("e", cFindStart, cFindBinary, "*", "2")), Hit(true, 1, 1));
    // Continuing over a list selection wraps at the end of the list, as "*" does.
    EXPECT_EQ(At(list.FindItem("?", cFindStart, cFindBinary, "5", "2,1")), Hit(true, 1, 1));
    EXPECT_EQ(At(list.FindItem("?", cFindContinue, cFindBinary, "5", "2,1")), Hit(true, 2, 1));
    EXPECT_EQ(At(list.FindItem("?", cFindContinue, cFindBinary, "5", "2,1")), Hit(true, 1, 1));
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(FindTest, EmptySelectionsBecomeStarInTheCallersVariables) {
    Fill(2, {"a,b"});
    std::string columns, rows;
    EXPECT_EQ(At(list.FindItem("b", cFindStart, cFindBinary, columns, rows)), Hit(true, 1, 2));
    EXPECT_EQ(columns, "*");
    EXPECT_EQ(rows, "*");
}

TEST_F(FindTest, SelectionsThatSelectNothing) {
    Fill(5, {"a,a,a,a,a"});
    // No known form: nothing found, nothing reported.
    EXPECT_EQ(At(list.FindItem("a", cFindStart, cFindBinary, "x")), kNone);
    EXPECT_TRUE(reports.calls().empty());
    // A valid form that selects nothing is an invalid argument, reported each time: the
    // remembered selection is not replaced by one that failed.
    for (const char* columns : {"2-2", "3-9", "2-2"}) {
        SCOPED_TRACE(columns);
        reports.clear();
        EXPECT_EQ(At(list.FindItem("a", cFindStart, cFindBinary, columns)), kNone);
        ASSERT_EQ(reports.calls().size(), 1u);
        EXPECT_NE(reports.calls()[0].prompt.find("Error no.: 5"), std::string::npos);
        EXPECT_NE(reports.calls()[0].prompt.find("/FindItem"), std::string::npos);
    }
    Error::Global().SilentError(platform::VTrue);
    reports.clear();
    EXPECT_EQ(At(list.FindItem("a", cFindStart, cFindBinary, "9")), kNone);
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(FindTest, StarSelectionsFollowTheTable) {
    Fill(3, {"x,x,x", "x,x,x"});
    EXPECT_EQ(At(list.FindItem("new", cFindStart, cFindBinary, "2-*", "*")), kNone);
    list.ColumnsAdd("c4");
    list.RowsAdd(-1, ",", "x,x,x,new");
    // Same selection texts, so no new parse; the new row and column are searched all the same.
    EXPECT_EQ(At(list.FindItem("new", cFindStart, cFindBinary, "2-*", "*")), Hit(true, 3, 3));
    Variant last = 3;
    list.RowsRemove(last);
    EXPECT_EQ(At(list.FindItem("new", cFindStart, cFindBinary, "2-*", "*")), kNone);
    EXPECT_TRUE(reports.calls().empty()); // the removed row is not read
}

// An open range inside a comma list follows the table as one on its own does, also when it
// selected nothing at first.
TEST_F(FindTest, OpenRangesInACommaListFollowTheTable) {
    Fill(1, {"x", "x"});
    EXPECT_EQ(At(list.FindItem("new", cFindStart, cFindBinary, "*", "1,3-*")), kNone);
    list.RowsAdd(-1, ",", "x");
    list.RowsAdd(-1, ",", "new");
    EXPECT_EQ(At(list.FindItem("new", cFindStart, cFindBinary, "*", "1,3-*")), Hit(true, 3, 1));
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(FindTest, TagPrefixSearchesTagsInAnyCase) {
    Fill(2, {"7,a", "b,c"});
    list.ItemTag(2, 2, Variant(std::int32_t{7}));
    list.ItemTag(1, 1, Variant::MakeNull());
    list.ItemTag(1, 2, Variant::Nothing());
    EXPECT_EQ(At(list.FindItem("<ITEMTAG>7", cFindStart)), Hit(true, 2, 2));
    EXPECT_EQ(At(list.FindItem("<ItemTag>", cFindStart)), Hit(true, 2, 1)); // empty tag, empty text
    EXPECT_EQ(At(list.FindItem("<itemtag>*", cFindStart, cFindBinary, "*", "1")), kNone);
    EXPECT_EQ(At(list.FindItem("<itemtag", cFindStart)), kNone); // no prefix: searches texts
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(FindTest, InvalidPatternIsReportedOncePerSearch) {
    Fill(2, {"a,b", "c,d"});
    EXPECT_EQ(At(list.FindItem("[a", cFindStart, cFindText)), kNone);
    ASSERT_EQ(reports.calls().size(), 1u);
    EXPECT_NE(reports.calls()[0].prompt.find("Modul basComparyText"), std::string::npos);
    EXPECT_NE(reports.calls()[0].prompt.find("/LikeCompText"), std::string::npos);
}

// The walk reads cells in place: cells that are there, numbers that name none (reported by
// ItemText, matched as empty), and a search text that changes between continued calls.
TEST_F(FindTest, ContinuedCallsFollowAChangedPatternAndMissingCells) {
    Fill(2, {"7,Ab", "ab,x7"});
    struct Call {
        const char* pattern;
        cFindBegin begin;
        cFindCompare compare;
        Hit hit;
    };
    const Call calls[] = {
        {"a*", cFindStart, cFindBinary, {true, 2, 1}},
        {"a*", cFindStart, cFindText, {true, 1, 2}},   // same text, other comparison
        {"*7", cFindContinue, cFindText, {true, 2, 2}}, // other text, same cursors
        {"<itemtag>*", cFindStart, cFindBinary, {true, 1, 1}},
        {"*7", cFindStart, cFindBinary, {true, 1, 1}},
    };
    for (const Call& c : calls)
        EXPECT_EQ(At(list.FindItem(c.pattern, c.begin, c.compare)), c.hit) << c.pattern;
    EXPECT_TRUE(reports.calls().empty());

    // Column 0 names no cell: its read is reported and the empty text matches "".
    EXPECT_EQ(At(list.FindItem("", cFindStart, cFindBinary, "0,1", "*")), Hit(true, 1, 1));
    ASSERT_EQ(reports.calls().size(), 1u);
    EXPECT_NE(reports.calls()[0].prompt.find("ItemText"), std::string::npos);
}

} // namespace
