// The wildcard matcher through FindItem on its worst shapes for a walk that retries from
// every position: a star, 1,000 letters and a "b" over one cell of 10 MB of those letters
// (the end of the text refuses it), and a 49-letter run between stars over 100,000 rows of
// 1,000 letters that hold many near misses of it. Both comparisons; no cell matches.

#include <benchmark/benchmark.h>

#include <string>

#include "dadaridoza/FindResults.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/locale.h"
#include "support/list_test_access.h"

namespace {

using namespace dadaridoza;

void Prepare(daDariDoza& list) {
    platform::Locale::SetCurrent(platform::Locale::EnUS());
    list.InitProperties();
    State(list).AutoRedraw = platform::VFalse;
    State(list).AutoCheckScroll = platform::VFalse;
    list.ColumnsAdd("c1");
}

void BM_FindStarAndLongTailInOneLargeCell(benchmark::State& state) {
    const auto compare = static_cast<cFindCompare>(state.range(0));
    daDariDoza list;
    Prepare(list);
    list.RowsAdd(-1);
    list.ItemText(1, 1, std::string(10'000'000, 'a'));
    const std::string pattern = "*" + std::string(1000, 'a') + "b";
    for (auto _ : state) {
        const FindResults r = list.FindItem(pattern, cFindStart, compare);
        benchmark::DoNotOptimize(r.FindSuccessful);
    }
    state.SetLabel(compare == cFindText ? "text" : "binary");
    state.SetBytesProcessed(state.iterations() * 10'000'000);
}
BENCHMARK(BM_FindStarAndLongTailInOneLargeCell)
    ->Arg(cFindBinary)
    ->Arg(cFindText)
    ->Unit(benchmark::kMillisecond);

void BM_FindLongRunOverManyRows(benchmark::State& state) {
    const auto compare = static_cast<cFindCompare>(state.range(0));
    static daDariDoza* list = [] {
        auto* l = new daDariDoza;
        Prepare(*l);
        State(*l).Rows.Reserve(100'000);
        const std::string text(1000, 'a');
        for (int r = 0; r < 100'000; ++r)
            l->RowsAdd(-1, ",", text);
        return l;
    }();
    const std::string pattern = "*" + std::string(48, 'a') + "b*";
    for (auto _ : state) {
        const FindResults r = list->FindItem(pattern, cFindStart, compare);
        benchmark::DoNotOptimize(r.FindSuccessful);
    }
    state.SetLabel(compare == cFindText ? "text" : "binary");
    state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_FindLongRunOverManyRows)
    ->Arg(cFindBinary)
    ->Arg(cFindText)
    ->Unit(benchmark::kMillisecond);

} // namespace
