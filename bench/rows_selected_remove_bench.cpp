// Removing the selected rows of a 40,000-row list of five columns: every row, every other
// row, and the first half. The list is filled and selected again outside the timing before
// each removal; the removal itself re-ranges the scroll bars and repaints once.

#include <benchmark/benchmark.h>

#include <string>

#include "dadaridoza/daDariDoza.h"
#include "support/list_test_access.h"

namespace {

using namespace dadaridoza;

enum Pick { kEvery = 0, kEveryOther = 1, kFirstHalf = 2 };

void Refill(daDariDoza& list, int rows, Pick pick) {
    list.RowsClear();
    State(list).Rows.Reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const std::string n = std::to_string(r);
        list.RowsAdd(-1, ",", n + ",b" + n + ",c,d,e");
        const bool chosen = pick == kEvery || (pick == kEveryOther && r % 2 == 0) ||
                            (pick == kFirstHalf && r < rows / 2);
        if (chosen) State(list).Rows[static_cast<std::size_t>(r)].Selected = platform::VTrue;
    }
}

void BM_RowsSelectedRemove(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const auto pick = static_cast<Pick>(state.range(1));
    daDariDoza list;
    list.InitProperties();
    State(list).AutoRedraw = platform::VFalse;
    State(list).AutoCheckScroll = platform::VFalse;
    for (int c = 0; c < 5; ++c)
        list.ColumnsAdd("c" + std::to_string(c + 1));
    for (auto _ : state) {
        state.PauseTiming();
        Refill(list, rows, pick);
        state.ResumeTiming();
        list.RowsSelectedRemove();
    }
    state.SetLabel(pick == kEvery        ? "every row"
                   : pick == kEveryOther ? "every other row"
                                         : "first half");
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_RowsSelectedRemove)
    ->Args({40'000, kEvery})
    ->Args({40'000, kEveryOther})
    ->Args({40'000, kFirstHalf})
    ->Unit(benchmark::kMillisecond);

} // namespace
