// The row table's operations: add (split the texts, insert or append), remove, remove the
// selected rows, clear, count, and the index of the last added row. Row records move by
// value; the stored row numbers of the control (ListIndex, TopIndex, ...) are left as they
// are by every one of them.
#include <algorithm>
#include <vector>

#include "core/embedded_objects.h"
#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/message_loop.h"

namespace dadaridoza {

using platform::Variant;

namespace {

// The parts of a row's texts, one per call, for as many columns as there are: split at every
// occurrence of the separator, missing ones empty. An empty separator gives the whole text
// as one part, an empty text no parts.
class TextParts {
  public:
    TextParts(std::string_view texts, std::string_view separator) noexcept
        : rest_(texts), separator_(separator), done_(texts.empty()) {}

    std::string_view Next() noexcept {
        if (done_) return {};
        if (separator_.empty()) {
            done_ = true;
            return rest_;
        }
        const std::size_t at = rest_.find(separator_);
        if (at == std::string_view::npos) {
            done_ = true;
            return rest_;
        }
        const std::string_view part = rest_.substr(0, at);
        rest_.remove_prefix(at + separator_.size());
        return part;
    }

  private:
    std::string_view rest_;
    std::string_view separator_;
    bool done_;
};

} // namespace

std::int32_t daDariDoza::RowsCount() {
    Procedure p{"RowsCount", kUserControl, core::kListModule};
    std::int32_t result = 0;
    p.run([&] {
        p.step(10, [&] {
            if (state_.RowsInitialized) result = state_.Rows.UBound() + 1;
        });
    });
    return result;
}

std::int32_t daDariDoza::NewIndex() {
    return core::GuardedRead<std::int32_t>("NewIndex", [&] { return state_.NewIndex; });
}

void daDariDoza::RowsAdd(Variant& aIndex, std::string_view aSplit, std::string_view aItemTexts) {
    Procedure p{"RowsAdd", kUserControl, core::kListModule};
    p.run([&] {
        std::int32_t columns = 0;
        if (p.test(10, [&] { return (columns = ColumnsCount()) == 0; })) p.leave();
        TextParts parts(aItemTexts, aSplit);

        // The position is settled before the table grows, so an unusable one leaves no
        // half-made row behind. The new row's element is the table's new upper bound.
        const std::int32_t upper = RowsCount();
        std::int32_t position = upper;
        if (p.test(30, [&] {
                const double wanted = aIndex.ToDouble();
                if (wanted < 0 || wanted > upper) return true;
                position = aIndex.ToLong();
                return false;
            })) {
            p.step(40, [&] {
                position = upper;
                aIndex = Variant(upper);
            });
        }

        if (!p.step(50, [&] {
                // The cells are made before the table grows, so a failure leaves no row.
                const CellStyleRef style = NewCellStyle();
                ItemCollection cells =
                    state_.Rows.NewCells(static_cast<std::size_t>(columns), [&](std::size_t) {
                        return EmptyItem(parts.Next(), style);
                    });
                if (state_.RowsInitialized) {
                    state_.Rows.Append().Items = std::move(cells);
                } else {
                    state_.Rows.MakeSingle();
                    state_.Rows[0].Items = std::move(cells);
                    state_.RowsInitialized = true;
                }
                state_.Rows.MoveRecord(static_cast<std::size_t>(upper),
                                       static_cast<std::size_t>(position));
            }))
            p.leave();

        p.step(60, [&] {
            core::InitNewRow(state_.Rows.at(position), state_.TextPositionDefault);
            state_.NewIndex = position;
        });
        if (p.test(70, [&] { return state_.AutoCheckScroll.IsTrue(); }))
            p.step(80, [&] { CheckScroll(); });
        p.step(90, [&] { CheckForRedraw(); });
    });
}

void daDariDoza::RowsRemove(Variant& Index) {
    Procedure p{"RowsRemove", kUserControl, core::kListModule};
    p.run([&] {
        if (p.test(10, [&] { return !state_.RowsInitialized; })) p.leave();
        // A text that is not a number fails here, and nothing is removed.
        bool inRange = false;
        p.step(20, [&] {
            const double wanted = Index.ToDouble();
            inRange = wanted >= 1 && wanted <= state_.Rows.UBound() + 1;
        });
        if (inRange) {
            std::int32_t r = 0;
            p.step(30, [&] {
                r = Index.ToLong();
                Index = Variant(r);
            });
            std::int32_t lastColumn = -1;
            p.step(40, [&] { lastColumn = state_.Columns.UBound(); });
            for (std::int32_t c = 0; c <= lastColumn; ++c) {
                p.step(50, [&] {
                    if (ItemChecked(Index, Variant(c + 1)).IsTrue()) {
                        ColumnHeader& column = state_.Columns.at(c);
                        column.ItemsChecked(column.ItemsChecked() - 1);
                    }
                });
            }
            std::int32_t before = 0;
            std::int32_t moved = 0;
            std::vector<platform::DispatchPtr> dropped;
            p.step(60, [&] {
                before = RowsCount();
                // The records are moved before the first yield, so what the host does in a
                // yield meets a consistent table and no row is lost or doubled.
                if (before >= 2) {
                    core::CollectObjects(state_.Rows.at(r - 1), dropped);
                    state_.Rows.RemoveAt(static_cast<std::size_t>(r - 1));
                    moved = before - r;
                }
            });
            p.step(65, [&] { core::HideDroppedObjects(state_.Rows, dropped); });
            // One yield per moved row.
            for (std::int32_t m = 0; m < moved; ++m)
                p.step(70, [&] { platform::DoEvents(*this); });
            if (p.test(80, [&] { return before < 2; })) {
                p.step(90, [&] { RowsClear(); });
            }
            p.step(100, [&] { CheckForRedraw(); });
        }
        if (p.test(110, [&] { return state_.AutoCheckScroll.IsTrue(); }))
            p.step(120, [&] { CheckScroll(); });
    });
}

void daDariDoza::RowsSelectedRemove() {
    Procedure p{"RowsSelectedRemove", kUserControl, core::kListModule};
    const platform::VBool keptAutoCheckScroll = state_.AutoCheckScroll;
    const platform::VBool keptAutoRedraw = state_.AutoRedraw;
    // Put back on every path, also when a failure leaves the procedure early.
    struct Restore {
        ListViewState& s;
        platform::VBool autoCheckScroll, autoRedraw;
        ~Restore() {
            s.AutoCheckScroll = autoCheckScroll;
            s.AutoRedraw = autoRedraw;
            s.RedrawBusy = false;
        }
    };
    p.run([&] {
        {
            Restore restore{state_, keptAutoCheckScroll, keptAutoRedraw};
            state_.AutoCheckScroll = platform::VFalse;
            state_.AutoRedraw = platform::VFalse;
            state_.RedrawBusy = true;

            // Which rows go, read as the rows are numbered now.
            std::int32_t rows = 0;
            std::vector<bool> selected;
            p.step(10, [&] {
                const std::int32_t count = RowsCount();
                selected.assign(static_cast<std::size_t>(count), false);
                rows = count;
            });
            std::int32_t removing = 0;
            for (std::int32_t i = 1; i <= rows; ++i) {
                p.step(20, [&] {
                    if (RowSelected(Variant(i)).IsTrue()) {
                        selected[static_cast<std::size_t>(i - 1)] = true;
                        ++removing;
                    }
                });
            }

            if (removing > 0) {
                // The removed rows' checked cells leave their columns' counters, as a removal
                // of each row would take them out.
                std::int32_t lastColumn = -1;
                p.step(30, [&] { lastColumn = state_.Columns.UBound(); });
                for (std::int32_t i = 1; i <= rows; ++i) {
                    if (!selected[static_cast<std::size_t>(i - 1)]) continue;
                    for (std::int32_t c = 0; c <= lastColumn; ++c) {
                        p.step(40, [&] {
                            if (ItemChecked(Variant(i), Variant(c + 1)).IsTrue()) {
                                ColumnHeader& column = state_.Columns.at(c);
                                column.ItemsChecked(column.ItemsChecked() - 1);
                            }
                        });
                    }
                }

                if (removing == rows) {
                    // Nothing stays: the cleared table, as removing the last row leaves it.
                    p.step(50, [&] { RowsClear(); });
                } else {
                    // One pass: every kept row moves straight to its final place. The pass
                    // is done before the first yield, so what the host does in a yield meets
                    // a consistent table.
                    std::int32_t moved = 0;
                    std::vector<platform::DispatchPtr> dropped;
                    p.step(60, [&] {
                        std::vector<ListViewRow>& records = state_.Rows.records();
                        // A host's error handler may have run since the rows were read.
                        const std::size_t count = std::min(records.size(), selected.size());
                        for (std::size_t i = 0; i < count; ++i)
                            if (selected[i]) core::CollectObjects(records[i], dropped);
                        std::size_t kept = 0;
                        for (std::size_t i = 0; i < count; ++i) {
                            if (selected[i]) continue;
                            if (kept != i) {
                                records[kept] = std::move(records[i]);
                                ++moved;
                            }
                            ++kept;
                        }
                        records.erase(records.begin() + static_cast<std::ptrdiff_t>(kept),
                                      records.begin() + static_cast<std::ptrdiff_t>(count));
                    });
                    p.step(70, [&] { core::HideDroppedObjects(state_.Rows, dropped); });
                    // One yield per moved row.
                    for (std::int32_t m = 0; m < moved; ++m)
                        p.step(80, [&] { platform::DoEvents(*this); });
                    p.step(90, [&] { CheckForRedraw(); });
                }
            }
        }
        p.step(100, [&] { CheckScroll(); });
        p.step(110, [&] { Redraw(); });
    });
}

void daDariDoza::RowsClear() {
    Procedure p{"RowsClear", kUserControl, core::kListModule};
    p.run([&] {
        std::vector<platform::DispatchPtr> dropped;
        p.step(10, [&] {
            core::CollectObjects(state_.Rows, dropped);
            state_.Rows.MakeCleared();
            state_.RowsInitialized = false;
        });
        p.step(15, [&] { core::HideDroppedObjects(state_.Rows, dropped); });
        if (p.test(20, [&] { return ColumnsCount() >= 1; })) {
            p.step(30, [&] {
                const std::int32_t last = state_.Columns.UBound();
                for (std::int32_t c = 0; c <= last; ++c)
                    state_.Columns.at(c).ItemsChecked(0);
            });
        }
        p.step(40, [&] { CheckForRedraw(); });
        if (p.test(50, [&] { return state_.AutoCheckScroll.IsTrue(); }))
            p.step(60, [&] { CheckScroll(); });
    });
}

} // namespace dadaridoza
