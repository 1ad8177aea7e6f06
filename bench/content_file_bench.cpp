// The content file at scale: ContentSave and ContentInput of 1,000,000 rows x 5 columns, once
// with the texts alone and once with every cell's properties (a few cells bold, tagged or
// with an icon, as a real list has them). Prints the time of each and the file's size. Then
// small forged files whose loads the budget refuses, with the peak memory they add.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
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

// Small forged files against a list of 5 rows: a header asking for 60,000,000 rows without
// records, and 16 different icons that each claim 4097 x 13313 pixels. Each load is refused
// with the list unchanged; the figures are its time and how far it raised the peak memory.
std::string ForgedFile(int which) {
    auto i16 = [](std::int16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    auto i32 = [](std::int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto text = [&](const std::string& b) { return i32(static_cast<std::int32_t>(b.size())) + b; };
    if (which == 0) return i16(275) + i32(60'000'000) + i32(0) + i16(0);
    std::string file = i16(275) + i32(16) + i32(1) + i16(-1);
    for (int k = 0; k < 16; ++k) {
        std::string dib = i32(40) + i32(4097) + i32(2 * 13313) + i16(1) + i16(8) + i32(1) + i32(2) +
                          i32(0) + i32(0) + i32(1) + i32(0) +
                          std::string{static_cast<char>(k), 0, 0, 0} + std::string{0, 1};
        const std::string icon = i16(0) + i16(1) + i16(1) + std::string(4, '\0') + i16(1) + i16(8) +
                                 i32(static_cast<std::int32_t>(dib.size())) + i32(22) + dib;
        file += text("i") + i16(-1) + std::string(8, '\0') +
                [] {
                    float size = 8.25f;
                    return std::string(reinterpret_cast<const char*>(&size), 4);
                }() +
                text("DejaVu Sans") + i16(0) + std::string(1, '\0') + text("") +
                std::string(24, '\0') + std::string(1, '\0') + std::string(1, '\1') + text(icon) +
                std::string(1, '\0');
    }
    return file;
}

long PeakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ContentInputForged(benchmark::State& state) {
    const std::string file = FilePath(false) + ".forged";
    {
        const std::string bytes = ForgedFile(static_cast<int>(state.range(0)));
        std::FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    daDariDoza list;
    list.InitProperties();
    list.DefaultItemFont(dadaridoza::platform::Font::Create("DejaVu Sans", 8.25f));
    list.ColumnsAdd("column");
    for (int r = 0; r < 5; ++r)
        list.RowsAdd(-1, ",", "kept");
    const long before = PeakKilobytes();
    for (auto _ : state) {
        if (list.ContentInput(file, VBool(true)).IsTrue()) state.SkipWithError("taken");
    }
    if (list.RowsCount() != 5) state.SkipWithError("the list changed");
    state.counters["peak_MB_added"] = static_cast<double>(PeakKilobytes() - before) / 1024.0;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_ContentInputForged)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
