// The cell properties: one per field of a cell, addressed by (Row, Column) from 1. Most
// forward a read or a write to the field; ItemChecked keeps the column's count of checked
// cells, ItemObject embeds the window of a child object, and ItemTextWidth returns the
// width that only the painting writes.
#include <cmath>
#include <exception>
#include <new>
#include <span>
#include <stdexcept>

#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/errors.h"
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
    return d < 0 ? static_cast<OLE_COLOR>(static_cast<std::int32_t>(d)) : static_cast<OLE_COLOR>(d);
}

Variant ColorAsLong(OLE_COLOR color) {
    return Variant(static_cast<std::int32_t>(color));
}

// The failure a probe met, as number and description.
platform::AutomationError CurrentFailure() {
    try {
        throw;
    } catch (const platform::AutomationError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return platform::AutomationError::FromNumber(platform::err::OutOfMemory);
    } catch (const std::out_of_range&) {
        return platform::AutomationError::FromNumber(platform::err::SubscriptOutOfRange);
    } catch (const std::exception& e) {
        return {platform::err::InvalidProcedureCall, e.what()};
    } catch (...) {
        return platform::AutomationError::FromNumber(platform::err::InvalidProcedureCall);
    }
}

} // namespace

ListViewItem& daDariDoza::CellAt(const Variant& Row, const Variant& Column) {
    const std::int32_t row = core::ElementIndex(Row);
    // A cleared table's spare record has no cells, so every column fails there.
    return state_.Rows.at(row).Items.Item(Column);
}

VBool daDariDoza::ItemFontBold(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>("ItemFontBold", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.FontBold();
    });
}

void daDariDoza::ItemFontBold(const Variant& Row, const Variant& Column, VBool value) {
    core::GuardedWrite(
        "ItemFontBold",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.FontBold(value);
        },
        [&] { CheckForRedraw(); });
}

VBool daDariDoza::ItemFontItalic(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>("ItemFontItalic", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.FontItalic();
    });
}

void daDariDoza::ItemFontItalic(const Variant& Row, const Variant& Column, VBool value) {
    core::GuardedWrite(
        "ItemFontItalic",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.FontItalic(value);
        },
        [&] { CheckForRedraw(); });
}

VBool daDariDoza::ItemFontUnderline(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>("ItemFontUnderline", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.FontUnderline();
    });
}

void daDariDoza::ItemFontUnderline(const Variant& Row, const Variant& Column, VBool value) {
    core::GuardedWrite(
        "ItemFontUnderline",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.FontUnderline(value);
        },
        [&] { CheckForRedraw(); });
}

VBool daDariDoza::ItemFontStrikethrough(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>("ItemFontStrikethrough", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.FontStrikethrough();
    });
}

void daDariDoza::ItemFontStrikethrough(const Variant& Row, const Variant& Column, VBool value) {
    core::GuardedWrite(
        "ItemFontStrikethrough",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.FontStrikethrough(value);
        },
        [&] { CheckForRedraw(); });
}

float daDariDoza::ItemFontSize(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<float>("ItemFontSize", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.FontSize();
    });
}

void daDariDoza::ItemFontSize(const Variant& Row, const Variant& Column, float value) {
    core::GuardedWrite(
        "ItemFontSize",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.FontSize(value);
        },
        [&] { CheckForRedraw(); });
}

std::string daDariDoza::ItemFontName(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<std::string>("ItemFontName", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.FontName();
    });
}

void daDariDoza::ItemFontName(const Variant& Row, const Variant& Column, std::string_view value) {
    core::GuardedWrite(
        "ItemFontName",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.FontName(value);
        },
        [&] { CheckForRedraw(); });
}

OLE_COLOR daDariDoza::ItemForeColor(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<OLE_COLOR>("ItemForeColor", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.ForeColor();
    });
}

void daDariDoza::ItemForeColor(const Variant& Row, const Variant& Column, OLE_COLOR value) {
    core::GuardedWrite(
        "ItemForeColor",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.ForeColor(value);
        },
        [&] { CheckForRedraw(); });
}

Variant daDariDoza::ItemBackColor(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<Variant>("ItemBackColor", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.BackColor();
    });
}

void daDariDoza::ItemBackColor(const Variant& Row, const Variant& Column, const Variant& value) {
    core::GuardedWrite(
        "ItemBackColor",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.BackColor(value);
        },
        [&] { CheckForRedraw(); });
}

Variant daDariDoza::ItemForeColorSelect(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<Variant>("ItemForeColorSelect", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.ForeColorSelect();
    });
}

void daDariDoza::ItemForeColorSelect(const Variant& Row, const Variant& Column,
                                     const Variant& value) {
    core::GuardedWrite(
        "ItemForeColorSelect",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.ForeColorSelect(value);
        },
        [&] { CheckForRedraw(); });
}

Variant daDariDoza::ItemBackColorSelect(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<Variant>("ItemBackColorSelect", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.BackColorSelect();
    });
}

void daDariDoza::ItemBackColorSelect(const Variant& Row, const Variant& Column,
                                     const Variant& value) {
    core::GuardedWrite(
        "ItemBackColorSelect",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.BackColorSelect(value);
        },
        [&] { CheckForRedraw(); });
}

Variant daDariDoza::ItemForeColorDis(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<Variant>("ItemForeColorDis", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return ColorAsLong(cell.ForeColorDis());
    });
}

void daDariDoza::ItemForeColorDis(const Variant& Row, const Variant& Column, const Variant& value) {
    core::GuardedWrite(
        "ItemForeColorDis",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.ForeColorDis(ToColor(value));
        },
        [&] { CheckForRedraw(); });
}

Variant daDariDoza::ItemBackColorDis(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<Variant>("ItemBackColorDis", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return ColorAsLong(cell.BackColorDis());
    });
}

void daDariDoza::ItemBackColorDis(const Variant& Row, const Variant& Column, const Variant& value) {
    core::GuardedWrite(
        "ItemBackColorDis",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.BackColorDis(ToColor(value));
        },
        [&] { CheckForRedraw(); });
}

Variant daDariDoza::ItemTag(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<Variant>("ItemTag", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.Tag();
    });
}

// Shows with the next repaint that something else requests.
void daDariDoza::ItemTag(const Variant& Row, const Variant& Column, const Variant& value) {
    core::GuardedStore("ItemTag", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        cell.Tag(value);
    });
}

VBool daDariDoza::ItemEnabled(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>("ItemEnabled", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.Enabled();
    });
}

// Shows with the next repaint that something else requests.
void daDariDoza::ItemEnabled(const Variant& Row, const Variant& Column, VBool value) {
    core::GuardedStore("ItemEnabled", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        cell.Enabled(value);
    });
}

PicturePtr daDariDoza::ItemIcon(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<PicturePtr>("ItemIcon", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.Icon();
    });
}

void daDariDoza::ItemIcon(const Variant& Row, const Variant& Column, PicturePtr value) {
    core::GuardedWrite(
        "ItemIcon",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.Icon(value);
        },
        [&] { CheckForRedraw(); });
}

PicturePtr daDariDoza::ItemIconSelected(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<PicturePtr>("ItemIconSelected", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.IconSelected();
    });
}

void daDariDoza::ItemIconSelected(const Variant& Row, const Variant& Column, PicturePtr value) {
    core::GuardedWrite(
        "ItemIconSelected",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.IconSelected(value);
        },
        [&] { CheckForRedraw(); });
}

VBool daDariDoza::ItemAllowEdit(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>("ItemAllowEdit", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.AllowEdit();
    });
}

void daDariDoza::ItemAllowEdit(const Variant& Row, const Variant& Column, VBool value) {
    core::GuardedWrite(
        "ItemAllowEdit",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.AllowEdit(value);
        },
        [&] { CheckForRedraw(); });
}

cItemAlign daDariDoza::ItemAlignment(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<cItemAlign>("ItemAlignment", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.Alignment();
    });
}

void daDariDoza::ItemAlignment(const Variant& Row, const Variant& Column, cItemAlign value) {
    core::GuardedWrite(
        "ItemAlignment",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.Alignment(value);
        },
        [&] { CheckForRedraw(); });
}

cItemAlign daDariDoza::ItemIconAlignment(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<cItemAlign>("ItemIconAlignment", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.IconAlignment();
    });
}

void daDariDoza::ItemIconAlignment(const Variant& Row, const Variant& Column, cItemAlign value) {
    core::GuardedWrite(
        "ItemIconAlignment",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.IconAlignment(value);
        },
        [&] { CheckForRedraw(); });
}

std::string daDariDoza::ItemText(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<std::string>("ItemText", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.Text();
    });
}

void daDariDoza::ItemText(const Variant& Row, const Variant& Column, std::string_view value) {
    core::GuardedWrite(
        "ItemText",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.Text(value);
        },
        [&] { CheckForRedraw(); });
}

std::string daDariDoza::ItemToolTip(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<std::string>("ItemToolTip", [&] {
        ListViewItem& cell = CellAt(Row, Column);
        return cell.ToolTip();
    });
}

void daDariDoza::ItemToolTip(const Variant& Row, const Variant& Column, std::string_view value) {
    core::GuardedWrite(
        "ItemToolTip",
        [&] {
            ListViewItem& cell = CellAt(Row, Column);
            cell.ToolTip(value);
        },
        [&] { CheckForRedraw(); });
}

VBool daDariDoza::ItemChecked(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<VBool>("ItemChecked", [&] { return CellAt(Row, Column).Checked(); });
}

void daDariDoza::ItemChecked(const Variant& Row, const Variant& Column, VBool value) {
    Procedure p{"ItemChecked", kUserControl, core::kListModule};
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
    return core::GuardedRead<float>("ItemTextWidth",
                                    [&] { return CellAt(Row, Column).TextWidth(); });
}

platform::DispatchPtr daDariDoza::ItemObject(const Variant& Row, const Variant& Column) {
    return core::GuardedRead<platform::DispatchPtr>("ItemObject",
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
    Procedure p{"ItemObject", kUserControl, core::kListModule};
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
                    RaiseEvent(&__daDariDoza::ListViewError, std::string("ItemObject"),
                               failure.number, failure.description);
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
