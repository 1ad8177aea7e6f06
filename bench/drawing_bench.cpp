// Drawing throughput on an 800 x 600 surface: fills, lines, and a full frame of list text
// (30 rows x 6 cells of 10 to 20 characters) with a warm glyph cache.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "dadaridoza/platform/surface.h"

namespace {

using namespace dadaridoza::platform;

// The frame benchmarks place rows at a literal pitch of 20 pixels, so 30 rows cover the 600 pixel
// height exactly; a change to kRows or kHeight has to keep that product in step.
constexpr int kWidth = 800, kHeight = 600, kRows = 30, kCells = 6;

std::vector<std::string> CellTexts() {
    std::vector<std::string> texts;
    const std::string words =
        "Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod";
    for (int i = 0; i < kRows * kCells; ++i) {
        // Lengths cycle through 10 to 20 while the start offset, a multiple of 7 modulo 69 - 20 =
        // 49, cycles through seven values, so the texts repeat after 77 cells. For i = 8 the start
        // is 56 % 49 = 7 and the length 18, giving "psum dolor sit ame". Keeping the start below
        // size - 20 means substr never comes up short.
        const std::size_t len = 10 + static_cast<std::size_t>(i % 11);
        texts.push_back(words.substr(static_cast<std::size_t>(i * 7) % (words.size() - 20), len));
    }
    return texts;
}

Surface ListSurface() {
    Surface s(kWidth, kHeight);
    s.Font(Font::Create("Tahoma", 8.25f));
    return s;
}

void BM_FillFullSurface(benchmark::State& state) {
    Surface s = ListSurface();
    OLE_COLOR c = 0;
    for (auto _ : state) {
        s.FilledBox(0, 0, kWidth - 1, kHeight - 1, c);
        // Flips between black and white, so each fill changes the pixels the last one left.
        c ^= 0xFFFFFF;
        benchmark::DoNotOptimize(s.Pixels().data());
    }
    state.counters["Mpixel/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillFullSurface);

void BM_GridLines(benchmark::State& state) {
    Surface s = ListSurface();
    for (auto _ : state) {
        for (int y = 0; y < kHeight; y += 20)
            s.Line(0, static_cast<float>(y), kWidth, static_cast<float>(y), 0xC0C0C0);
        for (int x = 0; x < kWidth; x += 100)
            s.Line(static_cast<float>(x), 0, static_cast<float>(x), kHeight, 0xC0C0C0);
        s.Line(0, 0, kWidth, kHeight, 0x000000);
        benchmark::DoNotOptimize(s.Pixels().data());
    }
    // One iteration draws 600 / 20 = 30 horizontal lines, 800 / 100 = 8 vertical ones and the
    // diagonal, 39 in all; the divisors must match the loop steps above.
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()) *
                                                       (kHeight / 20 + kWidth / 100 + 1),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GridLines);

void BM_TextFrame(benchmark::State& state) {
    Surface s = ListSurface();
    const auto texts = CellTexts();
    const float cell_w = kWidth / static_cast<float>(kCells);
    auto frame = [&] {
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCells; ++c) {
                s.FontBold(r % 5 == 0);
                // Cells are 133.33 pixels wide and truncated to whole pixels after multiplying, so
                // rounding doesn't accumulate: column 1 runs from 135 to 264, and row 1 from 22 to
                // 38.
                RECT rect{static_cast<int>(c * cell_w) + 2, r * 20 + 2,
                          static_cast<int>((c + 1) * cell_w) - 2, r * 20 + 18};
                // c % 3 supplies the alignment bits, 0 left, 1 centre and 2 right, so each row
                // draws two cells of each kind.
                s.DrawText(texts[static_cast<std::size_t>(r * kCells + c)], rect,
                           DT_SINGLELINE | DT_WORD_ELLIPSIS | static_cast<std::uint32_t>(c % 3));
            }
        }
    };
    frame(); // warm the glyph cache
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(s.Pixels().data());
    }
    state.counters["cells/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kRows * kCells, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextFrame)->Unit(benchmark::kMicrosecond);

// What one repaint of a full list costs: clear, cell backgrounds, grid, text.
void BM_FullListFrame(benchmark::State& state) {
    Surface s = ListSurface();
    const auto texts = CellTexts();
    const float cell_w = kWidth / static_cast<float>(kCells);
    auto frame = [&] {
        s.Cls();
        for (int r = 0; r < kRows; ++r) {
            const float y = static_cast<float>(r * 20);
            // Odd rows get a band, even rows keep what Cls left. The band goes down before the
            // grid line at y + 19 and the text, which it would otherwise paint over.
            if (r % 2) s.FilledBox(0, y, kWidth - 1, y + 19, 0xF8F0E8);
            s.Line(0, y + 19, kWidth, y + 19, 0xE0E0E0);
            for (int c = 0; c < kCells; ++c) {
                RECT rect{static_cast<int>(c * cell_w) + 2, r * 20 + 2,
                          static_cast<int>((c + 1) * cell_w) - 2, r * 20 + 18};
                // Set for every cell, so that row 4 returns to black after the highlighted row 3.
                s.ForeColor(r == 3 ? vbHighlightText : 0x000000);
                s.DrawText(texts[static_cast<std::size_t>(r * kCells + c)], rect,
                           DT_SINGLELINE | DT_WORD_ELLIPSIS);
            }
        }
    };
    // An untimed first frame, so that glyphs are already cached when timing starts.
    frame();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(s.Pixels().data());
    }
}
BENCHMARK(BM_FullListFrame)->Unit(benchmark::kMicrosecond);

} // namespace
