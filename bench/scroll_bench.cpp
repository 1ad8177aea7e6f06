// What one scroll step costs: a Value change repaints the track (a gradient blend built along
// one side only) and places the thumb; a drag move adds the mapping back to a value. The
// figures should not grow with the range or the bar's length beyond the track's one side.
#include <benchmark/benchmark.h>

#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/xpVScroll.h"
#include "scrollbars/gradient.h"

namespace {

using namespace dadaridoza;

void BM_ValueStep(benchmark::State& state) {
    platform::Container host;
    auto& form = host.AddForm("F", 100, 2000);
    const auto height = static_cast<double>(state.range(0));
    auto& bar = form.AddControl<xpVScroll>("VS", 0, 0, 17 * 15.0, height * 15.0);
    bar.Max(1000000);
    std::int32_t v = 0;
    for (auto _ : state) {
        bar.Value(v);
        v = (v + 7919) % 1000000;
    }
}
BENCHMARK(BM_ValueStep)->Arg(200)->Arg(1900);

void BM_DragMove(benchmark::State& state) {
    platform::Container host;
    auto& form = host.AddForm("F", 100, 1000);
    auto& bar = form.AddControl<xpVScroll>("VS", 0, 0, 17 * 15.0, 900 * 15.0);
    bar.Max(static_cast<std::int32_t>(state.range(0)));
    host.MouseMove(bar.window(), 8, 20);
    host.MouseDown(bar.window(), platform::vbLeftButton, 8, 20);
    int y = 20;
    for (auto _ : state) {
        y = y >= 800 ? 20 : y + 3;
        host.MouseMove(bar.window(), 8, y);
    }
    host.MouseUp(bar.window(), platform::vbLeftButton, 8, y);
}
BENCHMARK(BM_DragMove)->Arg(100)->Arg(10000000);

void BM_DrawGradient(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    platform::Surface s(side, side);
    for (auto _ : state) {
        DrawGradient(s, platform::RECT{0, 0, side, side}, 0xECF1F3, 0xFBFEFE, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawGradient)->Arg(17)->Arg(1000);

} // namespace
