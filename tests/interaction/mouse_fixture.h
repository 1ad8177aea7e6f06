#pragma once
// The press fixture's list, with the events of moves and releases recorded too (MouseMove
// only counted) and helpers that move the pointer as a user does: the hover timer ticks
// after a move, so the list knows the pointer is over it.

#include <functional>
#include <string>

#include "press_fixture.h"
#include "support/list_test_access.h"

namespace dadaridoza {

// The list's private row-moving switch and movers, which only the property bag reaches.
struct MouseMoveReleaseTestAccess {
    static void AllowItemMoving(daDariDoza& list, bool on) {
        list.AllowItemMoving(platform::VBool(on));
    }
    static void MoveItemUp(daDariDoza& list, std::int32_t index, std::int32_t steps) {
        list.MoveItemUp(index, steps);
    }
    static void MoveItemDown(daDariDoza& list, std::int32_t index, std::int32_t steps) {
        list.MoveItemDown(index, steps);
    }
    static std::int32_t ColumnHeight(daDariDoza& list) { return list.ColumnHeight(); }
};

namespace testing {

struct MouseLog : PressLog {
    int moves = 0;
    std::function<void(float& y)> onMouseUp;
    std::function<void()> onMouseMove;
    std::function<void(std::int32_t& column)> onColumnClick;

    void MouseMove(std::int16_t&, std::int16_t&, float&, float&) override {
        ++moves;
        if (onMouseMove) onMouseMove();
    }
    void MouseUp(std::int16_t& b, std::int16_t&, float&, float& y) override {
        events.push_back("MouseUp " + std::to_string(b));
        if (onMouseUp) onMouseUp(y);
    }
    void ColumnClick(std::int32_t& c) override {
        events.push_back("ColumnClick " + std::to_string(c));
        if (onColumnClick) onColumnClick(c);
    }
    void SortDone() override { events.push_back("SortDone"); }
    void ItemUp(std::int32_t r, std::int32_t c) override {
        events.push_back("ItemUp " + std::to_string(r) + " " + std::to_string(c));
    }
    void ItemClick(std::int32_t r, std::int32_t c) override {
        events.push_back("ItemClick " + std::to_string(r) + " " + std::to_string(c));
    }
};

class MouseTest : public PressTest {
  protected:
    void SetUp() override {
        PressTest::SetUp();
        list.SetEventSink(&events);
    }
    void TearDown() override {
        list.SetEventSink(nullptr);
        PressTest::TearDown();
    }

    int HeaderHeight() { return MouseMoveReleaseTestAccess::ColumnHeight(list); }
    int HeaderY() { return HeaderHeight() / 2; }
    // The left edge of column c (from 1) where the last repaint put it.
    int ColumnX(int column) const {
        return static_cast<int>(State(list).ColumnOriginX) + (column - 1) * 100;
    }

    // A move without a button, time for the hover timer to see it, and the next move's
    // repaint showing the hover.
    void Hover(int x, int y) {
        host.MouseMove(list, x, y);
        host.Advance(20);
        host.MouseMove(list, x, y);
    }
    // Press at one point, moves through the others, release at the last, with the hover
    // timer running on the way.
    void Drag(std::initializer_list<std::pair<int, int>> points) {
        auto it = points.begin();
        Hover(it->first, it->second);
        host.Advance(1000);
        host.MouseDown(list, platform::vbLeftButton, it->first, it->second);
        for (++it; it != points.end(); ++it) {
            host.MouseMove(list, it->first, it->second);
            host.Advance(5);
        }
        const auto& end = *(points.end() - 1);
        host.MouseUp(list, platform::vbLeftButton, end.first, end.second);
    }
    void AllowItemMoving(bool on) { MouseMoveReleaseTestAccess::AllowItemMoving(list, on); }
    std::string Text(int row, int column = 1) { return list.ItemText(row, column); }

    MouseLog events;
};

} // namespace testing
} // namespace dadaridoza
