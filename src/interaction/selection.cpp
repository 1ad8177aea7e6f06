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

void daDariDoza::NoSelected() {
    Procedure p{"NoSelected", kUserControl, core::kListModule};
    p.run([&] {
        if (p.test(10, [&] { return RowsCount() == 0; })) p.leave();
        // Disabled rows too.
        p.step(20, [&] {
            for (ListViewRow& row : state_.Rows.records())
                row.Selected = platform::VFalse;
        });
    });
}

void daDariDoza::NoSelected(const platform::Variant& Index) {
    Procedure p{"NoSelected", kUserControl, core::kListModule};
    p.run([&] {
        if (p.test(10, [&] { return RowsCount() == 0; })) p.leave();
        p.step(20, [&] {
            for (ListViewRow& row : state_.Rows.records())
                row.Selected = platform::VFalse;
        });
        p.step(30, [&] { state_.Rows.at(Index.ToLong()).Selected = platform::VTrue; });
    });
}

} // namespace dadaridoza
