// The row table's storage at 1,000,000 rows x 5 texts: fill (time and heap held per row),
// numeric sort, reading every cell in row order before and after the sort, and clearing an
// unsorted and a sorted list. Each figure has a plain baseline beside it: the same texts in
// a std::vector<std::string> per column, filled, sorted (by an index permutation applied to
// the columns), read and cleared the same way. The baselines are the limit to compare with.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "dadaridoza/platform/locale.h"

#define DADARIDOZA_BENCH_COUNT_HEAP
#include "bench_support.h"

namespace {

using namespace dadaridoza;
using bench::g_inUse;
using platform::Variant;

constexpr int kColumns = 5;
constexpr int kRows = 1'000'000;

// Row r: a number in random order (the sort key), then four short texts.
struct Texts {
    std::vector<std::string> lines;              // as RowsAdd gets them
    std::vector<std::vector<std::string>> cells; // [column][row]
};

// Built on the first call and shared by the list and the baseline, so both hold the same texts. A
// benchmark that times a fill must call this before its loop, or the building would count as
// filling.
const Texts& TheTexts() {
    static const Texts texts = [] {
        Texts t;
        // The keys are the numbers 0 to 999,999, each once, in an order fixed by the seed. With no
        // duplicates the sorted order is unique.
        std::vector<int> keys(kRows);
        std::iota(keys.begin(), keys.end(), 0);
        std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
        t.cells.assign(kColumns, {});
        t.lines.reserve(kRows);
        for (int r = 0; r < kRows; ++r) {
            std::string line = std::to_string(keys[static_cast<std::size_t>(r)]);
            // Copied before the other texts are appended, so column 0 holds the key alone. If row
            // 2 has key 5, its line becomes "5,r2c1,r2c2,r2c3,r2c4" and its cells are "5", "r2c1"
            // and so on.
            t.cells[0].push_back(line);
            for (int c = 1; c < kColumns; ++c) {
                std::string cell = "r" + std::to_string(r) + "c" + std::to_string(c);
                line += ",";
                // The append must come before the move below, which gives the text away.
                line += cell;
                t.cells[static_cast<std::size_t>(c)].push_back(std::move(cell));
            }
            t.lines.push_back(std::move(line));
        }
        return t;
    }();
    return texts;
}

std::unique_ptr<daDariDoza> NewList() {
    return bench::NewOffScreenList(kColumns);
}

void Fill(daDariDoza& list) {
    for (const std::string& line : TheTexts().lines)
        list.RowsAdd(-1, ",", line);
}

// One filled list for the read figures, unsorted and sorted.
daDariDoza& FilledList(bool sorted) {
    // Filled on first use and kept to the end of the program. Their memory is in g_inUse from then
    // on, which does no harm because the fill figures take a difference.
    static std::unique_ptr<daDariDoza> lists[2];
    auto& slot = lists[sorted ? 1 : 0];
    if (!slot) {
        platform::Locale::SetCurrent(platform::Locale::EnUS());
        slot = NewList();
        Fill(*slot);
        if (sorted) slot->Sort(1, cAscending, cSortNumeric);
    }
    return *slot;
}

// ---- the list ------------------------------------------------------------------------------

void BM_List_Fill(benchmark::State& state) {
    // Without this call the first iteration would build the texts inside Fill, adding them to both
    // the time and the bytes per row.
    TheTexts();
    double heldPerRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = NewList();
        // Read after the empty list is made, so only what the rows add is counted.
        const long long before = g_inUse.load();
        state.ResumeTiming();
        Fill(*list);
        state.PauseTiming();
        // Must be read while the list is still filled. A growth of 200,000,000 bytes would show as
        // 200 bytes per row; the counter reports the last iteration's figure.
        heldPerRow = static_cast<double>(g_inUse.load() - before) / kRows;
        // Freed while the clock is stopped; left to the end of the scope, the destruction would be
        // timed.
        list.reset();
        state.ResumeTiming();
    }
    state.counters["bytes/row"] = heldPerRow;
}
BENCHMARK(BM_List_Fill)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_List_SortNumeric(benchmark::State& state) {
    platform::Locale::SetCurrent(platform::Locale::EnUS());
    for (auto _ : state) {
        state.PauseTiming();
        // Sort reorders the list in place, so each iteration needs a new, unsorted one.
        auto list = NewList();
        Fill(*list);
        state.ResumeTiming();
        list->Sort(1, cAscending, cSortNumeric);
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_List_SortNumeric)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every cell's text in row order, through ItemText as a host reads it.
void BM_List_ReadItemText(benchmark::State& state) {
    daDariDoza& list = FilledList(state.range(0) != 0);
    for (auto _ : state) {
        std::size_t total = 0;
        // ItemText counts rows and columns from 1, so both loops include their upper bound.
        for (std::int32_t r = 1; r <= kRows; ++r)
            for (std::int32_t c = 1; c <= kColumns; ++c)
                total += list.ItemText(r, c).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_List_ReadItemText)->ArgName("sorted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every cell's text in row order, straight from the table as the painting and the search
// walk it.
void BM_List_WalkCells(benchmark::State& state) {
    // The first call fills, and if asked sorts, the list here, ahead of the timed loop.
    daDariDoza& list = FilledList(state.range(0) != 0);
    for (auto _ : state) {
        std::size_t total = 0;
        // The table itself counts from 0. The walk adds the first character as well as the length,
        // so the text is really read; this needs texts that are not empty, and all five columns
        // have them.
        for (std::size_t r = 0; r < static_cast<std::size_t>(kRows); ++r)
            for (const ListViewItem& cell : State(list).Rows[r].Items)
                total += cell.TextView().size() + static_cast<unsigned char>(cell.TextView()[0]);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_List_WalkCells)->ArgName("sorted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_List_RowsClear(benchmark::State& state) {
    platform::Locale::SetCurrent(platform::Locale::EnUS());
    for (auto _ : state) {
        state.PauseTiming();
        auto list = NewList();
        Fill(*list);
        if (state.range(0) != 0) list->Sort(1, cAscending, cSortNumeric);
        // Only RowsClear is timed: filling and sorting come before this, and the destruction of
        // the emptied list comes after the next pause.
        state.ResumeTiming();
        list->RowsClear();
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
// The iteration count is fixed because the library would otherwise choose it from the short timed
// part and repeat the slow untimed filling many times over.
BENCHMARK(BM_List_RowsClear)
    ->ArgName("sorted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// ---- the baseline: the same texts in one std::vector<std::string> per column ---------------

using Plain = std::vector<std::vector<std::string>>;

// Each column is reserved to its full length, so no regrowing is timed and no spare capacity
// enters the bytes per row. The texts are copied, which leaves the shared ones intact for the next
// call.
Plain PlainFill() {
    Plain plain(kColumns);
    for (auto& column : plain)
        column.reserve(kRows);
    for (int c = 0; c < kColumns; ++c)
        for (const std::string& s : TheTexts().cells[static_cast<std::size_t>(c)])
            plain[static_cast<std::size_t>(c)].push_back(s);
    return plain;
}

// Parses each key once, sorts row indices by key and then applies that order to every column, so
// the rows stay together. Keys 2, 0, 1 give the order 1, 2, 0: the old row 1 comes first in all
// columns.
void PlainSort(Plain& plain) {
    std::vector<double> keys(kRows);
    for (std::size_t r = 0; r < keys.size(); ++r) {
        const std::string& s = plain[0][r];
        // Column 0 holds nothing but digits, so each parse succeeds and the result needs no check.
        std::from_chars(s.data(), s.data() + s.size(), keys[r]);
    }
    std::vector<std::uint32_t> order(kRows);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return keys[a] < keys[b]; });
    for (auto& column : plain) {
        std::vector<std::string> moved;
        moved.reserve(column.size());
        // Each index occurs once in the order, so no string is moved from twice.
        for (std::uint32_t k : order)
            moved.push_back(std::move(column[k]));
        // The old column, now full of moved-from strings, is freed at the end of each pass, so at
        // most one extra column exists at a time.
        column.swap(moved);
    }
}

void BM_Plain_Fill(benchmark::State& state) {
    TheTexts();
    double heldPerRow = 0;
    for (auto _ : state) {
        // Read before PlainFill, so the column vectors count towards the bytes per row as well as
        // the strings.
        const long long before = g_inUse.load();
        Plain plain = PlainFill();
        state.PauseTiming();
        heldPerRow = static_cast<double>(g_inUse.load() - before) / kRows;
        // Empties the columns while the clock is stopped, leaving next to nothing for the
        // destructor, which runs after timing resumes.
        plain.clear();
        state.ResumeTiming();
    }
    state.counters["bytes/row"] = heldPerRow;
}
BENCHMARK(BM_Plain_Fill)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Plain_SortNumeric(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // PlainSort works in place, so the unsorted columns are made anew for each iteration.
        Plain plain = PlainFill();
        state.ResumeTiming();
        PlainSort(plain);
        state.PauseTiming();
        plain.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Plain_SortNumeric)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Plain_ReadRowOrder(benchmark::State& state) {
    Plain plain = PlainFill();
    if (state.range(0) != 0) PlainSort(plain);
    for (auto _ : state) {
        std::size_t total = 0;
        // The outer loop goes over the rows, so each row touches five separate vectors, matching
        // the order in which BM_List_WalkCells reads the list.
        for (std::size_t r = 0; r < static_cast<std::size_t>(kRows); ++r)
            for (int c = 0; c < kColumns; ++c) {
                const std::string& s = plain[static_cast<std::size_t>(c)][r];
                total += s.size() + static_cast<unsigned char>(s[0]);
            }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_Plain_ReadRowOrder)->ArgName("sorted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Plain_Clear(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Plain plain = PlainFill();
        if (state.range(0) != 0) PlainSort(plain);
        state.ResumeTiming();
        // Destroys the column vectors with their strings, so the freeing of all texts falls inside
        // the timing.
        plain.clear();
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK(BM_Plain_Clear)
    ->ArgName("sorted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
