// The cell properties: one per field of a cell, addressed by (Row, Column) from 1. Most
// forward a read or a write to the field; ItemChecked keeps the column's count of checked
// cells, ItemObject embeds the window of a child object, and ItemTextWidth returns the
// width that only the painting writes.
#include <cmath>
#include <span>

#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/window.h"

namespace dadaridoza {

using platform::Variant;
using platform::VBool;

namespace {

// The disabled colours are plain colours in the cell: a number or a text that reads as one,
// rounded half to even. Numbers up to &HFFFFFFFF are taken as the colour's bits, so that a
// system colour constant can be given as it is written.
OLE_COLOR ToColor(const Variant& value) {
    if (value.IsString() && !value.IsNumeric()) platform::RaiseError(platform::err::TypeMismatch);
    const double d = platform::RoundHalfEven(value.ToDouble());
    if (!(d >= -2147483648.0 && d <= 4294967295.0)) platform::RaiseError(platform::err::Overflow);
    const OLE_COLOR color =
        d < 0 ? static_cast<OLE_COLOR>(static_cast<std::int32_t>(d)) : static_cast<OLE_COLOR>(d);
    return platform::CheckedPropertyColor(color);
}

// The colours that may hold "def" store any value; a number among them is a colour as the
// painting reads it (a Long), and one that does not resolve is refused like any colour.
const Variant& CheckedTaggedColor(const Variant& value) {
    if (value.IsNumberType()) {
        const double d = platform::RoundHalfEven(value.ToDouble());
        if (d >= -2147483648.0 && d <= 2147483647.0)
            platform::CheckedPropertyColor(static_cast<OLE_COLOR>(static_cast<std::int32_t>(d)));
    }
    return value;
}

// A cell is painted in its own font size: one that no font can take is refused here.
float CheckedFontSize(float points) {
    if (!platform::Font::IsSize(points)) platform::RaiseError(platform::err::InvalidPropertyValue);
    return points;
}

Variant ColorAsLong(OLE_COLOR color) {
    return Variant(static_cast<std::int32_t>(color));
}

} // namespace

ListViewItem& daDariDoza::CellAt(const Variant& Row, const Variant& Column) {
    const std::int32_t row = core::ElementIndex(Row);
    // A cleared table's spare record has no cells, so every column fails there.
    return state_.Rows.at(row).Items.Item(Column);
}

VBool daDariDoza::ItemFontBold(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>(__func__, [&] { return CellAt(Row, Column).FontBold(); });
}

void daDariDoza::ItemFontBold(const Variant& Row, const Variant& Column, VBool value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).FontBold(value); }, [&] { CheckForRedraw(); });
}

VBool daDariDoza::ItemFontItalic(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>(__func__, [&] { return CellAt(Row, Column).FontItalic(); });
}

void daDariDoza::ItemFontItalic(const Variant& Row, const Variant& Column, VBool value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).FontItalic(value); }, [&] { CheckForRedraw(); });
}

VBool daDariDoza::ItemFontUnderline(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>(__func__, [&] { return CellAt(Row, Column).FontUnderline(); });
}

void daDariDoza::ItemFontUnderline(const Variant& Row, const Variant& Column, VBool value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).FontUnderline(value); }, [&] { CheckForRedraw(); });
}

VBool daDariDoza::ItemFontStrikethrough(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>(__func__,
                                    [&] { return CellAt(Row, Column).FontStrikethrough(); });
}

void daDariDoza::ItemFontStrikethrough(const Variant& Row, const Variant& Column, VBool value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).FontStrikethrough(value); }, [&] { CheckForRedraw(); });
}

float daDariDoza::ItemFontSize(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<float>(__func__, [&] { return CellAt(Row, Column).FontSize(); });
}

void daDariDoza::ItemFontSize(const Variant& Row, const Variant& Column, float value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).FontSize(CheckedFontSize(value)); },
        [&] { CheckForRedraw(); });
}

std::string daDariDoza::ItemFontName(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<std::string>(__func__, [&] { return CellAt(Row, Column).FontName(); });
}

void daDariDoza::ItemFontName(const Variant& Row, const Variant& Column, std::string_view value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).FontName(value); }, [&] { CheckForRedraw(); });
}

OLE_COLOR daDariDoza::ItemForeColor(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<OLE_COLOR>(__func__, [&] { return CellAt(Row, Column).ForeColor(); });
}

void daDariDoza::ItemForeColor(const Variant& Row, const Variant& Column, OLE_COLOR value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).ForeColor(platform::CheckedPropertyColor(value)); },
        [&] { CheckForRedraw(); });
}

Variant daDariDoza::ItemBackColor(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<Variant>(__func__, [&] { return CellAt(Row, Column).BackColor(); });
}

void daDariDoza::ItemBackColor(const Variant& Row, const Variant& Column, const Variant& value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).BackColor(CheckedTaggedColor(value)); },
        [&] { CheckForRedraw(); });
}

Variant daDariDoza::ItemForeColorSelect(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<Variant>(__func__,
                                      [&] { return CellAt(Row, Column).ForeColorSelect(); });
}

void daDariDoza::ItemForeColorSelect(const Variant& Row, const Variant& Column,
                                     const Variant& value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).ForeColorSelect(CheckedTaggedColor(value)); },
        [&] { CheckForRedraw(); });
}

Variant daDariDoza::ItemBackColorSelect(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<Variant>(__func__,
                                      [&] { return CellAt(Row, Column).BackColorSelect(); });
}

void daDariDoza::ItemBackColorSelect(const Variant& Row, const Variant& Column,
                                     const Variant& value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).BackColorSelect(CheckedTaggedColor(value)); },
        [&] { CheckForRedraw(); });
}

Variant daDariDoza::ItemForeColorDis(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<Variant>(
        __func__, [&] { return ColorAsLong(CellAt(Row, Column).ForeColorDis()); });
}

void daDariDoza::ItemForeColorDis(const Variant& Row, const Variant& Column, const Variant& value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).ForeColorDis(ToColor(value)); },
        [&] { CheckForRedraw(); });
}

Variant daDariDoza::ItemBackColorDis(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<Variant>(
        __func__, [&] { return ColorAsLong(CellAt(Row, Column).BackColorDis()); });
}

void daDariDoza::ItemBackColorDis(const Variant& Row, const Variant& Column, const Variant& value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).BackColorDis(ToColor(value)); },
        [&] { CheckForRedraw(); });
}

Variant daDariDoza::ItemTag(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<Variant>(__func__, [&] { return CellAt(Row, Column).Tag(); });
}

// Shows with the next repaint that something else requests.
void daDariDoza::ItemTag(const Variant& Row, const Variant& Column, const Variant& value) {
    core::GuardedStore(__func__, [&] { CellAt(Row, Column).Tag(value); });
}

VBool daDariDoza::ItemEnabled(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>(__func__, [&] { return CellAt(Row, Column).Enabled(); });
}

// Shows with the next repaint that something else requests.
void daDariDoza::ItemEnabled(const Variant& Row, const Variant& Column, VBool value) {
    core::GuardedStore(__func__, [&] { CellAt(Row, Column).Enabled(value); });
}

PicturePtr daDariDoza::ItemIcon(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<PicturePtr>(__func__, [&] { return CellAt(Row, Column).Icon(); });
}

void daDariDoza::ItemIcon(const Variant& Row, const Variant& Column, PicturePtr value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).Icon(value); }, [&] { CheckForRedraw(); });
}

PicturePtr daDariDoza::ItemIconSelected(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<PicturePtr>(__func__,
                                         [&] { return CellAt(Row, Column).IconSelected(); });
}

void daDariDoza::ItemIconSelected(const Variant& Row, const Variant& Column, PicturePtr value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).IconSelected(value); }, [&] { CheckForRedraw(); });
}

VBool daDariDoza::ItemAllowEdit(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>(__func__, [&] { return CellAt(Row, Column).AllowEdit(); });
}

void daDariDoza::ItemAllowEdit(const Variant& Row, const Variant& Column, VBool value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).AllowEdit(value); }, [&] { CheckForRedraw(); });
}

cItemAlign daDariDoza::ItemAlignment(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<cItemAlign>(__func__, [&] { return CellAt(Row, Column).Alignment(); });
}

void daDariDoza::ItemAlignment(const Variant& Row, const Variant& Column, cItemAlign value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).Alignment(value); }, [&] { CheckForRedraw(); });
}

cItemAlign daDariDoza::ItemIconAlignment(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<cItemAlign>(__func__,
                                         [&] { return CellAt(Row, Column).IconAlignment(); });
}

void daDariDoza::ItemIconAlignment(const Variant& Row, const Variant& Column, cItemAlign value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).IconAlignment(value); }, [&] { CheckForRedraw(); });
}

std::string daDariDoza::ItemText(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<std::string>(__func__, [&] { return CellAt(Row, Column).Text(); });
}

void daDariDoza::ItemText(const Variant& Row, const Variant& Column, std::string_view value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).Text(value); }, [&] { CheckForRedraw(); });
}

std::string daDariDoza::ItemToolTip(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<std::string>(__func__, [&] { return CellAt(Row, Column).ToolTip(); });
}

void daDariDoza::ItemToolTip(const Variant& Row, const Variant& Column, std::string_view value) {
    core::GuardedWrite(
        __func__, [&] { CellAt(Row, Column).ToolTip(value); }, [&] { CheckForRedraw(); });
}

VBool daDariDoza::ItemChecked(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>(__func__, [&] { return CellAt(Row, Column).Checked(); });
}

void daDariDoza::ItemChecked(const Variant& Row, const Variant& Column, VBool value) {
    Procedure p{__func__, kUserControl, core::kListModule};
    p.run([&] {
        bool found = false;
        std::int32_t column = 0;
        // Only a change of the check state is written; True and any other non-zero value
        // count as the same state, so the column's count cannot drift.
        if (!p.test(10, [&] {
                ListViewItem& cell = CellAt(Row, Column);
                found = true;
                // The cell and the counter use the same rounded column.
                column = static_cast<std::int32_t>(platform::RoundHalfEven(Column.ToDouble()));
                return cell.Checked().IsTrue() != value.IsTrue();
            }))
            p.leave();
        if (found) {
            p.step(20, [&] {
                ColumnHeader& header = state_.Columns.at(column - 1);
                CellAt(Row, Column).Checked(value);
                header.ItemsChecked(header.ItemsChecked() + (value.IsTrue() ? 1 : -1));
            });
        }
        p.step(30, [&] { CheckForRedraw(); });
    });
}

float daDariDoza::ItemTextWidth(const Variant& Row, const Variant& Column) {
    RunPendingRedraw(); // the width is what the last repaint measured
    return core::GuardedRead<float>(__func__, [&] { return CellAt(Row, Column).TextWidth(); });
}

platform::DispatchPtr daDariDoza::ItemObject(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<platform::DispatchPtr>(__func__,
                                                    [&] { return CellAt(Row, Column).Object(); });
}

bool daDariDoza::ObjectHeldElsewhere(const platform::Dispatch* object, const ListViewItem* except) {
    if (!object || !state_.Rows.Exists()) return false;
    for (const ListViewRow& row : state_.Rows.records()) {
        for (const ListViewItem& cell : row.Items) {
            if (&cell != except && cell.HasExtras() && cell.Object().get() == object) return true;
        }
    }
    return false;
}

void daDariDoza::ItemObject(const Variant& Row, const Variant& Column,
                            platform::DispatchPtr value) {
    Procedure p{__func__, kUserControl, core::kListModule};
    p.run([&] {
        // An object without a window is refused first, whatever cell it was meant for.
        if (value) {
            bool probed = false;
            platform::AutomationError failure;
            try {
                (void)value->Get("hwnd");
                probed = true;
            } catch (...) {
                failure = CurrentFailure();
            }
            if (!probed) {
                p.step(10, [&] {
                    RaiseEvent(&__daDariDoza::ListViewError, std::string(p.name()), failure.number,
                               failure.description);
                });
                p.leave();
            }
        }
        // The cell is found before the window is touched: a bad Row or Column must not leave
        // a window re-parented into the list with no cell that holds it.
        bool found = false;
        p.step(20, [&] {
            (void)CellAt(Row, Column);
            found = true;
        });
        if (found) {
            if (value) {
                p.step(30, [&] {
                    const std::int32_t child = value->Get("hwnd").ToLong();
                    platform::SetParent(child, hwnd());
                });
                p.step(40, [&] {
                    Variant bottom(std::int32_t{1});
                    value->Call("ZOrder", std::span<Variant>(&bottom, 1));
                });
            }
            platform::DispatchPtr former;
            // Found again: the object's own code ran since the first look.
            p.step(50, [&] {
                ListViewItem& cell = CellAt(Row, Column);
                former = cell.Object();
                cell.Object(value);
            });
            // A window that no cell shows any more is hidden, not left standing where it was
            // last painted.
            if (former && former != value && !ObjectHeldElsewhere(former.get(), nullptr)) {
                try {
                    former->Put("Visible", Variant(false));
                } catch (...) {
                    // An object without Visible cannot be hidden; it keeps its window.
                }
            }
        }
        p.step(60, [&] { CheckForRedraw(); });
    });
}

} // namespace dadaridoza
