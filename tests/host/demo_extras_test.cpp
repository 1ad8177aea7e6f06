// The demo's drops onto the sample list, and its About button driving the modal box from a
// script (the lines after the click are the box's input).
#include <gtest/gtest.h>

#include "config/about_box.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/screen.h"
#include "dadaridoza/platform/recording.h"
#include "demo_app.h"
#include "script.h"

using namespace dadaridoza;
using namespace dadaridoza::platform;

TEST(DemoExtras, ADroppedFileBecomesARowAndTheButtonOpensAndClosesTheAboutBox) {
    RecordingMessageBox reports;
    demo::DemoApp app(true);
    SetScreenSize(demo::DemoApp::kWidth, demo::DemoApp::kHeight);
    daDariDoza& list = *app.sampleList();
    const std::int32_t rows = list.RowsCount();
    bool aboutShown = false;
    demo::PlayScript(app,
                     "drop 100 100 /tmp/folder/notes.txt\n"
                     "click 850 14\n"
                     "png during\n"
                     "click 400 300\n",
                     "test", [&](const std::string&) { aboutShown = VandrelAbout::Instance().Loaded(); });
    EXPECT_EQ(list.RowsCount(), rows + 1);
    EXPECT_EQ(list.ItemText(rows + 1, 1), "notes.txt");
    EXPECT_TRUE(aboutShown);
    EXPECT_FALSE(VandrelAbout::Instance().Loaded());
    EXPECT_TRUE(reports.calls().empty());
    SetScreenSize(0, 0);
}
