// A fill as a host writes it without reading the manual: a new 400 x 300 list sited on a form
// of the container (so that its bars show and paint), five columns, then RowsAdd row by row
// with AutoRedraw and AutoCheckScroll left on (their defaults), beside the same fill with
// both turned off first. A last screenshot of the form (every surface on it read once) ends
// each timed fill, so that the painting it asks for is counted.
// The limit printed beside them: the same texts pushed into a vector of rows.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/window.h"

namespace {

using namespace dadaridoza;

constexpr int kColumns = 5;
// Wider together than the list, so that both bars show.
constexpr int kColumnPixels = 100;

using bench::RowTexts;

constexpr const char* kFormName = "Fill";

daDariDoza& NewListOn(platform::Form& form, bool automatic) {
    auto& list = form.AddControl<daDariDoza>("List1", 0, 0, 400 * 15.0, 300 * 15.0);
    if (!automatic) {
        list.AutoRedraw(platform::VFalse);
        list.AutoCheckScroll(platform::VFalse);
    }
    for (int c = 1; c <= kColumns; ++c)
        list.ColumnsAdd("column " + std::to_string(c), nullptr, nullptr, nullptr, cColumnLeft,
                        static_cast<float>(kColumnPixels * 15));
    return list;
}

void BM_Fill(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const bool automatic = state.range(1) != 0;
    const auto& texts = RowTexts(rows);
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::Form& form = bench::Host().AddForm(kFormName, 420, 320);
        daDariDoza& list = NewListOn(form, automatic);
        state.ResumeTiming();
        for (std::size_t r = 0; r < rows; ++r)
            list.RowsAdd(-1, ",", texts[r]);
        if (!automatic) {
            // What the manual says to do after a fill with both off.
            list.CheckScroll();
            list.Redraw();
        }
        // The vertical bar's thumb and the first row, as a host's screenshot shows them.
        const platform::Surface shot = form.Snapshot();
        checksum += shot.PixelAt(395, 30) + shot.PixelAt(10, 30);
        state.PauseTiming();
        bench::Host().RemoveForm(kFormName);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(automatic ? "AutoRedraw, AutoCheckScroll on" : "both off");
}
BENCHMARK(BM_Fill)
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->ArgNames({"rows", "auto"})
    ->Unit(benchmark::kMillisecond);

// The limit: the same texts split and kept in a vector of rows.
void BM_PlainVectorOfRows(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const auto& texts = RowTexts(rows);
    for (auto _ : state) {
        std::vector<std::vector<std::string>> table;
        for (std::size_t r = 0; r < rows; ++r) {
            std::vector<std::string> cells;
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = texts[r].find(',', start);
                cells.emplace_back(texts[r].substr(start, comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            table.push_back(std::move(cells));
        }
        benchmark::DoNotOptimize(table.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVectorOfRows)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
