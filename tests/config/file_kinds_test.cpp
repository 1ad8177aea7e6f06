// Every file kind against the file members of SpEv and the list: a named pipe, a folder, a
// device or a socket is reported with 75 without waiting and stays as it was; through links
// and long names what is saved is read back by every name.
#include "config_fixture.h"

#include "dadaridoza/SpEv.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/files.h"
#include "support/file_kinds.h"

#include <unistd.h>

namespace dadaridoza::testing {
namespace {

namespace fs = std::filesystem;
using test::FileKind;

// A list box by late binding, enough for ListSave and ListRead.
struct ItemList {
    std::vector<std::string> items;
    std::shared_ptr<platform::MemberTable> object = std::make_shared<platform::MemberTable>();
    ItemList() {
        // The members capture this, so an ItemList has to stay where it was built: a copy would
        // share the object, whose members would go on using the first one's items.
        object->AddProperty("ListCount", [this](std::span<Variant>) {
            return Variant(static_cast<std::int32_t>(items.size()));
        });
        object->AddProperty("List", [this](std::span<Variant> a) {
            // Positions count from 0, and at() throws for one outside items, so a save that runs
            // one too far fails instead of reading stray memory.
            return Variant(items.at(static_cast<std::size_t>(a[0].ToLong())));
        });
        object->AddMethod("AddItem", [this](std::span<Variant> a) {
            items.push_back(a[0].ToString());
            return Variant();
        });
    }
};

class FileKindsTest : public ConfigTest {
  protected:
    // Pairs the writer and the reader of one format, so that the test can send both to the same
    // file and expect the reader to find what the writer left.
    struct Access {
        const char* name;
        // Each checks its own answer, given whether the file is one it can use.
        std::function<void(const std::string&, bool regular)> write;
        std::function<void(const std::string&, bool regular)> read;
    };
    std::vector<Access> Accesses() {
        // The callbacks run after this method has returned. They use spev, which refers to the
        // global object and not to a local one, and reach list through the fixture, so both still
        // exist by then.
        SpEv& spev = SpEv::Global();
        return {
            {"TextSave/TextRead", [&](const std::string& p, bool) { spev.TextSave(p, "new text"); },
             [&](const std::string& p, bool regular) {
                 // A file that cannot be used reads as an empty text. The error that goes with it
                 // is checked by the test, from the reports.
                 EXPECT_EQ(spev.TextRead(p), regular ? "new text" : "");
             }},
            {"ListSave/ListRead",
             [&](const std::string& p, bool) {
                 ItemList saved;
                 saved.items = {"a", "b"};
                 spev.ListSave(Variant(saved.object), p, "", "");
             },
             [&](const std::string& p, bool regular) {
                 // A second, empty list, so whatever it holds afterwards came from the file.
                 ItemList read;
                 spev.ListRead(Variant(read.object), p);
                 const std::vector<std::string> expected =
                     regular ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{};
                 EXPECT_EQ(read.items, expected);
             }},
            {"ContentSave/ContentInput",
             [&](const std::string& p, bool regular) {
                 list->ItemText(1, 1, "saved");
                 EXPECT_EQ(list->ContentSave(p, VBool(false)).IsTrue(), regular);
             },
             [&](const std::string& p, bool regular) {
                 // Overwrites the cell that was saved, so "saved" can only come back from the
                 // file. After a refused read the cell must still say "before".
                 list->ItemText(1, 1, "before");
                 EXPECT_EQ(list->ContentInput(p, VBool(false)).IsTrue(), regular);
                 EXPECT_EQ(list->ItemText(1, 1), regular ? "saved" : "before");
             }},
        };
    }
    void SetUp() override {
        ConfigTest::SetUp();
        // The content callbacks work on cell 1, 1, so one column and one row have to exist first.
        list->ColumnsAdd("c1");
        list->RowsAdd(-1, ",", "x");
    }
};

TEST_F(FileKindsTest, FileMembersOnEveryKindOfFile) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path root =
        fs::temp_directory_path() / ("config_file_kinds_" + std::to_string(::getpid()));
    for (const Access& access : Accesses()) {
        for (const FileKind& kind : test::MakeFileKinds(root / "a", "data.txt")) {
            SCOPED_TRACE(std::string(access.name) + " on " + kind.kind);
            // Taken before the write and compared after the read, so a save that put something
            // else in the entry's place would show.
            const std::string before = test::EntryOf(kind);
            const std::vector<std::pair<int, std::string>> none;
            // Cleared before each half, so that an error counts for the write or for the read and
            // not for both together.
            reports.clear();
            // The write has to come first: on a usable file the read expects exactly what it left
            // there.
            test::RunOn(kind, [&] { access.write(kind.path, kind.regular); });
            const auto wrote = Reports();
            reports.clear();
            test::RunOn(kind, [&] { access.read(kind.path, kind.regular); });
            const auto read = Reports();
            EXPECT_EQ(test::EntryOf(kind), before);
            if (kind.regular) {
                EXPECT_EQ(wrote, none);
                EXPECT_EQ(read, none);
                // A kind with a second name must show the same bytes through both names. One
                // without is compared with itself.
                const std::string other = kind.otherName.empty() ? kind.path : kind.otherName;
                EXPECT_EQ(platform::ReadWholeFile(other), platform::ReadWholeFile(kind.path));
            } else {
                // The size is asserted before the first element is used, since the vector may be
                // empty. One entry for each half means that the write and the read each failed
                // once.
                ASSERT_EQ(wrote.size(), 1u);
                EXPECT_EQ(wrote[0].first, 75);
                ASSERT_EQ(read.size(), 1u);
                EXPECT_EQ(read[0].first, 75);
            }
        }
    }
    test::RemoveFileKinds(root);
}

} // namespace
} // namespace dadaridoza::testing
