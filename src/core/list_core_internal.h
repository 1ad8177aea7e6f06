#pragma once
// Helpers shared by the list core's sources: the conversion of index arguments and the
// common shape of the cell and column properties (one guarded statement that addresses the
// element and reads or writes one field, then the repaint request of a write).

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/procedure.h"
#include "dadaridoza/ListViewRow.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza::core {

using dadaridoza::kListModule;

// A row or column number (from 1) as a table element: number - 1, rounded half to even, as
// a 32-bit integer. Text that reads as a number is accepted; other values fail (13, 94, 6).
inline std::int32_t ElementIndex(const platform::Variant& number) {
    return platform::Variant(number.ToDouble() - 1.0).ToLong();
}

// What every new row starts as (RowsAdd's and a loaded content file's): enabled, neither
// selected nor checked, with the list's default text position.
inline void InitNewRow(ListViewRow& row, cTextPosition textPosition) noexcept {
    row.Enabled = platform::VTrue;
    row.Selected = platform::VFalse;
    row.Checked = platform::VFalse;
    row.TextPosition = textPosition;
}

// The property pairs pass their own function name (__func__) as the procedure's name, so
// that the name in a report cannot differ from the property's.

// The result of a property read: what the statement gave, or the empty value of its type
// when the statement failed.
template <class T, class Read> T GuardedRead(std::string_view name, Read&& read) {
    Procedure p{name, kUserControl, kListModule};
    T result{};
    p.run([&] { p.step(10, [&] { result = read(); }); });
    return result;
}

// A property write: the statement, then the repaint request. With SilentError on a failed
// statement is skipped and the request still follows; off, the failure is reported and the
// write leaves without one.
template <class Write, class Redraw>
void GuardedWrite(std::string_view name, Write&& write, Redraw&& redraw) {
    Procedure p{name, kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { write(); });
        p.step(20, [&] { redraw(); });
    });
}

// A write that requests no repaint.
template <class Write> void GuardedStore(std::string_view name, Write&& write) {
    Procedure p{name, kUserControl, kListModule};
    p.run([&] { p.step(10, [&] { write(); }); });
}

} // namespace dadaridoza::core
