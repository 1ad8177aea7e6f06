// Checks that let a host test a row or column number before using it, and the window
// handles of the control and its edit box. The checks judge the tables' storage, not the
// counts: the spare element of a cleared table counts as usable.
#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"

namespace dadaridoza {

using platform::Variant;
using platform::VBool;

VBool daDariDoza::ArrDim(const Variant& kind) {
    Procedure p{"ArrDim", kUserControl, core::kListModule};
    VBool result;
    p.run([&] {
        if (p.test(10, [&] { return platform::CompareVariants(kind, Variant(0)) == 0; })) {
            p.step(20, [&] { result = VBool(state_.Rows.Exists()); });
        } else if (p.test(30, [&] { return platform::CompareVariants(kind, Variant(1)) == 0; })) {
            p.step(40, [&] { result = VBool(state_.Columns.Exists()); });
        }
    });
    return result;
}

VBool daDariDoza::WrongIndex(const Variant& Index) {
    Procedure p{"WrongIndex", kUserControl, core::kListModule};
    VBool result;
    p.run([&] {
        if (p.test(10, [&] { return !Index.IsNumeric() || !ArrDim(Variant(0)).IsTrue(); })) {
            result = platform::VTrue;
        } else {
            // Compared as a number, without rounding.
            p.step(20, [&] {
                const double i = Index.ToDouble();
                result = VBool(i < state_.Rows.LBound() || i > state_.Rows.UBound());
            });
        }
    });
    return result;
}

VBool daDariDoza::WrongColumnIndex(const Variant& Index) {
    Procedure p{"WrongColumnIndex", kUserControl, core::kListModule};
    VBool result;
    p.run([&] {
        if (p.test(10, [&] { return !Index.IsNumeric() || !ArrDim(Variant(1)).IsTrue(); })) {
            result = platform::VTrue;
        } else {
            p.step(20, [&] {
                const double i = Index.ToDouble();
                result = VBool(i < state_.Columns.LBound() + 1 || i > state_.Columns.UBound() + 1);
            });
        }
    });
    return result;
}

std::int32_t daDariDoza::hwnd() {
    return core::GuardedRead<std::int32_t>("hwnd", [&] { return window().Handle(); });
}

std::int32_t daDariDoza::hwndEdit() {
    return core::GuardedRead<std::int32_t>("hwndEdit", [&] { return txtEdit.window().Handle(); });
}

} // namespace dadaridoza
