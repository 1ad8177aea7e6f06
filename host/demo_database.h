#pragma once
// The demo's database: a small SQLite table of cities, made on the first run in the demo's
// data folder (or in memory when there is none), and the list that shows it through the
// list's Recordset property. Its values show the import's rules: numbers in the locale's
// format, a text with a comma kept whole, a missing value as an empty cell.

#include <memory>
#include <string>

namespace dadaridoza {
class daDariDoza;
class SqliteDatabase;
} // namespace dadaridoza

namespace dadaridoza::demo {

inline constexpr const char* kDatabaseFile = "demo.sqlite";

// Opens folder/demo.sqlite, making it with its table when it is not there yet; an empty
// folder, or one that cannot be made, gives the same database in memory.
std::shared_ptr<SqliteDatabase> OpenDemoDatabase(const std::string& folder);

// Fonts and grid of the database list.
void ApplyDatabaseLook(daDariDoza& list);
// Assigns the query's recordset to the list: one column per field, one row per record.
void FillDatabaseList(daDariDoza& list, const std::shared_ptr<SqliteDatabase>& database);

} // namespace dadaridoza::demo
