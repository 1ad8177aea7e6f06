#pragma once
// A list sited on a form of a test container (stepped clock, platform input), three columns
// of 100 pixels and ten rows of 16 pixels, every event recorded in order as a line of text,
// and hooks through which a test acts as the host inside an event.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dadaridoza/Error.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/recording.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {

using platform::Variant;
using platform::VBool;

struct PressLog : __daDariDoza {
    std::vector<std::string> events;
    std::function<void()> onClick, onItemDown, onItemDblClick, onItemChanged;
    VBool cancelCheck = platform::VFalse;

    static std::string B(VBool v) { return v.IsTrue() ? "T" : "F"; }
    void Click() override {
        events.push_back("Click");
        if (onClick) onClick();
    }
    void DblClick() override { events.push_back("DblClick"); }
    void ItemCheck(std::int32_t r, std::int32_t c, VBool nv, VBool& cancel) override {
        events.push_back("ItemCheck " + std::to_string(r) + " " + std::to_string(c) + " " + B(nv));
        cancel = cancelCheck;
    }
    void ItemChecked(std::int32_t r, std::int32_t c, VBool nv) override {
        events.push_back("ItemChecked " + std::to_string(r) + " " + std::to_string(c) + " " + B(nv));
    }
    void MouseDown(std::int16_t& b, std::int16_t&, float&, float&) override {
        events.push_back("MouseDown " + std::to_string(b));
    }
    void ErrorWrongIndex(Variant& i) override {
        events.push_back("ErrorWrongIndex " + std::to_string(i.ToLong()));
    }
    void ItemDown(std::int32_t r, std::int32_t c) override {
        events.push_back("ItemDown " + std::to_string(r) + " " + std::to_string(c));
        if (onItemDown) onItemDown();
    }
    void ItemDblClick(std::int32_t r, std::int32_t c) override {
        events.push_back("ItemDblClick " + std::to_string(r) + " " + std::to_string(c));
        if (onItemDblClick) onItemDblClick();
    }
    void ItemChanged(std::int32_t r, std::int32_t c, const std::string& v) override {
        events.push_back("ItemChanged " + std::to_string(r) + " " + std::to_string(c) + " " + v);
        if (onItemChanged) onItemChanged();
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

class PressTest : public ::testing::Test {
  protected:
    using Events = std::vector<std::string>;

    void SetUp() override {
        Error::ResetForTests();
        list.SetEventSink(&log);
        list.DefaultItemFont(platform::Font::Create("DejaVu Sans", 8.25f));
        Reset();
    }
    // The list as a new one would be, with the three columns and ten rows (cell texts
    // "r1a", "r1b", ...); for the cases of a table.
    void Reset() {
        list.StopEdit();
        list.RowsClear();
        list.ColumnsClear();
        list.MultiSelect(VBool(false));
        list.AllowEdit(VBool(false));
        list.ClickOnIndexChange(VBool(false));
        list.AutoCheckScroll(VBool(true));
        list.RowsDynamic(VBool(false));
        list.RowHeight(16 * 15);
        for (int c = 1; c <= 3; ++c)
            list.ColumnsAdd("c" + std::to_string(c), nullptr, nullptr, nullptr, cColumnLeft, 100 * 15);
        for (int r = 1; r <= 10; ++r)
            list.RowsAdd(-1, ",", "r" + std::to_string(r) + "a,r" + std::to_string(r) + "b,r" +
                                      std::to_string(r) + "c");
        list.ListIndex(-1);
        State(list).AnchorRow = -1;
        State(list).EditRow = 0;
        State(list).EditColumn = -1;
        State(list).PressedColumn = -1;
        Keys(false, false);
        list.Redraw();
        log = PressLog{};
        list.RunPendingRedraw();
        EffectCallsOf(list) = {};
        reports.clear();
        host.Advance(1000);
    }
    void TearDown() override {
        list.SetEventSink(nullptr);
        Error::ResetForTests();
    }

    // The middle of cell (row, column), both from 1, where the last repaint put it.
    int CellX(int column) const { return static_cast<int>(State(list).ColumnOriginX) + (column - 1) * 100 + 50; }
    int RowTop(int row) const { return static_cast<int>(State(list).Rows[static_cast<std::size_t>(row - 1)].Top); }
    int CellY(int row) const { return RowTop(row) + 8; }

    // A press and release as the user makes them; far enough in time from the last one that
    // the platform sees no double-click.
    void ClickCell(int row, int column) { ClickAt(CellX(column), CellY(row)); }
    void ClickAt(int x, int y) {
        host.Advance(1000);
        host.Click(list, platform::vbLeftButton, x, y);
    }
    // Clicks in screen pixels, as a user makes them on a window that may be gone by the
    // release (the container's helpers need the window for every step).
    void ClickOnScreen(platform::WindowPoint at, int times = 1) {
        for (int i = 0; i < times; ++i) {
            host.loop().PostMouseDown(platform::vbLeftButton, at);
            host.DoEvents();
            host.loop().PostMouseUp(platform::vbLeftButton, at);
            host.DoEvents();
        }
    }
    // The flags the keyboard handling leaves for the last key pressed.
    void Keys(bool shift, bool ctrl) {
        State(list).ShiftDown = shift;
        State(list).CtrlDown = ctrl;
    }
    std::vector<int> SelectedRows() {
        std::vector<int> out;
        for (int r = 1; r <= list.RowsCount(); ++r)
            if (State(list).Rows[static_cast<std::size_t>(r - 1)].Selected.IsTrue()) out.push_back(r);
        return out;
    }
    std::size_t Reports() const { return reports.calls().size(); }
    bool EditorOpen() { return list.txtEdit.Visible(); }
    bool ListHasFocus() { return platform::GetFocus() == list.window().Handle(); }

    platform::RecordingMessageBox reports;
    platform::Container host;
    platform::Form& form = host.AddForm("Form1", 420, 260);
    daDariDoza& list = form.AddControl<daDariDoza>("List1", 0, 0, 400 * 15.0, 240 * 15.0);
    PressLog log;
};

} // namespace dadaridoza::testing
