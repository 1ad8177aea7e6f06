// Filling a list from a SQLite recordset of 1,000,000 records x 5 fields (the query that
// reads the result, then the import into the list, timed apart), and SpEv's ListSave and
// ListRead of 100,000 items.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dadaridoza/SpEv.h"
#include "dadaridoza/SqliteRecordset.h"
#include "dadaridoza/daDariDoza.h"

namespace {

using dadaridoza::SqliteDatabase;
using dadaridoza::SqliteRecordset;
using dadaridoza::platform::Variant;
using Clock = std::chrono::steady_clock;

// One in-memory table per record count, made once.
std::shared_ptr<SqliteDatabase> Table(std::int64_t records) {
    // The cache holds a single table: a call with another count replaces db, and the earlier
    // database lives on only while some caller still holds its shared_ptr. The start value -1
    // equals neither benchmark argument, so the first call builds the table.
    static std::int64_t made = -1;
    static std::shared_ptr<SqliteDatabase> db;
    if (made == records) return db;
    db = SqliteDatabase::Open(":memory:");
    db->Execute("CREATE TABLE t (id INTEGER, name TEXT, price REAL, city TEXT, stock INTEGER)");
    // The recursion tests i before adding 1, so the ids run from 1 up to and including the bound
    // count. With a count of 3 the rows get ids 1, 2, 3, prices 0.25, 0.5, 0.75 and cities Graz,
    // Lyon, Bern.
    db->Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO t SELECT i, 'item ' || i, i * 0.25, "
                "CASE i % 3 WHEN 0 THEN 'Bern' WHEN 1 THEN 'Graz' ELSE 'Lyon' END, i % 1000 FROM n",
                {Variant(records)});
    made = records;
    return db;
}

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The table is made before the loop and stays out of the timing. Each iteration fills a new list,
// so no rows of an earlier import are left to clear.
void BM_RecordsetFillsTheList(benchmark::State& state) {
    const std::int64_t records = state.range(0);
    auto db = Table(records);
    double query = 0, fill = 0;
    for (auto _ : state) {
        dadaridoza::daDariDoza list;
        list.InitProperties();
        const auto start = Clock::now();
        auto rs = SqliteRecordset::Open(db, "SELECT id, name, price, city, stock FROM t");
        query += Seconds(start);
        const auto filling = Clock::now();
        list.Recordset(rs);
        fill += Seconds(filling);
        benchmark::DoNotOptimize(list.RowsCount());
    }
    state.counters["query s"] = benchmark::Counter(query, benchmark::Counter::kAvgIterations);
    state.counters["fill s"] = benchmark::Counter(fill, benchmark::Counter::kAvgIterations);
    // The library multiplies this by the iterations and divides by the whole measured time, so the
    // rate covers query and import together, unlike the two counters above.
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RecordsetFillsTheList)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A list box by late binding.
std::shared_ptr<dadaridoza::platform::MemberTable> ListBox(std::vector<std::string>& items) {
    // The lambdas keep a reference to items, so the vector must outlive the returned table. Both
    // callers declare the vector first and so destroy it last.
    auto list = std::make_shared<dadaridoza::platform::MemberTable>();
    list->AddProperty("ListCount", [&items](std::span<Variant>) {
        return Variant(static_cast<std::int32_t>(items.size()));
    });
    list->AddProperty("List", [&items](std::span<Variant> a) {
        // The index counts from 0 and must stay below ListCount.
        return Variant(items[static_cast<std::size_t>(a[0].ToLong())]);
    });
    list->AddMethod("AddItem", [&items](std::span<Variant> a) {
        items.push_back(a[0].ToString());
        return Variant();
    });
    return list;
}

std::string ListFile() {
    return (std::filesystem::temp_directory_path() / "dadaridoza_bench_list.txt").string();
}

void BM_ListSave(benchmark::State& state) {
    std::vector<std::string> items;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        items.push_back("entry number " + std::to_string(i));
    auto list = ListBox(items);
    for (auto _ : state)
        dadaridoza::SpEv::Global().ListSave(Variant(list), ListFile());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListSave)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Writes the file itself before the loop, so it does not depend on BM_ListSave having run.
void BM_ListRead(benchmark::State& state) {
    std::vector<std::string> items;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        items.push_back("entry number " + std::to_string(i));
    auto source = ListBox(items);
    dadaridoza::SpEv::Global().ListSave(Variant(source), ListFile());
    std::vector<std::string> read;
    auto list = ListBox(read);
    for (auto _ : state) {
        // AddItem only appends and the table offers no member to empty the list, so without this
        // the vector would grow by 100,000 entries per iteration.
        read.clear();
        dadaridoza::SpEv::Global().ListRead(Variant(list), ListFile());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::remove(ListFile().c_str());
}
BENCHMARK(BM_ListRead)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
