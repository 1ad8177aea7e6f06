// The form file: typed values that come back as they went, strict reading with the line of a
// fault, and saving that never loses the file that was there.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/form_file.h"
#include "dadaridoza/platform/picture.h"

using namespace dadaridoza::platform;

namespace {

// Checks the form file by building forms in memory, turning them into text or a saved file, and
// comparing what Parse or Load gives back. Values go through property bags, one for the form and
// one for each control. Faulty text has to fail with a message that begins with file name and
// line, and a failed save has to leave the earlier file's bytes alone. ReadAll fetches those raw
// bytes without going through the parser.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FormFile, EveryValueTypeComesBackAsItWent) {
    FormFile file;
    FormFileForm& form = file.AddForm("Form1");
    // Quotes, backslash, line break and tab all have to be escaped, because the format holds one
    // value to a line.
    form.properties.Store("Caption", Variant("Demo \"quoted\"\\ \n tab\t"));
    form.controls.push_back({"List1", "VandrelDADariDoza.daDariDoza", {}});
    // The reference is taken after the push, so the stores below reach the control inside the
    // form, which is the one that gets serialized.
    PropertyBag& bag = form.controls.back().bag;
    bag.Store("Enabled", Variant(VBool::FromRaw(1))); // a Boolean other than -1 stays as stored
    bag.Store("ColumnTextY", Variant(std::int16_t{-2}));
    bag.Store("BackColor", Variant(std::int32_t{-2147483633}));
    bag.Store("Byte", Variant(std::uint8_t{200}));
    bag.Store("IndentTop", Variant(0.1F));
    // A third has no finite decimal form, so the text must carry enough digits to lead back to the
    // same double.
    bag.Store("Ratio", Variant(1.0 / 3.0));
    // The date is 45000 days and a quarter, which is six in the morning, so a lost fraction would
    // show.
    bag.Store("When", Variant(Date{45000.25}));
    bag.Store("Nothing", Variant());
    bag.Store("Nil", Variant(Null));
    bag.Store("Text", Variant("grüße"));
    // Keys spelled like the file's keywords are values too.
    bag.Store("end", Variant(Null));
    bag.Store("form", Variant(std::int32_t{1}));
    bag.Store("control", Variant("x"));
    auto font = Font::Create("Tahoma", 8.25F, true, true);
    font->Strikethrough(VTrue);
    font->Charset(238);
    bag.Store("DefaultItemFont", font);
    bag.Store("Skin", Picture::Solid(3, 2, 0x0080FF));
    // An empty picture and, below, an empty font are entries in their own right, different from a
    // key that was never stored.
    bag.Store("BackgroundPicture", PicturePtr());
    bag.Store("DefaultColumnFont", FontPtr());

    const FormFile back = FormFile::Parse(file.Serialize());
    ASSERT_EQ(back.forms.size(), 1U);
    const PropertyBag& b = back.forms[0].controls.at(0).bag;
    EXPECT_EQ(back.forms[0].properties.ReadProperty("Caption"), Variant("Demo \"quoted\"\\ \n tab\t"));
    for (const auto& e : bag.Entries()) {
        // Fonts and pictures are held as other alternatives of the entry's value and are passed
        // over here. They are compared one by one below.
        if (const auto* v = std::get_if<Variant>(&e.value)) {
            EXPECT_EQ(b.ReadProperty(e.name), *v) << e.name;
        }
    }
    // The default is empty, so an entry lost on the way is caught by the ASSERT.
    const FontPtr f = b.ReadProperty("DefaultItemFont", FontPtr());
    ASSERT_TRUE(f);
    EXPECT_EQ(*f, *font);
    const PicturePtr p = b.ReadProperty("Skin", PicturePtr());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->PixelWidth(), 3);
    // Colours go in with red in the lowest byte and pixels come out with red in the highest of the
    // three: 0x0080FF is read back as 0xFF8000. The mask drops the byte above them.
    EXPECT_EQ(p->PixelAt(2, 1) & 0xFFFFFF, 0xFF8000u);
    EXPECT_TRUE(b.Contains("BackgroundPicture"));
    // The default handed in is the picture p, so getting nullptr proves that the stored empty
    // entry won over the default.
    EXPECT_EQ(b.ReadProperty("BackgroundPicture", p), nullptr);
    EXPECT_TRUE(b.Contains("DefaultColumnFont"));
    EXPECT_EQ(b.ReadProperty("DefaultColumnFont", f), nullptr);
    EXPECT_EQ(back.Serialize(), file.Serialize());
}

TEST(FormFile, BadTextFailsNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"form F\n  A = Long 12x\nend\n", "f.frm, line 2: not a Long: \"12x\""},
        {"form F\n  A = Integer 40000\nend\n", "f.frm, line 2: not an Integer: \"40000\""},
        {"form F\n\n  A = Colour 1\nend\n", "f.frm, line 3: unknown type \"Colour\""},
        {"form F\n  A = String \"open\nend\n", "f.frm, line 2: unterminated text"},
        {"form F\n  A = Long 1\n  a = Long 2\nend\n", "f.frm, line 3: \"a\" given twice"},
        {"A = Long 1\n", "f.frm, line 1: a value outside a form"},
        {"form F\n  control C\n", "f.frm, line 2: \"control\" needs a name and a ProgID"},
        {"form F\n  control C X.Y\n", "f.frm, line 2: control C has no \"end\""},
        {"form F\n", "f.frm, line 1: form F has no \"end\""},
        {"form F\nend\nend\n", "f.frm, line 3: \"end\" without a form"},
        {"form F\n  F = Font \"Arial\" 0 400 0 0 0 0\nend\n", "f.frm, line 2: bad font: "},
        {"form F\n  P = Picture !!!!\nend\n", "f.frm, line 2: bad base64 data"},
        {"form F\n  P = Picture QUJD\nend\n", "f.frm, line 2: bad picture: "},
        {"form F\n  just words\nend\n", "f.frm, line 2: \"key = Type value\" expected"},
        {"form F\n  \"A B\" Long 1\nend\n", "f.frm, line 2: \"key = Type value\" expected"},
        {"form F\n  control \"C\"\n", "f.frm, line 2: \"control\" needs a name and a ProgID"},
        {"form F G\n", "f.frm, line 1: \"form\" needs one name"},
        {"form F\n  Größe = Long 1\nend\n", "f.frm, line 2: bad key \"Größe\""},
    };
    for (const Case& c : cases) {
        try {
            FormFile::Parse(c.text, "f.frm");
            ADD_FAILURE() << c.text;
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.number, 380);
            // rfind with position 0 tests for a prefix, so a message such as "bad font: " may go
            // on with details that are not fixed here.
            EXPECT_EQ(e.description.rfind(c.message, 0), 0U) << e.description;
        }
    }
}

TEST(FormFile, NamesOfAnyTextReadBackAndAByteOrderMarkIsPassedOver) {
    FormFile file;
    FormFileForm& form = file.AddForm("Mein Formular");
    form.properties.Store("Größe", Variant(std::int32_t{1}));
    form.controls.push_back({"Liste 1", "Some Lib.Ctl", {}});
    PropertyBag& bag = form.controls.back().bag;
    // Written bare, these keys would be split at a space or "=", or be taken for a keyword or
    // other syntax. Each value repeats its key, so two entries that changed places would be
    // noticed.
    for (const char* key : {"two words", "say \"hi\"", "tab\there", "a=b", "end", "#hash"})
        bag.Store(key, Variant(key));
    const std::string text = file.Serialize();
    // The three bytes in front are the UTF-8 byte order mark. They add no line, as the numbers
    // checked below show.
    const FormFile back = FormFile::Parse("\xEF\xBB\xBF" + text, "n.frm");
    ASSERT_EQ(back.forms.size(), 1U);
    const FormFileForm& f = back.forms[0];
    EXPECT_EQ(f.name, "Mein Formular");
    EXPECT_EQ(f.properties.ReadProperty("Größe"), Variant(std::int32_t{1}));
    ASSERT_EQ(f.controls.size(), 1U);
    EXPECT_EQ(f.controls[0].name, "Liste 1");
    EXPECT_EQ(f.controls[0].progId, "Some Lib.Ctl");
    for (const auto& e : bag.Entries())
        EXPECT_EQ(f.controls[0].bag.ReadProperty(e.name), std::get<Variant>(e.value)) << e.name;
    // Writing the parsed form again has to give the same text, so order and quoting survive and
    // the mark does not come back.
    EXPECT_EQ(back.Serialize(), text);
    // Each value knows its line, for the messages of a loader.
    EXPECT_EQ(f.lines.Where("Größe"), "n.frm, line 3: ");
    EXPECT_EQ(f.controls[0].lines.Where(), "n.frm, line 4: ");
    // Keys are looked up without regard to case.
    EXPECT_EQ(f.controls[0].lines.Where("TWO WORDS"), "n.frm, line 5: ");
    // An unknown key falls back to the line of the control itself, which is 4, so a message still
    // points near the place.
    EXPECT_EQ(f.controls[0].lines.Where("Missing"), "n.frm, line 4: ");
}

TEST(FormFile, SaveReplacesTheFileOnlyWhenEverythingIsWritten) {
    const std::string path = (std::filesystem::temp_directory_path() / "dadaridoza_form_file_test.frm").string();
    FormFile good;
    good.AddForm("F").properties.Store("Caption", Variant("kept"));
    good.Save(path);
    const std::string before = ReadAll(path);

    FormFile bad;
    bad.AddForm("F").properties.Store("Obj", Variant(DispatchPtr())); // an object cannot be written
    EXPECT_THROW(bad.Save(path), AutomationError);
    // The comparison is on raw bytes, so a save that cut the file or wrote part of it before the
    // throw would be seen.
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    EXPECT_EQ(FormFile::Load(path).forms.at(0).properties.ReadProperty("Caption"), Variant("kept"));
    std::remove(path.c_str());
    try {
        FormFile::Load(path);
        ADD_FAILURE();
    } catch (const AutomationError& e) {
        // The file has just been removed, and loading it gives the same number 53 that
        // ReadWholeFile has for a missing file.
        EXPECT_EQ(e.number, 53);
    }
    EXPECT_THROW(good.Save("/nonexistent-dir/x.frm"), AutomationError);
}

TEST(FormFile, ReadsTheDemoFixture) {
    const FormFile file = FormFile::Load(std::string(DADARIDOZA_TEST_DATA) + "/forms/demo.frm");
    ASSERT_EQ(file.forms.size(), 1U);
    const FormFileForm& form = file.forms[0];
    // ASSERT ends the test on a wrong count, before controls[1] is reached.
    ASSERT_EQ(form.controls.size(), 2U);
    EXPECT_EQ(form.controls[0].progId, "VandrelDADariDoza.DemoPanel");
    EXPECT_EQ(form.controls[0].bag.ReadProperty("Caption").ToString(), "Fruit");
    EXPECT_EQ(form.controls[1].bag.ReadProperty("Left").ToLong(), 4140);
}

} // namespace
