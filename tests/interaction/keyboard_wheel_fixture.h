#pragma once
// A list of twenty rows, ten of which fit, sited on a form of a test container (run mode, a
// stepped clock) and holding the focus, so that the platform's key and wheel input reach it.
// Its events and error reports are recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dadaridoza/Error.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/recording.h"
#include "support/list_test_access.h"

namespace dadaridoza {

struct KeyboardWheelTestAccess {
    static std::int32_t VisibleItems(daDariDoza& l) { return l.VisibleItems(); }
    static void WheelScroll(daDariDoza& l, std::int16_t rotation) {
        std::int16_t keys = 0;
        float x = 0, y = 0;
        l.Wheel1_WheelScroll(rotation, keys, x, y);
    }
};

namespace testing {

using platform::Variant;
using platform::VBool;

struct KeyWheelLog : __daDariDoza {
    std::vector<std::string> events;
    bool zeroKeyCode = false;
    bool clickThrows = false;

    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override {
        events.push_back("KeyDown " + std::to_string(KeyCode) + " " + std::to_string(Shift));
        if (zeroKeyCode) KeyCode = 0;
    }
    void KeyPress(std::int16_t& KeyAscii) override {
        events.push_back("KeyPress " + std::to_string(KeyAscii));
    }
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override {
        events.push_back("KeyUp " + std::to_string(KeyCode) + " " + std::to_string(Shift));
    }
    void Scroll() override { events.push_back("Scroll"); }
    void Click() override {
        events.push_back("Click");
        if (clickThrows) throw platform::AutomationError(5, "host failure");
    }
    void ErrorWrongIndex(Variant& Index) override {
        events.push_back("ErrorWrongIndex " + std::to_string(Index.ToLong()));
    }
    int Count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
};

class KeyboardWheelTest : public ::testing::Test {
public:
    static constexpr int kRows = 20;
    static constexpr int kVisible = 10;

protected:
    void SetUp() override {
        Error::ResetForTests();
        list = MakeList("List1");
        list->SetEventSink(&log);
        Focus(*list);
        Forget();
    }
    void TearDown() override {
        list->SetEventSink(nullptr);
        Error::ResetForTests();
    }

    // 300 x 160 pixels without a header, rows of 16 pixels, two columns, kRows rows.
    daDariDoza* MakeList(const std::string& name, int top = 0) {
        auto& l = form.AddControl<daDariDoza>(name, 0, top * 15.0, 300 * 15.0, 160 * 15.0);
        l.DefaultItemFont(platform::Font::Create("DejaVu Sans", 8.25f));
        l.HideColumnHeaders(VBool(true));
        l.RowsDynamic(VBool(false));
        l.RowHeight(16 * 15.0f);
        for (int c = 0; c < 2; ++c)
            l.ColumnsAdd("c", nullptr, nullptr, nullptr, cColumnLeft, 100 * 15.0f);
        for (int r = 0; r < kRows; ++r) l.RowsAdd(-1, ",", "row " + std::to_string(r));
        EXPECT_EQ(KeyboardWheelTestAccess::VisibleItems(l), kVisible);
        return &l;
    }

    void Focus(daDariDoza& l) {
        platform::SetFocus(l.window().Handle());
        ASSERT_EQ(platform::GetFocus(), l.window().Handle());
    }

    // Clears the events, the reports and the effect counters, so that what follows is seen
    // alone.
    void Forget() {
        log.events.clear();
        reports.clear();
        list->RunPendingRedraw();
        EffectCallsOf(*list) = {};
    }

    // Element indices (from 0) of the disabled rows.
    void Disable(const std::set<int>& rows) {
        for (int r : rows) list->RowEnabled(r + 1, VBool(false));
    }
    // The current row without selecting anything else or scrolling.
    void StartAt(std::int32_t index) { State(*list).ListIndex = index; }
    // Every row enabled but `disabled`, the view at the top, the current row `start`, and
    // nothing recorded yet: the start of each case of the key and wheel tables.
    void StartCase(const std::set<int>& disabled, std::int32_t start) {
        for (int r = 1; r <= kRows; ++r) list->RowEnabled(r, VBool(true));
        Disable(disabled);
        list->ListIndex(-1);
        list->TopIndex(0);
        StartAt(start);
        Forget();
    }

    std::vector<int> Selected() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < State(*list).Rows.size(); ++i)
            if (State(*list).Rows[i].Selected.IsTrue()) out.push_back(static_cast<int>(i));
        return out;
    }

    // A wheel movement of `delta` units (120 a notch) over the focused list.
    void WheelBy(std::int32_t delta) { host.Wheel(*list, delta, 20, 20); }

    // Counts the yields: a call that posts itself again runs once in every DoEvents.
    struct YieldCounter {
        int count = 0;
        bool stop = false;
        void Start() {
            platform::MessageLoop::Instance().PostCall([this] { Tick(); });
        }
        void Tick() {
            if (stop) return;
            ++count;
            Start();
        }
        ~YieldCounter() {
            stop = true;
            platform::DoEvents();
        }
    };

    platform::RecordingMessageBox reports;
    platform::Container host;
    platform::Form& form = host.AddForm("Form1", 320, 400);
    daDariDoza* list = nullptr;
    KeyWheelLog log;
};

} // namespace testing
} // namespace dadaridoza
