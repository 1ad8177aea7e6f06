// Sorting: the key sort on its own (permutation, order, shapes that break naive quicksorts),
// then Sort on the control (text, numeric, date, directions, records moving whole, the reset,
// blank and unconvertible columns, invalid modes and types).

#include "core/sorting.h"

#include "dadaridoza/Error.h"
#include "dadaridoza/SqliteRecordset.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/locale.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/list_test_access.h"

namespace {

using dadaridoza::sorting::Keyed;
using dadaridoza::sorting::MiddleIndex;
using dadaridoza::sorting::NumberKey;
using dadaridoza::sorting::NumberOrderKey;
using dadaridoza::sorting::QuickSort;

// Each item carries its position in the input as row, so {9, 8} becomes {9, 0}, {8, 1}. After a
// sort, row still leads back to the key the item started with.
std::vector<Keyed<int>> MakeItems(const std::vector<int>& keys) {
    std::vector<Keyed<int>> items;
    for (std::size_t i = 0; i < keys.size(); ++i)
        items.push_back({keys[i], static_cast<std::uint32_t>(i)});
    return items;
}

// Checks three things at once: each row is in range and seen once, so no item was lost or doubled;
// each key still sits with its own row; neighbours are in order. Ties may come out in either
// order. A failed ASSERT leaves only this helper, and the calling test goes on.
template <bool Descending> void ExpectSortedPermutation(const std::vector<int>& keys) {
    auto items = MakeItems(keys);
    // Both bounds are inclusive. The size is cast to a signed type before 1 is taken off, so an
    // empty input gives the range 0 to -1.
    QuickSort<Descending>(items, 0, static_cast<std::int64_t>(items.size()) - 1);
    std::vector<bool> seen(keys.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        // The range check must come first, because row is used as an index into seen and keys on
        // the next lines.
        ASSERT_LT(items[k].row, keys.size());
        ASSERT_FALSE(seen[items[k].row]) << "row " << items[k].row << " twice";
        seen[items[k].row] = true;
        ASSERT_EQ(items[k].key, keys[items[k].row]);
        if (k > 0) {
            if (Descending)
                ASSERT_GE(items[k - 1].key, items[k].key) << "at " << k;
            else
                ASSERT_LE(items[k - 1].key, items[k].key) << "at " << k;
        }
    }
}

// The exact middles are 0.5, 1.5, 2.5 and 2. A half goes to the even neighbour, so (0, 1) gives 0
// while (1, 2) gives 2; plain integer division would give 1 for the latter.
TEST(SortKeys, MiddleIndexRoundsHalfToEven) {
    EXPECT_EQ(MiddleIndex(0, 1), 0);
    EXPECT_EQ(MiddleIndex(1, 2), 2);
    EXPECT_EQ(MiddleIndex(2, 3), 2);
    EXPECT_EQ(MiddleIndex(0, 4), 2);
}

TEST(SortKeys, RandomizedSortedPermutation) {
    // A fixed seed makes each run draw the same inputs, so a failure can be repeated.
    std::mt19937 rng(20261227);
    for (int round = 0; round < 200; ++round) {
        std::vector<int> keys(rng() % 300);
        // The range runs from 1 to 50 and the length from 0 to 299. A range of 1 makes all keys 0,
        // and a length of 0 covers the empty input.
        const int range = 1 + static_cast<int>(rng() % 50); // many duplicates at times
        for (int& k : keys)
            k = static_cast<int>(rng() % range);
        ExpectSortedPermutation<false>(keys);
        ExpectSortedPermutation<true>(keys);
    }
}

// A quicksort that picks poor pivots goes one level deeper per element on shapes like these, which
// at 300000 elements can use up the stack, and takes quadratic time. The test passes only if the
// sort gets through all four in both directions.
TEST(SortKeys, LargeShapedInputsKeepStackAndOrder) {
    const int n = 300000;
    std::vector<int> sorted(n), reversed(n), equal(n, 7), organ(n);
    for (int i = 0; i < n; ++i) {
        sorted[i] = i;
        reversed[i] = n - i;
        // Rises to the middle and falls again: 0, 1, ... 149999, 150000, 149999, ... 1. Every
        // value from 1 to 149999 occurs twice, and the largest sits in the middle.
        organ[i] = i < n / 2 ? i : n - i;
    }
    for (const auto* keys : {&sorted, &reversed, &equal, &organ}) {
        ExpectSortedPermutation<false>(*keys);
        ExpectSortedPermutation<true>(*keys);
    }
}

// Positions 1 to 3 hold 8, 7, 6 and become 6, 7, 8. The 9 and the 5 lie outside the inclusive
// bounds and must stay, although a full sort would swap them.
TEST(SortKeys, SubRangeOnly) {
    auto items = MakeItems({9, 8, 7, 6, 5});
    QuickSort<false>(items, 1, 3);
    EXPECT_EQ(items[0].key, 9);
    EXPECT_EQ(items[1].key, 6);
    EXPECT_EQ(items[3].key, 8);
    EXPECT_EQ(items[4].key, 5);
}

// The linear sort of packed keys must leave every element exactly where the partition sort
// does: with distinct keys, with ties (its fallback), both ways, and with bytes that never
// change (skipped passes).
template <class Key> void ExpectPackedSortAsThePartition(const std::vector<Keyed<Key>>& items) {
    const std::size_t n = items.size();
    // As made, then already rising and already falling.
    for (int arrangement = 0; arrangement < 3; ++arrangement)
        for (bool descending : {false, true}) {
            // Each round works on its own copy, so neither the arrangement nor the direction
            // before it affects the next.
            auto start = items;
            if (arrangement > 0)
                std::stable_sort(start.begin(), start.end(), [&](const auto& a, const auto& b) {
                    return arrangement == 1 ? a.key < b.key : b.key < a.key;
                });
            // Rows are numbered anew after the arranging, so row names the place an item had just
            // before the sort. That makes items with equal keys distinguishable, which the
            // comparison below depends on.
            for (std::size_t k = 0; k < n; ++k)
                start[k].row = static_cast<std::uint32_t>(k);
            auto expected = start, actual = start;
            if (descending) {
                QuickSort<true>(expected, 0, static_cast<std::int64_t>(n) - 1);
                dadaridoza::sorting::SortByOrderKeys<true>(actual);
            } else {
                QuickSort<false>(expected, 0, static_cast<std::int64_t>(n) - 1);
                dadaridoza::sorting::SortByOrderKeys<false>(actual);
            }
            for (std::size_t k = 0; k < n; ++k) {
                // Comparing rows is stricter than checking the order: where keys tie, both sorts
                // must also leave the tied items in the same sequence.
                ASSERT_EQ(actual[k].row, expected[k].row)
                    << "arrangement " << arrangement << " descending " << descending << " at " << k;
                // Equality is put as "neither is less", so this check needs only operator< from
                // Key.
                ASSERT_FALSE(actual[k].key < expected[k].key || expected[k].key < actual[k].key);
            }
        }
}

TEST(SortKeys, PackedKeysSortAsThePartitionDoes) {
    std::mt19937 gen(11);
    // Each pair is a count and a key range. A range of 0 stands for keys drawn over the full 64
    // bits; any other range limits the draw to that many values and so forces ties, as with 70000
    // items on 3 keys.
    const std::vector<std::pair<std::size_t, std::uint64_t>> shapes = {
        {63, 0}, {64, 0}, {1000, 0}, {5000, 0}, {5000, 40}, {70000, 3}, {70000, 0}};
    for (auto [n, range] : shapes) {
        SCOPED_TRACE(testing::Message() << "n " << n << " range " << range);
        std::vector<Keyed<std::uint64_t>> items;
        // The same keys with exact distances; few of them where the keys tie too.
        std::vector<Keyed<dadaridoza::sorting::ExactNumberKey>> exact;
        for (std::size_t i = 0; i < n; ++i) {
            // The generator yields 32 bits per draw, so a full key is put together from two draws.
            std::uint64_t key = range ? gen() % range : (std::uint64_t{gen()} << 32 | gen());
            // With a range, the drawn value lands in bits 40 and up over fixed low bits: 2 becomes
            // 0x2000000ABCD. Both ranges used here fit in one byte, so the other seven bytes are
            // the same in every key.
            items.push_back({range ? key << 40 | 0xABCD : key, static_cast<std::uint32_t>(i)});
            // The distance lies in -1 to 1 where a range is set and in -1024 to 1024 otherwise.
            // With 3 keys and 3 distances there are only 9 different pairs, so many of the 70000
            // items tie in full.
            const auto rest =
                static_cast<std::int32_t>(range ? gen() % 3 : gen() % 2049) - (range ? 1 : 1024);
            exact.push_back({{items.back().key, rest}, static_cast<std::uint32_t>(i)});
        }
        ExpectPackedSortAsThePartition(items);
        ExpectPackedSortAsThePartition(exact);
    }
    // Keys that tie in threes, told apart by their distances alone.
    std::vector<Keyed<dadaridoza::sorting::ExactNumberKey>> apart;
    // Every distance from -1000 to 999 is used once. The first parts take only three values, but
    // no two whole keys are equal, so the expected order leaves no ties.
    for (std::uint32_t i = 0; i < 2000; ++i)
        apart.push_back({{std::uint64_t{gen() % 3} << 40, static_cast<std::int32_t>(i) - 1000}, i});
    ExpectPackedSortAsThePartition(apart);
}

TEST(SortKeys, UnconvertibleNumbersOrderFirst) {
    // The invalid key holds the value 0, which is above -1e300. It can come first only if validity
    // is compared before the value. The check of bad against itself makes sure that a key is not
    // less than itself, as a sort's comparison requires.
    NumberKey bad{false, 0}, low{true, -1e300}, high{true, 5};
    EXPECT_TRUE(bad < low);
    EXPECT_FALSE(low < bad);
    EXPECT_FALSE(bad < bad);
    EXPECT_TRUE(low < high);
}

// The integer form of a number key must order and tie exactly as the key itself.
TEST(SortKeys, IntegerFormOrdersAndTiesAsTheNumberKey) {
    const double inf = std::numeric_limits<double>::infinity();
    // The list holds the spots where a mapping from a double's bits to an integer can go wrong:
    // negative numbers, whose bit patterns rise as the values fall; -0.0 and 0.0, which are equal
    // but differ in their bits; denormals such as 1e-310; 1 and the next double after it; and the
    // infinities.
    const std::vector<NumberKey> keys = {{false, 0},
                                         {false, 7},
                                         {true, -inf},
                                         {true, -1e300},
                                         {true, -2.5},
                                         {true, -1e-310},
                                         {true, -0.0},
                                         {true, 0.0},
                                         {true, 1e-310},
                                         {true, 1},
                                         {true, 1.0000000000000002},
                                         {true, 1e300},
                                         {true, inf}};
    for (const NumberKey& a : keys)
        for (const NumberKey& b : keys) {
            SCOPED_TRACE(testing::Message()
                         << a.valid << "/" << a.value << " vs " << b.valid << "/" << b.value);
            EXPECT_EQ(a < b, NumberOrderKey(a) < NumberOrderKey(b));
            // Two keys tie when neither is less than the other. The integer forms must then be
            // equal, not merely close, and must differ for all other pairs.
            EXPECT_EQ(!(a < b) && !(b < a), NumberOrderKey(a) == NumberOrderKey(b));
        }
}

// ---- Sort on the control ----

using dadaridoza::daDariDoza;
using dadaridoza::Error;
using dadaridoza::platform::Locale;
using dadaridoza::platform::RecordingMessageBox;
using dadaridoza::platform::Variant;
using namespace dadaridoza; // the enumerations

// The count tells a Sort that ran to its end from one that returned early, which the rows alone
// cannot show when nothing moved.
struct SortDoneCounter : __daDariDoza {
    int sortDone = 0;
    void SortDone() override { ++sortDone; }
};

// A list of two columns: the key under test and the row's original position, so that every
// check can see which record went where.
class SortTest : public ::testing::Test {
  protected:
    // Error and Locale are reached through static calls and so are shared between tests. Both are
    // put back here and again in TearDown, so a test that sets a German locale or silent errors
    // does not affect the next.
    void SetUp() override {
        Error::ResetForTests();
        Locale::SetCurrent(Locale::EnUS());
        list.InitProperties();
        list.SetEventSink(&events);
    }
    void TearDown() override {
        list.SetEventSink(nullptr);
        Error::ResetForTests();
        Locale::SetCurrent(Locale::EnUS());
    }

    // Adds its two columns on each call, so a test that fills a second time must clear rows and
    // columns first. The key "b" at index 0 goes in as "b|0"; a key that contains the separator
    // itself would push the id out of its column.
    void Fill(const std::vector<std::string>& keys) {
        list.ColumnsAdd("key");
        list.ColumnsAdd("id");
        for (std::size_t i = 0; i < keys.size(); ++i)
            list.RowsAdd(-1, "|", keys[i] + "|" + std::to_string(i));
    }
    // The control's methods count rows and columns from 1, while State(list).Rows and the ids
    // written by Fill count from 0.
    std::vector<std::string> Column(int column) {
        std::vector<std::string> out;
        for (int r = 1; r <= list.RowsCount(); ++r)
            out.push_back(list.ItemText(r, column));
        return out;
    }
    std::vector<std::string> Keys() { return Column(1); }
    std::vector<std::string> Ids() { return Column(2); }
    // The column is the 1-based one that SortColumnIndex reports; State holds it 0-based.
    // Direction is 1 after an ascending sort and 0 after a descending one.
    void ExpectRecord(std::int32_t column, int direction) {
        EXPECT_EQ(list.SortColumnIndex(), column);
        EXPECT_EQ(State(list).SortDirection, direction);
    }

    // Members are destroyed in reverse order, so list goes first and the sink it was given a
    // pointer to outlives it.
    RecordingMessageBox reports;
    SortDoneCounter events;
    daDariDoza list;
};

using Texts = std::vector<std::string>;

TEST_F(SortTest, TextIgnoresCaseAndComparesDigitsAsCharacters) {
    Fill({"b", "A", "10", "C", "a", "2"});
    list.Sort(1, cAscending, cSortText);
    // "10" comes before "2" because '1' is below '2'. "a" and "A" tie once case is ignored, so
    // their order is left open and positions 2 and 3 are compared as a set.
    Texts keys = Keys();
    EXPECT_EQ((Texts{keys[0], keys[1], keys[4], keys[5]}), (Texts{"10", "2", "b", "C"}));
    EXPECT_EQ((std::set<std::string>{keys[2], keys[3]}), (std::set<std::string>{"a", "A"}));
    ExpectRecord(1, 1);

    list.Sort(1, cDescending); // the type defaults to text
    keys = Keys();
    EXPECT_EQ((Texts{keys[0], keys[1], keys[4], keys[5]}), (Texts{"C", "b", "2", "10"}));
    ExpectRecord(1, 0);
    EXPECT_EQ(events.sortDone, 2);
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(SortTest, NumbersFollowTheLocale) {
    // " 100 " must convert in spite of its blanks, and "1e1" is 10 as well, so it ties with "10"
    // and the two are compared as a set.
    Fill({"10", "9", " 100 ", "1.5", "-3", "1e1"});
    list.Sort(1, cAscending, cSortNumeric);
    const Texts asc = Keys();
    EXPECT_EQ(asc[0], "-3");
    EXPECT_EQ(asc[1], "1.5");
    EXPECT_EQ(asc[2], "9");
    EXPECT_EQ((std::set<std::string>{asc[3], asc[4]}), (std::set<std::string>{"10", "1e1"}));
    EXPECT_EQ(asc[5], " 100 ");

    list.Sort(1, cDescending, cSortNumeric);
    EXPECT_EQ(Keys().front(), " 100 ");
    EXPECT_EQ(Keys().back(), "-3");
    ExpectRecord(1, 0);
}

// Whole numbers compare exactly with each other, also where a double has no step between
// them (past 2^53, up to 64 bits of magnitude); every other number compares as its double, so
// ties among those stay ties. Each case gives its texts in ascending order, in groups of
// texts that tie; descending is the reverse. A case through the database takes its values as
// INTEGERs of an SQLite recordset.
TEST_F(SortTest, WholeNumbersCompareExactly) {
    using Groups = std::vector<std::vector<std::string>>;
    struct Case {
        const char* what;
        Groups ascending;
        bool throughDatabase = false;
    };
    // 9007199254740992 is 2^53. The next whole number has no double of its own and rounds back to
    // it, so a comparison by double alone would tie the two. In the last case that tie is wanted:
    // "9007199254740992.5" and "9.007199254740993e15" are not written as plain whole numbers, and
    // both round to 2^53.
    const std::vector<Case> cases = {
        {"64-bit integers through an SQLite recordset",
         {{"-9223372036854775808"},
          {"-9223372036854775807"},
          {"-9007199254740993"},
          {"-9007199254740992"},
          {"999"},
          {"9007199254740992"},
          {"9007199254740993"},
          {"9007199254740994"},
          {"100000000000000000"},
          {"100000000000000001"},
          {"9223372036854775806"},
          {"9223372036854775807"}},
         true},
        {"signs, blanks and grouping",
         {{" 9007199254740992 "},
          {"9007199254740993"},
          {"+9007199254740994"},
          {"9,007,199,254,740,995"},
          {"9007199254740996.00"}}},
        {"magnitudes up to 64 bits",
         {{"-9223372036854775809"},
          {"-9223372036854775808"},
          {"18446744073709551614"},
          {"18446744073709551615"},
          {"18446744073709551616"}}},
        {"other numbers compare as their double",
         {{"-3"},
          {"1.5"},
          {"10", "1e1"},
          {"9007199254740992.5", "9.007199254740993e15"},
          {"9007199254740994"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const auto& group : c.ascending)
            texts.insert(texts.end(), group.begin(), group.end());
        // Not in order to begin with: every other text from the end first.
        std::vector<std::string> input;
        // Takes texts from the end and the start in turn: five texts come out as 4, 0, 3, 1, 2.
        // The list is then in neither the ascending nor the descending order before the first
        // sort.
        for (std::size_t k = 0; k < texts.size(); ++k)
            input.push_back(texts[k % 2 == 0 ? texts.size() - 1 - k / 2 : k / 2]);
        list.RowsClear();
        list.ColumnsClear();
        if (c.throughDatabase) {
            auto db = SqliteDatabase::Open(":memory:");
            db->Execute("CREATE TABLE n (v INTEGER)");
            for (const std::string& t : input)
                db->Execute("INSERT INTO n VALUES (" + t + ")");
            // Ordering by rowid keeps the order of insertion, so the rows reach the list as mixed
            // as the input.
            list.Recordset(SqliteRecordset::Open(db, "SELECT v FROM n ORDER BY rowid"));
        } else {
            Fill(input);
        }
        for (cSortMode mode : {cAscending, cDescending}) {
            SCOPED_TRACE(std::string(c.what) + (mode == cAscending ? " ascending" : " descending"));
            list.Sort(1, mode, cSortNumeric);
            Groups expected = c.ascending;
            // Only the groups change places. The texts within a group tie, so their order is not
            // checked in either direction.
            if (mode == cDescending) std::reverse(expected.begin(), expected.end());
            const Texts keys = Keys();
            // Must hold before the loop below, which steps through keys by group sizes that add up
            // to texts.size().
            ASSERT_EQ(keys.size(), texts.size());
            std::size_t at = 0;
            for (const auto& group : expected) {
                // A multiset rather than a set, so that a text that came out twice in place of
                // another would be noticed.
                const std::multiset<std::string> want(group.begin(), group.end());
                const std::multiset<std::string> got(keys.begin() + static_cast<long>(at),
                                                     keys.begin() +
                                                         static_cast<long>(at + group.size()));
                EXPECT_EQ(got, want) << "at " << at << " of " << testing::PrintToString(keys);
                at += group.size();
            }
        }
    }
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(SortTest, DecimalCommaUnderGermanLocale) {
    Locale::SetCurrent(Locale::DeDE());
    Fill({"2", "1,5", "1", "1.000"}); // "1.000" is a thousand with German grouping
    list.Sort(1, cAscending, cSortNumeric);
    // Were the point read as a decimal sign, "1.000" would tie with "1" instead of coming last.
    EXPECT_EQ(Keys(), (Texts{"1", "1,5", "2", "1.000"}));
}

TEST_F(SortTest, DatesCompareAsPointsInTime) {
    // As text, "1/2/2000" would come before "12/31/1999" and "10:00" before "9:00", so only a
    // comparison of the converted dates gives the expected order.
    Fill({"1/2/2000", "12/31/1999", "3/4/1998 10:00", "3/4/1998 9:00"});
    list.Sort(1, cAscending, cSortDate);
    EXPECT_EQ(Keys(), (Texts{"3/4/1998 9:00", "3/4/1998 10:00", "12/31/1999", "1/2/2000"}));
    list.Sort(1, cDescending, cSortDate);
    EXPECT_EQ(Keys().front(), "1/2/2000");

    list.RowsClear();
    list.ColumnsClear();
    // From here the day comes first, so "02.01.2000" is 2 January. The locale is changed before
    // the list is filled and sorted.
    Locale::SetCurrent(Locale::DeDE());
    Fill({"02.01.2000", "31.12.1999"});
    list.Sort(1, cAscending, cSortDate);
    EXPECT_EQ(Keys(), (Texts{"31.12.1999", "02.01.2000"}));
}

TEST_F(SortTest, DatesWithMonthNamesSort) {
    // There is no month 13, so "13/1/2020" is taken as 13 January although the locale puts the
    // month first. It therefore sorts after "Jan 5, 2020".
    Fill({"Jan 5, 2020", "13/1/2020", "2 January 2020", "Dec 31, 2019"});
    list.Sort(1, cAscending, cSortDate);
    EXPECT_EQ(Keys(), (Texts{"Dec 31, 2019", "2 January 2020", "Jan 5, 2020", "13/1/2020"}));
}

TEST_F(SortTest, RecordsMoveWholeAndStoredIndicesStay) {
    Fill({"c", "a", "b"});
    // A reference to the list's own rows, so after the sort it shows the new order: "c" is at
    // rows[0] now and at rows[2] then.
    auto& rows = State(list).Rows;
    rows[0].Selected = platform::VTrue; // "c"
    rows[0].Checked = platform::VTrue;
    list.ItemChecked(3, 2, platform::VTrue); // "b", second column
    list.ItemForeColor(2, 1, 0x0000FF);      // "a"
    State(list).ListIndex = 0;
    list.Sort(1, cAscending);
    EXPECT_EQ(Keys(), (Texts{"a", "b", "c"}));
    EXPECT_EQ(Ids(), (Texts{"1", "2", "0"}));
    EXPECT_TRUE(rows[2].Selected.IsTrue() && rows[2].Checked.IsTrue());
    EXPECT_FALSE(rows[0].Selected.IsTrue() || rows[0].Checked.IsTrue());
    EXPECT_TRUE(list.ItemChecked(2, 2).IsTrue());
    EXPECT_EQ(list.ItemForeColor(1, 1), 0x0000FFu);
    EXPECT_EQ(State(list).ListIndex, 0); // names the old position, now another row
}

TEST_F(SortTest, MinusOneClearsTheRecordAndAsksForARepaint) {
    // The first sort sets a record of column 1, ascending, so the reset has something to clear. It
    // must leave the rows in their sorted order and raise no second SortDone.
    Fill({"b", "a"});
    list.Sort(1, cAscending);
    const auto repaints = EffectCallsOf(list).CheckForRedraw;
    list.Sort(-1);
    ExpectRecord(-1, 0);
    EXPECT_GT(EffectCallsOf(list).CheckForRedraw, repaints);
    EXPECT_EQ(events.sortDone, 1);
    EXPECT_EQ(Keys(), (Texts{"a", "b"}));
}

TEST_F(SortTest, ColumnsThatNameNothingReturnAtOnce) {
    Fill({"b", "a"});
    // Sorts by the ids in descending order, which gives "a", "b" and a record of column 2,
    // direction 0. The later calls ask for ascending, so one that took effect would show in the
    // direction, the column or the event count.
    list.Sort(2, cDescending);
    for (std::int32_t column : {3, 0, -2}) {
        SCOPED_TRACE(column);
        list.Sort(column, cAscending);
        EXPECT_EQ(Keys(), (Texts{"a", "b"}));
        ExpectRecord(2, 0);
    }
    EXPECT_EQ(events.sortDone, 1);
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(SortTest, EmptyListsDoNothingEvenForMinusOne) {
    // The record starts at values that differ from the reset state of -1 and 0, so a Sort(-1) that
    // acted would be seen. The calls are made first without any column and then with a column but
    // no rows.
    State(list).SortColumn = 0;
    State(list).SortDirection = 1;
    list.Sort(1, cAscending);
    list.Sort(-1);
    list.ColumnsAdd("only");
    list.Sort(1, cAscending);
    list.Sort(-1);
    EXPECT_EQ(events.sortDone, 0);
    ExpectRecord(1, 1);
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(SortTest, NothingToSortStillTellsTheHost) {
    // A blank column, no mode, an unknown mode or an unknown type: no row moves, the record
    // stays, SortDone is raised.
    struct Case {
        std::vector<std::string> keys;
        cSortMode mode;
        cSortType type;
    };
    const Case cases[] = {
        {{" ", "", "  "}, cAscending, cSortText},
        {{"b", "c", "a"}, static_cast<cSortMode>(0), cSortText},
        {{"b", "c", "a"}, static_cast<cSortMode>(3), cSortText},
        {{"b", "c", "a"}, cAscending, static_cast<cSortType>(3)},
        {{"b", "c", "a"}, cDescending, static_cast<cSortType>(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys) + " mode " + std::to_string(c.mode) + " type " +
                     std::to_string(c.type));
        list.RowsClear();
        list.ColumnsClear();
        Fill(c.keys);
        // Sets the record to column 2 (stored as 1), descending. The calls below sort column 1, so
        // a record written by mistake would differ from this one.
        State(list).SortColumn = 1;
        State(list).SortDirection = 0;
        // The fixture lasts for the whole loop, so the count must start at 0 for each case.
        events.sortDone = 0;
        list.Sort(1, c.mode, c.type);
        EXPECT_EQ(Keys(), c.keys);
        ExpectRecord(2, 0);
        EXPECT_EQ(events.sortDone, 1);
    }
}

TEST_F(SortTest, UnconvertibleKeyIsReportedOnceAndMovesNothing) {
    // Two of the keys, "" and "x", do not convert, yet one report is expected. The convertible
    // keys must not move either, and the host gets no SortDone.
    Fill({"3", "", "1", "x", "2"});
    State(list).SortColumn = 1;
    State(list).SortDirection = 0;
    list.Sort(1, cAscending, cSortNumeric);
    EXPECT_EQ(Keys(), (Texts{"3", "", "1", "x", "2"}));
    ExpectRecord(2, 0);
    EXPECT_EQ(events.sortDone, 0);
    ASSERT_EQ(reports.calls().size(), 1u);
    EXPECT_NE(reports.calls()[0].prompt.find("Error no.: 13"), std::string::npos);
    EXPECT_NE(reports.calls()[0].prompt.find("/QuickSortAsc"), std::string::npos);
}

TEST_F(SortTest, SilentErrorPutsUnconvertibleKeysFirstAscendingLastDescending) {
    // With errors silenced the sort goes on, and keys that do not convert rank below every number.
    // They tie with each other, so the checks compare those two as a set.
    Error::Global().SilentError(platform::VTrue);
    Fill({"3", "", "1", "no date", "2"});
    list.Sort(1, cAscending, cSortNumeric);
    Texts keys = Keys();
    EXPECT_EQ((std::set<std::string>{keys[0], keys[1]}), (std::set<std::string>{"", "no date"}));
    EXPECT_EQ((Texts{keys[2], keys[3], keys[4]}), (Texts{"1", "2", "3"}));
    ExpectRecord(1, 1);

    list.Sort(1, cDescending, cSortNumeric);
    keys = Keys();
    EXPECT_EQ((Texts{keys[0], keys[1], keys[2]}), (Texts{"3", "2", "1"}));
    EXPECT_EQ((std::set<std::string>{keys[3], keys[4]}), (std::set<std::string>{"", "no date"}));
    ExpectRecord(1, 0);
    EXPECT_TRUE(reports.calls().empty());
    EXPECT_EQ(events.sortDone, 2);
}

TEST_F(SortTest, RandomizedResultIsASortedPermutation) {
    std::mt19937 rng(8);
    for (cSortType type : {cSortText, cSortNumeric}) {
        for (cSortMode mode : {cAscending, cDescending}) {
            list.RowsClear();
            list.ColumnsClear();
            std::vector<std::string> keys(500);
            // Keys run from -100 to 99. With 500 keys over 200 values there must be duplicates, so
            // ties are always part of the test.
            for (auto& k : keys)
                k = std::to_string(static_cast<int>(rng() % 200) - 100);
            Fill(keys);
            list.Sort(1, mode, type);
            const Texts sortedKeys = Keys(), ids = Ids();
            std::vector<bool> seen(keys.size());
            for (std::size_t k = 0; k < ids.size(); ++k) {
                // The id is the row's position before the sort. It links each sorted key to the
                // one it came from and, through seen, shows that no record appears twice.
                const std::size_t id = std::stoul(ids[k]);
                ASSERT_FALSE(seen[id]);
                seen[id] = true;
                ASSERT_EQ(sortedKeys[k], keys[id]);
                if (k == 0) continue;
                const auto& a = sortedKeys[k - 1];
                const auto& b = sortedKeys[k];
                // Plain string comparison is enough for the text sort here, because the keys hold
                // only digits and a minus sign and case plays no part. Ties are allowed in both
                // directions.
                const bool inOrder = type == cSortText
                                         ? (mode == cAscending ? a <= b : a >= b)
                                         : (mode == cAscending ? std::stod(a) <= std::stod(b)
                                                               : std::stod(a) >= std::stod(b));
                ASSERT_TRUE(inOrder) << a << " then " << b;
            }
        }
    }
}

} // namespace
