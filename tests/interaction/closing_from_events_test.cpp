// The host closing a list's form, or taking the list off its form, from inside an event that
// a user's input raised: whichever way the platform entered the control (its window procedure
// with the wheel's hook in front, a timer, a drag session, the tooltip's watch), the control
// lives until the code that raised the event has returned, and is ended after that. Run under
// AddressSanitizer these also prove that nothing touches the control once it is freed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "dadaridoza/Error.h"
#include "dadaridoza/VBtnDown.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/data_object.h"
#include "dadaridoza/platform/drag_drop.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/recording.h"
#include "dadaridoza/xpToolTip.h"

namespace dadaridoza {
namespace {

using namespace platform;

// Runs the host's closing once, from the event named closeOn after `skip` of them passed.
struct ClosingSink : __daDariDoza, __VBtnDown {
    std::string closeOn;
    int skip = 0;
    std::function<void()> close;
    std::string closedFrom;
    bool closing = false; // the host's closing is running

    void Hit(const char* event) {
        if (!close || closeOn != event || skip-- > 0) return;
        closedFrom = event;
        closing = true;
        std::exchange(close, nullptr)();
        closing = false;
    }
    void Click() override { Hit("Click"); }
    void DblClick() override { Hit("DblClick"); }
    void MouseDown(std::int16_t&, std::int16_t&, float&, float&) override { Hit("MouseDown"); }
    void MouseUp(std::int16_t&, std::int16_t&, float&, float&) override { Hit("MouseUp"); }
    void MouseMove(std::int16_t&, std::int16_t&, float&, float&) override { Hit("MouseMove"); }
    void KeyDown(std::int16_t&, std::int16_t&) override { Hit("KeyDown"); }
    void Scroll() override { Hit("Scroll"); }
    void OLEDragDrop(DataObject&, std::int32_t&, std::int16_t&, std::int16_t&, float&,
                     float&) override {
        Hit("OLEDragDrop");
    }
    void ValueDown() override { Hit("ValueDown"); }
};

enum class Closing { Form, Control };

class ClosingFromEventsTest;

struct InputPath {
    const char* name;
    const char* control; // the control whose event closes: "List1" or "Btn1"
    const char* event;
    int skip;            // events of that name let through first
    void (*arrange)(ClosingFromEventsTest&);
    void (*act)(ClosingFromEventsTest&);
};

class ClosingFromEventsTest : public ::testing::TestWithParam<std::tuple<InputPath, Closing>> {
  public:
    void SetUp() override {
        Error::ResetForTests();
        list = &second.AddControl<daDariDoza>("List1", 0, 0, 400 * 15.0, 240 * 15.0);
        list->DefaultItemFont(Font::Create("DejaVu Sans", 8.25f));
        list->RowHeight(16 * 15.0f);
        for (int c = 0; c < 2; ++c) list->ColumnsAdd("c", nullptr, nullptr, nullptr, cColumnLeft, 150 * 15.0f);
        for (int r = 0; r < 30; ++r) list->RowsAdd(-1, ",", "row " + std::to_string(r) + ",x");
        list->Redraw();
        list->SetEventSink(&sink);
        button = &second.AddControl<VBtnDown>("Btn1", 0, 250 * 15.0, 17 * 15.0, 17 * 15.0);
        button->SetEventSink(&sink);
        watch = AddDestroyWatcher([this](WindowHandle h) {
            if (h != handle) return;
            ++ends;
            endDepth = MessageLoop::Instance().YieldDepth();
            endedInHandler = sink.closing;
        });
        host.Advance(1000);
    }
    void TearDown() override {
        RemoveDestroyWatcher(watch);
        Error::ResetForTests();
    }

    // A point inside the list's rows, in its pixels.
    static constexpr int kX = 40;
    static constexpr int kY = 60;
    void Focus() { SetFocus(list->window().Handle()); }

    RecordingMessageBox reports;
    ClosingSink sink; // outlives the controls that raise to it
    Container host;
    // The controls sit on a second form, which the host closes while the first stays.
    Form& first = host.AddForm("Form1", 200, 200);
    Form& second = host.AddForm("Form2", 420, 280);
    daDariDoza* list = nullptr;
    VBtnDown* button = nullptr;
    WindowHandle handle = 0;
    int watch = 0;
    int ends = 0;
    int endDepth = -1;
    bool endedInHandler = false;
    std::unique_ptr<xpToolTip> tip;
};

void PrintTo(const InputPath& path, std::ostream* os) { *os << path.name; }

using Fixture = ClosingFromEventsTest;

const InputPath kPaths[] = {
    {"Press", "List1", "MouseDown", 0, nullptr,
     [](Fixture& t) { t.host.Click(*t.list, vbLeftButton, t.kX, t.kY); }},
    {"Release", "List1", "MouseUp", 0, nullptr,
     [](Fixture& t) { t.host.Click(*t.list, vbLeftButton, t.kX, t.kY); }},
    {"Key", "List1", "KeyDown", 0, [](Fixture& t) { t.Focus(); }, [](Fixture& t) { t.host.Key(vbKeyDown); }},
    {"WheelListIndex", "List1", "Click", 0,
     [](Fixture& t) {
         t.list->WheelFunction(cWheelListIndex);
         t.list->ClickOnIndexChange(VBool(true));
         t.Focus();
     },
     [](Fixture& t) { t.host.Wheel(*t.list, -120, t.kX, t.kY); }},
    {"WheelScroll", "List1", "Scroll", 0,
     [](Fixture& t) {
         t.list->WheelFunction(cWheelScroll);
         t.Focus();
     },
     [](Fixture& t) { t.host.Wheel(*t.list, -120, t.kX, t.kY); }},
    {"DoubleClick", "List1", "DblClick", 0, nullptr,
     [](Fixture& t) { t.host.DoubleClick(*t.list, vbLeftButton, t.kX, t.kY); }},
    // The press steps at once; the held button's repeat timer steps again after 350 ms.
    {"TimerTick", "Btn1", "ValueDown", 1,
     [](Fixture& t) { t.host.MouseDown(*t.button, vbLeftButton, 8, 8); },
     [](Fixture& t) { t.host.Advance(400); }},
    {"Drop", "List1", "OLEDragDrop", 0, [](Fixture& t) { t.list->OLEDropMode(vbOLEDropManual); },
     [](Fixture& t) {
         auto data = std::make_shared<OleDataObject>();
         data->SetData(Variant(std::string("dropped")), Variant(vbCFText));
         PostExternalDrop(data, t.list->window().ClientToScreen({t.kX, t.kY}));
         t.host.DoEvents();
     }},
    // The list is a tool of a tooltip on its form: the tip's watch sees the move first.
    {"ToolTipHover", "List1", "MouseMove", 0,
     [](Fixture& t) {
         t.tip = std::make_unique<xpToolTip>();
         ASSERT_TRUE(t.tip->Create(t.second).IsTrue());
         ASSERT_TRUE(t.tip->AddTool(*t.list, "tip").IsTrue());
     },
     [](Fixture& t) {
         t.host.MouseMove(*t.list, t.kX, t.kY);
         t.host.Advance(2000);
     }},
};

TEST_P(ClosingFromEventsTest, TheControlEndsOnlyAfterTheEventsCodeHasReturned) {
    const auto& [path, closing] = GetParam();
    const UserControl* control = second.Control(path.control);
    ASSERT_NE(control, nullptr);
    handle = control->window().Handle();
    if (path.arrange) path.arrange(*this);
    if (HasFatalFailure()) return;
    sink.closeOn = path.event;
    sink.skip = path.skip;
    sink.close = [this, closing = closing, name = std::string(path.control)] {
        if (closing == Closing::Form)
            host.RemoveForm("Form2");
        else
            second.RemoveControl(name);
    };
    path.act(*this);
    host.Advance(1000);
    EXPECT_EQ(sink.closedFrom, path.event);
    EXPECT_EQ(ends, 1) << "ended once the loop finds it idle";
    // By the loop's own round: neither from the handler, with the raising code still to run,
    // nor from a yield nested in the control's code.
    EXPECT_FALSE(endedInHandler);
    EXPECT_EQ(endDepth, 1);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(host.FindForm("Form2") != nullptr, closing == Closing::Control);
    EXPECT_TRUE(reports.calls().empty());
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<InputPath, Closing>>& info) {
    const auto& [path, closing] = info.param;
    return std::string(path.name) + (closing == Closing::Form ? "ClosesTheForm" : "RemovesTheControl");
}

INSTANTIATE_TEST_SUITE_P(Paths, ClosingFromEventsTest,
                         ::testing::Combine(::testing::ValuesIn(kPaths),
                                            ::testing::Values(Closing::Form, Closing::Control)),
                         CaseName);

// Not input: the host's own call raises the event, and the repaint it asks for yields after.
TEST_F(ClosingFromEventsTest, ClosingFromAClickThatTheHostsOwnCallRaised) {
    handle = list->window().Handle();
    list->ClickOnIndexChange(VBool(true));
    sink.closeOn = "Click";
    sink.close = [this] { host.RemoveForm("Form2"); };
    list->ListIndex(3);
    EXPECT_EQ(sink.closedFrom, "Click");
    EXPECT_EQ(ends, 0) << "still in the host's call";
    host.DoEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(host.FindForm("Form2"), nullptr);
}

// The container's click helpers on a control whose press ends it: the release (and for a
// double-click the second click) would go to whatever lies beneath, through a freed window.
struct RecordingControl : UserControl {
    EventRecorder log;
    std::function<void()> onPress;
    void MouseDown(std::int16_t&, std::int16_t&, float&, float&) override {
        log.Record("MouseDown");
        if (onPress) std::exchange(onPress, nullptr)();
    }
    void MouseUp(std::int16_t&, std::int16_t&, float&, float&) override { log.Record("MouseUp"); }
    void DblClick() override { log.Record("DblClick"); }
};

TEST(ContainerClickHelpers, StopWhenThePressEndedTheWindow) {
    using Helper = void (Container::*)(Window&, std::int16_t, std::int32_t, std::int32_t, std::int16_t);
    const std::pair<const char*, Helper> helpers[] = {{"Click", &Container::Click},
                                                      {"DoubleClick", &Container::DoubleClick}};
    for (const auto& [name, helper] : helpers) {
        SCOPED_TRACE(name);
        Container host;
        Form& form = host.AddForm("Form1", 200, 200);
        auto& beneath = form.AddControl<RecordingControl>("Beneath", 0, 0, 100 * 15.0, 100 * 15.0);
        auto& doomed = form.AddControl<RecordingControl>("Doomed", 0, 0, 100 * 15.0, 100 * 15.0);
        doomed.onPress = [&] { form.RemoveControl("Doomed"); };
        (host.*helper)(doomed.window(), vbLeftButton, 10, 10, 0);
        EXPECT_EQ(form.Control("Doomed"), nullptr);
        EXPECT_TRUE(beneath.log.Events().empty());
    }
}

// An input watcher runs before the input's target: one that ends the target keeps the input
// from the freed window.
TEST(InputWatchers, AWatcherThatEndsTheTargetGetsTheInputDropped) {
    Container host;
    Form& form = host.AddForm("Form1", 200, 200);
    auto& doomed = form.AddControl<RecordingControl>("Doomed", 0, 0, 100 * 15.0, 100 * 15.0);
    const int id = host.loop().AddInputWatcher([&](const InputEvent&, Window* target) {
        if (target == &doomed.window()) form.RemoveControl("Doomed");
    });
    host.MouseDown(doomed.window(), vbLeftButton, 10, 10);
    host.loop().RemoveInputWatcher(id);
    EXPECT_EQ(form.Control("Doomed"), nullptr);
}

} // namespace
} // namespace dadaridoza
