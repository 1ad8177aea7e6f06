// One repaint of an 800 x 600 list with about 30 visible rows of 6 columns, for lists of
// 1,000 and 1,000,000 rows: the cost must not depend on the rows outside the view.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/font.h"

namespace {

using namespace dadaridoza;

std::unique_ptr<daDariDoza> makeList(std::int32_t rows) {
    auto list = std::make_unique<daDariDoza>();
    list->InitProperties();
    list->state_.AutoRedraw = platform::VFalse;
    list->state_.AutoCheckScroll = platform::VFalse;
    list->DefaultItemFont(platform::Font::Create("DejaVu Sans", 8.25f));
    list->DefaultColumnFont(platform::Font::Create("DejaVu Sans", 8.25f));
    list->RowsDynamic(platform::VFalse);
    list->RowHeight(19 * 15); // 30 rows below the header
    list->GridLines(platform::VTrue);
    list->VS.Visible(false);
    list->HS.Visible(false);
    list->window().Move(0, 0, 800, 600);
    for (int c = 1; c <= 6; ++c)
        list->ColumnsAdd("Column " + std::to_string(c), nullptr, nullptr, nullptr, cColumnLeft,
                         130 * 15);
    for (std::int32_t r = 0; r < rows; ++r)
        list->RowsAdd(-1, ",", "Item " + std::to_string(r) + ",second,third,4711,fifth,sixth");
    list->state_.Rows[3].Selected = platform::VTrue;
    list->VS.Value(rows / 2);
    list->Redraw(); // warm the caches
    return list;
}

void BM_Redraw(benchmark::State& state) {
    static std::unique_ptr<daDariDoza> small, large;
    auto& list = state.range(0) == 1000 ? small : large;
    if (!list) list = makeList(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) list->Redraw();
    state.counters["rows"] = static_cast<double>(state.range(0));
    std::int32_t painted = 0;
    for (auto r = static_cast<std::size_t>(list->VS.Value());
         r < list->state_.Rows.size() && list->state_.Rows[r].Height > 0; ++r)
        ++painted;
    state.counters["visible_rows"] = painted;
}
BENCHMARK(BM_Redraw)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
