#pragma once
// What the benchmark programs share: the rows they fill lists with, a list off screen with
// repainting and scroll updates off, a list sited on a form of its own, and (for a program
// that defines DADARIDOZA_BENCH_COUNT_HEAP before including this) the heap it holds.
//
// Each benchmark is a program of one source file, so this header is included once per
// program and may define the replaced allocation functions.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/font.h"
#include "support/list_test_access.h"

#ifdef DADARIDOZA_BENCH_COUNT_HEAP
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#endif

namespace dadaridoza::bench {

// Rows of five short texts, "r<row>c<column>", joined by commas as RowsAdd gets them. Made
// once as far as asked for and kept, so that no fill pays for them.
inline constexpr int kRowTextColumns = 5;
inline const std::vector<std::string>& RowTexts(std::size_t rows) {
    static std::vector<std::string> texts;
    while (texts.size() < rows) {
        const std::string n = std::to_string(texts.size());
        std::string line;
        for (int c = 0; c < kRowTextColumns; ++c)
            line += (c ? "," : "") + ("r" + n + "c" + std::to_string(c));
        texts.push_back(std::move(line));
    }
    return texts;
}

// A list on no form with its properties initialised, repainting and scroll updates off, and
// `columns` columns named prefix + 1, prefix + 2, ...
inline void PrepareOffScreen(daDariDoza& list, int columns, std::string_view prefix = "column ") {
    list.InitProperties();
    State(list).AutoRedraw = platform::VFalse;
    State(list).AutoCheckScroll = platform::VFalse;
    for (int c = 1; c <= columns; ++c)
        list.ColumnsAdd(std::string(prefix) + std::to_string(c));
}

inline std::unique_ptr<daDariDoza> NewOffScreenList(int columns,
                                                    std::string_view prefix = "column ") {
    auto list = std::make_unique<daDariDoza>();
    PrepareOffScreen(*list, columns, prefix);
    return list;
}

// The one host of every sited list: a host takes over the message loop when it is made.
inline platform::Container& Host() {
    static platform::Container host;
    return host;
}

// A form of its own for the list of `rows` rows, and a list of 800 x 600 pixels on it.
inline platform::Form& FormFor(std::int32_t rows) {
    return Host().AddForm("F" + std::to_string(rows), 820, 620);
}
inline daDariDoza& ListOn(platform::Form& form) {
    return form.AddControl<daDariDoza>("List1", 0, 0, 800 * 15.0, 600 * 15.0);
}

// How a sited list is filled.
struct SitedLayout {
    int columns = 5;
    int columnPixels = 140;
    bool firstColumnSorts = false;
    // Rows of a fixed 18 pixels instead of rows sized by their content.
    bool fixedRows = false;
    // One repaint once filled.
    bool repaint = false;
    // Installed before anything else.
    __daDariDoza* events = nullptr;
};

// Fills a sited list with `rows` rows of rowText(r), repainting and scroll updates off while
// it fills, then ranges the bars and turns repainting back on.
template <class RowText>
void FillSited(daDariDoza& list, std::int32_t rows, const SitedLayout& layout, RowText&& rowText) {
    if (layout.events) list.SetEventSink(layout.events);
    list.AutoRedraw(platform::VFalse);
    list.AutoCheckScroll(platform::VFalse);
    list.DefaultItemFont(platform::Font::Create("DejaVu Sans", 8.25f));
    if (layout.fixedRows) {
        list.RowsDynamic(platform::VFalse);
        list.RowHeight(18 * 15);
    }
    for (int c = 1; c <= layout.columns; ++c)
        list.ColumnsAdd("Column " + std::to_string(c), nullptr, nullptr, nullptr, cColumnLeft,
                        static_cast<float>(layout.columnPixels * 15),
                        platform::VBool(layout.firstColumnSorts && c == 1));
    for (std::int32_t r = 0; r < rows; ++r)
        list.RowsAdd(-1, ",", rowText(r));
    list.CheckScroll();
    list.AutoRedraw(platform::VTrue);
    if (layout.repaint) list.Redraw();
}

// One Sited (made from a row count) per row count, made on first use: the filling is slow.
template <class Sited> Sited& OnePerSize(std::int32_t rows) {
    static std::map<std::int32_t, std::unique_ptr<Sited>> lists;
    auto& slot = lists[rows];
    if (!slot) slot = std::make_unique<Sited>(rows);
    return *slot;
}

} // namespace dadaridoza::bench

#ifdef DADARIDOZA_BENCH_COUNT_HEAP
// Heap accounting for the whole program: bytes in use as malloc hands them out, and the
// high-water mark since a program last set it.
namespace dadaridoza::bench {
inline std::atomic<long long> g_inUse{0};
inline std::atomic<long long> g_peak{0};

inline void CountHeap(long long delta) {
    const long long now = g_inUse.fetch_add(delta, std::memory_order_relaxed) + delta;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}
inline void* AllocateCounted(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    CountHeap(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
inline void ReleaseCounted(void* p) noexcept {
    if (!p) return;
    CountHeap(-static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}
} // namespace dadaridoza::bench

void* operator new(std::size_t n) {
    return dadaridoza::bench::AllocateCounted(n);
}
void* operator new[](std::size_t n) {
    return dadaridoza::bench::AllocateCounted(n);
}
void operator delete(void* p) noexcept {
    dadaridoza::bench::ReleaseCounted(p);
}
void operator delete[](void* p) noexcept {
    dadaridoza::bench::ReleaseCounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    dadaridoza::bench::ReleaseCounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    dadaridoza::bench::ReleaseCounted(p);
}
// The table's cell blocks come aligned.
void* operator new(std::size_t n, std::align_val_t a) {
    const auto align = static_cast<std::size_t>(a);
    void* p = std::aligned_alloc(align, (n + align - 1) & ~(align - 1));
    if (!p) throw std::bad_alloc();
    dadaridoza::bench::CountHeap(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void operator delete(void* p, std::align_val_t) noexcept {
    dadaridoza::bench::ReleaseCounted(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    dadaridoza::bench::ReleaseCounted(p);
}
#endif
