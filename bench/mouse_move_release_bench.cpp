// Moving over the header and clicking it: a move over the header band costs one repaint of
// the visible rows (the hover walk stops below the surface), so 1,000,000 rows cost what
// 1,000 do; a move over the rows without a button, no repaint at all. A header click sorts
// the column as text (the sort's own figures: sort_find_bench) and repaints once.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/input.h"
#include "support/list_test_access.h"

namespace {

using namespace dadaridoza;

platform::Container& Host() {
    static platform::Container host;
    return host;
}

// One list of 800 x 600 pixels per size, five columns of 140 pixels, the first sortable.
struct SitedList {
    platform::Container& host = Host();
    platform::Form& form;
    daDariDoza& list;

    explicit SitedList(std::int32_t rows)
        : form(host.AddForm("F" + std::to_string(rows), 820, 620)),
          list(form.AddControl<daDariDoza>("List1", 0, 0, 800 * 15.0, 600 * 15.0)) {
        list.AutoRedraw(platform::VFalse);
        list.AutoCheckScroll(platform::VFalse);
        list.DefaultItemFont(platform::Font::Create("DejaVu Sans", 8.25f));
        list.RowsDynamic(platform::VFalse);
        list.RowHeight(18 * 15);
        for (int c = 1; c <= 5; ++c)
            list.ColumnsAdd("Column " + std::to_string(c), nullptr, nullptr, nullptr, cColumnLeft,
                            140 * 15, platform::VBool(c == 1));
        // Keys in a scrambled order, so that each sort has work to do.
        for (std::int32_t r = 0; r < rows; ++r)
            list.RowsAdd(-1, ",",
                         "Item " + std::to_string((r * 7919LL) % rows) +
                             ",second,third,4711,fifth");
        list.CheckScroll();
        list.AutoRedraw(platform::VTrue);
        list.Redraw();
        // The pointer rests on the list, so the hover timer has seen it.
        host.MouseMove(list, 70, 8);
        host.Advance(20);
    }
};

SitedList& ListOf(std::int32_t rows) {
    static std::map<std::int32_t, std::unique_ptr<SitedList>> lists;
    auto& slot = lists[rows];
    if (!slot) slot = std::make_unique<SitedList>(rows);
    return *slot;
}

// range(0): rows. Moves to and fro over the first two headers.
void BM_MoveOverTheHeader(benchmark::State& state) {
    SitedList& s = ListOf(static_cast<std::int32_t>(state.range(0)));
    const auto before = EffectCallsOf(s.list).Redraw;
    int x = 0;
    for (auto _ : state) {
        s.host.MouseMove(s.list, 40 + x, 8);
        x = (x + 37) % 220;
    }
    state.counters["redraws_per_move"] =
        static_cast<double>(EffectCallsOf(s.list).Redraw - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_MoveOverTheHeader)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_MoveOverTheRows(benchmark::State& state) {
    SitedList& s = ListOf(static_cast<std::int32_t>(state.range(0)));
    s.host.MouseMove(s.list, 300, 200); // the header's hover goes with one repaint
    int y = 0;
    for (auto _ : state) {
        s.host.MouseMove(s.list, 300, 100 + y);
        y = (y + 29) % 400;
    }
    state.SetLabel("last y " + std::to_string(static_cast<int>(State(s.list).MouseY)));
}
BENCHMARK(BM_MoveOverTheRows)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A click on the sortable header: the sort alternates its direction at every click.
void BM_HeaderClickSorts(benchmark::State& state) {
    SitedList& s = ListOf(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        s.host.MouseMove(s.list, 70, 8);
        s.host.Advance(1000); // no double-click
        s.host.Click(s.list, platform::vbLeftButton, 70, 8);
    }
    state.SetLabel(s.list.ItemText(1, 1));
}
BENCHMARK(BM_HeaderClickSorts)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
