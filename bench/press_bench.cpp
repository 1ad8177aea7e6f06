// Pressing the list: a press walks the visible rows from the top row of the view, clears the
// selection once (a pass over all rows) and repaints the visible rows, so a press at the top
// and one in the middle of the list cost the same, and the hit test itself the same for
// 1,000 rows as for 1,000,000. A Shift press that selects every row is one pass more.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_support.h"
#include "dadaridoza/platform/input.h"

namespace {

using namespace dadaridoza;

// One list of 800 x 600 pixels per size, on a form of its own; made once, the filling is slow.
struct SitedList {
    platform::Container& host = bench::Host();
    platform::Form& form;
    daDariDoza& list;

    explicit SitedList(std::int32_t rows) : form(bench::FormFor(rows)), list(bench::ListOn(form)) {
        bench::FillSited(list, rows,
                         {.columns = 5, .columnPixels = 140, .fixedRows = true, .repaint = true},
                         [](std::int32_t r) {
                             return "Item " + std::to_string(r) + ",second,third,4711,fifth";
                         });
    }
    // A press and release on the visible row `row` of the view (from 0), second column.
    void Click(int row, std::int16_t shift = 0) {
        const std::size_t r = static_cast<std::size_t>(list.TopIndex() + row);
        const int y = static_cast<int>(State(list).Rows[r].Top + State(list).Rows[r].Height / 2);
        host.Advance(1000); // no double-click
        host.Click(list, platform::vbLeftButton, 200, y, shift);
    }
};

SitedList& ListOf(std::int32_t rows) {
    return bench::OnePerSize<SitedList>(rows);
}

// range(0): rows; range(1): 0 the top of the list, 1 its middle.
void BM_PressOnARow(benchmark::State& state) {
    SitedList& s = ListOf(static_cast<std::int32_t>(state.range(0)));
    s.list.MultiSelect(platform::VFalse);
    s.list.TopIndex(state.range(1) ? static_cast<std::int32_t>(state.range(0) / 2) : 0);
    s.list.Redraw();
    int row = 0;
    for (auto _ : state) {
        s.Click(3 + row);
        row = (row + 1) % 8;
    }
    state.SetLabel(state.range(1) ? "middle" : "top");
}
BENCHMARK(BM_PressOnARow)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMicrosecond);

// The hit test alone: a press right of the last column walks the columns and stops, with no
// selection pass and no repaint.
void BM_PressHitTestOnly(benchmark::State& state) {
    SitedList& s = ListOf(static_cast<std::int32_t>(state.range(0)));
    s.list.TopIndex(static_cast<std::int32_t>(state.range(0) / 2));
    s.list.Redraw();
    const int y =
        static_cast<int>(State(s.list).Rows[static_cast<std::size_t>(s.list.TopIndex())].Top) + 4;
    for (auto _ : state) {
        s.host.Advance(1000);
        s.host.Click(s.list, platform::vbLeftButton, 760, y);
    }
}
BENCHMARK(BM_PressHitTestOnly)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A Shift press from an anchor on the first row to the last: every row becomes selected.
void BM_ShiftPressSelectingEveryRow(benchmark::State& state) {
    SitedList& s = ListOf(static_cast<std::int32_t>(state.range(0)));
    s.list.MultiSelect(platform::VTrue);
    const std::int32_t rows = s.list.RowsCount();
    for (auto _ : state) {
        state.PauseTiming();
        s.list.TopIndex(0);
        s.list.Redraw();
        State(s.list).ShiftDown = false;
        State(s.list).CtrlDown = false;
        s.Click(0); // the anchor
        s.list.TopIndex(rows - 1);
        s.list.Redraw();
        State(s.list).ShiftDown = true; // as the keyboard leaves it for a held Shift key
        state.ResumeTiming();
        s.Click(0);
    }
    State(s.list).ShiftDown = false;
    if (s.list.RowSelectedCount() != rows) state.SkipWithError("not every row selected");
}
BENCHMARK(BM_ShiftPressSelectingEveryRow)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
