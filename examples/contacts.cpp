/*
 * Fills three lists on one form and later reads a selection back from it. The first two lists get
 * their columns before their rows, the second taking its rows from the file the first has just
 * written, while the third gets both from a recordset. The control name List1 is what ties the two
 * public functions together.
 */
#include "contacts.h"

#include <dadaridoza/SqliteRecordset.h>
#include <dadaridoza/daDariDoza.h>

#include <stdexcept>

namespace example {

using dadaridoza::daDariDoza;
using namespace dadaridoza::platform;

namespace {

// At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so a list 316 pixels wide is 4740 twips.
constexpr int kTwips = 15; // positions and sizes on a form are in twips

daDariDoza& AddList(Form& form, const std::string& name, int x, int y, int w, int h) {
    return form.AddControl<daDariDoza>(name, x * kTwips, y * kTwips, w * kTwips, h * kTwips);
}

// A content file holds rows, not columns: a list that loads one has its columns first.
void AddContactColumns(daDariDoza& list) {
    list.ColumnsAdd("Name", nullptr, nullptr, nullptr, dadaridoza::cColumnLeft, 110 * kTwips);
    list.ColumnsAdd("City", nullptr, nullptr, nullptr, dadaridoza::cColumnLeft, 90 * kTwips);
    list.ColumnsAdd("Phone", nullptr, nullptr, nullptr, dadaridoza::cColumnRight, 80 * kTwips);
}

} // namespace

Form& BuildContactsForm(Container& host, const std::string& contentFile) {
    daDariDoza::RegisterControlClass();
    Form& form = host.AddForm("Contacts", kFormWidth, kFormHeight);
    form.Caption = "Contacts";
    form.PaintBackground();

    daDariDoza& people = AddList(form, "List1", 8, 8, 316, 180);
    people.MultiSelect(VTrue);
    people.GridLines(VTrue);
    AddContactColumns(people);
    for (const char* row : {"Okafor,Lagos,555-0142", "Berger,Graz,555-0175",
                            "Lindqvist,Turku,555-0110", "Adler,Bern,555-0133",
                            "Moreau,Lyon,555-0198", "Costa,Porto,555-0121"})
        people.RowsAdd(-1, ",", row);
    // The selection below goes by row position, so the sort comes first: rows 2 and 4 are then
    // Berger and Lindqvist, not Berger and Adler as added.
    people.Sort(1, dadaridoza::cAscending);
    people.RowSelected(2, VTrue);
    people.RowSelected(4, VTrue);
    people.Redraw();

    // Save List1's rows and read them into a second list with the same columns.
    if (!people.ContentSave(contentFile).IsTrue())
        throw std::runtime_error("cannot save " + contentFile);
    daDariDoza& copy = AddList(form, "List2", 332, 8, 300, 180);
    AddContactColumns(copy);
    if (!copy.ContentInput(contentFile).IsTrue())
        throw std::runtime_error("cannot load " + contentFile);
    copy.Redraw();

    // One column per field and one row per record.
    auto db = dadaridoza::SqliteDatabase::Open(":memory:");
    // An in-memory database lives only as long as its connection, so the query further down has to
    // run on this same db.
    db->Execute("CREATE TABLE cities (city TEXT, country TEXT, people INTEGER);"
                "INSERT INTO cities VALUES ('Bern', 'Switzerland', 134591),"
                " ('Graz', 'Austria', 291134), ('Lyon', 'France', 522250),"
                " ('Porto', 'Portugal', 231962), ('Turku', 'Finland', 201863);");
    daDariDoza& cities = AddList(form, "List3", 8, 196, 624, 196);
    cities.GridLines(VTrue);
    // With this order Lyon (522250) comes first and Bern (134591) last.
    cities.Recordset(dadaridoza::SqliteRecordset::Open(
        db, "SELECT city, country, people FROM cities ORDER BY people DESC"));
    return form;
}

// Rows count from 1, and the cast is unchecked: List1 has to exist on the form and be a
// daDariDoza, as BuildContactsForm makes it.
std::vector<std::string> SelectedNames(Form& form) {
    auto& list = static_cast<daDariDoza&>(*form.Control("List1"));
    std::vector<std::string> names;
    for (std::int32_t row = 1; row <= list.RowsCount(); ++row)
        if (list.RowSelected(row).IsTrue()) names.push_back(list.ItemText(row, 1));
    return names;
}

} // namespace example
