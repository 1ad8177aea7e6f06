#pragma once
// A list of a known pixel size for the tests of its scroll coupling and its current row: the
// list core's fixture, plus the private members these tests reach, a recording container
// site (property notices) and a recording event sink.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/list_fixture.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/user_control.h"

namespace dadaridoza {

struct ScrollCouplingTestAccess {
    static std::int32_t VisibleItems(daDariDoza& l) { return l.VisibleItems(); }
    static std::int32_t ColumnHeight(daDariDoza& l) { return l.ColumnHeight(); }
    static void NoSelected(daDariDoza& l) { l.NoSelected(); }
    static void NoSelected(daDariDoza& l, const platform::Variant& index) { l.NoSelected(index); }
};

namespace testing {

using Access = ScrollCouplingTestAccess;

// Records the property notices of the list (the container's side of PropertyChanged).
struct RecordingSite : platform::ControlSite {
    std::vector<std::string> notices;
    bool AmbientUserMode() const override { return true; }
    void OnPropertyChanged(platform::UserControl&, const std::string& name) override {
        notices.push_back(name);
    }
    std::shared_ptr<platform::Font> ParentFont() const override {
        throw platform::AutomationError(438, "no font");
    }
};

// Records the list's events; ListIndex as the host reads it inside Click.
struct EventLog : __daDariDoza {
    daDariDoza* list = nullptr;
    std::vector<std::string> events;
    std::vector<std::int32_t> listIndexAtClick;
    std::vector<std::int32_t> wrongIndexes;

    void Click() override {
        events.push_back("Click");
        listIndexAtClick.push_back(list->ListIndex());
    }
    void Scroll() override { events.push_back("Scroll"); }
    void ErrorWrongIndex(platform::Variant& Index) override {
        events.push_back("ErrorWrongIndex");
        wrongIndexes.push_back(Index.ToLong());
        Index = platform::Variant(7); // has no effect on the list
    }
};

class ScrollListTest : public ListTest {
  protected:
    void SetUp() override {
        ListTest::SetUp();
        list.Site(&site);
        log.list = &list;
        list.SetEventSink(&log);
    }
    void TearDown() override {
        list.SetEventSink(nullptr);
        ListTest::TearDown();
    }

    // The list's outer size in pixels (it has no frame: the inner size is the same).
    void SizePx(int width, int height) { list.Size(width * 15.0, height * 15.0); }
    // Columns of the given pixel widths.
    void ColumnsPx(const std::vector<int>& widths) {
        for (int w : widths)
            list.ColumnsAdd("c", nullptr, nullptr, nullptr, cColumnLeft,
                            static_cast<float>(w * 15));
    }
    void AddRows(int n) {
        for (int i = 0; i < n; ++i)
            list.RowsAdd(-1, ",", "row " + std::to_string(i));
    }
    // Every row one height, in pixels.
    void FixedRowsPx(int height) {
        list.RowsDynamic(VBool(false));
        list.RowHeight(static_cast<float>(height * 15));
    }
    // Makes the header band exactly `px` high through ColumnTextY.
    void HeaderPx(int px) {
        const int now = Access::ColumnHeight(list);
        list.ColumnTextY(list.ColumnTextY() + px - now);
        ASSERT_EQ(Access::ColumnHeight(list), px);
    }
    // 20 rows of 16 pixels, 10 of them fit below the hidden header.
    void TwentyRowsTenFit() {
        SizePx(300, 160);
        list.HideColumnHeaders(VBool(true));
        FixedRowsPx(16);
        ColumnsPx({100, 100});
        AddRows(20);
        ASSERT_EQ(Access::VisibleItems(list), 10);
    }
    std::vector<int> SelectedRows() {
        std::vector<int> out;
        for (int r = 1; r <= list.RowsCount(); ++r)
            if (list.RowSelected(r).IsTrue()) out.push_back(r);
        return out;
    }

    RecordingSite site;
    EventLog log;
};

} // namespace testing
} // namespace dadaridoza
