// Dragging the vertical thumb of a list: each move that changes the top row raises Scroll,
// whose handler yields once and repaints. The cost per Scroll event should be that of one
// repaint of the visible rows, the same for 1,000 rows as for 1,000,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_support.h"
#include "dadaridoza/platform/input.h"

namespace {

using namespace dadaridoza;

struct ScrollCount : __daDariDoza {
    std::int64_t scrolls = 0;
    void Scroll() override { ++scrolls; }
};

// One list of 800 x 600 pixels per size, on a form of its own; made once, the filling is slow.
struct SitedList {
    platform::Container& host = bench::Host();
    platform::Form& form;
    daDariDoza& list;
    ScrollCount events;

    explicit SitedList(std::int32_t rows) : form(bench::FormFor(rows)), list(bench::ListOn(form)) {
        bench::FillSited(list, rows, {.columns = 6, .columnPixels = 130, .events = &events},
                         [](std::int32_t r) {
                             return "Item " + std::to_string(r) + ",second,third,4711,fifth,sixth";
                         });
    }
    // The middle of the thumb, in the list's pixels.
    void ThumbCentre(int& x, int& y) {
        const auto& bar = list.VS.window();
        const auto& thumb = list.VS.VScrollBar1().window();
        x = bar.Left() + thumb.Left() + thumb.Width() / 2;
        y = bar.Top() + thumb.Top() + thumb.Height() / 2;
    }
};

SitedList& ListOf(std::int32_t rows) {
    return bench::OnePerSize<SitedList>(rows);
}

// One repaint of the visible rows, from the middle of the list.
void BM_RedrawVisibleRows(benchmark::State& state) {
    SitedList& s = ListOf(static_cast<std::int32_t>(state.range(0)));
    s.list.VS.Value(static_cast<std::int32_t>(state.range(0) / 2));
    for (auto _ : state)
        s.list.Redraw();
}
BENCHMARK(BM_RedrawVisibleRows)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Moves of a held thumb up and down the track; each changes the top row.
void BM_ThumbDragScrollEvent(benchmark::State& state) {
    SitedList& s = ListOf(static_cast<std::int32_t>(state.range(0)));
    s.list.VS.Value(0);
    int x = 0, y = 0;
    s.ThumbCentre(x, y);
    const int from = y;
    const int to = y + 400;
    s.host.MouseMove(s.list, x, y);
    s.host.MouseDown(s.list, platform::vbLeftButton, x, y);
    const std::int64_t before = s.events.scrolls;
    int step = 1;
    for (auto _ : state) {
        if (y >= to) step = -1;
        if (y <= from) step = 1;
        y += step;
        s.host.MouseMove(s.list, x, y);
    }
    s.host.MouseUp(s.list, platform::vbLeftButton, x, y);
    state.counters["per_scroll_event"] =
        benchmark::Counter(static_cast<double>(s.events.scrolls - before),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThumbDragScrollEvent)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
