// Moving over the header and clicking it: a move over the header band costs one repaint of
// the visible rows (the hover walk stops below the surface), so 1,000,000 rows cost what
// 1,000 do; a move over the rows without a button, no repaint at all. A header click sorts
// the column as text (the sort's own figures: sort_find_bench) and repaints once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_support.h"
#include "dadaridoza/platform/input.h"

namespace {

using namespace dadaridoza;

// One list of 800 x 600 pixels per size, five columns of 140 pixels, the first sortable.
struct SitedList {
    platform::Container& host = bench::Host();
    platform::Form& form;
    daDariDoza& list;

    explicit SitedList(std::int32_t rows) : form(bench::FormFor(rows)), list(bench::ListOn(form)) {
        // Keys in a scrambled order, so that each sort has work to do.
        bench::FillSited(list, rows,
                         {.columns = 5,
                          .columnPixels = 140,
                          .firstColumnSorts = true,
                          .fixedRows = true,
                          .repaint = true},
                         [rows](std::int32_t r) {
                             return "Item " + std::to_string((r * 7919LL) % rows) +
                                    ",second,third,4711,fifth";
                         });
        // The pointer rests on the list, so the hover timer has seen it.
        host.MouseMove(list, 70, 8);
        host.Advance(20);
    }
};

SitedList& ListOf(std::int32_t rows) {
    return bench::OnePerSize<SitedList>(rows);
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
