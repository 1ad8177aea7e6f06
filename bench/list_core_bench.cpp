// The list core at scale: filling 10k, 100k and 1M rows of five short texts through RowsAdd
// (repainting and scroll updates off), reading every cell's text, removing the first of
// 100k rows, and the heap the table holds per row and per cell at the end of a fill and at
// its peak.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/font.h"
#include "support/list_test_access.h"

// Heap accounting for the whole program: bytes in use (as malloc hands them out) and the
// high-water mark since the last reset.
namespace {
std::atomic<long long> g_inUse{0};
std::atomic<long long> g_peak{0};

void Count(long long delta) {
    const long long now = g_inUse.fetch_add(delta, std::memory_order_relaxed) + delta;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}
void* Allocate(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void Release(void* p) noexcept {
    if (!p) return;
    Count(-static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}
} // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
// The table's cell blocks come aligned.
void* operator new(std::size_t n, std::align_val_t a) {
    void* p = std::aligned_alloc(static_cast<std::size_t>(a),
                                 (n + static_cast<std::size_t>(a) - 1) &
                                     ~(static_cast<std::size_t>(a) - 1));
    if (!p) throw std::bad_alloc();
    Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}

namespace {

using dadaridoza::daDariDoza;
using dadaridoza::platform::Variant;

constexpr int kColumns = 5;

const std::vector<std::string>& RowTexts(std::size_t rows) {
    static std::vector<std::string> texts;
    while (texts.size() < rows) {
        const std::string n = std::to_string(texts.size());
        std::string line;
        for (int c = 0; c < kColumns; ++c)
            line += (c ? "," : "") + ("r" + n + "c" + std::to_string(c));
        texts.push_back(std::move(line));
    }
    return texts;
}

void Prepare(daDariDoza& list) {
    list.InitProperties();
    State(list).AutoRedraw = dadaridoza::platform::VFalse;
    State(list).AutoCheckScroll = dadaridoza::platform::VFalse;
    for (int c = 1; c <= kColumns; ++c)
        list.ColumnsAdd("column " + std::to_string(c));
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
