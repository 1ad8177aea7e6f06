// The content file: its bytes, round trips with and without the cell properties into lists
// of the same, more and fewer columns, the colour words, files that are cut short or forged
// (refused whole, the list untouched), saves that fail (the old file kept), and the helpers.
#include "config_fixture.h"

#include "config/list_view_helpers.h"
#include "dadaridoza/platform/files.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/list_test_access.h"
#include "support/load_budget.h"

namespace dadaridoza {

// Declared directly in namespace dadaridoza and not among the test's unnamed helpers, so the name
// has external linkage and other files can refer to it. Its functions take the list by reference
// and hold no state.
struct ContentFileTestAccess {
    static std::int16_t SaveVersion(daDariDoza& l) { return l.SaveVersion(); }
    // Besides returning the bytes it sets n to their count, so callers must pass a variable of
    // their own; the record test checks that the two agree.
    static std::string GetPictureString(daDariDoza& l, const PicturePtr& p, std::int32_t& n) {
        return l.GetPictureString(p, n);
    }
    static PicturePtr GetStringPicture(daDariDoza& l, std::string_view b) {
        return l.GetStringPicture(b);
    }
    static void TextSave(daDariDoza& l, const std::string& f, std::string_view t) {
        l.TextSave(f, t);
    }
};

namespace testing {
namespace {

namespace fs = std::filesystem;
using dadaridoza::test::BudgetOf;
using Access = ContentFileTestAccess;

// Little-endian field bytes, for the expected files.
std::string I16(std::int16_t v) {
    // The bytes are copied as they lie in memory, so the order is little-endian only on a
    // little-endian machine: 275, or 0x0113, gives 13 01.
    return std::string(reinterpret_cast<const char*>(&v), 2);
}
std::string I32(std::int32_t v) {
    return std::string(reinterpret_cast<const char*>(&v), 4);
}
std::string F32(float v) {
    return std::string(reinterpret_cast<const char*>(&v), 4);
}
std::string Text(std::string_view ansi) {
    // The prefix counts bytes, not characters, and the argument must already be in the ANSI code
    // page. An é has to be passed as the single byte E9, because its two UTF-8 bytes would give a
    // length of 2.
    return I32(static_cast<std::int32_t>(ansi.size())) + std::string(ansi);
}
std::string Header(std::int32_t rows, std::int32_t columns, bool properties) {
    // Twelve bytes in all: version 2, rows 4, columns 4, properties flag 2, with -1 for true.
    // Tests that index into a file rely on the first record starting at offset 12.
    return I16(275) + I32(rows) + I32(columns) + I16(properties ? -1 : 0);
}
std::string Byte(int v) {
    return std::string(1, static_cast<char>(v));
}

// A record with properties: the text, the font size and the six colour words as given, the
// other fields plain, and the two picture blocks (marker 0 for an empty one).
std::string PropertyRecord(std::string_view text, float fontSize = 8.25f,
                           std::array<std::int32_t, 6> colours = {0, 0, 0, 0, 0, 0},
                           std::string_view icon = {}, std::string_view iconSelected = {}) {
    // An empty picture is the marker 0 alone, with no length after it; otherwise marker 1, a
    // four-byte length and the bytes follow. An empty block therefore costs one byte, not five.
    auto picture = [](std::string_view bytes) {
        return bytes.empty() ? std::string(1, '\0') : std::string(1, '\1') + Text(bytes);
    };
    // The five Booleans after the text are enabled, bold, italic, underline and strikethrough, so
    // the leading -1 makes an enabled cell in a plain font. After the font name come AllowEdit,
    // the alignment byte and an empty tag.
    std::string r = Text(text) + I16(-1) + I16(0) + I16(0) + I16(0) + I16(0) + F32(fontSize) +
                    Text("DejaVu Sans") + I16(0) + Byte(0) + Text("");
    // The order is ForeColor, ForeColorSelect, ForeColorDis, BackColor, BackColorSelect,
    // BackColorDis. A test that wants a bad BackColor must therefore set the fourth element.
    for (const std::int32_t word : colours)
        r += I32(word);
    // The byte before the two picture blocks is the icon alignment. It is written even when both
    // pictures are empty.
    return r + Byte(0) + picture(icon) + picture(iconSelected);
}

// An icon file whose one image is a run-length bitmap of width x height with no runs: a few
// bytes that ask for width x height pixels. `colour` tells otherwise equal icons apart.
std::string ClaimingIcon(std::int32_t width, std::int32_t height, std::uint8_t colour) {
    // A 40-byte bitmap header with one plane, 8 bits a pixel, run-length compression, 2 bytes of
    // image data and one palette entry. The height is doubled because in an icon it covers the
    // colour image and the mask together: a 300 pixel icon states 600.
    std::string dib = I32(40) + I32(width) + I32(2 * height) + I16(1) + I16(8) + I32(1) + I32(2) +
                      I32(0) + I32(0) + I32(1) + I32(0);
    dib += std::string{static_cast<char>(colour), 0, 0, 0}; // the one palette entry
    dib += std::string{0, 1};                                // end of the bitmap
    // A 6-byte icon header and one 16-byte directory entry come first, hence the image offset 22.
    // Width and height in the entry are single bytes that cannot hold 300, so they stay 0 and the
    // bitmap header carries the real size.
    return I16(0) + I16(1) + I16(1) + Byte(0) + Byte(0) + Byte(0) + Byte(0) + I16(1) + I16(8) +
           I32(static_cast<std::int32_t>(dib.size())) + I32(22) + dib;
}

// Every stored field of a cell, as one line, so a mismatch shows which field differs.
std::string Describe(daDariDoza& l, int r, int c) {
    // The type number stands before the value, so that a number and its text form differ: 42 gives
    // "3:42" and "42" gives "8:42". Null is spelled out here and never reaches ToString.
    auto v = [](const Variant& x) {
        return std::to_string(static_cast<int>(x.Type())) + ":" +
               (x.IsNull() ? std::string("null") : x.ToString());
    };
    // A picture is reduced to its size and its first pixel. That is enough for the one-coloured
    // pictures used here, but two pictures that differ only in other pixels would look equal.
    auto pic = [](const PicturePtr& p) {
        return p ? std::to_string(p->PixelWidth()) + "x" + std::to_string(p->PixelHeight()) +
                       "/" + std::to_string(p->PixelAt(0, 0))
                 : std::string("none");
    };
    // The text comes first and ends at the first bar, which lets a test cut it off and compare the
    // remaining fields alone. Font sizes go through std::to_string and so show six decimals, as in
    // 8.250000.
    return l.ItemText(r, c) + "|en" + std::to_string(l.ItemEnabled(r, c).raw()) + "|b" +
           std::to_string(l.ItemFontBold(r, c).raw()) + "|i" +
           std::to_string(l.ItemFontItalic(r, c).raw()) + "|u" +
           std::to_string(l.ItemFontUnderline(r, c).raw()) + "|s" +
           std::to_string(l.ItemFontStrikethrough(r, c).raw()) + "|" +
           std::to_string(l.ItemFontSize(r, c)) + "|" + l.ItemFontName(r, c) + "|ed" +
           std::to_string(l.ItemAllowEdit(r, c).raw()) + "|al" +
           std::to_string(l.ItemAlignment(r, c)) + "|tag " + v(l.ItemTag(r, c)) + "|fc" +
           std::to_string(l.ItemForeColor(r, c)) + "|fs " + v(l.ItemForeColorSelect(r, c)) +
           "|fd " + v(l.ItemForeColorDis(r, c)) + "|bc " + v(l.ItemBackColor(r, c)) + "|bs " +
           v(l.ItemBackColorSelect(r, c)) + "|bd " + v(l.ItemBackColorDis(r, c)) + "|ia" +
           std::to_string(l.ItemIconAlignment(r, c)) + "|" + pic(l.ItemIcon(r, c)) + "|" +
           pic(l.ItemIconSelected(r, c));
}

// Gives each test a list with a known item font and a directory of its own for the files. The
// helpers come in pairs: Fill and DecorateFirstCell build content, Cells and ResetCell say what a
// load must leave behind.
class ContentFileTest : public ConfigTest {
  protected:
    void SetUp() override {
        ConfigTest::SetUp();
        // The process id and the test name together keep tests that run at the same time out of
        // each other's files.
        dir = fs::temp_directory_path() /
              ("content_file_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run with the same process id may have left files here, and a stale one could
        // make a test about a missing file fail.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // ResetCell spells out this font and size, and the offsets in the colour test count the 11
        // letters of its name, so all three must change together.
        list->DefaultItemFont(platform::Font::Create("DejaVu Sans", 8.25f));
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code is used so that a directory that cannot be removed does
        // not throw out of the teardown.
        fs::remove_all(dir, ec);
        ConfigTest::TearDown();
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    std::string Read(const std::string& file) { return platform::ReadWholeFile(file); }
    // Test files need no trip to the disk.
    void Write(const std::string& file, std::string_view bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Columns "c1".."cN" and rows of texts "a,b,c".
    static void Fill(daDariDoza& l, int columns, const std::vector<std::string>& rows) {
        // Columns are added to those the list already has, and their captions start again at c1.
        // With 0 columns only rows are added, so a test that wants a fresh table must clear the
        // list first.
        for (int c = 1; c <= columns; ++c)
            l.ColumnsAdd("c" + std::to_string(c));
        for (const auto& r : rows)
            l.RowsAdd(-1, ",", r);
    }

    // Every property of cell (1, 1) set to a non-default value, a picture in both icons.
    void DecorateFirstCell(daDariDoza& l) {
        // A cell (1, 1) must exist, so Fill comes before this call. The text holds a non-ASCII
        // letter on purpose: its UTF-8 form has five bytes, its form in the file four.
        l.ItemText(1, 1, "Käse");
        l.ItemEnabled(1, 1, VBool(false));
        l.ItemFontBold(1, 1, VBool(true));
        l.ItemFontItalic(1, 1, VBool(true));
        l.ItemFontUnderline(1, 1, VBool(true));
        l.ItemFontStrikethrough(1, 1, VBool(true));
        l.ItemFontSize(1, 1, 12.5f);
        l.ItemFontName(1, 1, "Liberation Serif");
        l.ItemAllowEdit(1, 1, VBool(true));
        l.ItemAlignment(1, 1, cItemRight);
        // The tag is a number although the file keeps tags as text, so a round trip shows the
        // change of type.
        l.ItemTag(1, 1, Variant(42));
        l.ItemForeColor(1, 1, 0x123456);
        l.ItemForeColorSelect(1, 1, Variant(0x00FF00));
        l.ItemForeColorDis(1, 1, Variant(0x8000000F));
        // "def" is a word, not a colour, and is stored as the marker 999999999. Setting it in
        // BackColor covers that path next to the plain numbers of the other fields.
        l.ItemBackColor(1, 1, Variant("def"));
        l.ItemBackColorSelect(1, 1, Variant(0x0000FF));
        l.ItemBackColorDis(1, 1, Variant(0x654321));
        l.ItemIconAlignment(1, 1, cItemCenter);
        l.ItemIcon(1, 1, icon);
        // Size and colour differ from the other icon, so swapping the two pictures in a save or a
        // load would show in Describe.
        l.ItemIconSelected(1, 1, platform::Picture::Solid(2, 3, 0x0000FF));
    }

    // The reset cell of a load that does not apply properties: the fixture's font, the
    // list's AllowEdit, ForeColor 0 whatever DefaultItemForeColor says, an empty text as tag.
    static std::string ResetCell(const std::string& text, int allowEdit = 0) {
        // The pieces must follow Describe's layout exactly. -1 is a true flag, "8:def" is the word
        // def, and the two disabled colours are the system colours 0x80000011 and 0x8000000F read
        // as signed numbers. Pass -1 for allowEdit when the list has AllowEdit set.
        return text + "|en-1|b0|i0|u0|s0|8.250000|DejaVu Sans|ed" + std::to_string(allowEdit) +
               "|al0|tag 8:|fc0|fs 8:def|fd "
               "3:-2147483631|bc 8:def|bs 8:def|bd 3:-2147483633|ia0|none|none";
    }

    // A snapshot to compare before and after a load, row by row. It is empty when the list has no
    // rows or no columns, so it cannot tell such tables apart; tests on them check RowsCount
    // instead.
    std::vector<std::string> Cells(daDariDoza& l) {
        std::vector<std::string> out;
        for (int r = 1; r <= l.RowsCount(); ++r)
            for (int c = 1; c <= l.ColumnsCount(); ++c)
                out.push_back(Describe(l, r, c));
        return out;
    }

    fs::path dir;
    // Built anew for each test and shared by the cells it is set on, so pointer comparisons
    // between cells are meaningful.
    PicturePtr icon = platform::Picture::Solid(4, 4, 0x3366CC);
};

TEST_F(ContentFileTest, WritesTheHeaderAndTheRecordsColumnByColumn) {
    Fill(*list, 3, {"abc,b1,c1", "a2,b2,é"});
    ASSERT_TRUE(list->ContentSave(path("f.dat")).IsTrue());
    // The rows were given across, but the file runs down each column first: abc, a2, then b1, b2,
    // then c1 and é as the one byte E9.
    const std::string expected = Header(2, 3, false) + Text("abc") + Text("a2") + Text("b1") +
                                 Text("b2") + Text("c1") + Text("\xE9");
    EXPECT_EQ(Read(path("f.dat")), expected);
    // The literal is split because a hex escape takes in every hex digit after it, so \x00abc
    // would be read as one character. The explicit 7 is needed since the zero bytes would
    // otherwise end the string.
    EXPECT_EQ(expected.substr(12, 7), std::string("\x03\x00\x00\x00" "abc", 7));
    EXPECT_EQ(Access::SaveVersion(*list), 275);
}

TEST_F(ContentFileTest, WritesEveryPropertyOfARecord) {
    Fill(*list, 1, {""});
    DecorateFirstCell(*list);
    ASSERT_TRUE(list->ContentSave(path("f.dat"), VBool(true)).IsTrue());
    std::int32_t n = 0;
    // The expected picture bytes come from the list's own conversion, so this test pins where the
    // blocks stand and how long they are. The check for BM pins that they hold a bitmap file.
    const std::string iconBytes = Access::GetPictureString(*list, icon, n);
    ASSERT_EQ(n, static_cast<std::int32_t>(iconBytes.size()));
    ASSERT_EQ(iconBytes.substr(0, 2), "BM");
    const std::string selectedBytes =
        Access::GetPictureString(*list, list->ItemIconSelected(1, 1), n);
    // Only Enabled is 0 among the first five flags, as the cell was decorated with the opposite of
    // each default. Of the two single 1 bytes before the first picture, the first is the centred
    // icon alignment and the second the marker of a present picture.
    const std::string expected =
        Header(1, 1, true) + Text("K\xE4se") + I16(0) + I16(-1) + I16(-1) + I16(-1) + I16(-1) +
        F32(12.5f) + Text("Liberation Serif") + I16(-1) + Byte(2) + Text("42") +
        I32(0x123456) + I32(0x00FF00) + I32(static_cast<std::int32_t>(0x8000000F)) +
        I32(999999999) + I32(0x0000FF) + I32(0x654321) + Byte(1) + Byte(1) + Text(iconBytes) +
        Byte(1) + Text(selectedBytes);
    EXPECT_EQ(Read(path("f.dat")), expected);
    // Without pictures a record takes 56 bytes and its texts.
    list->ItemIcon(1, 1, nullptr);
    list->ItemIconSelected(1, 1, nullptr);
    ASSERT_TRUE(list->ContentSave(path("f.dat"), VBool(true)).IsTrue());
    // The 56 bytes are three length prefixes (12), six Booleans (12), font size (4), two
    // alignments (2), six colours (24) and two empty picture markers (2). Added are the 12 byte
    // header, 4 letters of Käse, 16 of the font name and 2 of the tag, 90 in all.
    EXPECT_EQ(Read(path("f.dat")).size(), 12u + 56u + 4u + 16u + 2u);
}

TEST_F(ContentFileTest, RoundTripsIntoListsOfTheSameMoreAndFewerColumns) {
    Fill(*list, 3, {"a1,b1,c1", "a2,b2,c2"});
    DecorateFirstCell(*list);
    // The same picture as in cell (1, 1), so the file holds its bytes twice and the load can be
    // checked for sharing.
    list->ItemIcon(2, 3, icon);
    const std::string original = Describe(*list, 1, 1);
    ASSERT_TRUE(list->ContentSave(path("p.dat"), VBool(true)).IsTrue());
    ASSERT_TRUE(list->ContentSave(path("t.dat")).IsTrue());

    // Properties come back only if the file has them and the reader asks for them. Three of the
    // five cases meet both conditions; the other two each lack one and must end in reset cells.
    struct Case {
        const char* file;
        int columns;
        bool readProperties;
        bool propertiesBack;
    };
    for (const Case& k : {Case{"p.dat", 3, true, true}, Case{"p.dat", 4, true, true},
                          Case{"p.dat", 2, true, true}, Case{"p.dat", 3, false, false},
                          Case{"t.dat", 3, true, false}}) {
        SCOPED_TRACE(std::string(k.file) + " into " + std::to_string(k.columns) + " columns" +
                     (k.readProperties ? " with properties" : ""));
        // The trailing p keeps the two loads of p.dat into three columns apart, so each case has a
        // control name of its own.
        daDariDoza& other = form.AddControl<daDariDoza>(
            "L" + std::to_string(k.columns) + k.file + (k.readProperties ? "p" : ""), 0, 0, 4800,
            3000);
        other.DefaultItemFont(platform::Font::Create("DejaVu Sans", 8.25f));
        // Where a reset cell differs from a new one.
        other.AllowEdit(VBool(true));
        // A colour other than 0 separates the two kinds of cell: one made by RowsAdd carries
        // 0x112233, one reset by the load carries 0.
        other.DefaultItemForeColor(0x112233);
        // Three rows stand in the list while the file has two, so a count of 2 after the load
        // proves that the old rows were replaced and not just overwritten.
        Fill(other, k.columns, {"x,x,x,x", "y,y,y,y", "z,z,z,z"});
        const std::string untouchedFourth = Describe(other, 1, std::min(k.columns, 4));
        // Reports from building the list must not count, since the checks below expect either none
        // or exactly one from the load.
        reports.clear();
        EXPECT_TRUE(other.ContentInput(path(k.file), VBool(k.readProperties)).IsTrue());
        ASSERT_EQ(other.RowsCount(), 2);
        // The tag comes back as text; everything else as it was.
        std::string expected = original;
        // The replaced piece and its substitute are both 8 characters long, so the rest of the
        // line keeps its place.
        expected.replace(expected.find("tag 3:42"), 8, "tag 8:42");
        EXPECT_EQ(Describe(other, 1, 1), k.propertiesBack ? expected : ResetCell("Käse", -1));
        EXPECT_EQ(other.ItemText(2, 2), "b2");
        // A list of two columns has no cell (2, 3), so its icon may only be looked at from three
        // columns on.
        if (k.columns >= 3) {
            EXPECT_EQ(other.ItemIcon(2, 3) != nullptr, k.propertiesBack);
            if (k.propertiesBack) {
                EXPECT_EQ(other.ItemIcon(2, 3), other.ItemIcon(1, 1)) << "equal bytes, one picture";
            }
        }
        if (k.columns == 4) {
            // The fourth column keeps what RowsAdd gave its cells.
            auto fields = [](const std::string& d) { return d.substr(d.find('|')); };
            // The texts are dropped before comparing because the old cell held "x" while the new
            // one is empty; all other fields must agree.
            EXPECT_EQ(fields(Describe(other, 1, 4)), fields(untouchedFourth));
            EXPECT_EQ(other.ItemText(1, 4), "");
            EXPECT_EQ(other.ItemForeColor(1, 4), 0x112233u);
        }
        if (k.columns == 2) {
            // The file's third column has two cells with no place in this list. Both are skipped
            // under a single report, and the load still returns True.
            ASSERT_EQ(Reports().size(), 1u) << "one report for the whole surplus column";
            EXPECT_EQ(Reports()[0], std::make_pair(9, std::string("ItemText")));
        } else {
            EXPECT_TRUE(Reports().empty());
        }
    }
}

TEST_F(ContentFileTest, ColourWordsComeBackAsTheirFieldCanHoldThem) {
    struct Case {
        // `word` is the number the file must hold. An empty plainFieldBack means that the value is
        // not given to the plain colour fields at all, as with the words "def" and "red".
        Variant given;
        std::int32_t word;
        std::string markerFieldBack; // ForeColorSelect, BackColor, BackColorSelect
        std::string plainFieldBack;  // ForeColorDis, BackColorDis
    };
    // The number 999999999 and the word "def" share one word in the file, so the marker fields
    // give back "def" for both, while the plain fields keep the number. "red" is neither the
    // marker nor a number and becomes 0xFFFFFF, which is 16777215.
    const std::vector<Case> cases = {
        {Variant("def"), 999999999, "8:def", ""},
        {Variant(999999999), 999999999, "8:def", "3:999999999"},
        {Variant(0x8000000Fu), static_cast<std::int32_t>(0x8000000F), "3:-2147483633",
         "3:-2147483633"},
        {Variant("red"), 0xFFFFFF, "3:16777215", ""},
        {Variant("&HFF"), 0xFF, "3:255", "3:255"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.given.ToString());
        // The table is rebuilt for each value, so that colours set by the previous case cannot
        // stand in for fields this case leaves alone.
        list->ColumnsClear();
        list->RowsClear();
        Fill(*list, 1, {"x"});
        list->ItemForeColorSelect(1, 1, k.given);
        list->ItemBackColor(1, 1, k.given);
        list->ItemBackColorSelect(1, 1, k.given);
        if (!k.plainFieldBack.empty()) {
            list->ItemForeColorDis(1, 1, k.given);
            list->ItemBackColorDis(1, 1, k.given);
            list->ItemForeColor(1, 1, static_cast<OLE_COLOR>(k.given.ToDouble()));
        }
        ASSERT_TRUE(list->ContentSave(path("c.dat"), VBool(true)).IsTrue());
        const std::string bytes = Read(path("c.dat"));
        // The six colour words follow text, five Booleans, size, font name, AllowEdit,
        // alignment and tag.
        const std::size_t colours = 12 + 5 + 10 + 4 + 4 + 11 + 2 + 1 + 4;
        // The words begin at offset 53, where ForeColor stands. ForeColorSelect is the second
        // word, at 57, and BackColor the fourth, at 65.
        EXPECT_EQ(bytes.substr(colours + 4, 4), I32(k.word)) << "ForeColorSelect";
        EXPECT_EQ(bytes.substr(colours + 12, 4), I32(k.word)) << "BackColor";
        ASSERT_TRUE(list->ContentInput(path("c.dat"), VBool(true)).IsTrue());
        auto v = [](const Variant& x) {
            return std::to_string(static_cast<int>(x.Type())) + ":" + x.ToString();
        };
        EXPECT_EQ(v(list->ItemForeColorSelect(1, 1)), k.markerFieldBack);
        EXPECT_EQ(v(list->ItemBackColor(1, 1)), k.markerFieldBack);
        EXPECT_EQ(v(list->ItemBackColorSelect(1, 1)), k.markerFieldBack);
        if (!k.plainFieldBack.empty()) {
            EXPECT_EQ(v(list->ItemForeColorDis(1, 1)), k.plainFieldBack);
            EXPECT_EQ(v(list->ItemBackColorDis(1, 1)), k.plainFieldBack);
            EXPECT_EQ(list->ItemForeColor(1, 1), static_cast<OLE_COLOR>(k.given.ToDouble()));
        }
    }
    // The painting may refuse colours such as the word "red"; the file itself reports nothing.
    for (const auto& r : Reports())
        EXPECT_EQ(r.second, "Redraw") << r.first;
}

TEST_F(ContentFileTest, AFileCutShortAnywhereIsRefusedAndTheListStaysAsItWas) {
    Fill(*list, 1, {""});
    DecorateFirstCell(*list);
    ASSERT_TRUE(list->ContentSave(path("whole.dat"), VBool(true)).IsTrue());
    const std::string whole = Read(path("whole.dat"));

    // The list is changed after the save, so it no longer matches the file and even a partly
    // applied load would show.
    list->ColumnsAdd("c2");
    list->RowsAdd(-1, ",", "kept,row");
    // The two switches get opposite values. A load that failed to restore them, or set both alike,
    // would be caught in at least one.
    State(*list).AutoRedraw = VBool(true);
    State(*list).AutoCheckScroll = VBool(false);
    const std::vector<std::string> before = Cells(*list);
    // Runs through every proper prefix, from the empty file at 0 to the file lacking only its last
    // byte, so each field of the record is cut at each of its bytes.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        Write(path("cut.dat"), whole.substr(0, cut));
        reports.clear();
        Forget();
        EXPECT_FALSE(list->ContentInput(path("cut.dat"), VBool(true)).IsTrue());
        ASSERT_EQ(Reports().size(), 1u);
        // Error 62 is what every short file gives, wherever the cut falls, while a complete but
        // impossible value gives 321 in the test of forged files.
        EXPECT_EQ(Reports()[0], std::make_pair(62, std::string("ContentInput")));
        EXPECT_EQ(Cells(*list), before);
        EXPECT_EQ(State(*list).AutoRedraw, VBool(true));
        EXPECT_EQ(State(*list).AutoCheckScroll, VBool(false));
        EXPECT_EQ(EffectCallsOf(*list).Redraw, 0u);
    }
}

TEST_F(ContentFileTest, AForgedFileIsRefusedBeforeAnythingIsCleared) {
    Fill(*list, 2, {"kept,row"});
    const std::vector<std::string> before = Cells(*list);
    const std::string record = Text("t");
    // The five Booleans of an enabled cell in a plain font, for cases that need to break a later
    // field of the record.
    const std::string props = I16(-1) + I16(0) + I16(0) + I16(0) + I16(0);
    struct Case {
        const char* what;
        std::string bytes;
        int error;
        std::uint64_t budget = 0; // 0: the default
    };
    // Rows of few records still get a cell for every column of the list: 1,000 rows into the
    // two columns cost 1,000 x (a row + 2 cells) = 96,000 bytes.
    std::string oneCellRows = Header(1000, 1, false), twoCellRows = Header(1000, 2, false);
    for (int r = 0; r < 1000; ++r) {
        oneCellRows += Text("");
        twoCellRows += Text("") + Text("");
    }
    std::string oneCellPropertyRows = Header(1000, 1, true);
    for (int r = 0; r < 1000; ++r)
        oneCellPropertyRows += PropertyRecord("");
    // 0x10000 x 0x10000 records is 2 to the power 32, which wraps to 0 in 32 bits, so the count
    // must be formed in a wider type. Likewise -3 x -2 is a harmless-looking 6, so each count is
    // checked by itself. The 60 zero bytes after the infinite font size cover the 38 bytes a
    // record still needs, so the refusal is about the value and not a short file.
    const std::vector<Case> cases = {
        {"negative text length", Header(1, 1, false) + I32(-1), 321},
        {"huge text length", Header(1, 1, false) + I32(0x7FFFFFFF) + "abc", 62},
        {"records that cannot fit", Header(1000, 1000, false) + record, 62},
        {"R x C past 32 bits", Header(0x10000, 0x10000, false) + record, 62},
        {"font size not a number",
         Header(1, 1, true) + record + props + F32(std::numeric_limits<float>::infinity()) +
             std::string(60, '\0'),
         321},
        {"negative picture length",
         Header(1, 1, true) + record + props + F32(8) + Text("") + I16(0) + Byte(0) + Text("") +
             std::string(24, '\0') + Byte(0) + Byte(1) + I32(-5),
         321},
        {"rows the machine cannot hold", Header(0x7FFFFFFF, 0, false), 7},
        // Rows without records are charged to the load's budget (512 MB by default).
        {"20,000,000 rows without records", Header(20'000'000, 0, false), 7},
        {"50,000,000 rows without records", Header(50'000'000, 0, false), 7},
        {"rows of one cell past the budget", oneCellRows, 7, 80'000},
        {"rows of one cell with properties past the budget", oneCellPropertyRows, 7, 80'000},
        {"rows of two cells past the budget", twoCellRows, 7, 80'000},
        {"negative row count", Header(-1, 1, false) + record, 321},
        {"negative column count", Header(1, -1, false), 321},
        {"negative counts", Header(-3, -2, false), 321},
        // Values that the cells' setters refuse.
        {"font size 1e30", Header(1, 1, true) + PropertyRecord("t", 1e30f), 321},
        {"font size -5", Header(1, 1, true) + PropertyRecord("t", -5.0f), 321},
        {"font size 0", Header(1, 1, true) + PropertyRecord("t", 0.0f), 321},
        {"font size 1e-30", Header(1, 1, true) + PropertyRecord("t", 1e-30f), 321},
        {"ForeColor of no system colour",
         Header(1, 1, true) +
             PropertyRecord("t", 8.25f, {static_cast<std::int32_t>(0x80000030u), 0, 0, 0, 0, 0}),
         321},
        {"BackColor of no system colour",
         Header(1, 1, true) +
             PropertyRecord("t", 8.25f, {0, 0, 0, static_cast<std::int32_t>(0x80000030u), 0, 0}),
         321},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::optional<BudgetOf> budget;
        // The optional lets a case go without a budget of its own, and it ends with the loop body,
        // so a small budget does not reach the next case.
        if (k.budget != 0) budget.emplace(k.budget);
        Write(path("forged.dat"), k.bytes);
        reports.clear();
        EXPECT_FALSE(list->ContentInput(path("forged.dat"), VBool(true)).IsTrue());
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0], std::make_pair(k.error, std::string("ContentInput")));
        // The snapshot was taken once before the loop, so this also shows that no earlier case
        // left a trace.
        EXPECT_EQ(Cells(*list), before);
    }
    // A budget that holds the rows takes them.
    const BudgetOf roomy(200'000);
    // The same bytes were refused at 80,000 above. The rows cost 96,000, which 200,000 covers, so
    // it was the budget and not the content that decided.
    Write(path("rows.dat"), oneCellRows);
    reports.clear();
    EXPECT_TRUE(list->ContentInput(path("rows.dat")).IsTrue());
    EXPECT_EQ(list->RowsCount(), 1000);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ContentFileTest, ALoadPastItsPictureBudgetChangesNothing) {
    // Two icons that claim 300 x 300 pixels each; the budget holds one of them.
    const BudgetOf budget(600'000);
    // The two differ in the palette byte alone. That makes them separate pictures to the load,
    // which would otherwise decode them once and stay within the budget.
    const std::string first = ClaimingIcon(300, 300, 1), second = ClaimingIcon(300, 300, 2);
    const std::string valid = PropertyRecord("v");
    Fill(*list, 2, {"kept,row", "second,row"});
    list->ItemIcon(1, 1, icon);
    const std::vector<std::string> before = Cells(*list);
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "reported");
        // Silencing errors must change only the reporting: the load still has to return False and
        // leave the cells alone.
        Error::Global().SilentError(VBool(silent));
        // Past the budget in the last cell: nothing of the cells read before it is kept.
        Write(path("two.dat"), Header(3, 1, true) + valid + PropertyRecord("a", 8.25f, {}, first) +
                                   PropertyRecord("b", 8.25f, {}, second));
        reports.clear();
        EXPECT_FALSE(list->ContentInput(path("two.dat"), VBool(true)).IsTrue());
        if (!silent) {
            EXPECT_EQ(Reports(), (std::vector<std::pair<int, std::string>>{{7, "ContentInput"}}));
        }
        EXPECT_EQ(Cells(*list), before);
    }
    // The switch belongs to the global error object, so it is turned back on for the checks of
    // reports that follow.
    Error::Global().SilentError(VBool(false));

    // Equal bytes decode once, within the same budget: the cells share the one picture.
    Write(path("same.dat"), Header(2, 1, true) + PropertyRecord("a", 8.25f, {}, first, first) +
                                PropertyRecord("b", 8.25f, {}, first));
    reports.clear();
    ASSERT_TRUE(list->ContentInput(path("same.dat"), VBool(true)).IsTrue());
    EXPECT_TRUE(Reports().empty());
    ASSERT_TRUE(list->ItemIcon(1, 1));
    EXPECT_EQ(list->ItemIcon(1, 1)->PixelWidth(), 300);
    // Pointers are compared, not contents: the two icons of one cell share a picture, and the next
    // check shows that cells of different rows do too.
    EXPECT_EQ(list->ItemIcon(1, 1), list->ItemIconSelected(1, 1));
    EXPECT_EQ(list->ItemIcon(1, 1), list->ItemIcon(2, 1));
}

#if !defined(__SANITIZE_ADDRESS__)
// The memory check before a load compares with what the process can get: in a child whose
// address space leaves 2 GB, 60,000,000 rows without records are refused at once and the
// list keeps its rows, whether the budget refuses them or (raised) the memory check does.
TEST_F(ContentFileTest, RowsBeyondTheAddressSpaceAreRefusedBeforeTheListChanges) {
    Fill(*list, 1, {"a", "b", "c", "d", "e"});
    const std::vector<std::string> before = Cells(*list);
    // The file is only the 12 byte header. With 0 columns no records are due, so its length gives
    // no ground for refusing it.
    Write(path("rows.dat"), Header(60'000'000, 0, false));
    // 0 stands for the default budget, which refuses the rows first. With 1 << 40 bytes the budget
    // lets them pass and the memory check has to refuse them.
    for (const std::uint64_t budget : {std::uint64_t{0}, std::uint64_t{1} << 40}) {
        SCOPED_TRACE(budget == 0 ? "default budget" : "raised budget");
        // The limit on the address space and the changed budget hold for the whole process, so
        // they are set in a child and vanish with it.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::SetLoadBudgetBytes(budget);
            const bool limited = test::LimitAddressSpace(std::uint64_t{2} << 30);
            const bool refused = !list->ContentInput(path("rows.dat")).IsTrue();
            const bool kept = Cells(*list) == before;
            const bool reported = Reports() == std::vector<std::pair<int, std::string>>{
                                                   {7, "ContentInput"}};
            ::_exit(limited && refused && kept && reported ? 0 : 1);
        }
        int status = 0;
        // A child that died from a signal, for example after running out of memory, did not exit
        // normally and fails the next check as well as one that returned 1.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
}
#endif

TEST_F(ContentFileTest, OnlyAFileReadWholeLoadsEvenWithErrorsSilenced) {
    Fill(*list, 2, {"kept,row"});
    const std::vector<std::string> before = Cells(*list);
    // A folder of that name exists but cannot be read as a file, so it must be reported, unlike a
    // name that is not there.
    fs::create_directories(dir / "folder.dat");
    // The header announces three records and one follows.
    Write(path("short.dat"), Header(3, 1, false) + Text("a"));
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "reported");
        Error::Global().SilentError(VBool(silent));
        reports.clear();
        EXPECT_FALSE(list->ContentInput(path("missing.dat")).IsTrue());
        EXPECT_TRUE(Reports().empty()) << "a missing file is no failure";
        EXPECT_FALSE(list->ContentInput(path("folder.dat")).IsTrue());
        EXPECT_FALSE(list->ContentInput(path("short.dat")).IsTrue());
        // The two reports come from the folder and the short file; the missing file adds none.
        EXPECT_EQ(Reports().size(), silent ? 0u : 2u);
        EXPECT_EQ(Cells(*list), before);
    }
}

TEST_F(ContentFileTest, AFailedSaveKeepsTheOldFile) {
    Fill(*list, 1, {"new"});
    Write(path("old.dat"), "old content");
    // A tag is written as text and Null has no text form, so the save fails in the middle of
    // building a record.
    list->ItemTag(1, 1, Variant::MakeNull());
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "reported");
        Error::Global().SilentError(VBool(silent));
        reports.clear();
        EXPECT_FALSE(list->ContentSave(path("old.dat"), VBool(true)).IsTrue()) << "a Null tag";
        // The failure comes after the save has begun, so the old bytes survive only if the target
        // is not touched before the whole content is ready.
        EXPECT_EQ(Read(path("old.dat")), "old content");
        const std::vector<std::pair<int, std::string>> expected = {{94, "ContentSave"}};
        if (!silent) {
            EXPECT_EQ(Reports(), expected);
        }
    }
    Error::Global().SilentError(VBool(false));
    // Without properties the tag is not written; a read-only file still cannot be replaced.
    ::chmod(path("old.dat").c_str(), 0444);
    reports.clear();
    EXPECT_FALSE(list->ContentSave(path("old.dat")).IsTrue());
    EXPECT_EQ(Read(path("old.dat")), "old content");
    EXPECT_EQ(Reports(), (std::vector<std::pair<int, std::string>>{{75, "ContentSave"}}));
    ::chmod(path("old.dat").c_str(), 0644);
    EXPECT_TRUE(list->ContentSave(path("old.dat")).IsTrue());
    EXPECT_EQ(Read(path("old.dat")), Header(1, 1, false) + Text("new"));
}

TEST_F(ContentFileTest, TablesWithoutRowsOrColumns) {
    // Columns, no rows: the header alone; reading it clears the rows.
    Fill(*list, 2, {});
    ASSERT_TRUE(list->ContentSave(path("norows.dat")).IsTrue());
    EXPECT_EQ(Read(path("norows.dat")), Header(0, 2, false));
    // Rows, no columns: R and C = 0; read into a list with columns, R rows as RowsAdd makes.
    Fill(*list, 0, {"a", "b", "c"});
    // The rows were added while two columns existed. Clearing the columns leaves the three rows
    // standing, which is the table this case needs.
    list->ColumnsClear();
    ASSERT_TRUE(list->ContentSave(path("nocols.dat")).IsTrue());
    EXPECT_EQ(Read(path("nocols.dat")), Header(3, 0, false));
    Fill(*list, 2, {"x,y"});
    ASSERT_TRUE(list->ContentInput(path("norows.dat")).IsTrue());
    // The single row "x,y" is gone, while the two columns stay, as the next load needs them.
    EXPECT_EQ(list->RowsCount(), 0);
    Forget();
    ASSERT_TRUE(list->ContentInput(path("nocols.dat")).IsTrue());
    EXPECT_EQ(list->RowsCount(), 3);
    EXPECT_TRUE(list->ItemTag(3, 2).IsEmpty()) << "a new cell, not a reset one";
    EXPECT_EQ(EffectCallsOf(*list).Redraw, 1u);
    EXPECT_EQ(EffectCallsOf(*list).CheckScroll, 1u);

    // A list without columns: no rows, one report for all the cells, and still True.
    Fill(*list, 2, {"a,b", "c,d"});
    // Fill adds to what is there, so the list now has four columns and five rows, and the file
    // holds 20 records. All of them lack a column later, yet only one report may come.
    ASSERT_TRUE(list->ContentSave(path("two.dat"), VBool(true)).IsTrue());
    list->RowsClear();
    list->ColumnsClear();
    reports.clear();
    EXPECT_TRUE(list->ContentInput(path("two.dat"), VBool(true)).IsTrue());
    EXPECT_EQ(list->RowsCount(), 0);
    EXPECT_EQ(Reports(), (std::vector<std::pair<int, std::string>>{{9, "ItemText"}}));
}

TEST_F(ContentFileTest, LoadingKeepsTheSwitchesAndRepaintsOnce) {
    Fill(*list, 2, {"a,b", "c,d"});
    ASSERT_TRUE(list->ContentSave(path("f.dat")).IsTrue());
    // Any version is read the same way.
    std::string bytes = Read(path("f.dat"));
    // Only the two version bytes change, from 275 to 7, and the rest of the file stays as saved.
    bytes.replace(0, 2, I16(7));
    Write(path("v7.dat"), bytes);
    State(*list).AutoRedraw = VBool(false);
    State(*list).AutoCheckScroll = VBool(false);
    Forget();
    ASSERT_TRUE(list->ContentInput(path("v7.dat")).IsTrue());
    EXPECT_EQ(list->ItemText(2, 2), "d");
    EXPECT_EQ(State(*list).AutoRedraw, VBool(false));
    EXPECT_EQ(State(*list).AutoCheckScroll, VBool(false));
    // Both switches are off, yet the load itself repaints and checks the bars once, and not once
    // for each row.
    EXPECT_EQ(EffectCallsOf(*list).Redraw, 1u);
    EXPECT_EQ(EffectCallsOf(*list).CheckScroll, 1u);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(ContentFileTest, Helpers) {
    using namespace basListView;
    EXPECT_EQ(GetCorrectColor("def"), 999999999);
    // The marker word is matched by case. "Def" is treated like any other word that is no number
    // and becomes white, as does the empty text.
    EXPECT_EQ(GetCorrectColor("Def"), 0xFFFFFF);
    EXPECT_EQ(GetCorrectColor(""), 0xFFFFFF);
    EXPECT_EQ(GetCorrectColor("255"), 255);
    // 2147483663 is 2 to the power 31 plus 15, too large for a signed 32-bit number. It keeps its
    // bits and so equals the negative spelling of the same colour on the next line.
    EXPECT_EQ(GetCorrectColor("2147483663"), static_cast<std::int32_t>(0x8000000F));
    EXPECT_EQ(GetCorrectColor("-2147483633"), static_cast<std::int32_t>(0x8000000F));
    EXPECT_EQ(HTML2VBColor(999999999), Variant("def"));
    EXPECT_EQ(HTML2VBColor(-2147483633), Variant(-2147483633));

    Write(path("one.txt"), "x");
    fs::create_directories(dir / "sub");
    EXPECT_TRUE(FileExists(Variant(path("one.txt"))).IsTrue());
    EXPECT_TRUE(FileExists(Variant(path("sub"))).IsTrue()) << "a folder counts";
    EXPECT_TRUE(FileExists(Variant(path("o?e.*"))).IsTrue()) << "a pattern matches";
    EXPECT_FALSE(FileExists(Variant(path("two.txt"))).IsTrue());
    EXPECT_FALSE(FileExists(Variant("")).IsTrue());

    // TextSave: the ANSI code page, no line break after the text.
    Access::TextSave(*list, path("t.txt"), "Grüße");
    // Five bytes where UTF-8 would have seven. The literal is split before the e because e is a
    // hex digit and would be drawn into the escape.
    EXPECT_EQ(Read(path("t.txt")), "Gr\xFC\xDF" "e");

    // Pictures through bytes; bytes that are no picture are reported and give none.
    std::int32_t n = 0;
    const std::string bmp = Access::GetPictureString(*list, icon, n);
    const PicturePtr back = Access::GetStringPicture(*list, bmp);
    ASSERT_TRUE(back);
    // (3, 3) is the last pixel of the 4 x 4 icon, so the comparison reaches the far corner of the
    // decoded picture.
    EXPECT_EQ(back->PixelAt(3, 3), icon->PixelAt(3, 3));
    reports.clear();
    EXPECT_FALSE(Access::GetStringPicture(*list, ""));
    EXPECT_FALSE(Access::GetStringPicture(*list, "not a picture"));
    EXPECT_EQ(Reports(), (std::vector<std::pair<int, std::string>>{{481, "GetStringPicture"},
                                                                   {481, "GetStringPicture"}}));
}

} // namespace
} // namespace testing
} // namespace dadaridoza
