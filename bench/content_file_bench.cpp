// The content file at scale: ContentSave and ContentInput of 1,000,000 rows x 5 columns, once
// with the texts alone and once with every cell's properties (a few cells bold, tagged or
// with an icon, as a real list has them). Prints the time of each and the file's size.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/picture.h"
#include "support/list_test_access.h"

namespace {

using dadaridoza::daDariDoza;
using dadaridoza::platform::Variant;
using dadaridoza::platform::VBool;

constexpr int kColumns = 5;
constexpr int kRows = 1'000'000;

std::string FilePath(bool properties) {
    return (std::filesystem::temp_directory_path() /
            ("content_file_bench_" + std::to_string(::getpid()) + (properties ? "_p" : "") +
             ".dat"))
        .string();
}

// One list of the size measured, made once for all the benchmarks.
daDariDoza& Filled() {
    static daDariDoza* list = [] {
        auto* l = new daDariDoza;
        l->InitProperties();
        State(*l).AutoRedraw = dadaridoza::platform::VFalse;
        State(*l).AutoCheckScroll = dadaridoza::platform::VFalse;
        l->DefaultItemFont(dadaridoza::platform::Font::Create("DejaVu Sans", 8.25f));
        for (int c = 1; c <= kColumns; ++c)
            l->ColumnsAdd("column " + std::to_string(c));
        for (int r = 0; r < kRows; ++r) {
            std::string line;
            for (int c = 0; c < kColumns; ++c)
                line += (c ? "," : "") + ("r" + std::to_string(r) + "c" + std::to_string(c));
            l->RowsAdd(-1, ",", line);
        }
        const auto icon = dadaridoza::platform::Picture::Solid(16, 16, 0x3366CC);
        for (int r = 1; r <= kRows; r += 7) {
            l->ItemFontBold(r, 1, VBool(true));
            l->ItemTag(r, 2, Variant(r));
        }
        for (int r = 1; r <= kRows; r += 1000)
            l->ItemIcon(r, 3, icon);
        return l;
    }();
    return *list;
}

void BM_ContentSave(benchmark::State& state) {
    const bool properties = state.range(0) != 0;
    daDariDoza& list = Filled();
    const std::string file = FilePath(properties);
    for (auto _ : state) {
        if (!list.ContentSave(file, VBool(properties)).IsTrue())
            state.SkipWithError("ContentSave failed");
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_ContentSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ContentInput(benchmark::State& state) {
    const bool properties = state.range(0) != 0;
    daDariDoza& source = Filled();
    const std::string file = FilePath(properties);
    source.ContentSave(file, VBool(properties));
    daDariDoza list;
    list.InitProperties();
    list.DefaultItemFont(dadaridoza::platform::Font::Create("DejaVu Sans", 8.25f));
    for (int c = 1; c <= kColumns; ++c)
        list.ColumnsAdd("column " + std::to_string(c));
    for (auto _ : state) {
        if (!list.ContentInput(file, VBool(properties)).IsTrue())
            state.SkipWithError("ContentInput failed");
    }
    if (list.RowsCount() != kRows) state.SkipWithError("rows missing");
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    std::filesystem::remove(file);
}
BENCHMARK(BM_ContentInput)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
