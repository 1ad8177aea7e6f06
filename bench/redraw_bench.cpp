// One repaint of an 800 x 600 list with about 30 visible rows of 6 columns, for lists of
// 1,000 and 1,000,000 rows: the cost must not depend on the rows outside the view, also
// when a cell outside the view holds an embedded object that the repaint keeps hidden.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/window.h"
#include "support/list_test_access.h"

namespace {

using namespace dadaridoza;

std::unique_ptr<daDariDoza> makeList(std::int32_t rows) {
    auto list = std::make_unique<daDariDoza>();
    list->InitProperties();
    State(*list).AutoRedraw = platform::VFalse;
    State(*list).AutoCheckScroll = platform::VFalse;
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
    State(*list).Rows[3].Selected = platform::VTrue;
    list->VS.Value(rows / 2);
    list->Redraw(); // warm the caches
    return list;
}

// A cell object: a child window of the list with the members the repaint uses.
class CellObject : public platform::MemberTable {
public:
    explicit CellObject(platform::Window& parent) : window(&parent) {
        using platform::Variant;
        AddProperty("hwnd", [this](auto) { return Variant(window.Handle()); });
        AddProperty("Visible", [this](auto) { return Variant(visible); },
                    [this](auto, const Variant& v) { visible = v.ToBoolean().IsTrue(); });
        AddProperty("Height", [](auto) { return Variant(150.f); });
        AddMethod("Move", [](auto) { return Variant(); });
        AddMethod("ZOrder", [](auto) { return Variant(); });
    }
    platform::Window window;
    bool visible = true;
};

void BM_Redraw(benchmark::State& state) {
    static std::unique_ptr<daDariDoza> small, large;
    auto& list = state.range(0) == 1000 ? small : large;
    if (!list) list = makeList(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) list->Redraw();
    state.counters["rows"] = static_cast<double>(state.range(0));
    std::int32_t painted = 0;
    for (auto r = static_cast<std::size_t>(list->VS.Value());
         r < State(*list).Rows.size() && State(*list).Rows[r].Height > 0; ++r)
        ++painted;
    state.counters["visible_rows"] = painted;
}
BENCHMARK(BM_Redraw)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_RedrawWithObject(benchmark::State& state) {
    static std::unique_ptr<daDariDoza> small, large;
    static std::shared_ptr<CellObject> smallObject, largeObject;
    const bool isSmall = state.range(0) == 1000;
    auto& list = isSmall ? small : large;
    if (!list) {
        list = makeList(static_cast<std::int32_t>(state.range(0)));
        (isSmall ? smallObject : largeObject) = std::make_shared<CellObject>(list->window());
        list->ItemObject(10, 2, isSmall ? smallObject : largeObject);
        list->Redraw();
    }
    for (auto _ : state) list->Redraw();
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RedrawWithObject)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
