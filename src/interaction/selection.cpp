// The control's own click, and the clearing of the selection that the current row and the
// mouse press use. Neither repaints: their callers do.
#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"

namespace dadaridoza {

void daDariDoza::Click() {
    UserControl_Click();
}

void daDariDoza::UserControl_Click() {
    Procedure p{"UserControl_Click", kUserControl, core::kListModule};
    p.run([&] { p.step(10, [&] { RaiseEvent(&__daDariDoza::Click); }); });
}

void daDariDoza::NoSelected() { ClearSelection(nullptr); }

void daDariDoza::NoSelected(const platform::Variant& Index) { ClearSelection(&Index); }

// Both forms are one procedure with an optional Index: every row (disabled ones too) loses
// its selection, then the element Index, when given, is selected.
void daDariDoza::ClearSelection(const platform::Variant* Index) {
    Procedure p{"NoSelected", kUserControl, core::kListModule};
    p.run([&] {
        if (p.test(10, [&] { return RowsCount() == 0; })) p.leave();
        p.step(20, [&] {
            for (ListViewRow& row : state_.Rows.records())
                row.Selected = platform::VFalse;
        });
        if (Index) p.step(30, [&] { state_.Rows.at(Index->ToLong()).Selected = platform::VTrue; });
    });
}

} // namespace dadaridoza
