// The SQLite recordset: the whole result of one query, read once, with the late-bound members
// a list's Recordset import and other hosts ask for.
#include "dadaridoza/SqliteRecordset.h"

#include "dadaridoza/platform/codepage.h"
#include "dadaridoza/platform/errors.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace dadaridoza {

using platform::DispatchPtr;
using platform::EqualsIgnoreCase;
using platform::Variant;

namespace {

// db is null where this code itself refuses a query: SQLite has then reported no error, and its
// message would mislead. With a db, this must run before another call on the connection replaces
// the message.
[[noreturn]] void DatabaseFailure(sqlite3* db, std::string_view what) {
    std::string message = "SQLite: ";
    message += what;
    if (db) {
        message += ": ";
        message += sqlite3_errmsg(db);
    }
    throw platform::AutomationError(kDatabaseFailure, message);
}

[[noreturn]] void NoCurrentRecord() {
    throw platform::AutomationError(
        kNoCurrentRecord,
        "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
        "requires a current record.");
}

[[noreturn]] void WrongArguments() {
    platform::RaiseError(450, "Wrong number of arguments or invalid property assignment");
}

// Finalises the statement on every way out.
struct Statement {
    // Null until a prepare fills it in; sqlite3_finalize accepts null. Copying is deleted because
    // two copies would finalise the same statement.
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// A date as SQLite's own date functions read it: "YYYY-MM-DD" with " HH:MM:SS" when it has a
// time of day.
std::string DateText(platform::Date date) {
    // The whole days count toward zero and the time of day is the fraction's size, also for
    // dates before day 0, as the automation run time reads them.
    double days = std::trunc(date.serial);
    // A serial of -1.25 gives days -1 and 0.25 * 86400 = 21600 seconds: 06:00:00 on 1899-12-29,
    // the day before day 0.
    long long seconds = std::llround(std::fabs(date.serial - days) * 86400.0);
    // Rounding can reach a full day: a fraction of 0.999999 is 86399.9 seconds, rounded to 86400.
    // It becomes midnight of the next day instead of hour 24.
    if (seconds >= 86400) {
        seconds -= 86400;
        days += 1;
    }
    // Days since 1970-01-01, then the civil date (proleptic Gregorian calendar).
    long long z = static_cast<long long>(days) - 25569 + 719468;
    // z counts days from 0000-03-01, and an era is 400 years of 146097 days. Division cuts toward
    // zero, so a negative z is shifted first to land in the earlier era; that keeps doe within 0
    // to 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. Serial 45292 gives z 739191, era 5, doe 8706
    // and (8706 - 5 + 0 - 0) / 365 = 23, so y is 2023.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Years start in March here, which puts the leap day last and lets one formula give the month
    // lengths. Continuing with 45292: doy 306, mp 10, d 1, m 1.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March year begun before them, so the civil year is one
    // higher: 2023 becomes 2024, and the text "2024-01-01".
    if (m <= 2) ++y;
    char text[96];
    if (seconds == 0)
        std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", y, m, d);
    else
        std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", y, m, d,
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

void Bind(sqlite3* db, sqlite3_stmt* stmt, const std::vector<Variant>& parameters) {
    // The count is the highest parameter number in the query, so a named parameter used twice
    // counts once. Too few and too many values are both refused before anything is bound.
    const int wanted = sqlite3_bind_parameter_count(stmt);
    if (wanted != static_cast<int>(parameters.size()))
        throw platform::AutomationError(
            kDatabaseFailure, "SQLite: the query has " + std::to_string(wanted) + " parameters, " +
                                  std::to_string(parameters.size()) + " were given");
    for (int i = 0; i < wanted; ++i) {
        const Variant& v = parameters[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        switch (v.Type()) {
        case platform::VarType::Empty:
        case platform::VarType::Null:
            rc = sqlite3_bind_null(stmt, i + 1);
            break;
        case platform::VarType::Boolean:
            rc = sqlite3_bind_int(stmt, i + 1, v.ToBoolean().IsTrue() ? 1 : 0);
            break;
        case platform::VarType::Integer:
        case platform::VarType::Long:
        case platform::VarType::Byte:
            rc = sqlite3_bind_int64(stmt, i + 1, v.ToLong());
            break;
        case platform::VarType::Single:
        case platform::VarType::Double:
            rc = sqlite3_bind_double(stmt, i + 1, v.ToDouble());
            break;
        case platform::VarType::Date: {
            const std::string text = DateText(v.ToDate());
            // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because text is
            // gone at the end of this case.
            rc = sqlite3_bind_text(stmt, i + 1, text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        case platform::VarType::String: {
            const std::string& text = *v.get_if<std::string>();
            rc = sqlite3_bind_text64(stmt, i + 1, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        case platform::VarType::Object:
            platform::RaiseError(platform::err::TypeMismatch);
        }
        if (rc != SQLITE_OK) DatabaseFailure(db, "binding a parameter");
    }
}

// While a recordset's query is prepared and read, the connection refuses whatever would change
// a database or the connection: SQLite calls some statements reading that are not (PRAGMA
// optimize runs ANALYZE from inside, PRAGMA locking_mode changes how the file is locked, and a
// pragma table such as pragma_optimize runs its PRAGMA only when it is read). A PRAGMA passes
// only when it is one that reports what is there.
class ReadingOnly {
  public:
    explicit ReadingOnly(sqlite3* db) : db_(db) { sqlite3_set_authorizer(db_, &Authorize, this); }
    ~ReadingOnly() { Suspend(); }
    ReadingOnly(const ReadingOnly&) = delete;
    ReadingOnly& operator=(const ReadingOnly&) = delete;

    // Whether the guard has refused anything.
    bool refused() const noexcept { return refused_; }
    // From now on only PRAGMAs are judged: a PRAGMA acts while it is prepared (a flag such as
    // foreign_keys or writable_schema is set then), every other statement only when it runs.
    void JudgeOnlyPragmas() noexcept { onlyPragmas_ = true; }
    void Suspend() noexcept { sqlite3_set_authorizer(db_, nullptr, nullptr); }

  private:
    static bool OneOf(const char* name, std::initializer_list<std::string_view> names) {
        if (!name) return false;
        for (const std::string_view n : names)
            if (EqualsIgnoreCase(name, n)) return true;
        return false;
    }

    // PRAGMAs that report the schema or run a check, whatever object or limit they are given,
    // and those that report a setting when given no value.
    static bool ReadingPragma(const char* name, const char* argument) {
        if (OneOf(name, {"table_info", "table_xinfo", "table_list", "index_info", "index_xinfo",
                         "index_list", "foreign_key_list", "foreign_key_check", "integrity_check",
                         "quick_check"}))
            return true;
        return !argument &&
               OneOf(name, {"application_id", "auto_vacuum",     "busy_timeout",   "cache_size",
                            "collation_list", "compile_options", "data_version",   "database_list",
                            "encoding",       "foreign_keys",    "freelist_count", "function_list",
                            "locking_mode",   "module_list",     "page_count",     "page_size",
                            "pragma_list",    "schema_version",  "synchronous",    "temp_store",
                            "user_version"});
    }

    static int Authorize(void* self, int action, const char* first, const char* second, const char*,
                         const char*) {
        auto* guard = static_cast<ReadingOnly*>(self);
        bool allowed = guard->onlyPragmas_;
        switch (action) {
        case SQLITE_SELECT:
        case SQLITE_READ:
        case SQLITE_FUNCTION: // none writes; load_extension is refused when it runs
        case SQLITE_RECURSIVE:
            allowed = true;
            break;
        case SQLITE_PRAGMA:
            allowed = ReadingPragma(first, second);
            break;
        case SQLITE_UPDATE:
            // A pragma table declares itself through the schema table's update path, which
            // makes no code; a real update of the schema is refused as a statement that writes.
            allowed = allowed || OneOf(first, {"sqlite_master", "sqlite_temp_master"});
            break;
        default: // every other action changes a database or the connection
            break;
        }
        if (allowed) return SQLITE_OK;
        guard->refused_ = true;
        return SQLITE_DENY;
    }

    sqlite3* db_;
    bool refused_ = false;
    bool onlyPragmas_ = false;
};

// Refuses a prepared statement unless it is exactly one (what follows it in `rest` may only
// be blanks and comments) that changes nothing and gives columns.
void CheckOneReadingStatement(sqlite3* db, sqlite3_stmt* stmt, std::string_view rest) {
    if (!stmt) DatabaseFailure(nullptr, "the query is empty");
    if (!rest.empty()) {
        // Blanks and comments prepare to no statement.
        Statement next;
        if (sqlite3_prepare_v2(db, rest.data(), static_cast<int>(rest.size()), &next.stmt,
                               nullptr) != SQLITE_OK ||
            next.stmt)
            DatabaseFailure(nullptr, "the query holds more than one statement");
    }
    if (!sqlite3_stmt_readonly(stmt)) DatabaseFailure(nullptr, "the query writes to the database");
    if (sqlite3_column_count(stmt) == 0) DatabaseFailure(nullptr, "the statement gives no columns");
}

// Whether an integer keeps every digit as a Long, or as a Double whose text (15 significant
// digits) shows them all.
bool ShowsEveryDigitAsNumber(std::int64_t value) noexcept {
    constexpr std::int64_t kDoubleDigits = 1'000'000'000'000'000; // 10^15
    // 999999999999999 passes as a number; 1000000000000000, with 16 digits, does not, and neither
    // does its negative. Read then stores the digits as text.
    return value > -kDoubleDigits && value < kDoubleDigits;
}

// The bytes of a blob as characters U+0000 to U+00FF.
void AppendBlobAsText(std::string& out, const unsigned char* bytes, int length) {
    // U+0080 and up take two bytes in UTF-8: 0xE9 is written as C3 A9. The text can thus be longer
    // than the blob. A length of 0 leaves bytes untouched, so it may be null then.
    for (int i = 0; i < length; ++i)
        platform::AppendUtf8(out, bytes[i]);
}

} // namespace

// ---- the connection ----

std::shared_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path,
                                                     bool createIfMissing) {
    int flags = SQLITE_OPEN_READWRITE;
    if (createIfMissing) flags |= SQLITE_OPEN_CREATE;
    return OpenWithFlags(path, flags);
}

std::shared_ptr<SqliteDatabase> SqliteDatabase::OpenReadOnly(const std::string& path) {
    return OpenWithFlags(path, SQLITE_OPEN_READONLY);
}

std::shared_ptr<SqliteDatabase> SqliteDatabase::OpenWithFlags(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own lock on the connection: callers must not use one
    // SqliteDatabase, or a query on it, from two threads at the same time.
    flags |= SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails; the message has to be read from
        // it before it is closed. Without a handle the result code alone supplies the text.
        std::string message = "SQLite: cannot open " + path + ": ";
        message += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw platform::AutomationError(kDatabaseFailure, message);
    }
    return std::shared_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

SqliteDatabase::~SqliteDatabase() {
    // The v2 form puts off the real close until the last statement is finalised, so an open
    // statement does not make it fail.
    sqlite3_close_v2(db_);
}

void SqliteDatabase::Execute(std::string_view sql, const std::vector<Variant>& parameters) {
    if (parameters.empty()) {
        // A script: every statement in turn, none with parameters.
        const char* rest = sql.data();
        const char* end = sql.data() + sql.size();
        while (rest < end) {
            Statement s;
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(db_, rest, static_cast<int>(end - rest), &s.stmt, &tail) !=
                SQLITE_OK)
                DatabaseFailure(db_, "preparing a statement");
            rest = tail ? tail : end;
            if (!s.stmt) continue; // blank or a comment
            // parameters is empty here, so Bind fails with its count message, such as "the query
            // has 1 parameters, 0 were given". Without this the statement would run with NULL in
            // those places. Statements before it have already run.
            if (sqlite3_bind_parameter_count(s.stmt) != 0) Bind(db_, s.stmt, parameters);
            int rc;
            while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) DatabaseFailure(db_, "running a statement");
        }
        return;
    }
    Statement s;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &s.stmt, nullptr) !=
            SQLITE_OK ||
        !s.stmt)
        DatabaseFailure(db_, "preparing a statement");
    Bind(db_, s.stmt, parameters);
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) DatabaseFailure(db_, "running a statement");
}

// ---- fields ----

class SqliteRecordset::Field : public platform::Dispatch {
  public:
    // The recordset owns its Field objects, so the plain reference holds as long as the Field
    // itself.
    Field(SqliteRecordset& owner, std::int32_t index) : owner_(owner), index_(index) {}
    Variant Get(std::string_view member, std::span<Variant> args) override {
        if (!args.empty()) WrongArguments();
        // An empty member name asks for the default value. The value is read from the current
        // record at the time of the call, so a field object kept by a host follows MoveNext.
        if (member.empty() || EqualsIgnoreCase(member, "Value")) return owner_.Value(index_);
        if (EqualsIgnoreCase(member, "Name")) return owner_.FieldName(index_);
        Unsupported(member);
    }
    std::string TypeName() const override { return "Field"; }

  private:
    SqliteRecordset& owner_;
    std::int32_t index_;
};

class SqliteRecordset::Fields : public platform::Dispatch {
  public:
    explicit Fields(SqliteRecordset& owner) : owner_(owner) {}
    Variant Get(std::string_view member, std::span<Variant> args) override {
        if (EqualsIgnoreCase(member, "Count")) {
            if (!args.empty()) WrongArguments();
            return owner_.FieldCount();
        }
        if (member.empty() || EqualsIgnoreCase(member, "Item")) {
            if (args.size() != 1) WrongArguments();
            return owner_.FieldObject(args[0]);
        }
        Unsupported(member);
    }
    Variant Call(std::string_view member, std::span<Variant> args) override {
        return Get(member, args);
    }
    std::string TypeName() const override { return "Fields"; }

  private:
    SqliteRecordset& owner_;
};

// ---- the recordset ----

SqliteRecordset::SqliteRecordset() = default;
// Defined here, after Field and Fields, because destroying the unique_ptrs needs the complete
// types.
SqliteRecordset::~SqliteRecordset() = default;

std::shared_ptr<SqliteRecordset>
SqliteRecordset::Open(const std::shared_ptr<SqliteDatabase>& database, std::string_view sql,
                      const std::vector<Variant>& parameters) {
    if (!database) platform::RaiseError(platform::err::ObjectNotSet);
    sqlite3* db = database->handle();
    const char* end = sql.data() + sql.size();
    auto rest = [end](const char* tail) {
        return tail && tail < end ? std::string_view(tail, static_cast<std::size_t>(end - tail))
                                  : std::string_view();
    };
    // A recordset reads: the query is refused before it runs unless it is exactly one
    // statement that changes nothing and gives columns. The guard stays for the reading too,
    // where a pragma table prepares its PRAGMA.
    ReadingOnly guard(db);
    Statement s;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &s.stmt, &tail) !=
        SQLITE_OK) {
        if (!guard.refused()) DatabaseFailure(db, "preparing the query");
        // Refused by the guard: a statement other than a PRAGMA is prepared once more with
        // only the PRAGMAs judged, never run, only to be refused for the same reason as
        // before the guard where there is one. A refused PRAGMA writes.
        guard.JudgeOnlyPragmas();
        Statement again;
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &again.stmt,
                               &tail) != SQLITE_OK)
            DatabaseFailure(nullptr, "the query writes to the database");
        CheckOneReadingStatement(db, again.stmt, rest(tail));
        DatabaseFailure(nullptr, "the query writes to the database");
    }
    CheckOneReadingStatement(db, s.stmt, rest(tail));
    Bind(db, s.stmt, parameters);
    auto rs = std::make_shared<SqliteRecordset>();
    rs->Read(s.stmt);
    return rs;
}

std::shared_ptr<SqliteRecordset> SqliteRecordset::Open(const std::string& databaseFile,
                                                       std::string_view sql,
                                                       const std::vector<Variant>& parameters) {
    return Open(SqliteDatabase::OpenReadOnly(databaseFile), sql, parameters);
}

// Copies the result into three stores: names_, cells_ row by row, and texts_, one string with the
// text of all Text cells. A cell keeps an offset and a length instead of a pointer, because texts_
// may move as it grows.
void SqliteRecordset::Read(sqlite3_stmt* stmt) {
    const int columns = sqlite3_column_count(stmt);
    names_.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const char* name = sqlite3_column_name(stmt, c);
        names_.emplace_back(name ? name : "");
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            Cell cell{};
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: {
                const std::int64_t value = sqlite3_column_int64(stmt, c);
                if (ShowsEveryDigitAsNumber(value)) {
                    cell.kind = Kind::Integer;
                    cell.integer = value;
                    break;
                }
                // Kept as its digits, which a numeric sort still reads as a number.
                cell.kind = Kind::Text;
                cell.offset = texts_.size();
                texts_ += std::to_string(value);
                cell.length = static_cast<std::uint32_t>(texts_.size() - cell.offset);
                break;
            }
            case SQLITE_FLOAT:
                cell.kind = Kind::Real;
                cell.real = sqlite3_column_double(stmt, c);
                break;
            case SQLITE_TEXT: {
                cell.kind = Kind::Text;
                cell.offset = texts_.size();
                const auto* text = sqlite3_column_text(stmt, c);
                // Asked after sqlite3_column_text, so that n is the size of the UTF-8 form just
                // returned, without its end mark.
                const int n = sqlite3_column_bytes(stmt, c);
                texts_.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(n));
                cell.length = static_cast<std::uint32_t>(n);
                break;
            }
            case SQLITE_BLOB: {
                cell.kind = Kind::Text;
                cell.offset = texts_.size();
                const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, c));
                const int n = sqlite3_column_bytes(stmt, c);
                AppendBlobAsText(texts_, bytes, n);
                // Measured from what was appended, not from n, because a byte of 0x80 or more has
                // become two.
                cell.length = static_cast<std::uint32_t>(texts_.size() - cell.offset);
                break;
            }
            default:
                cell.kind = Kind::Null;
                break;
            }
            // One cell for each column, NULL included: Value finds cells by position and would
            // read the wrong ones if any were left out.
            cells_.push_back(cell);
        }
        ++records_;
    }
    if (rc != SQLITE_DONE) DatabaseFailure(sqlite3_db_handle(stmt), "reading the result");
    for (std::int32_t i = 0; i < columns; ++i)
        fieldObjects_.push_back(std::make_unique<Field>(*this, i));
    fieldsObject_ = std::make_unique<Fields>(*this);
}

const std::string& SqliteRecordset::FieldName(std::int32_t field) const {
    if (field < 0 || field >= FieldCount())
        platform::RaiseError(platform::err::SubscriptOutOfRange);
    return names_[static_cast<std::size_t>(field)];
}

Variant SqliteRecordset::Value(std::int32_t field) const {
    if (field < 0 || field >= FieldCount())
        platform::RaiseError(platform::err::SubscriptOutOfRange);
    if (BeforeStart() || AtEnd()) NoCurrentRecord();
    // Rows lie one after another: with 3 columns, record 2 and field 1 are at 2 * 3 + 1 = 7,
    // counted from 0.
    const Cell& cell = cells_[static_cast<std::size_t>(position_) * names_.size() +
                              static_cast<std::size_t>(field)];
    switch (cell.kind) {
    case Kind::Integer:
        return Variant(cell.integer);
    case Kind::Real:
        return Variant(cell.real);
    case Kind::Text:
        return Variant(std::string_view(texts_).substr(cell.offset, cell.length));
    case Kind::Null:
        break;
    }
    return Variant(platform::Null);
}

void SqliteRecordset::MoveNext() {
    // Stepping off the last record is allowed and leads to AtEnd(); a further MoveNext raises the
    // error.
    if (AtEnd()) NoCurrentRecord();
    ++position_;
}

DispatchPtr SqliteRecordset::FieldObject(const Variant& index) {
    std::int32_t field = -1;
    if (index.IsString()) {
        // By name, as the fields of a recordset are also reached.
        const std::string name = index.ToString();
        // The loop has no early exit: when two columns share a name, ignoring case, the later one
        // is returned.
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (EqualsIgnoreCase(names_[i], name)) field = static_cast<std::int32_t>(i);
    } else {
        field = index.ToLong();
    }
    if (field < 0 || field >= FieldCount())
        platform::RaiseError(platform::err::SubscriptOutOfRange);
    // Shares the recordset's ownership: a field kept by a host keeps the recordset alive.
    return DispatchPtr(shared_from_this(), fieldObjects_[static_cast<std::size_t>(field)].get());
}

DispatchPtr SqliteRecordset::FieldsObject() {
    // Points at the Fields object but counts as a reference to the recordset, which stays alive as
    // long as a host holds it. The recordset must itself be owned by a shared_ptr, as Open
    // arranges.
    return DispatchPtr(shared_from_this(), fieldsObject_.get());
}

Variant SqliteRecordset::Get(std::string_view member, std::span<Variant> args) {
    if (member.empty() || EqualsIgnoreCase(member, "fields")) {
        if (args.empty()) return FieldsObject();
        if (args.size() != 1) WrongArguments();
        return FieldObject(args[0]);
    }
    if (!args.empty()) WrongArguments();
    if (EqualsIgnoreCase(member, "RecordCount")) return RecordCount();
    if (EqualsIgnoreCase(member, "EOF")) return platform::VBool(AtEnd());
    if (EqualsIgnoreCase(member, "BOF")) return platform::VBool(BeforeStart());
    // Call handles these two names itself, so the two functions cannot call each other without
    // end.
    if (EqualsIgnoreCase(member, "MoveFirst") || EqualsIgnoreCase(member, "MoveNext"))
        return Call(member, args);
    Unsupported(member);
}

Variant SqliteRecordset::Call(std::string_view member, std::span<Variant> args) {
    if (EqualsIgnoreCase(member, "MoveFirst")) {
        if (!args.empty()) WrongArguments();
        MoveFirst();
        return {};
    }
    if (EqualsIgnoreCase(member, "MoveNext")) {
        if (!args.empty()) WrongArguments();
        MoveNext();
        return {};
    }
    return Get(member, args);
}

} // namespace dadaridoza
