// The list core at scale: filling 10k, 100k and 1M rows of five short texts through RowsAdd
// (repainting and scroll updates off), reading every cell's text, removing the first of
// 100k rows, and the heap the table holds per row and per cell at the end of a fill and at
// its peak.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#define DADARIDOZA_BENCH_COUNT_HEAP
#include "bench_support.h"

namespace {

using dadaridoza::daDariDoza;
using dadaridoza::bench::g_inUse;
using dadaridoza::bench::g_peak;
using dadaridoza::bench::RowTexts;
using dadaridoza::platform::Variant;

constexpr int kColumns = 5;

void Prepare(daDariDoza& list) {
    dadaridoza::bench::PrepareOffScreen(list, kColumns);
}

void Fill(daDariDoza& list, std::size_t rows) {
    const auto& texts = RowTexts(rows);
    for (std::size_t r = 0; r < rows; ++r)
        list.RowsAdd(-1, ",", texts[r]);
}

void BM_FillRows(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    RowTexts(rows);
    double heldPerRow = 0, peakPerRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<daDariDoza>();
        Prepare(*list);
        const long long before = g_inUse.load();
        g_peak.store(before);
        state.ResumeTiming();

        Fill(*list, rows);

        state.PauseTiming();
        heldPerRow = static_cast<double>(g_inUse.load() - before) / static_cast<double>(rows);
        peakPerRow = static_cast<double>(g_peak.load() - before) / static_cast<double>(rows);
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes/row"] = heldPerRow;
    state.counters["bytes/cell"] = heldPerRow / kColumns;
    state.counters["peak bytes/row"] = peakPerRow;
}
BENCHMARK(BM_FillRows)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ReadEveryItemText(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    daDariDoza list;
    Prepare(list);
    Fill(list, rows);
    for (auto _ : state) {
        std::size_t total = 0;
        for (std::int32_t r = 1; r <= static_cast<std::int32_t>(rows); ++r)
            for (std::int32_t c = 1; c <= kColumns; ++c)
                total += list.ItemText(r, c).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kColumns);
}
BENCHMARK(BM_ReadEveryItemText)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Each removal moves every later record and yields once per moved record.
void BM_RowsRemoveFront(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    daDariDoza list;
    Prepare(list);
    Fill(list, rows);
    for (auto _ : state) {
        list.RowsRemove(1);
        state.PauseTiming();
        list.RowsAdd(-1, ",", RowTexts(1)[0]);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RowsRemoveFront)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
