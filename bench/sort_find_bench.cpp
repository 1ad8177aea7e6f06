// Sort and FindItem over large lists: numeric, date and text sorts of 10k, 100k and 1M rows
// in sorted, reversed and random order (the numeric ones also over 64-bit whole numbers past
// a double's exact range, as a database's keys are), and a "*99*" search that visits every cell of
// a 1M x 5 list. The lists are built once per size; the key column is rewritten before each sort
// (outside the timing) so every iteration sorts the same input.

#include "dadaridoza/FindResults.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/locale.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/list_test_access.h"

namespace {

using namespace dadaridoza;
using platform::Locale;

// The values travel as the second benchmark argument and are cast back in BM_Sort.
enum Shape { kSorted = 0, kReversed = 1, kRandom = 2 };

// The rows are added without text; the callers write the cells they need straight into the table.
std::unique_ptr<daDariDoza> MakeList(int rows, int columns) {
    auto list = std::make_unique<daDariDoza>();
    list->InitProperties();
    State(*list).AutoRedraw = platform::VFalse;
    State(*list).AutoCheckScroll = platform::VFalse;
    for (int c = 0; c < columns; ++c)
        list->ColumnsAdd("c" + std::to_string(c + 1));
    State(*list).Rows.Reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        list->RowsAdd(-1);
    return list;
}

// The lists stay until the program ends, so the numeric, date and text sorts of one size share one
// list. The returned reference stays good when other sizes are added, as the map owns each list
// through a pointer.
daDariDoza& ListOfSize(int rows) {
    static std::map<int, std::unique_ptr<daDariDoza>> lists;
    auto& slot = lists[rows];
    if (!slot) slot = MakeList(rows, 1);
    return *slot;
}

std::string KeyText(cSortType type, int value, bool wide) {
    switch (type) {
    case cSortNumeric:
        // Neighbouring wide keys are one apart, far below a double's step there.
        if (wide) return std::to_string(std::int64_t{1} << 62 | value);
        return std::to_string(value) + ".5";
    case cSortDate: {
        // One row per minute from 1 January 2000.
        const double serial = platform::DateSerial(2000, 1, 1) + value / 1440.0;
        return Locale::Current().FormatDate(serial);
    }
    default:
        return "key " + std::to_string(value);
    }
}

std::vector<std::string> MakeKeys(cSortType type, int n, Shape shape, bool wide) {
    std::vector<int> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        values[static_cast<std::size_t>(i)] = i;
    if (shape == kReversed) std::reverse(values.begin(), values.end());
    if (shape == kRandom) std::shuffle(values.begin(), values.end(), std::mt19937(42));
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (int v : values)
        keys.push_back(KeyText(type, v, wide));
    return keys;
}

void BM_Sort(benchmark::State& state, cSortType type, bool wide = false) {
    Locale::SetCurrent(Locale::EnUS());
    const int n = static_cast<int>(state.range(0));
    const auto shape = static_cast<Shape>(state.range(1));
    daDariDoza& list = ListOfSize(n);
    const std::vector<std::string> keys = MakeKeys(type, n, shape, wide);
    for (auto _ : state) {
        state.PauseTiming();
        for (int r = 0; r < n; ++r)
            State(list).Rows[static_cast<std::size_t>(r)].Items[0].Text(
                keys[static_cast<std::size_t>(r)]);
        state.ResumeTiming();
        list.Sort(1, cAscending, type);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void SortArgs(benchmark::internal::Benchmark* b) {
    for (int n : {10000, 100000, 1000000})
        for (int shape : {kSorted, kReversed, kRandom})
            b->Args({n, shape});
    b->Unit(benchmark::kMillisecond)->ArgNames({"rows", "shape"});
}

BENCHMARK_CAPTURE(BM_Sort, numeric, cSortNumeric)->Apply(SortArgs);
BENCHMARK_CAPTURE(BM_Sort, numeric_64bit, cSortNumeric, true)->Apply(SortArgs);
BENCHMARK_CAPTURE(BM_Sort, date, cSortDate)->Apply(SortArgs);
BENCHMARK_CAPTURE(BM_Sort, text, cSortText)->Apply(SortArgs);

// Digits 0 to 8 only, so "99" is found nowhere but in the last cell.
std::string NoNines(int value) {
    // Writes the value in base 9, lowest digit first, each put in front of the last: 9 gives "10"
    // and 80 gives "88". The do loop runs once even for 0, which gives "0" and not an empty text.
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + value % 9));
        value /= 9;
    } while (value > 0);
    return s;
}

void BM_FindEveryCell(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const int columns = 5;
    // Kept apart from the lists of ListOfSize, which have one column and get their keys rewritten.
    static std::map<int, std::unique_ptr<daDariDoza>> lists;
    auto& slot = lists[rows];
    if (!slot) {
        slot = MakeList(rows, columns);
        // Cells are numbered through row by row, so row 2, column 3 (both from 0) is cell 13 and
        // gets "v14". The last cell is then overwritten with the only text that matches.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                State(*slot).Rows[static_cast<std::size_t>(r)]
                    .Items[static_cast<std::size_t>(c)]
                    .Text("v" + NoNines(r * columns + c));
        State(*slot).Rows[static_cast<std::size_t>(rows - 1)].Items[columns - 1].Text("x99x");
    }
    for (auto _ : state) {
        FindResults found = slot->FindItem("*99*", cFindStart, cFindBinary, "*", "*");
        benchmark::DoNotOptimize(found);
        // FindRow counts from 1, so the last row, index rows - 1 in the table, is reported as
        // rows.
        if (found.FindRow != rows) state.SkipWithError("the last cell was not found");
    }
    state.SetItemsProcessed(state.iterations() * rows * columns);
}
BENCHMARK(BM_FindEveryCell)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
