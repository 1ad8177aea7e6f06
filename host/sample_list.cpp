// The demo's content: the sample rows, with small icons drawn here pixel by pixel, and the
// generated rows of the long list.
#include "sample_list.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/picture.h"

namespace dadaridoza::demo {

namespace {

using platform::OLE_COLOR;
using platform::Picture;
using platform::PicturePtr;

constexpr int kIcon = 16;

// An icon from a 16 x 16 map: '.' transparent, other letters from the palette.
PicturePtr iconFrom(const char* const rows[kIcon],
                    std::initializer_list<std::pair<char, OLE_COLOR>> palette) {
    // Pixels start at 0, so '.' and a letter missing from the palette both stay transparent. Each
    // map needs 16 strings of at least 16 characters, because the loops index them unchecked.
    std::vector<std::uint32_t> px(kIcon * kIcon, 0);
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x)
            for (const auto& [key, colour] : palette)
                if (rows[y][x] == key) px[y * kIcon + x] = platform::ToPixel(colour);
    return Picture::Create(kIcon, kIcon, std::move(px), platform::vbPicTypeIcon);
}

PicturePtr folderIcon() {
    static const char* const rows[kIcon] = {
        "................", "................", ".kkkkk..........", "kyyyyyk.........",
        "kyyyyyykkkkkkkk.", "kyyyyyyyyyyyyyk.", "kYYYYYYYYYYYYYk.", "kYYYYYYYYYYYYYk.",
        "kYYYYYYYYYYYYYk.", "kYYYYYYYYYYYYYk.", "kYYYYYYYYYYYYYk.", "kYYYYYYYYYYYYYk.",
        "kYYYYYYYYYYYYYk.", "kkkkkkkkkkkkkkk.", "................", "................"};
    // OLE_COLOR keeps red in its lowest byte: 0x4FCBF7 is red F7, green CB, blue 4F, a warm
    // yellow. The other colours in this file read the same way.
    return iconFrom(rows, {{'k', 0x1B7FB9}, {'y', 0x9CE6FF}, {'Y', 0x4FCBF7}});
}

PicturePtr documentIcon() {
    static const char* const rows[kIcon] = {
        "..kkkkkkkkk.....", "..kwwwwwwwkk....", "..kwwwwwwwkwk...", "..kwbbbbbwkkkk..",
        "..kwwwwwwwwwwk..", "..kwbbbbbbbbwk..", "..kwwwwwwwwwwk..", "..kwbbbbbbbbwk..",
        "..kwwwwwwwwwwk..", "..kwbbbbbbbbwk..", "..kwwwwwwwwwwk..", "..kwbbbbbbwwwk..",
        "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................", "................"};
    return iconFrom(rows, {{'k', 0x7F7F7F}, {'w', 0xFFFFFF}, {'b', 0xD77800}});
}

PicturePtr pictureIcon() {
    static const char* const rows[kIcon] = {
        "................", ".kkkkkkkkkkkkkk.", ".kssssssssssssk.", ".kssssssssyysk..",
        ".ksssssssyyyysk.", ".kssssssssyysk..", ".ksssgssssssssk.", ".kssgggsssssssk.",
        ".ksgggggssgssk..", ".kgggggggggggsk.", ".kgggggggggggggk", ".kgggggggggggggk",
        ".kkkkkkkkkkkkkk.", "................", "................", "................"};
    return iconFrom(rows, {{'k', 0x404040}, {'s', 0xF5D7A0}, {'y', 0x00D7FF}, {'g', 0x3C9C3C}});
}

// One row of the sample, its cells joined by commas, so no cell text may hold a comma itself. An
// empty cell still needs its comma: "Projects,Folder,,12.03.2024" keeps the date in the fourth
// column.
struct SampleRow {
    const char* texts;
    PicturePtr icon;
};

// The order matches the cases of GeneratedText, counted from 0; a title moved here needs its case
// moved too. "Note" has no case and takes the default text.
constexpr std::array<const char*, 10> kTitles = {
    "Row", "Code", "Customer", "City", "Quantity", "Price", "Ordered", "Status", "Group", "Note"};
constexpr std::array<const char*, 8> kCustomers = {"Adler", "Berger", "Conrad", "Dietz",
                                                   "Engel", "Fuchs",  "Graf",   "Hahn"};
constexpr std::array<const char*, 6> kCities = {"Aachen", "Bremen", "Dresden",
                                                "Erfurt", "Kassel", "Passau"};
constexpr std::array<const char*, 4> kStates = {"open", "packed", "sent", "paid"};

// The text of a generated cell; it follows from the row number alone, so every run shows
// the same list.
std::string GeneratedText(std::uint32_t row, std::int32_t column) {
    // Columns count from 0 here, while the list's own methods count them from 1. No text may
    // contain ';', which FillGeneratedList uses to separate the cells.
    switch (column) {
    case 0:
        return std::to_string(row);
    case 1:
        // Codes always have five digits, 10000 to 99999. Row 12 gives 95028 % 90000 = 5028, hence
        // "A-15028". As 7919 shares no factor with 90000, the first 90000 rows get different
        // codes.
        return "A-" + std::to_string(10000 + (row * 7919u) % 90000u);
    case 2:
        return kCustomers[row % kCustomers.size()];
    case 3:
        // Dividing first makes neighbours share a city: rows 3 to 5 are all in Bremen, rows 6 to 8
        // in Dresden. The status below changes every five rows in the same way.
        return kCities[(row / 3u) % kCities.size()];
    case 4:
        return std::to_string(1 + (row * 37u) % 250u);
    case 5:
        // The part after the point runs from 10 to 99, so it needs no padding. Row 8 gives 2 + 424
        // % 400 = 26 and 10 + 8, hence "26.18".
        return std::to_string(2 + (row * 53u) % 400u) + "." + std::to_string(10 + row % 90u);
    case 6: {
        const std::uint32_t month = 1 + row % 12u;
        // Days stay within 10 to 27, so they need no padding and exist in every month; only the
        // month may need a zero. Row 1 gives "11.02.2024", row 10 "20.11.2024".
        return std::to_string(10 + row % 18u) + (month < 10 ? ".0" : ".") + std::to_string(month) +
               ".2024";
    }
    case 7:
        return kStates[(row / 5u) % kStates.size()];
    case 8:
        return std::string("Group ") + static_cast<char>('A' + row % 6u);
    default:
        return "Item " + std::to_string(row) + "/" + std::to_string(column + 1);
    }
}

// Holds the list's repaints and scroll updates during a bulk change and gives them back
// once at the end.
class BulkChange {
  public:
    // The initialisers read both switches before the body turns them off, so End can give back
    // what the caller had set, not just True.
    explicit BulkChange(daDariDoza& list)
        : list_(list), autoRedraw_(list.AutoRedraw()), autoCheckScroll_(list.AutoCheckScroll()) {
        list_.AutoRedraw(platform::VFalse);
        list_.AutoCheckScroll(platform::VFalse);
    }
    // Covers each way out of the scope, an exception included, so a list is not left with its
    // repaints held.
    ~BulkChange() { End(); }
    // Gives the switches back and brings bars and picture up to date; giving back True
    // re-ranges the bars and repaints by itself.
    void End() {
        // End may be called early, as FillSampleList does; the flag then turns the destructor's
        // call into a no-op.
        if (ended_) return;
        ended_ = true;
        list_.AutoCheckScroll(autoCheckScroll_);
        // With the switch saved as off, giving it back updates nothing, so the bars are checked by
        // hand here and the picture is redrawn below. The bars come first so that the repaint
        // already shows their new range.
        if (!autoCheckScroll_.IsMinusOne()) list_.CheckScroll();
        list_.AutoRedraw(autoRedraw_);
        if (!autoRedraw_.IsMinusOne()) list_.Redraw();
    }
    // A copy would run End a second time and could turn repaints back on while the other object
    // still holds them.
    BulkChange(const BulkChange&) = delete;
    BulkChange& operator=(const BulkChange&) = delete;

  private:
    daDariDoza& list_;
    platform::VBool autoRedraw_;
    platform::VBool autoCheckScroll_;
    bool ended_ = false;
};

} // namespace

void ApplySampleLook(daDariDoza& list) {
    BulkChange bulk(list);
    list.DefaultItemFont(platform::Font::Create("DejaVu Sans", 9));
    list.DefaultColumnFont(platform::Font::Create("DejaVu Sans", 9));
    list.Style(cCheckBoxes);
    list.GridLines(platform::VTrue);
    list.GridLineColor(0xE8E8E8);
    // Ctrl and Shift presses select several rows; a second press on a cell edits it.
    list.MultiSelect(platform::VTrue);
    list.AllowEdit(platform::VTrue);
}

void FillSampleList(daDariDoza& list) {
    BulkChange bulk(list);
    list.RowsClear();
    list.ColumnsClear();

    // Each icon is drawn once and handed to all rows of its kind.
    const auto folder = folderIcon(), document = documentIcon(), picture = pictureIcon();
    // Widths are given in twips, 15 to a pixel: 170 * 15 = 2550 is 170 pixels. The four columns
    // add up to 470 pixels.
    list.ColumnsAdd("Name", nullptr, nullptr, nullptr, cColumnLeft, 170 * 15);
    list.ColumnsAdd("Kind", nullptr, nullptr, nullptr, cColumnLeft, 110 * 15);
    list.ColumnsAdd("Size", nullptr, nullptr, nullptr, cColumnRight, 80 * 15);
    list.ColumnsAdd("Changed", nullptr, nullptr, nullptr, cColumnCenter, 110 * 15);
    list.ColumnCheckBoxes(1, platform::VTrue);

    const std::vector<SampleRow> rows = {
        {"Projects,Folder,,12.03.2024", folder},
        {"Quarterly report.txt,Text document,14 KB,02.04.2024", document},
        {"Holiday photo.png,Picture,2.3 MB,17.08.2023", picture},
        {"Budget 2024.txt,Text document,8 KB,11.01.2024", document},
        {"Archive,Folder,,30.11.2022", folder},
        {"Logo draft.png,Picture,640 KB,05.05.2024", picture},
        {"Notes.txt,Text document,1 KB,21.06.2024", document},
        {"Readme.txt,Text document,3 KB,09.02.2024", document},
    };
    for (const SampleRow& row : rows)
        list.RowsAdd(-1, ",", row.texts);
    // The list counts rows from 1 and the vector from 0, so row 1 takes its icon from rows[0].
    // Starting from a cleared list is what keeps the two in step.
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        list.ItemIcon(r, 2, rows[static_cast<std::size_t>(r - 1)].icon);
        list.ItemAlignment(r, 3, cItemRight);
        list.ItemAlignment(r, 4, cItemCenter);
    }

    // Fonts and colours.
    list.ItemFontBold(1, 1, platform::VTrue);
    // Cell arguments are row, then column: this is the name in the second row, "Quarterly
    // report.txt".
    list.ItemFontName(2, 1, "Liberation Serif");
    list.ItemFontSize(2, 1, 11);
    list.ItemFontItalic(3, 2, platform::VTrue);
    list.ItemForeColor(3, 3, 0x0000C0);
    list.ItemForeColor(4, 1, 0x008000);
    list.ItemFontUnderline(5, 1, platform::VTrue);
    list.ItemBackColor(6, 3, 0xCCF5FF);
    list.ItemForeColor(8, 4, 0x993300);
    list.ItemFontName(8, 4, "DejaVu Sans Mono");

    // Check boxes.
    list.ItemChecked(1, 1, platform::VTrue);
    list.ItemChecked(4, 1, platform::VTrue);
    list.ItemChecked(6, 1, platform::VTrue);

    // Every cell can be edited in place (Enter stores the text).
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r)
        for (int c = 1; c <= 4; ++c)
            list.ItemAllowEdit(r, c, platform::VTrue);

    // A disabled row and a selected one. The selection waits for the repaint that ends the
    // bulk change: before it, the property would scroll a row never painted to the top.
    list.RowEnabled(7, platform::VFalse);
    bulk.End();
    list.RowSelected(3, platform::VTrue);
}

void ApplyGeneratedLook(daDariDoza& list) {
    BulkChange bulk(list);
    list.DefaultItemFont(platform::Font::Create("DejaVu Sans", 9));
    list.DefaultColumnFont(platform::Font::Create("DejaVu Sans", 9));
    list.GridLines(platform::VTrue);
    list.GridLineColor(0xE0E0E0);
    list.AutoRowColor(platform::VTrue);
    list.RowColorFirst(0xFFFFFF);
    // Red EC, green F3, blue FA: a pale blue that alternates with the white of RowColorFirst.
    list.RowColorSecond(0xFAF3EC);
    list.WheelScrollLines(3);
}

// Expects at least one column, because the alignment loop addresses column 1 of every row. With
// rows at 0 only the headers are added.
void FillGeneratedList(daDariDoza& list, std::int32_t rows, std::int32_t columns) {
    BulkChange bulk(list);
    list.RowsClear();
    list.ColumnsClear();
    for (std::int32_t c = 0; c < columns; ++c) {
        // Index 9 is the last with a title of its own, "Note"; index 10 becomes "Column 11".
        const std::string title = c < static_cast<std::int32_t>(kTitles.size())
                                      ? kTitles[static_cast<std::size_t>(c)]
                                      : "Column " + std::to_string(c + 1);
        // Indexes 0, 4 and 5 (Row, Quantity, Price) are the list's columns 1, 5 and 6, whose cells
        // are right-aligned in the last loop. Change both places together.
        const bool numeric = c == 0 || c == 4 || c == 5;
        // Every header sorts its column (as text) when clicked.
        list.ColumnsAdd(title, nullptr, nullptr, nullptr, numeric ? cColumnRight : cColumnLeft,
                        110 * 15, platform::VTrue);
    }
    // One buffer serves all rows, which spares an allocation for each. With three columns, row 1
    // becomes "1;A-17919;Berger".
    std::string line;
    for (std::int32_t r = 1; r <= rows; ++r) {
        line.clear();
        for (std::int32_t c = 0; c < columns; ++c) {
            if (c > 0) line += ';';
            line += GeneratedText(static_cast<std::uint32_t>(r), c);
        }
        list.RowsAdd(-1, ";", line);
    }
    for (std::int32_t r = 1; r <= rows; ++r) {
        list.ItemAlignment(r, 1, cItemRight);
        // The checks keep a narrow list from addressing columns it does not have: with 5 columns,
        // column 5 is aligned and column 6 is skipped.
        if (columns > 4) list.ItemAlignment(r, 5, cItemRight);
        if (columns > 5) list.ItemAlignment(r, 6, cItemRight);
    }
}

} // namespace dadaridoza::demo
