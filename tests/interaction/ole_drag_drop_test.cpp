// The list's drag-and-drop relay over the platform's drag sessions: the drop-target setting,
// the target's notifications with the host's answers going back, and the source side.
#include <gtest/gtest.h>

#include <string>

#include "dadaridoza/Error.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/data_object.h"
#include "dadaridoza/platform/drag_drop.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/recording.h"

namespace dadaridoza {
namespace {

using namespace platform;

// Records the OLE events and answers with the effect the test sets.
class DropSink : public __daDariDoza {
  public:
    EventRecorder log;
    std::int32_t answer = vbDropEffectCopy;
    std::int32_t allowedAnswer = -1;
    std::string promisedText = "promised";

    void OLEDragOver(DataObject& Data, std::int32_t& Effect, std::int16_t& Button,
                     std::int16_t& Shift, float& X, float& Y, std::int16_t& State) override {
        log.Record("Over " + std::to_string(State) + " " + std::to_string(Effect) + " " +
                   std::to_string(Button) + " " + std::to_string(Shift) + " " +
                   std::to_string(static_cast<int>(X)) + " " + std::to_string(static_cast<int>(Y)) +
                   (Data ? "" : " nodata"));
        Effect = answer;
    }
    void OLEDragDrop(DataObject& Data, std::int32_t& Effect, std::int16_t&, std::int16_t&,
                     float& X, float& Y) override {
        auto* data = dynamic_cast<platform::OleDataObject*>(Data.get());
        log.Record("Drop " + std::to_string(Effect) + " " + std::to_string(static_cast<int>(X)) +
                   " " + std::to_string(static_cast<int>(Y)) + " " +
                   (data ? data->GetData(vbCFText).ToString() : "?"));
        Effect = vbDropEffectMove;
    }
    void OLEStartDrag(DataObject& Data, std::int32_t& AllowedEffects) override {
        log.Record("StartDrag " + std::to_string(AllowedEffects));
        auto* data = dynamic_cast<platform::OleDataObject*>(Data.get());
        if (data) data->SetData({}, Variant(vbCFText)); // promised, given in OLESetData
        if (allowedAnswer >= 0) AllowedEffects = allowedAnswer;
    }
    void OLESetData(DataObject& Data, std::int16_t& DataFormat) override {
        log.Record("SetData " + std::to_string(DataFormat));
        auto* data = dynamic_cast<platform::OleDataObject*>(Data.get());
        if (data) data->SetData(Variant(promisedText), Variant(DataFormat));
    }
    void OLEGiveFeedback(std::int32_t& Effect, VBool& DefaultCursors) override {
        log.Record("Feedback " + std::to_string(Effect) + " " + std::to_string(DefaultCursors.raw()));
    }
    void OLECompleteDrag(std::int32_t& Effect) override {
        log.Record("Complete " + std::to_string(Effect));
    }
};

class OleDragDropTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Error::ResetForTests();
        list = &form.AddControl<daDariDoza>("List1", 15 * 10, 15 * 10, 15 * 200, 15 * 100);
        other = &form.AddControl<daDariDoza>("List2", 15 * 220, 15 * 10, 15 * 80, 15 * 100);
        list->SetEventSink(&sink);
        form.ClearPropertyChanges();
    }
    void TearDown() override { Error::ResetForTests(); }

    WindowPoint At(daDariDoza& l, int x, int y) { return l.window().ClientToScreen({x, y}); }
    static DataObjectPtr Text(const std::string& text) {
        auto data = std::make_shared<platform::OleDataObject>();
        data->SetData(Variant(text), Variant(vbCFText));
        return data;
    }

    RecordingMessageBox reports;
    Container host;
    Form& form = host.AddForm("Form1", 320, 200);
    daDariDoza* list = nullptr;
    daDariDoza* other = nullptr;
    DropSink sink;
};

TEST_F(OleDragDropTest, DropTargetOffThenOnWithTheHostsEffectReachingTheSession) {
    // Off: the drag passes over the list unseen and nothing is dropped.
    DragSession off(Text("x"), vbDropEffectCopy | vbDropEffectMove);
    EXPECT_EQ(off.MoveTo(At(*list, 20, 30)), vbDropEffectNone);
    EXPECT_EQ(off.Drop(At(*list, 20, 30)), vbDropEffectNone);
    EXPECT_TRUE(sink.log.Events().empty());

    list->OLEDropMode(vbOLEDropManual);
    EXPECT_EQ(list->OLEDropMode(), 1);
    EXPECT_EQ(GetDropTarget(list->window().Handle()), vbOLEDropManual);
    ASSERT_EQ(form.PropertyChanges().size(), 1u);
    EXPECT_EQ(form.PropertyChanges()[0].property, "OLEDropMode");

    DragSession on(Text("hello"), vbDropEffectCopy | vbDropEffectMove);
    EXPECT_EQ(on.MoveTo(At(*list, 20, 30), vbLeftButton, vbShiftMask), vbDropEffectCopy);
    // Over the list's own scroll bar area the list is still the target (its parent chain).
    sink.answer = vbDropEffectMove;
    EXPECT_EQ(on.MoveTo(At(*list, 25, 35)), vbDropEffectMove);
    EXPECT_EQ(on.Target(), list->window().Handle());
    EXPECT_EQ(on.Drop(At(*list, 26, 36)), vbDropEffectMove);
    EXPECT_EQ(sink.log.Take(), (std::vector<std::string>{
                                   "Over 0 3 1 1 20 30", "Over 2 3 1 0 25 35",
                                   "Over 2 3 1 0 26 36", "Drop 2 26 36 hello"}));

    // Leaving for a window that is no target; an effect the source does not allow is none.
    DragSession leave(Text("y"), vbDropEffectCopy);
    sink.answer = vbDropEffectMove;
    EXPECT_EQ(leave.MoveTo(At(*list, 5, 5)), vbDropEffectNone);
    EXPECT_EQ(leave.MoveTo(At(*other, 5, 5)), vbDropEffectNone);
    EXPECT_EQ(leave.Drop(At(*other, 5, 5)), vbDropEffectNone);
    EXPECT_EQ(sink.log.Take(), (std::vector<std::string>{"Over 0 1 1 0 5 5", "Over 1 1 1 0 215 5"}));

    // A target that answers none gets a leave instead of the drop.
    sink.answer = vbDropEffectNone;
    DragSession refused(Text("z"), vbDropEffectCopy);
    EXPECT_EQ(refused.Drop(At(*list, 7, 8)), vbDropEffectNone);
    EXPECT_EQ(sink.log.Take(), (std::vector<std::string>{"Over 0 1 1 0 7 8", "Over 1 1 1 0 7 8"}));

    list->OLEDropMode(vbOLEDropNone);
    DragSession offAgain(Text("x"), vbDropEffectCopy);
    EXPECT_EQ(offAgain.Drop(At(*list, 20, 30)), vbDropEffectNone);
    EXPECT_TRUE(sink.log.Events().empty());
}

TEST_F(OleDragDropTest, ARefusedDropModeLeavesFieldWindowAndNoticesAsTheyWere) {
    list->OLEDropMode(vbOLEDropManual);
    form.ClearPropertyChanges();
    for (std::int32_t bad : {2, 3, -1, 70000}) {
        reports.clear();
        list->OLEDropMode(bad);
        EXPECT_EQ(list->OLEDropMode(), 1) << bad;
        EXPECT_EQ(GetDropTarget(list->window().Handle()), vbOLEDropManual) << bad;
        EXPECT_EQ(reports.calls().size(), 1u) << bad;
    }
    EXPECT_TRUE(form.PropertyChanges().empty());
    // 70000 does not fit the 16-bit setting: overflow, not a wrapped value.
    EXPECT_NE(reports.calls().back().prompt.find("6"), std::string::npos);
}

TEST_F(OleDragDropTest, TheSourceSideStartsSetsDataGivesFeedbackAndCompletes) {
    other->OLEDropMode(vbOLEDropManual); // the target, without a sink: takes the default
    DropSink target;
    other->SetEventSink(&target);
    target.answer = vbDropEffectCopy;

    // Mode 2 offers copy and move whatever the platform passed.
    list->OLEDragMode(2);
    auto session = DragSession::Start(list->window().Handle(), vbDropEffectCopy);
    ASSERT_TRUE(session->Active());
    EXPECT_EQ(session->AllowedEffects(), 3);
    EXPECT_EQ(session->MoveTo(At(*other, 4, 4)), vbDropEffectCopy);
    // The target reads the promised text: the source's OLESetData gives it then.
    // The target moves in the end (its drop handler says so), which the source allows.
    EXPECT_EQ(session->Drop(At(*other, 4, 4)), vbDropEffectMove);
    EXPECT_EQ(sink.log.Take(), (std::vector<std::string>{"StartDrag 3", "Feedback 1 -1", "Feedback 1 -1",
                                                         "SetData 1", "Complete 2"}));
    EXPECT_EQ(target.log.Take(), (std::vector<std::string>{"Over 0 3 1 0 4 4", "Over 2 3 1 0 4 4",
                                                           "Drop 1 4 4 promised"}));

    // Modes 0 and 1 leave what the platform passed; a host that allows nothing ends the drag.
    for (std::int32_t mode : {0, 1}) {
        list->OLEDragMode(mode);
        auto s = DragSession::Start(list->window().Handle(), vbDropEffectCopy);
        EXPECT_EQ(s->AllowedEffects(), vbDropEffectCopy) << mode;
        s->Cancel();
        EXPECT_EQ(sink.log.Take(), (std::vector<std::string>{"StartDrag 1", "Complete 0"}));
    }
    sink.allowedAnswer = 0;
    auto none = DragSession::Start(list->window().Handle(), vbDropEffectCopy);
    EXPECT_FALSE(none->Active());
    EXPECT_EQ(none->Drop(At(*other, 4, 4)), vbDropEffectNone);
    EXPECT_EQ(sink.log.Take(), (std::vector<std::string>{"StartDrag 1"}));
    EXPECT_TRUE(target.log.Events().empty());
}

TEST(DataObjectTest, FormatsDataFilesAndLateBinding) {
    platform::OleDataObject d;
    EXPECT_FALSE(d.GetFormat(vbCFText));
    try {
        d.GetData(vbCFText);
        FAIL();
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number, kErrFormatDoesNotMatch);
    }
    d.SetData(Variant("text")); // no format: text
    EXPECT_TRUE(d.GetFormat(vbCFText));
    d.Files().Add("/tmp/a.txt");
    d.SetData(Variant("/tmp/b.txt"), Variant(vbCFFiles));
    EXPECT_TRUE(d.GetFormat(vbCFFiles));
    Variant one(std::int32_t{2});
    EXPECT_EQ(d.Get("Files", std::span<Variant>(&one, 1)).ToString(), "/tmp/b.txt");
    auto files = d.Get("Files").ToObject();
    EXPECT_EQ(files->Get("Count").ToLong(), 2);
    Variant bad(std::int32_t{3});
    EXPECT_THROW(files->Get("Item", std::span<Variant>(&bad, 1)), AutomationError);
    Variant fmt(vbCFText);
    EXPECT_EQ(d.Call("GetData", std::span<Variant>(&fmt, 1)).ToString(), "text");
    EXPECT_EQ(d.Formats(), (std::vector<std::int16_t>{vbCFText, vbCFFiles}));
    EXPECT_THROW(d.SetData(Variant(std::int32_t{5})), AutomationError); // no format for a number
    d.Call("Clear");
    EXPECT_FALSE(d.GetFormat(vbCFText));
    EXPECT_FALSE(d.GetFormat(vbCFFiles));
}

} // namespace
} // namespace dadaridoza
