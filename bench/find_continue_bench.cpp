// FindItem over 1,000,000 rows x 5 cells, before and after a numeric sort of the first column:
// the continued search of "*99*" through all of its matches (about 120,000 calls, the first
// with cFindStart, the rest with cFindContinue), and one search that visits every cell and
// finds nothing. Beside them the limit: a plain loop over the same texts held in a vector in
// the list's row order, counting the texts that contain "99".

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "dadaridoza/FindResults.h"
#include "dadaridoza/platform/locale.h"

namespace {

using namespace dadaridoza;

constexpr int kRows = 1'000'000;
constexpr int kColumns = 5;

// A number in the first column (the sort key), short item names in the others.
std::unique_ptr<daDariDoza> MakeList() {
    platform::Locale::SetCurrent(platform::Locale::EnUS());
    auto list = bench::NewOffScreenList(kColumns, "c");
    State(*list).Rows.Reserve(kRows);
    std::mt19937 random(99);
    std::string line;
    for (int r = 0; r < kRows; ++r) {
        line = std::to_string(random() % 1'000'000);
        for (int c = 1; c < kColumns; ++c)
            line += ",item " + std::to_string(random() % 2000);
        list->RowsAdd(-1, ",", line);
    }
    return list;
}

// Two lists of the same content, one of them sorted, each built on first use.
daDariDoza& List(bool sorted) {
    static std::unique_ptr<daDariDoza> lists[2];
    auto& list = lists[sorted ? 1 : 0];
    if (!list) {
        list = MakeList();
        if (sorted) list->Sort(1, cAscending, cSortNumeric);
    }
    return *list;
}

void BM_FindContinueThroughAllMatches(benchmark::State& state) {
    daDariDoza& list = List(state.range(0) != 0);
    std::int64_t calls = 0;
    for (auto _ : state) {
        calls = 0;
        FindResults found = list.FindItem("*99*", cFindStart, cFindBinary);
        while (found.FindSuccessful.IsTrue()) {
            ++calls;
            found = list.FindItem("*99*", cFindContinue, cFindBinary);
        }
        ++calls;
    }
    state.counters["calls"] = static_cast<double>(calls);
    state.SetLabel(state.range(0) ? "sorted" : "as filled");
}
BENCHMARK(BM_FindContinueThroughAllMatches)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("sorted");

void BM_FindVisitingEveryCell(benchmark::State& state) {
    daDariDoza& list = List(state.range(0) != 0);
    for (auto _ : state) {
        const FindResults found = list.FindItem("*9x9*", cFindStart, cFindBinary);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    state.SetLabel(state.range(0) ? "sorted" : "as filled");
}
BENCHMARK(BM_FindVisitingEveryCell)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("sorted");

// The limit: the same texts, row by row, in one vector.
void BM_PlainScanOfTheSameTexts(benchmark::State& state) {
    daDariDoza& list = List(state.range(0) != 0);
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(kRows) * kColumns);
    for (std::size_t r = 0; r < State(list).Rows.size(); ++r)
        for (const ListViewItem& cell : State(list).Rows[r].Items)
            texts.emplace_back(cell.TextView());
    std::int64_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (const std::string& t : texts)
            matches += t.find("99") != std::string::npos;
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    state.SetLabel(state.range(0) ? "sorted" : "as filled");
}
BENCHMARK(BM_PlainScanOfTheSameTexts)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("sorted");

} // namespace
