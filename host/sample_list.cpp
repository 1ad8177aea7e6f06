// The demo's sample rows, with small icons drawn here pixel by pixel.
#include "sample_list.h"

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
PicturePtr iconFrom(const char* const rows[kIcon], std::initializer_list<std::pair<char, OLE_COLOR>> palette) {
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

struct SampleRow {
    const char* texts;
    PicturePtr icon;
};

} // namespace

void FillSampleList(daDariDoza& list) {
    const platform::VBool autoRedraw = list.state_.AutoRedraw;
    list.state_.AutoRedraw = platform::VFalse; // one repaint at the end

    list.RowsClear();
    list.ColumnsClear();
    list.DefaultItemFont(platform::Font::Create("DejaVu Sans", 9));
    list.DefaultColumnFont(platform::Font::Create("DejaVu Sans", 9));
    list.Style(cCheckBoxes);
    list.GridLines(platform::VTrue);
    list.GridLineColor(0xE8E8E8);

    const auto folder = folderIcon(), document = documentIcon(), picture = pictureIcon();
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
    for (const SampleRow& row : rows) list.RowsAdd(-1, ",", row.texts);
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        list.ItemIcon(r, 2, rows[static_cast<std::size_t>(r - 1)].icon);
        list.ItemAlignment(r, 3, cItemRight);
        list.ItemAlignment(r, 4, cItemCenter);
    }

    // Fonts and colours.
    list.ItemFontBold(1, 1, platform::VTrue);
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

    // A disabled row and a selected one.
    for (int c = 1; c <= 4; ++c) list.ItemEnabled(7, c, platform::VFalse);
    list.state_.Rows[6].Enabled = platform::VFalse;
    list.state_.Rows[2].Selected = platform::VTrue;

    list.state_.AutoRedraw = autoRedraw;
    list.CheckScroll();
    list.Redraw();
}

} // namespace dadaridoza::demo
