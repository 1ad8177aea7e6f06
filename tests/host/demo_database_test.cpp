// The demo's database list and its sound action: the SQLite file made on the first run and
// used as it is on the next, the list filled through Recordset, the chime reaching the sound
// output.
#include <gtest/gtest.h>

#include <filesystem>

#include "dadaridoza/SqliteRecordset.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/sound.h"
#include "dadaridoza/platform/recording.h"
#include "demo_app.h"
#include "demo_database.h"
#include "demo_sound.h"
#include "script.h"

using namespace dadaridoza;
namespace fs = std::filesystem;

namespace {

fs::path Folder(const char* name) {
    const fs::path dir = fs::temp_directory_path() /
                         ("dadaridoza_demo_data_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    return dir;
}

TEST(DemoDatabase, TheListShowsTheTableMadeOnTheFirstRun) {
    const fs::path dir = Folder("first");
    {
        demo::DemoApp app(true, dir.string());
        daDariDoza* list = app.databaseList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->ColumnsCount(), 5);
        EXPECT_EQ(list->ColumnText(1), "city");
        EXPECT_EQ(list->RowsCount(), 8);
        EXPECT_EQ(list->ItemText(1, 1), "Bern");
        EXPECT_EQ(list->ItemText(1, 5), "capital, on the Aare"); // kept whole
        EXPECT_EQ(list->ItemText(3, 5), "");                     // Graz: no note
    }
    ASSERT_TRUE(fs::exists(dir / demo::kDatabaseFile));
    // The next run uses the file as it finds it.
    demo::OpenDemoDatabase(dir.string())
        ->Execute("INSERT INTO cities (city, country) VALUES (?, ?)",
                  {platform::Variant("Aarhus"), platform::Variant("Denmark")});
    demo::DemoApp again(true, dir.string());
    EXPECT_EQ(again.databaseList()->RowsCount(), 9);
    EXPECT_EQ(again.databaseList()->ItemText(1, 1), "Aarhus");
    fs::remove_all(dir);
}

TEST(DemoDatabase, WithoutAFolderTheDatabaseIsInMemory) {
    demo::DemoApp app(true);
    EXPECT_EQ(app.databaseList()->RowsCount(), 8);
}

TEST(DemoSound, TheSoundActionPlaysTheChimeFile) {
    const fs::path dir = Folder("sound");
    demo::DemoApp app(true, dir.string());
    platform::RecordingSoundOutput sound;
    demo::PlayScript(app, "sound\n", "test", [](const std::string&) {});
    ASSERT_EQ(sound.requests().size(), 1u);
    EXPECT_EQ(sound.requests()[0].path, (dir / demo::kChimeFile).string());
    EXPECT_GT(fs::file_size(dir / demo::kChimeFile), 44u); // a WAV header and samples
    fs::remove_all(dir);
}

} // namespace
