// The arrow keys and the wheel on a long list. A key clears the selection in one pass over the
// rows and yields once, so on 1,000,000 rows it stays far below 50 ms; a wheel notch costs one
// repaint of the visible rows when it scrolls, and no more than the ListIndex setter's work
// and one repaint when it moves the current row, whatever rows it passes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_support.h"
#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/keys.h"

namespace {

using namespace dadaridoza;

// One list of 800 x 600 pixels per size, made once: the filling is slow.
struct SitedList {
    platform::Form& form;
    daDariDoza& list;

    explicit SitedList(std::int32_t rows) : form(bench::FormFor(rows)), list(bench::ListOn(form)) {
        bench::FillSited(list, rows, {.columns = 4, .columnPixels = 150}, [](std::int32_t r) {
            return "Item " + std::to_string(r) + ",second,third,4711";
        });
    }

    void Key(std::int16_t code) {
        std::int16_t key = code, shift = 0;
        list.KeyDown(key, shift);
        list.KeyUp(key, shift);
    }
    void Wheel(int notches) {
        platform::SendMessage(list.window().Handle(), platform::WM_MOUSEWHEEL,
                              platform::MakeLong(0, notches * platform::WHEEL_DELTA), 0);
    }
};

SitedList& ListOf(std::int32_t rows) {
    return bench::OnePerSize<SitedList>(rows);
}

// Down, then Up: two keys per iteration, each moving the current row in the middle of the list.
void BM_ArrowKeysDownUp(benchmark::State& state) {
    SitedList& s = ListOf(static_cast<std::int32_t>(state.range(0)));
    s.list.WheelFunction(cWheelScroll);
    s.list.ListIndex(static_cast<std::int32_t>(state.range(0) / 2));
    for (auto _ : state) {
        s.Key(platform::vbKeyDown);
        s.Key(platform::vbKeyUp);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ArrowKeysDownUp)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A notch down and a notch up in cWheelScroll mode.
void BM_WheelScrollNotch(benchmark::State& state) {
    SitedList& s = ListOf(static_cast<std::int32_t>(state.range(0)));
    s.list.WheelFunction(cWheelScroll);
    s.list.WheelScrollLines(3);
    s.list.VS.Value(static_cast<std::int32_t>(state.range(0) / 2));
    for (auto _ : state) {
        s.Wheel(-1);
        s.Wheel(1);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_WheelScrollNotch)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A notch down and a notch up in cWheelListIndex mode, over a run of disabled rows each way.
void BM_WheelListIndexNotchOverDisabledRows(benchmark::State& state) {
    SitedList& s = ListOf(static_cast<std::int32_t>(state.range(0)));
    const auto rows = static_cast<std::int32_t>(state.range(0));
    const std::int32_t middle = rows / 2;
    const std::int32_t gap = rows / 10;
    s.list.WheelFunction(cWheelListIndex);
    for (std::int32_t r = middle + 1; r < middle + gap; ++r)
        State(s.list).Rows[static_cast<std::size_t>(r)].Enabled = platform::VFalse;
    s.list.ListIndex(middle);
    for (auto _ : state) {
        s.Wheel(-1);
        s.Wheel(1);
    }
    if (State(s.list).ListIndex != middle) state.SkipWithError("the current row moved away");
    for (std::int32_t r = middle + 1; r < middle + gap; ++r)
        State(s.list).Rows[static_cast<std::size_t>(r)].Enabled = platform::VTrue;
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_WheelListIndexNotchOverDisabledRows)
    ->Arg(1000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

} // namespace
