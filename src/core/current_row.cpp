// The current row: ListIndex (from 0, -1 none) and its 1-based twin RowIndex. Setting it
// raises Click when asked to and ErrorWrongIndex for a row that cannot become current, may
// scroll the row into view and may make it the only selected row. The table operations never
// adjust it, so after rows went away it may name a row that no longer exists.
#include <cstdint>
#include <limits>

#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/message_loop.h"

namespace dadaridoza {

using platform::Variant;

std::int32_t daDariDoza::ListIndex() const {
    Procedure p{"ListIndex", kUserControl, core::kListModule};
    std::int32_t result = 0;
    p.run([&] {
        p.step(10, [&] {
            const bool noRows = !state_.RowsInitialized || state_.Rows.UBound() < 0;
            result = noRows ? -1 : state_.ListIndex;
        });
        // Every read lets the host's pending messages run first.
        p.step(20, [&] { platform::DoEvents(*this); });
    });
    return result;
}

void daDariDoza::ListIndex(std::int32_t value) {
    Procedure p{"ListIndex", kUserControl, core::kListModule};
    p.run([&] {
        if (p.test(10, [&] { return value == -1; })) {
            // No current row: nothing selected either, and no repaint of its own.
            p.step(20, [&] { NoSelected(); });
            p.step(30, [&] { state_.ListIndex = -1; });
            p.step(40, [&] { PropertyChanged("ListIndex"); });
            p.leave();
        }
        // A row outside the table (a table never used has none) or a disabled one is refused
        // with the event and nothing else; after a clear the spare record is disabled.
        const bool refused = p.test(50, [&] {
            if (!state_.Rows.Exists() || value < 0 || value > state_.Rows.UBound()) return true;
            return !state_.Rows.at(value).Enabled.IsTrue();
        });
        if (refused) {
            p.step(60, [&] {
                Variant index(value);
                RaiseEvent(&__daDariDoza::ErrorWrongIndex, index);
            });
            p.leave();
        }
        // Raised before the value is stored: the host's handler still reads the old row.
        if (p.test(70, [&] { return ClickOnIndexChange().IsTrue(); }))
            p.step(80, [&] { UserControl_Click(); });
        p.step(90, [&] { state_.ListIndex = value; });
        // Only a row below the fully visible ones is scrolled to, and it becomes the top row.
        if (p.test(100, [&] {
                return static_cast<std::int64_t>(value) >
                           static_cast<std::int64_t>(TopIndex()) + VisibleItems() - 1 &&
                       state_.ScrollOnListIndex;
            }))
            p.step(110, [&] { TopIndex(value); });
        p.step(120, [&] { state_.ScrollOnListIndex = true; });
        if (p.test(130, [&] { return state_.SelectOnListIndex; })) {
            p.step(140, [&] { NoSelected(); });
            p.step(150, [&] { state_.Rows.at(value).Selected = platform::VTrue; });
            p.step(160, [&] { CheckForRedraw(); });
        }
        p.step(170, [&] { PropertyChanged("ListIndex"); });
    });
}

std::int32_t daDariDoza::RowIndex() {
    return core::GuardedRead<std::int32_t>("RowIndex", [&] {
        const std::int64_t index = static_cast<std::int64_t>(ListIndex()) + 1;
        if (index > std::numeric_limits<std::int32_t>::max())
            platform::RaiseError(platform::err::Overflow);
        return static_cast<std::int32_t>(index);
    });
}

void daDariDoza::RowIndex(std::int32_t value) {
    Procedure p{"RowIndex", kUserControl, core::kListModule};
    p.run([&] {
        const std::int64_t element = static_cast<std::int64_t>(value) - 1;
        p.step(10, [&] {
            if (element < std::numeric_limits<std::int32_t>::min())
                platform::RaiseError(platform::err::Overflow);
            ListIndex(static_cast<std::int32_t>(element));
        });
        // Scrolled whether or not ListIndex took the row; TopIndex keeps it within the rows.
        if (p.test(20, [&] {
                const std::int64_t top = TopIndex();
                return value < top + 1 || value > top + VisibleItems();
            }))
            p.step(30, [&] { TopIndex(static_cast<std::int32_t>(element)); });
        p.step(40, [&] { CheckForRedraw(); });
    });
}

} // namespace dadaridoza
