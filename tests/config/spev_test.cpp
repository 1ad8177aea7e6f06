// SpEv: byte-exact text and list files, the file test, the theme and mouse-button answers with
// the platform's services set here, and sound requests reaching the recorder.
#include <gtest/gtest.h>

#include <dirent.h>

#include <filesystem>
#include <fstream>

#include "dadaridoza/Error.h"
#include "dadaridoza/SpEv.h"
#include "dadaridoza/platform/class_registry.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/sound.h"
#include "dadaridoza/platform/system_info.h"
#include "dadaridoza/platform/recording.h"

namespace dadaridoza {

struct SpEvTestAccess {
    // The call goes to the same global object the fixture uses, so an error inside ConvUnicode
    // shows up in the fixture's recorder.
    static std::string ConvUnicode(std::span<const char16_t> b) {
        return SpEv::Global().ConvUnicode(b);
    }
};

namespace {

namespace fs = std::filesystem;
using platform::Variant;
using platform::VBool;

// A list box by late binding: ListCount, List(i), AddItem; List fails from failAt on.
struct FakeList {
    std::vector<std::string> items;
    // Negative means List does not fail. With failAt = 1, item 0 is delivered and each index from
    // 1 on raises error 5.
    std::int32_t failAt = -1;
    std::shared_ptr<platform::MemberTable> object = std::make_shared<platform::MemberTable>();
    // The member functions capture this, so a FakeList has to stay where it was built for as long
    // as its object is in use. A copy would share the member table and still work on the first
    // one's items.
    FakeList() {
        object->AddProperty("ListCount", [this](std::span<Variant>) {
            return Variant(static_cast<std::int32_t>(items.size()));
        });
        object->AddProperty("List", [this](std::span<Variant> a) {
            const std::int32_t i = a[0].ToLong();
            if (failAt >= 0 && i >= failAt) platform::RaiseError(5);
            return Variant(items.at(static_cast<std::size_t>(i)));
        });
        object->AddMethod("AddItem", [this](std::span<Variant> a) {
            items.push_back(a[0].ToString());
            return Variant();
        });
    }
    Variant value() const { return Variant(object); }
};

// The count includes the entries "." and ".." and the descriptor opendir itself holds, so a single
// result means little. Two results can be compared, because each carries the same extra entries.
std::size_t OpenDescriptors() {
    std::size_t n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
    }
    return n;
}

class SpEvTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Error::ResetForTests();
        // Process id and test name keep test processes that run at the same time out of each
        // other's files. The folder is removed first in case an earlier run with the same id left
        // one behind.
        dir = fs::temp_directory_path() /
              ("spev_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        // The version, the theme, the message loop and the Error object are global, so whatever a
        // test sets there would carry over into the next one without these resets.
        platform::SetOsVersion(std::nullopt);
        platform::SetDesktopTheme(std::nullopt);
        platform::MessageLoop::Instance().Reset();
        Error::ResetForTests();
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    // Binary mode matters here, since the tests compare exact line ends. A file that cannot be
    // opened reads as an empty string.
    std::string bytesOf(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const char* name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // Error number and procedure of each report.
    std::vector<std::pair<int, std::string>> Reports() const {
        // Number and procedure are cut out of the message text, so this depends on its wording.
        // The offsets 11 and 16 are the lengths of the two labels. The second label contains a
        // slash itself, so the search for the separating slash starts behind it: "Line/Procedure:
        // 0/TextRead" gives "TextRead", which ends at the next CR LF.
        std::vector<std::pair<int, std::string>> out;
        for (const auto& call : reports.calls()) {
            const std::string& t = call.prompt;
            const auto no = t.find("Error no.: ");
            const auto at = t.find('/', t.find("Line/Procedure: ") + 16);
            out.emplace_back(std::atoi(t.c_str() + no + 11),
                             t.substr(at + 1, t.find("\r\n", at) - at - 1));
        }
        return out;
    }

    SpEv& spev = SpEv::Global();
    fs::path dir;
    platform::RecordingMessageBox reports;
};

using Reported = std::vector<std::pair<int, std::string>>;

TEST_F(SpEvTest, TextFilesAreByteExactInTheAnsiCodePage) {
    spev.TextSave(path("t.txt"), "abc");
    EXPECT_EQ(bytesOf("t.txt"), "abc");
    EXPECT_EQ(spev.TextRead(path("t.txt")), "abc");
    // Line ends are kept, characters are one byte each.
    spev.TextSave(path("t.txt"), "Gr\xC3\xBC\xC3\x9F"
                                 "e\r\nx\n");
    // The two UTF-8 bytes C3 BC become the single byte FC, and C3 9F becomes DF. The literals are
    // split before the "e" because a hex escape takes in every hex digit that follows, so "\x9Fe"
    // would be read as one escape.
    EXPECT_EQ(bytesOf("t.txt"), "Gr\xFC\xDF"
                                "e\r\nx\n");
    EXPECT_EQ(spev.TextRead(path("t.txt")), "Gr\xC3\xBC\xC3\x9F"
                                            "e\r\nx\n");
    EXPECT_TRUE(reports.calls().empty());
}

// ListSave ends every item with CR LF, the last one included, and ListRead takes that final line
// end as the end of "b" and not as the start of an empty third item.
TEST_F(SpEvTest, ListFilesHoldOneLinePerItem) {
    FakeList ab;
    ab.items = {"a", "b"};
    spev.ListSave(ab.value(), path("l.txt"));
    EXPECT_EQ(bytesOf("l.txt"), "a\r\nb\r\n");
    FakeList back;
    spev.ListRead(back.value(), path("l.txt"));
    EXPECT_EQ(back.items, (std::vector<std::string>{"a", "b"}));

    // Prefix and suffix on every line, and read back with them.
    spev.ListSave(ab.value(), path("l.txt"), "<", ">");
    EXPECT_EQ(bytesOf("l.txt"), "<a>\r\n<b>\r\n");
    spev.ListRead(back.value(), path("l.txt")); // appends: the list is not emptied
    EXPECT_EQ(back.items, (std::vector<std::string>{"a", "b", "<a>", "<b>"}));
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(SpEvTest, ListReadSplitsAtCarriageReturns) {
    struct Case {
        std::string bytes;
        std::vector<std::string> items;
    };
    // Only CR separates items, and an LF straight after it belongs to the line end.
    // "a\r\n\r\nb\r\n" therefore keeps its empty middle item, while "one\ntwo" stays one item. The
    // last case also checks the conversion from the code page to UTF-8.
    const Case cases[] = {
        {"", {}},
        {"last", {"last"}}, // no final line end
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}}, // a lone CR ends a line too
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"one\ntwo\r\n", {"one\ntwo"}}, // a lone LF is part of the item
        {"caf\xE9\r\n", {"caf\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        write("r.txt", c.bytes);
        FakeList list;
        spev.ListRead(list.value(), path("r.txt"));
        EXPECT_EQ(list.items, c.items) << c.bytes;
    }
}

TEST_F(SpEvTest, ListsBeyond32767ItemsAreWrittenWhole) {
    FakeList big;
    // 40000 items go past 32767, the largest signed 16-bit index. Each item holds its own number,
    // so a lost, repeated or wrapped index shows in the comparison.
    for (int i = 0; i < 40000; ++i)
        big.items.push_back(std::to_string(i));
    spev.ListSave(big.value(), path("big.txt"));
    EXPECT_TRUE(reports.calls().empty());
    FakeList back;
    spev.ListRead(back.value(), path("big.txt"));
    EXPECT_EQ(back.items, big.items);
}

TEST_F(SpEvTest, AFailureMidwayKeepsTheOldFileAndClosesEverything) {
    write("keep.txt", "old\r\n");
    // The baseline is taken before the first failure and compared after the last one, so a
    // descriptor left open by any of the failing calls in between shows up.
    const std::size_t descriptors = OpenDescriptors();
    FakeList failing;
    failing.items = {"a", "b", "c"};
    failing.failAt = 1;
    spev.ListSave(failing.value(), path("keep.txt"));
    // Item 0 could still be read before item 1 failed, yet the file holds neither "a" nor an empty
    // text: a failed save leaves the former content untouched.
    EXPECT_EQ(bytesOf("keep.txt"), "old\r\n");
    EXPECT_EQ(Reported(Reports()), (Reported{{5, "ListSave"}}));

    // Files that cannot be read or written, and objects that are no lists.
    reports.clear();
    EXPECT_EQ(spev.TextRead(path("missing.txt")), "");
    spev.TextSave(path("no/such/folder.txt"), "x");
    FakeList list;
    spev.ListRead(list.value(), path("missing.txt"));
    spev.ListSave(Variant::Nothing(), path("keep.txt"));
    spev.ListRead(Variant(42), path("keep.txt"));
    // One report per call, in call order: 53 for a file that is not found, 75 for a path that
    // cannot be accessed, 91 for an object that is Nothing and 13 for a value that is no object.
    // The failing ListSave must not touch keep.txt either.
    EXPECT_EQ(Reported(Reports()), (Reported{{53, "TextRead"},
                                             {75, "TextSave"},
                                             {53, "ListRead"},
                                             {91, "ListSave"},
                                             {13, "ListRead"}}));
    EXPECT_EQ(bytesOf("keep.txt"), "old\r\n");
    EXPECT_EQ(OpenDescriptors(), descriptors);

    // With SilentError on, a failing item is left out and the rest is written.
    Error::Global().SilentError(VBool(true));
    // The same list now fails for items 1 and 2 without stopping the save, so "a" replaces the old
    // content.
    spev.ListSave(failing.value(), path("keep.txt"));
    EXPECT_EQ(bytesOf("keep.txt"), "a\r\n");
}

TEST_F(SpEvTest, FileExistsFindsFilesFoldersAndPatterns) {
    write("report.txt", "x");
    fs::create_directories(dir / "sub");
    // A positive answer has to be exactly -1, not just any non-zero value, and folders count as
    // existing as well as files.
    EXPECT_TRUE(spev.FileExists(path("report.txt")).IsMinusOne());
    EXPECT_TRUE(spev.FileExists(path("sub")).IsMinusOne());
    EXPECT_TRUE(spev.FileExists(path("*.txt")).IsMinusOne());
    EXPECT_TRUE(spev.FileExists(path("rep?rt.*")).IsMinusOne());
    EXPECT_FALSE(spev.FileExists(path("*.doc")).IsTrue());
    EXPECT_FALSE(spev.FileExists(path("missing.txt")).IsTrue());
    // An empty name must give False rather than match the current folder or raise an error.
    EXPECT_FALSE(spev.FileExists("").IsTrue());
}

TEST_F(SpEvTest, ThemeFollowsTheVersionTestAndTheColourScheme) {
    struct Case {
        std::uint32_t major, minor, platformId;
        const char* scheme;
        cActiveXPTheme theme;
    };
    // The version decides first: 5.1 and 6.1 let the scheme name through, while 5.0, 6.0 and 10.0
    // give the classic style even for "NormalColor", as does platform 1. The scheme name is then
    // compared with its case, so "Metallic" is silver and "metallic" is classic.
    const Case cases[] = {
        {5, 1, 2, "NormalColor", styleBlue},     {5, 1, 2, "Metallic", styleSilver},
        {6, 1, 2, "HomeStead", styleOlive},      {5, 2, 2, "Royale", styleClassic},
        {5, 1, 2, "metallic", styleClassic},     {5, 1, 2, "", styleClassic}, // no visual style
        {5, 0, 2, "NormalColor", styleClassic},  {6, 0, 2, "NormalColor", styleClassic},
        {10, 0, 2, "NormalColor", styleClassic}, {5, 1, 1, "NormalColor", styleClassic},
    };
    for (const Case& c : cases) {
        platform::SetOsVersion(platform::OsVersion{c.major, c.minor, 2600, c.platformId, {}});
        // Theme file and size stay the same in every case, so a differing answer can only come
        // from the version or the scheme.
        platform::SetDesktopTheme(platform::ThemeNames{"Luna.msstyles", c.scheme, "NormalSize"});
        EXPECT_EQ(spev.ActiveXPTheme(), c.theme) << c.major << "." << c.minor << " " << c.scheme;
    }
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(SpEvTest, ConvUnicodeCutsAtTheFirstNulAndNeedsOne) {
    // The NUL at index 3 ends the text, so the "x" behind it is dropped. A buffer without a NUL is
    // an error and not a text that fills it: it gives an empty string and report 5.
    const char16_t named[] = {u'M', u'e', u't', 0, u'x'};
    EXPECT_EQ(SpEvTestAccess::ConvUnicode(named), "Met");
    const char16_t full[] = {u'a', u'b'};
    EXPECT_EQ(SpEvTestAccess::ConvUnicode(full), "");
    EXPECT_EQ(Reported(Reports()), (Reported{{5, "ConvUnicode"}}));
}

TEST_F(SpEvTest, MouseButtonPressedNamesTheFirstHeldButton) {
    auto& loop = platform::MessageLoop::Instance();
    // The point lies far outside the screen area the tests' windows use, so the clicks change the
    // button state without being aimed at a control.
    const platform::WindowPoint nowhere{-5000, -5000};
    EXPECT_EQ(spev.MouseButtonPressed(), mouseNone);
    // Right is pressed before left, and left is still the one named, so the answer follows a fixed
    // order and not the order of pressing. Posted events count once DoEvents has handled them.
    loop.PostMouseDown(platform::vbRightButton, nowhere);
    loop.PostMouseDown(platform::vbLeftButton, nowhere);
    loop.DoEvents();
    EXPECT_EQ(spev.MouseButtonPressed(), mouseLeft);
    loop.PostMouseUp(platform::vbLeftButton, nowhere);
    loop.DoEvents();
    EXPECT_EQ(spev.MouseButtonPressed(), mouseRight);
    loop.PostMouseUp(platform::vbRightButton, nowhere);
    loop.PostMouseDown(platform::vbMiddleButton, nowhere);
    loop.DoEvents();
    EXPECT_EQ(spev.MouseButtonPressed(), mouseMiddle);
}

TEST_F(SpEvTest, PlayMusicHandsTheFileNameToTheSoundOutput) {
    platform::RecordingSoundOutput sound(false);
    // Blanks, a semicolon and "$(...)" would be acted on if the name ever went through a shell
    // command line. The output must receive it unchanged, as one path.
    const std::string name = path("chime; rm -rf x $(id).wav");
    spev.PlayMusic(name);
    ASSERT_EQ(sound.requests().size(), 1u);
    EXPECT_EQ(sound.requests()[0].path, name);
    EXPECT_EQ(sound.requests()[0].flags, platform::kSoundAsync | platform::kSoundNoDefault);
    EXPECT_TRUE(reports.calls().empty()); // a sound that cannot play is no error
}

TEST_F(SpEvTest, TheGlobalObjectAnswersByItsProgID) {
    // Calls by name on the created object must reach the same behaviour as direct calls, with
    // arguments and results travelling as Variants.
    const platform::DispatchPtr object = platform::CreateObject("VandrelDADariDoza.SpEv");
    Variant save[] = {Variant(path("late.txt")), Variant("xy")};
    object->Call("TextSave", save);
    Variant name[] = {Variant(path("late.txt"))};
    EXPECT_EQ(object->Call("TextRead", name), Variant("xy"));
    EXPECT_EQ(object->Call("FileExists", name), Variant(VBool(true)));
    // Fixing the version makes the theme answer independent of the machine the test runs on: 5.0
    // gives the classic style whatever the desktop uses.
    platform::SetOsVersion(platform::OsVersion{5, 0, 2195, platform::kPlatformWin32NT, {}});
    EXPECT_EQ(object->Get("ActiveXPTheme"), Variant(static_cast<std::int32_t>(styleClassic)));
    EXPECT_EQ(object->Get("MouseButtonPressed"), Variant(0));
}

} // namespace
} // namespace dadaridoza
