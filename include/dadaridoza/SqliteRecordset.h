#pragma once
// A database recordset over SQLite, for hosts that fill a list from a query:
//
//   auto rs = SqliteRecordset::Open("shop.db", "SELECT name, price FROM items WHERE kind = ?",
//                                   {Variant("tools")});
//   list.Recordset(rs);
//
// The whole result is read when the recordset opens, so RecordCount is exact and the
// connection is free again at once. Values keep the type SQLite gives them: integers (Long,
// or Double beyond 32 bits; from 10^15 on, where a Double's text would drop digits, a text of
// all its digits), reals (Double), text, Null; a blob becomes a text holding its bytes, one
// character (U+0000 to U+00FF) per byte. Query parameters are bound, never pasted into the
// SQL text. The query must be exactly one statement that only reads; any other is refused
// before it runs. PRAGMAs are taken only where they report (table_info, index_list,
// user_version without a value and the like); a pragma table that would change something is
// refused when it is read, before it changes anything.
//
// Late-bound members: RecordCount, EOF, BOF, MoveFirst, MoveNext, fields (also Fields) with
// Count and Item(index from 0) or fields(index); a field has Name, Value and its value as its
// default member. Reading a field or moving on past the last record fails with 3021.
// Failures of SQLite itself are 0x80004005 with SQLite's message.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/platform/dispatch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dadaridoza {

inline constexpr std::int32_t kNoCurrentRecord = 3021;
inline constexpr std::int32_t kDatabaseFailure = static_cast<std::int32_t>(0x80004005u);

// One connection. ":memory:" opens a database that lives as long as the connection.
class SqliteDatabase {
  public:
    // createIfMissing false: a file that does not exist is a failure.
    static std::shared_ptr<SqliteDatabase> Open(const std::string& path,
                                                bool createIfMissing = false);
    static std::shared_ptr<SqliteDatabase> OpenReadOnly(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs one statement with its parameters (bound to ?, ?NNN, :name... in order), or,
    // without parameters, a script of several statements. Any rows it gives are dropped.
    void Execute(std::string_view sql, const std::vector<platform::Variant>& parameters = {});

    sqlite3* handle() const noexcept { return db_; }

  private:
    explicit SqliteDatabase(sqlite3* db) noexcept : db_(db) {}
    static std::shared_ptr<SqliteDatabase> OpenWithFlags(const std::string& path, int flags);
    sqlite3* db_;
};

class SqliteRecordset : public platform::Dispatch {
  public:
    static std::shared_ptr<SqliteRecordset>
    Open(const std::shared_ptr<SqliteDatabase>& database, std::string_view sql,
         const std::vector<platform::Variant>& parameters = {});
    // Opens the database file (which must exist) read-only for the one query.
    static std::shared_ptr<SqliteRecordset>
    Open(const std::string& databaseFile, std::string_view sql,
         const std::vector<platform::Variant>& parameters = {});

    std::int32_t RecordCount() const noexcept { return static_cast<std::int32_t>(records_); }
    std::int32_t FieldCount() const noexcept { return static_cast<std::int32_t>(names_.size()); }
    const std::string& FieldName(std::int32_t field) const; // 9 outside the fields
    // The field of the current record; 3021 before the first or after the last.
    platform::Variant Value(std::int32_t field) const;
    // The late-bound EOF and BOF.
    bool AtEnd() const noexcept { return position_ >= records_; }
    bool BeforeStart() const noexcept { return records_ == 0 || position_ < 0; }
    void MoveFirst() noexcept { position_ = 0; }
    void MoveNext(); // 3021 once past the last record

    platform::Variant Get(std::string_view member, std::span<platform::Variant> args = {}) override;
    platform::Variant Call(std::string_view member,
                           std::span<platform::Variant> args = {}) override;
    std::string TypeName() const override { return "Recordset"; }

    // Built by Open only.
    SqliteRecordset();
    ~SqliteRecordset() override;

  private:
    class Field;
    class Fields;
    enum class Kind : std::uint8_t { Null, Integer, Real, Text };
    // One stored value; texts live in one arena.
    struct Cell {
        union {
            std::int64_t integer;
            double real;
            std::uint64_t offset;
        };
        std::uint32_t length;
        Kind kind;
    };

    void Read(sqlite3_stmt* statement);
    platform::DispatchPtr FieldObject(const platform::Variant& index);
    platform::DispatchPtr FieldsObject();

    std::vector<std::string> names_;
    std::vector<Cell> cells_; // record-major
    std::string texts_;
    std::int64_t records_ = 0;
    std::int64_t position_ = 0;
    std::vector<std::unique_ptr<Field>> fieldObjects_;
    std::unique_ptr<Fields> fieldsObject_;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
