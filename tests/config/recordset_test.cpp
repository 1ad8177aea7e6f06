// Filling the list from a recordset: a small late-bound fake whose members can fail, and the
// SQLite recordset (in-memory databases) on its own and assigned to the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "config_fixture.h"
#include "dadaridoza/SqliteRecordset.h"
#include "dadaridoza/platform/locale.h"
#include "support/errors.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

using platform::DispatchPtr;
using platform::MemberTable;
using test::ErrorOf;

// A recordset by late binding over a table of values. Its members can be made to fail.
class FakeRecordset : public platform::Dispatch {
  public:
    // The tables made here capture this, so the object has to stay at the address where it was
    // built. Each row needs at least as many values as there are field names, because a row is
    // indexed without a check.
    FakeRecordset(std::vector<std::string> fieldNames, std::vector<std::vector<Variant>> rows)
        : names(std::move(fieldNames)), records(std::move(rows)) {
        fields = std::make_shared<MemberTable>();
        fields->AddProperty("Count", [this](std::span<Variant>) {
            return Variant(static_cast<std::int32_t>(names.size()));
        });
        for (std::size_t i = 0; i < names.size(); ++i) {
            // One object per field serves for the whole life of the recordset: its value is looked
            // up at the current position on each read, so the same object gives the next record's
            // value after MoveNext.
            auto field = std::make_shared<MemberTable>();
            field->AddProperty("Name", [this, i](std::span<Variant>) { return Variant(names[i]); });
            field->AddProperty("", [this, i](std::span<Variant>) {
                // After the last MoveNext position equals records.size(), and reading a value
                // there raises an error instead of indexing past the vector.
                if (position >= records.size()) platform::RaiseError(3021);
                return records[position][i];
            });
            fieldObjects.push_back(field);
        }
    }

    Variant Get(std::string_view member, std::span<Variant> args) override {
        // Tested before any known name, so a test can take away a member that is otherwise handled
        // below. The default "-" equals none of them.
        if (platform::EqualsIgnoreCase(member, missing)) Unsupported(member);
        // A test can claim a count that differs from the records really held, such as -1 or 0 with
        // two records present.
        if (platform::EqualsIgnoreCase(member, "RecordCount"))
            return recordCount.IsEmpty() ? Variant(static_cast<std::int32_t>(records.size()))
                                         : recordCount;
        if (platform::EqualsIgnoreCase(member, "fields")) {
            if (args.empty()) return DispatchPtr(fields);
            // Fields are numbered from 0. An index outside the range, a negative one included,
            // makes at() throw std::out_of_range.
            return DispatchPtr(fieldObjects.at(static_cast<std::size_t>(args[0].ToLong())));
        }
        if (platform::EqualsIgnoreCase(member, "EOF")) {
            // Counted before the failure and the prepared answers, so eofReads holds the failed
            // and the prepared reads too.
            ++eofReads;
            if (failEOF) platform::RaiseError(5);
            if (!eofAnswers.empty()) {
                // Each read uses up one prepared answer. With {Null} the first read gives Null and
                // the second compares position with the number of records.
                Variant answer = eofAnswers.front();
                eofAnswers.erase(eofAnswers.begin());
                return answer;
            }
            return Variant(position >= records.size());
        }
        // Names not known as properties are tried as methods, so a Get of MoveNext also moves, and
        // an unknown name ends in Unsupported.
        return Call(member, args);
    }
    Variant Call(std::string_view member, std::span<Variant>) override {
        if (platform::EqualsIgnoreCase(member, missing)) Unsupported(member);
        if (platform::EqualsIgnoreCase(member, "MoveFirst")) {
            ++moveFirstCalls;
            position = 0;
            return {};
        }
        if (platform::EqualsIgnoreCase(member, "MoveNext")) {
            // Raised before the step, so a failed MoveNext leaves position on the same record.
            if (failMoveNext) platform::RaiseError(5);
            ++position;
            return {};
        }
        // No return follows, so this relies on Unsupported raising an error and not coming back.
        Unsupported(member);
    }

    std::vector<std::string> names;
    std::vector<std::vector<Variant>> records;
    std::shared_ptr<MemberTable> fields;
    std::vector<std::shared_ptr<MemberTable>> fieldObjects;
    Variant recordCount;             // Empty: the number of records
    std::vector<Variant> eofAnswers; // given first, then the real answers
    bool failEOF = false;
    bool failMoveNext = false;
    std::string missing = "-"; // a member that is not there
    std::size_t position = 0;
    int moveFirstCalls = 0;
    int eofReads = 0;
};

// Each call builds a new recordset at its first record with its counters at 0. The values cover
// text with a comma, Null, a fraction and a whole number.
std::shared_ptr<FakeRecordset> ThreeByTwo() {
    return std::make_shared<FakeRecordset>(
        std::vector<std::string>{"Name", "Colours", "Price"},
        std::vector<std::vector<Variant>>{{Variant("Pen"), Variant("red, green"), Variant(3.5)},
                                          {Variant("Ink"), Variant(platform::Null), Variant(12)}});
}

class RecordsetTest : public ConfigTest {
  protected:
    // The current locale is shared by the whole process, so it is set before anything is put into
    // the list. The base SetUp has to run first, since list is used right after it.
    void SetUp() override {
        ConfigTest::SetUp();
        platform::Locale::SetCurrent(platform::Locale::EnUS());
        // Something for the import to replace.
        list->ColumnsAdd("Old A");
        list->ColumnsAdd("Old B");
        // Two columns and four rows differ from the three columns and two rows of ThreeByTwo, so
        // the counts alone tell a replaced list from one left as it was.
        for (int i = 0; i < 4; ++i)
            list->RowsAdd(-1, ",", "x,y");
    }
    // A test may have switched the locale, and without this step the next test in the process
    // would start with it.
    void TearDown() override {
        platform::Locale::SetCurrent(platform::Locale::EnUS());
        ConfigTest::TearDown();
    }

    std::vector<std::string> Row(std::int32_t r) {
        std::vector<std::string> texts;
        for (std::int32_t c = 1; c <= list->ColumnsCount(); ++c)
            texts.push_back(list->ItemText(r, c));
        return texts;
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> texts;
        for (std::int32_t c = 1; c <= list->ColumnsCount(); ++c)
            texts.push_back(list->ColumnText(c));
        return texts;
    }
};

using Texts = std::vector<std::string>;

TEST_F(RecordsetTest, OneColumnPerFieldAndOneRowPerRecordReplaceTheList) {
    list->ListIndex(2);
    auto rs = ThreeByTwo();
    list->Recordset(rs);
    EXPECT_EQ(Captions(), (Texts{"Name", "Colours", "Price"}));
    // The recordset carries no widths, so the new columns all get the same one.
    for (std::int32_t c = 1; c <= 3; ++c)
        EXPECT_EQ(list->ColumnWidth(c), 1000.0f);
    ASSERT_EQ(list->RowsCount(), 2);
    // The comma stays inside its cell, Null is empty, numbers are text.
    EXPECT_EQ(Row(1), (Texts{"Pen", "red, green", "3.5"}));
    EXPECT_EQ(Row(2), (Texts{"Ink", "", "12"}));
    // The property gives back the object that was assigned, not a copy of its contents.
    EXPECT_EQ(list->Recordset(), DispatchPtr(rs));
    EXPECT_EQ(rs->position, 2u); // left past its last record
    // The index chosen before the import is still there afterwards; with two new rows it remains
    // in range.
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(RecordsetTest, DecimalsFollowTheLocale) {
    // Record 1 holds the Double 3.5 in its third field, and its text takes the decimal comma of
    // the German locale.
    platform::Locale::SetCurrent(platform::Locale::DeDE());
    list->Recordset(ThreeByTwo());
    EXPECT_EQ(list->ItemText(1, 3), "3,5");
}

TEST_F(RecordsetTest, NoCountOrNoRecordsChangesNothingButIsKept) {
    for (const Variant& count : {Variant(-1), Variant(0)}) {
        auto rs = ThreeByTwo();
        // Two records are there in both rounds, so it is the claimed count alone that keeps the
        // import from starting.
        rs->recordCount = count;
        list->Recordset(rs);
        EXPECT_EQ(Captions(), (Texts{"Old A", "Old B"})) << count.ToString();
        EXPECT_EQ(list->RowsCount(), 4);
        EXPECT_EQ(list->Recordset(), DispatchPtr(rs));
        // The count is looked at before the recordset is moved, so a recordset that is not
        // imported stays where it was.
        EXPECT_EQ(rs->moveFirstCalls, 0);
    }
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(RecordsetTest, SwitchesComeBackAndTheListIsRepaintedOnce) {
    list->AutoRedraw(VBool(false));
    Forget();
    list->Recordset(ThreeByTwo());
    // AutoRedraw was False and AutoCheckScroll True before the import. Both have their old values
    // again, which would not hold if the import simply turned both on at its end.
    EXPECT_EQ(list->AutoRedraw(), VBool(false));
    EXPECT_EQ(list->AutoCheckScroll(), VBool(true));
    // The one repaint is asked for even though AutoRedraw was False when the import began.
    EXPECT_EQ(EffectCallsOf(*list).Redraw, 1u);
    // Once when AutoCheckScroll is given back True, once at the end.
    EXPECT_EQ(EffectCallsOf(*list).CheckScroll, 2u);
}

TEST_F(RecordsetTest, AssigningTwiceImportsTwiceFromTheFirstRecord) {
    auto rs = ThreeByTwo();
    list->Recordset(rs);
    // The first import left the recordset past its last record, so the second has to begin with
    // MoveFirst to find anything. The rows are replaced, not added: 2, not 4.
    list->Recordset(rs);
    EXPECT_EQ(rs->moveFirstCalls, 2);
    EXPECT_EQ(list->RowsCount(), 2);
    EXPECT_EQ(list->ColumnsCount(), 3);
}

TEST_F(RecordsetTest, AnEOFOfNullCountsAsFalse) {
    auto rs = ThreeByTwo();
    rs->records.push_back({Variant("Cap"), Variant("blue"), Variant(1)});
    rs->eofAnswers = {Variant(platform::Null)};
    list->Recordset(rs);
    EXPECT_EQ(list->RowsCount(), 3);
    // Record 1 is taken, then EOF gives Null and record 2 is taken, then position 2 of 3 gives
    // False and record 3 is taken, then position 3 gives True. If Null ended the import, there
    // would be one row and one read.
    EXPECT_EQ(rs->eofReads, 3); // the first record is taken without asking
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(RecordsetTest, ClearingThePropertyIsSilentAndChangesNothing) {
    list->Recordset(ThreeByTwo());
    // Only the reference is dropped: the two rows and three columns of the earlier import stay.
    list->Recordset(nullptr);
    EXPECT_EQ(list->Recordset(), nullptr);
    EXPECT_EQ(list->RowsCount(), 2);
    EXPECT_EQ(list->ColumnsCount(), 3);
    EXPECT_TRUE(reports.calls().empty());
}

// Members that fail: with SilentError on the import always ends; off, one report under
// Recordset, given after the two switches are back.
TEST_F(RecordsetTest, FailingMembersEndTheImport) {
    struct Case {
        const char* name;
        // Applied to a new recordset for each pass, so the silent and the reported import fail at
        // the same point.
        std::function<void(FakeRecordset&)> spoil;
        std::int32_t silentRows; // rows after a silent import
        int number;              // the error reported when not silent
    };
    // In the first two cases record 1 is already in the list when EOF or MoveNext raises 5, which
    // leaves one row. Without fields no record can be read, yet the previous rows are gone, which
    // leaves none.
    const Case cases[] = {
        {"EOF fails", [](FakeRecordset& r) { r.failEOF = true; }, 1, 5},
        {"MoveNext fails", [](FakeRecordset& r) { r.failMoveNext = true; }, 1, 5},
        {"no fields", [](FakeRecordset& r) { r.missing = "fields"; }, 0, 438},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Silent: the import ends and keeps what it took.
        Error::Global().SilentError(VBool(true));
        // The list is not set up again between cases, so each import also has to replace what the
        // case before it left behind.
        auto silent = ThreeByTwo();
        c.spoil(*silent);
        list->Recordset(silent);
        EXPECT_EQ(list->RowsCount(), c.silentRows);
        EXPECT_EQ(list->AutoRedraw(), VBool(true));
        EXPECT_TRUE(reports.calls().empty());

        // Reported: the switches are back when the report is shown.
        Error::Global().SilentError(VBool(false));
        list->AutoRedraw(VBool(true));
        // Filled while the report is being shown, because a look at AutoRedraw after the import
        // could not tell whether it was restored before or after the report.
        std::vector<VBool> redrawAtReport;
        std::vector<int> numbers;
        auto previous = platform::SetMessageBoxHandler([&](const std::string& prompt, std::uint32_t,
                                                           const std::string&) {
            redrawAtReport.push_back(list->AutoRedraw());
            const auto at = prompt.find("Error no.: ");
            // The text searched for is 11 characters long, so atoi starts at the first digit and
            // stops after the last. A report without that text gives 0, which matches none of the
            // cases.
            numbers.push_back(at == std::string::npos ? 0 : std::atoi(prompt.c_str() + at + 11));
            EXPECT_NE(prompt.find("Line/Procedure: "), std::string::npos);
            EXPECT_NE(prompt.find("/Recordset"), std::string::npos);
            return 0;
        });
        auto loud = ThreeByTwo();
        c.spoil(*loud);
        list->Recordset(loud);
        // Put back before the ASSERT below can leave the test; otherwise the handler would stay
        // installed with references to local variables that no longer exist.
        platform::SetMessageBoxHandler(previous);
        // More than one report for an import fails here, as does none, and the indexing with 0
        // below needs exactly this entry.
        ASSERT_EQ(redrawAtReport.size(), 1u);
        EXPECT_EQ(redrawAtReport[0], VBool(true));
        EXPECT_EQ(numbers[0], c.number);
        EXPECT_EQ(list->AutoCheckScroll(), VBool(true));
    }
}

// ---- the SQLite recordset ----

std::shared_ptr<SqliteDatabase> Shop() {
    // Each opening of ":memory:" creates a separate empty database, so changes made by one test
    // are not seen by another.
    auto db = SqliteDatabase::Open(":memory:");
    // The second id does not fit 32 bits, the price 12 becomes 12.0 in a REAL column, and the blob
    // holds a zero byte and a byte above 127.
    db->Execute("CREATE TABLE items (id INTEGER, name TEXT, price REAL, note TEXT, raw BLOB);"
                "INSERT INTO items VALUES (1, 'Pen', 3.5, NULL, x'00FF41');"
                "INSERT INTO items VALUES (5000000000, 'Ink, blue', 12, 'dry', NULL);");
    return db;
}

TEST(SqliteRecordset, HoldsTheWholeResultWithSQLiteTypes) {
    // The test keeps no pointer to the database itself, and the records can still be read and
    // stepped through.
    auto rs =
        SqliteRecordset::Open(Shop(), "SELECT id, name, price, note, raw FROM items ORDER BY id");
    EXPECT_EQ(rs->RecordCount(), 2);
    ASSERT_EQ(rs->FieldCount(), 5);
    EXPECT_EQ(rs->FieldName(1), "name");
    EXPECT_FALSE(rs->AtEnd());
    EXPECT_EQ(rs->Value(0), Variant(1));
    EXPECT_EQ(rs->Value(1), Variant("Pen"));
    EXPECT_EQ(rs->Value(2), Variant(3.5));
    EXPECT_TRUE(rs->Value(3).IsNull());
    // Each byte of the blob becomes one character: 00 gives one UTF-8 byte, FF gives the two bytes
    // C3 BF and 41 gives 'A', four in all. The length is passed because the text starts with a
    // zero byte, and the literal is split so that the A is not read as part of the hex escape.
    EXPECT_EQ(rs->Value(4), Variant(std::string("\0\xC3\xBF"
                                                "A",
                                                4))); // U+0000 U+00FF 'A'
    rs->MoveNext();
    EXPECT_EQ(rs->Value(0), Variant(5000000000.0)); // beyond 32 bits
    EXPECT_EQ(rs->Value(2), Variant(12.0));
    EXPECT_TRUE(rs->Value(4).IsNull());
    // Stepping from the last record to the end is allowed; a further step from there raises the
    // error checked below.
    rs->MoveNext();
    EXPECT_TRUE(rs->AtEnd());
    EXPECT_EQ(ErrorOf([&] { (void)rs->Value(0); }), kNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), kNoCurrentRecord);

    // The same through late binding, as the list reaches it.
    platform::Dispatch& d = *rs;
    // Late binding and the direct methods move the same position, which still stands at the end
    // here.
    d.Call("MoveFirst");
    EXPECT_FALSE(d.Get("EOF").ToBoolean().IsTrue());
    EXPECT_EQ(d.Get("fields").ToObject()->Get("Count"), Variant(5));
    Variant second(1);
    // The arguments go in as a span over a local variable, which has to live until the call
    // returns. Index 1 is the second field, as fields count from 0.
    const DispatchPtr field = d.Get("fields", std::span(&second, 1)).ToObject();
    EXPECT_EQ(field->Get("Name"), Variant("name"));
    EXPECT_EQ(platform::DefaultValue(Variant(field)), Variant("Pen"));
    // A field can also be asked for by name, without regard to case: the column is called price.
    Variant byName("PRICE");
    EXPECT_EQ(platform::DefaultValue(d.Get("fields", std::span(&byName, 1))), Variant(3.5));
}

TEST(SqliteRecordset, ParametersAreBoundNeverPasted) {
    auto db = Shop();
    const std::string hostile = "x' OR '1'='1'; DROP TABLE items; --";
    // The quotes and the semicolon in the text are stored as data; the second query below finds
    // the row by exactly the same text.
    db->Execute("INSERT INTO items (id, name) VALUES (?, ?)", {Variant(7), Variant(hostile)});
    // Pasted between quotes this text would make the condition true for every row. As a bound
    // value it is compared as a whole with each name and equals none.
    auto none =
        SqliteRecordset::Open(db, "SELECT id FROM items WHERE name = ?", {Variant("x' OR '1'='1")});
    EXPECT_EQ(none->RecordCount(), 0);
    // An empty result stands before its start and at its end at once, so a loop that tests either
    // one does not begin.
    EXPECT_TRUE(none->AtEnd() && none->BeforeStart());
    auto exact =
        SqliteRecordset::Open(db, "SELECT id, name FROM items WHERE name = ?", {Variant(hostile)});
    ASSERT_EQ(exact->RecordCount(), 1);
    EXPECT_EQ(exact->Value(0), Variant(7));
    EXPECT_EQ(exact->Value(1), Variant(hostile));
    // The two rows of Shop and the one inserted above: the table is still there and nothing was
    // removed.
    EXPECT_EQ(SqliteRecordset::Open(db, "SELECT COUNT(*) FROM items")->Value(0), Variant(3));
    // Typed parameters, and the wrong number of them.
    auto typed = SqliteRecordset::Open(
        db, "SELECT ?, ?, ?, typeof(?)",
        {Variant(2.25), Variant(platform::Null), Variant(true), Variant(platform::Date{45292.5})});
    EXPECT_EQ(typed->Value(0), Variant(2.25));
    EXPECT_TRUE(typed->Value(1).IsNull());
    // True goes in as the integer 1.
    EXPECT_EQ(typed->Value(2), Variant(1));
    EXPECT_EQ(typed->Value(3), Variant("text"));
    // A date is bound as text in the form SQLite's own date functions read. The fraction .5 is
    // half a day and gives 12:00:00.
    EXPECT_EQ(SqliteRecordset::Open(db, "SELECT ?", {Variant(platform::Date{45292.5})})->Value(0),
              Variant("2024-01-01 12:00:00"));
    // SQLite itself would treat an unbound parameter as NULL and run the query; here a missing
    // value is an error.
    EXPECT_EQ(ErrorOf([&] { SqliteRecordset::Open(db, "SELECT ?", {}); }), kDatabaseFailure);
    EXPECT_EQ(ErrorOf([&] { SqliteRecordset::Open(db, "SELEKT 1"); }), kDatabaseFailure);
    EXPECT_EQ(ErrorOf([] { SqliteRecordset::Open("/nonexistent/shop.db", "SELECT 1"); }),
              kDatabaseFailure);
}

TEST(SqliteRecordset, IntegersKeepEveryDigit) {
    auto db = SqliteDatabase::Open(":memory:");
    struct Case {
        std::int64_t stored;
        Variant value;
    };
    // The type depends on the size: a Long within 32 bits, a Double up to 999999999999999 either
    // way, and text beyond that. 9007199254740993 is 2^53 + 1, which a Double would round to
    // 9007199254740992.
    const std::vector<Case> cases = {
        {2147483647, Variant(2147483647)},
        {-2147483648LL, Variant(std::int32_t{-2147483647 - 1})},
        {5000000000, Variant(5000000000.0)},
        {999999999999999, Variant(999999999999999.0)},
        {-999999999999999, Variant(-999999999999999.0)},
        // From 10^15 a Double's text drops digits: the digits themselves.
        {1000000000000000, Variant("1000000000000000")},
        {9007199254740993, Variant("9007199254740993")},
        {12345678901234567, Variant("12345678901234567")},
        {-9223372036854775807LL - 1, Variant("-9223372036854775808")},
    };
    db->Execute("CREATE TABLE n (v INTEGER)");
    // The number is written into the statement as digits, so what is stored does not depend on how
    // a Variant parameter is converted.
    for (const Case& c : cases)
        db->Execute("INSERT INTO n VALUES (" + std::to_string(c.stored) + ")");
    // The order of insertion keeps the records in step with the cases, which the loop below relies
    // on.
    auto rs = SqliteRecordset::Open(db, "SELECT v FROM n ORDER BY rowid");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(rs->Value(0), c.value);
        rs->MoveNext();
    }
}

TEST(SqliteRecordset, OnlyOneReadingStatementRuns) {
    // A database file, so that a statement that writes shows in its bytes; the query of the
    // index before each case is what lets PRAGMA optimize decide to analyse the table.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("recordset_test_" + std::to_string(::getpid()));
    // The process id keeps runs at the same time apart, but ids are used again, so a directory
    // left by an earlier run is removed first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "t.db").string();
    auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto db = SqliteDatabase::Open(file, true);
    // Two rows with the smallest value 1, and two schema entries, the table and its index: the
    // numbers checked after each case.
    db->Execute("CREATE TABLE t (a INTEGER); CREATE INDEX ta ON t (a);"
                "INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);");
    const std::string other = (dir / "other.db").string(), copy = (dir / "copy.db").string();
    struct Case {
        std::string query;
        const char* refusal; // empty: taken
        // Compared only when the query is taken; 2 is the number of rows in t.
        std::int32_t records = 2;
    };
    const char* const writes = "SQLite: the query writes to the database";
    // Giving columns is not enough to be taken: DELETE with RETURNING gives them and still writes.
    // Text after the first semicolon counts as a second statement even if it is not valid SQL,
    // while a closing semicolon or a comment does not.
    const std::vector<Case> cases = {
        {"", "SQLite: the query is empty"},
        {"  -- only a comment", "SQLite: the query is empty"},
        {"SELECT 1; SELECT 2", "SQLite: the query holds more than one statement"},
        {"SELECT a FROM t; DELETE FROM t", "SQLite: the query holds more than one statement"},
        {"SELECT 1; nonsense", "SQLite: the query holds more than one statement"},
        {"DELETE FROM t", writes},
        {"INSERT INTO t VALUES (3)", writes},
        {"UPDATE t SET a = 0", writes},
        {"CREATE TABLE u (b)", writes},
        {"DELETE FROM t RETURNING a", writes},
        {"WITH x AS (SELECT 1) DELETE FROM t", writes},
        {"REPLACE INTO t VALUES (3)", writes},
        {"VACUUM INTO '" + copy + "'", writes},
        {"VACUUM", writes},
        {"ANALYZE", writes},
        {"PRAGMA journal_mode = WAL", writes},
        {"PRAGMA user_version = 7", writes},
        // Statements that SQLite itself calls reading, but that write or change the connection.
        {"PRAGMA optimize", writes},
        {"PRAGMA optimize(0x10002)", writes},
        {"PRAGMA main.optimize(-1)", writes},
        {"PRAGMA locking_mode=EXCLUSIVE", writes},
        {"PRAGMA foreign_keys = ON", writes},
        {"PRAGMA writable_schema = ON", writes},
        {"SELECT * FROM pragma_optimize", "SQLite: reading the result: not authorized"},
        {"SELECT load_extension('x')", "SQLite: reading the result: not authorized"},
        {"ATTACH '" + other + "' AS o", "SQLite: the statement gives no columns"},
        {"BEGIN", "SQLite: the statement gives no columns"},
        {"SELECT a FROM t;", ""},
        {"SELECT a FROM t; -- the rows", ""},
        {"WITH x AS (SELECT a FROM t) SELECT a FROM x", ""},
        // PRAGMAs that only read.
        {"PRAGMA table_info(t)", "", 1},
        {"PRAGMA main.index_list(t)", "", 1},
        {"PRAGMA user_version", "", 1},
        {"PRAGMA locking_mode", "", 1},
        {"SELECT name FROM pragma_table_info('t')", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        SqliteRecordset::Open(db, "SELECT a FROM t WHERE a > 0");
        const std::string before = bytes();
        // Stays empty when the query is taken, so a query that should have been refused but was
        // not fails the comparison with its refusal text.
        std::string message;
        try {
            auto rs = SqliteRecordset::Open(db, c.query);
            EXPECT_EQ(rs->RecordCount(), c.records);
        } catch (const platform::AutomationError& e) {
            // The refusals share one error number, so only the text tells at which check a query
            // was stopped.
            EXPECT_EQ(e.number, kDatabaseFailure);
            message = e.description;
        }
        EXPECT_EQ(message, c.refusal);
        // Read over the same connection, so changes not yet in the file would show as well. MIN(a)
        // catches the UPDATE to 0, which leaves the number of rows unchanged.
        auto count = SqliteRecordset::Open(
            db, "SELECT COUNT(*), MIN(a), (SELECT COUNT(*) FROM sqlite_master) FROM t");
        EXPECT_EQ(count->Value(0), Variant(2)) << "nothing was run";
        EXPECT_EQ(count->Value(1), Variant(1));
        EXPECT_EQ(count->Value(2), Variant(2)) << "no table (such as sqlite_stat1) was added";
        // Compared as a plain condition, so a failure does not print the bytes of the whole file.
        EXPECT_TRUE(bytes() == before) << "the database file changed";
    }
    EXPECT_FALSE(std::filesystem::exists(copy));
    // A flag PRAGMA acts as it is prepared: the refused ones left the connection as it was.
    EXPECT_EQ(SqliteRecordset::Open(db, "PRAGMA foreign_keys")->Value(0), Variant(0));
    EXPECT_EQ(ErrorOf([&] { db->Execute("UPDATE sqlite_master SET sql = sql"); }),
              kDatabaseFailure)
        << "the schema stays read-only";
    // The refused CREATE TABLE left no table u behind.
    EXPECT_EQ(ErrorOf([&] { SqliteRecordset::Open(db, "SELECT a FROM u"); }), kDatabaseFailure);
    // The test gives up its hold on the database before the directory with its file is removed.
    db.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(RecordsetTest, LargeIntegersShowEveryDigitAndSortAsNumbers) {
    auto db = SqliteDatabase::Open(":memory:");
    db->Execute("CREATE TABLE n (v INTEGER);"
                "INSERT INTO n VALUES (12345678901234567), (999), (100000000000000000),"
                " (9007199254740993), (-5000000000000000);");
    list->Recordset(SqliteRecordset::Open(db, "SELECT v FROM n ORDER BY rowid"));
    ASSERT_EQ(list->RowsCount(), 5);
    EXPECT_EQ(list->ItemText(1, 1), "12345678901234567");
    // Taken through a Double, this value would end in 2.
    EXPECT_EQ(list->ItemText(4, 1), "9007199254740993");
    // The large values reach the list as text and 999 as a number. Sorted as text,
    // 100000000000000000 would come before 9007199254740993 and 999 would be last; a numeric sort
    // puts 999 second.
    list->Sort(1, cAscending, cSortNumeric);
    std::vector<std::string> sorted;
    for (std::int32_t r = 1; r <= 5; ++r)
        sorted.push_back(list->ItemText(r, 1));
    EXPECT_EQ(sorted, (std::vector<std::string>{"-5000000000000000", "999", "9007199254740993",
                                                "12345678901234567", "100000000000000000"}));
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(RecordsetTest, ASqliteRecordsetFillsTheList) {
    auto rs = SqliteRecordset::Open(Shop(), "SELECT name, price, note FROM items ORDER BY id");
    // The list uses the same late-bound members as with the fake, so the two kinds of recordset
    // are interchangeable here.
    list->Recordset(rs);
    EXPECT_EQ(Captions(), (Texts{"name", "price", "note"}));
    ASSERT_EQ(list->RowsCount(), 2);
    EXPECT_EQ(Row(1), (Texts{"Pen", "3.5", ""}));
    // The comma does not split the name into two cells, and the REAL value 12.0 is shown without a
    // decimal part.
    EXPECT_EQ(Row(2), (Texts{"Ink, blue", "12", "dry"}));
    EXPECT_TRUE(rs->AtEnd());
    EXPECT_TRUE(reports.calls().empty());
}

} // namespace
} // namespace dadaridoza::testing
