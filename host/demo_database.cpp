// The demo's SQLite database and the list filled from it.
#include "demo_database.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "dadaridoza/SqliteRecordset.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/font.h"

namespace dadaridoza::demo {

namespace {

// Opens or makes a small SQLite table and shows it in a list through a recordset. OpenDemoDatabase
// picks a file or memory, asks Made whether the table is there, and runs this script only if it is
// not; FillDatabaseList then queries the connection it returned. The two NULL notes, for Graz and
// Tartu, give the list missing values to show.
constexpr const char* kSchema = R"sql(
CREATE TABLE cities (city TEXT, country TEXT, people INTEGER, area REAL, note TEXT);
INSERT INTO cities VALUES ('Bern', 'Switzerland', 134591, 51.62, 'capital, on the Aare');
INSERT INTO cities VALUES ('Graz', 'Austria', 291134, 127.57, NULL);
INSERT INTO cities VALUES ('Lyon', 'France', 522250, 47.87, 'silk, lights');
INSERT INTO cities VALUES ('Porto', 'Portugal', 231962, 41.42, 'port wine');
INSERT INTO cities VALUES ('Tartu', 'Estonia', 97759, 38.8, NULL);
INSERT INTO cities VALUES ('Gent', 'Belgium', 265086, 156.18, 'three towers');
INSERT INTO cities VALUES ('Turku', 'Finland', 201863, 245.67, 'oldest city');
INSERT INTO cities VALUES ('Split', 'Croatia', 160577, 79.38, 'palace');
)sql";

// COUNT(*) yields one row even when nothing matches, so Value(0) can be read without testing for
// an empty result.
bool Made(const std::shared_ptr<SqliteDatabase>& db) {
    auto rs = SqliteRecordset::Open(
        db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
        {platform::Variant("cities")});
    return rs->Value(0).ToLong() > 0;
}

} // namespace

std::shared_ptr<SqliteDatabase> OpenDemoDatabase(const std::string& folder) {
    std::shared_ptr<SqliteDatabase> db;
    if (!folder.empty()) {
        std::error_code ec;
        // The error is not looked at here: if the folder could not be made, opening the file in it
        // fails below and memory is used.
        std::filesystem::create_directories(folder, ec);
        try {
            db = SqliteDatabase::Open((std::filesystem::path(folder) / kDatabaseFile).string(),
                                      true);
        } catch (const platform::AutomationError&) {
            // Null leads to the in-memory database below, the same path as an empty folder name.
            db = nullptr;
        }
    }
    if (!db) db = SqliteDatabase::Open(":memory:");
    // One transaction: a first run that stops midway leaves no half-made table behind.
    if (!Made(db)) db->Execute(std::string("BEGIN;") + kSchema + "COMMIT;");
    return db;
}

void ApplyDatabaseLook(daDariDoza& list) {
    list.DefaultItemFont(platform::Font::Create("DejaVu Sans", 8));
    list.DefaultColumnFont(platform::Font::Create("DejaVu Sans", 8));
    list.GridLines(platform::VTrue);
    list.GridLineColor(0xE0E0E0);
}

// Rows come in the query's order, not the order of insertion: Bern, Gent, Graz, and so on to
// Turku.
void FillDatabaseList(daDariDoza& list, const std::shared_ptr<SqliteDatabase>& database) {
    list.Recordset(SqliteRecordset::Open(
        database, "SELECT city, country, people, area, note FROM cities ORDER BY city"));
}

} // namespace dadaridoza::demo
