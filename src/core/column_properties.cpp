// The column properties: one per field of a column, addressed by Index from 1. They are
// plain forwarders whose writes end with a repaint request; ColumnWidth also moves the Left
// of every later column by the change, so each column again starts where the one before it
// ends. ColumnIndex tells the column of the last press, release or repaint.
#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"

namespace dadaridoza {

using platform::Variant;
using platform::VBool;

// The shared lookup behind the forwarders. Index 1 reaches slot 0, and an index outside the table
// raises an error from at() before any field is touched. A slot not used so far gets a fresh
// header here, so reading a property of such a column returns the header's initial value.
ColumnHeader& daDariDoza::ColumnAt(const Variant& Index) {
    return state_.Columns.at(core::ElementIndex(Index));
}

// __func__ is taken outside the lambda, so the guard receives the property's name; inside the
// lambda it would name the lambda's own call operator. The reads and writes below follow the same
// pattern.
VBool daDariDoza::ColumnAllowSorting(const Variant& Index) {
    return core::GuardedRead<VBool>(__func__,
                                    [&] { return VBool(ColumnAt(Index).AllowSorting()); });
}

// The store and the repaint request are passed as two separate actions. The lookup happens inside
// the first one, so a bad Index is raised within the guard and not while its arguments are being
// built.
void daDariDoza::ColumnAllowSorting(const Variant& Index, VBool value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).AllowSorting(value); }, [&] { CheckForRedraw(); });
}

// The text is turned into a std::string of its own, so the caller's result does not depend on the
// column staying alive or unchanged.
std::string daDariDoza::ColumnText(const Variant& Index) {
    return core::GuardedRead<std::string>(__func__,
                                          [&] { return std::string(ColumnAt(Index).Text()); });
}

void daDariDoza::ColumnText(const Variant& Index, std::string_view value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).Text(value); }, [&] { CheckForRedraw(); });
}

PicturePtr daDariDoza::ColumnIcon(const Variant& Index) {
    return core::GuardedRead<PicturePtr>(__func__,
                                         [&] { return PicturePtr(ColumnAt(Index).Icon()); });
}

// The picture goes to the column as given, a null one included; the hover and down pictures are
// handled the same way.
void daDariDoza::ColumnIcon(const Variant& Index, PicturePtr value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).Icon(value); }, [&] { CheckForRedraw(); });
}

PicturePtr daDariDoza::ColumnIconHover(const Variant& Index) {
    return core::GuardedRead<PicturePtr>(__func__,
                                         [&] { return PicturePtr(ColumnAt(Index).IconHover()); });
}

void daDariDoza::ColumnIconHover(const Variant& Index, PicturePtr value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).IconHover(value); }, [&] { CheckForRedraw(); });
}

PicturePtr daDariDoza::ColumnIconDown(const Variant& Index) {
    return core::GuardedRead<PicturePtr>(__func__,
                                         [&] { return PicturePtr(ColumnAt(Index).IconDown()); });
}

void daDariDoza::ColumnIconDown(const Variant& Index, PicturePtr value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).IconDown(value); }, [&] { CheckForRedraw(); });
}

// Left has no matching write among these properties. It follows from the widths, and ColumnWidth
// shifts it when a column before this one changes size.
float daDariDoza::ColumnLeft(const Variant& Index) {
    return core::GuardedRead<float>(__func__, [&] { return float(ColumnAt(Index).Left()); });
}

float daDariDoza::ColumnWidth(const Variant& Index) {
    return core::GuardedRead<float>(__func__, [&] { return float(ColumnAt(Index).Width()); });
}

std::string daDariDoza::ColumnTag(const Variant& Index) {
    return core::GuardedRead<std::string>(__func__,
                                          [&] { return std::string(ColumnAt(Index).Tag()); });
}

// Requests a repaint itself, unlike ItemTag, whose new value waits for a repaint that something
// else requests.
void daDariDoza::ColumnTag(const Variant& Index, std::string_view value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).Tag(value); }, [&] { CheckForRedraw(); });
}

std::string daDariDoza::ColumnKey(const Variant& Index) {
    return core::GuardedRead<std::string>(__func__,
                                          [&] { return std::string(ColumnAt(Index).Key()); });
}

void daDariDoza::ColumnKey(const Variant& Index, std::string_view value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).Key(value); }, [&] { CheckForRedraw(); });
}

cColumnHeaderAlign daDariDoza::ColumnAlignment(const Variant& Index) {
    return core::GuardedRead<cColumnHeaderAlign>(
        __func__, [&] { return cColumnHeaderAlign(ColumnAt(Index).Alignment()); });
}

void daDariDoza::ColumnAlignment(const Variant& Index, cColumnHeaderAlign value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).Alignment(value); }, [&] { CheckForRedraw(); });
}

cColumnHeaderAlign daDariDoza::ColumnIconAlignment(const Variant& Index) {
    return core::GuardedRead<cColumnHeaderAlign>(
        __func__, [&] { return cColumnHeaderAlign(ColumnAt(Index).IconAlignment()); });
}

void daDariDoza::ColumnIconAlignment(const Variant& Index, cColumnHeaderAlign value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).IconAlignment(value); }, [&] { CheckForRedraw(); });
}

OLE_COLOR daDariDoza::ColumnForeColor(const Variant& Index) {
    return core::GuardedRead<OLE_COLOR>(__func__,
                                        [&] { return OLE_COLOR(ColumnAt(Index).ForeColor()); });
}

// The colour reaches the column's own setter unchanged; no conversion takes place here. The hover
// and down colours take the same path.
void daDariDoza::ColumnForeColor(const Variant& Index, OLE_COLOR value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).ForeColor(value); }, [&] { CheckForRedraw(); });
}

OLE_COLOR daDariDoza::ColumnForeColorHover(const Variant& Index) {
    return core::GuardedRead<OLE_COLOR>(
        __func__, [&] { return OLE_COLOR(ColumnAt(Index).ForeColorHover()); });
}

void daDariDoza::ColumnForeColorHover(const Variant& Index, OLE_COLOR value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).ForeColorHover(value); }, [&] { CheckForRedraw(); });
}

OLE_COLOR daDariDoza::ColumnForeColorDown(const Variant& Index) {
    return core::GuardedRead<OLE_COLOR>(__func__,
                                        [&] { return OLE_COLOR(ColumnAt(Index).ForeColorDown()); });
}

void daDariDoza::ColumnForeColorDown(const Variant& Index, OLE_COLOR value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).ForeColorDown(value); }, [&] { CheckForRedraw(); });
}

VBool daDariDoza::ColumnCheckBoxes(const Variant& Index) {
    return core::GuardedRead<VBool>(__func__, [&] { return VBool(ColumnAt(Index).CheckBoxes()); });
}

// Nothing here touches the column's count of checked cells, which ItemChecked maintains from the
// cells' own states.
void daDariDoza::ColumnCheckBoxes(const Variant& Index, VBool value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).CheckBoxes(value); }, [&] { CheckForRedraw(); });
}

VBool daDariDoza::ColumnAdjustItemIcons(const Variant& Index) {
    return core::GuardedRead<VBool>(__func__,
                                    [&] { return VBool(ColumnAt(Index).AdjustItemIcons()); });
}

void daDariDoza::ColumnAdjustItemIcons(const Variant& Index, VBool value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).AdjustItemIcons(value); }, [&] { CheckForRedraw(); });
}

float daDariDoza::ColumnItemIconH(const Variant& Index) {
    return core::GuardedRead<float>(__func__, [&] { return float(ColumnAt(Index).ItemIconH()); });
}

// Height and width of the item icons are stored separately, so changing one does not scale the
// other.
void daDariDoza::ColumnItemIconH(const Variant& Index, float value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).ItemIconH(value); }, [&] { CheckForRedraw(); });
}

float daDariDoza::ColumnItemIconW(const Variant& Index) {
    return core::GuardedRead<float>(__func__, [&] { return float(ColumnAt(Index).ItemIconW()); });
}

void daDariDoza::ColumnItemIconW(const Variant& Index, float value) {
    core::GuardedWrite(
        __func__, [&] { ColumnAt(Index).ItemIconW(value); }, [&] { CheckForRedraw(); });
}

// Only the columns after this one move; its own Left stays. With widths 100, 50 and 80 the Lefts
// are 0, 100 and 150. Setting column 1 to 120 gives a change of 20, so the later Lefts become 120
// and 170. A narrower width gives a negative change and moves them back.
void daDariDoza::ColumnWidth(const Variant& Index, float value) {
    core::GuardedWrite(
        __func__,
        [&] {
            // The index is kept as a number because the loop below needs the position as well as
            // the column. A bad Index fails here or at the lookup, before any width or Left has
            // changed.
            const std::int32_t k = core::ElementIndex(Index);
            ColumnHeader& column = state_.Columns.at(k);
            // The difference has to be taken before the new width is stored; afterwards the old
            // width is gone and the change would come out as zero.
            const float change = value - column.Width();
            column.Width(value);
            // Starts one past the changed column, so for the last column the loop does not run.
            for (std::size_t later = static_cast<std::size_t>(k) + 1; later < state_.Columns.size();
                 ++later) {
                // The unchecked access is enough because the loop condition keeps later below the
                // size. It may create a header in an empty slot but does not resize the table, so
                // the indexes stay valid throughout.
                ColumnHeader& c = state_.Columns[later];
                c.Left(c.Left() + change);
            }
        },
        [&] { CheckForRedraw(); });
}

// CurrentColumn counts from 0 and holds -1 for no column. A stored 0 is returned as 1 and a stored
// 2 as 3, while -1 is passed through as it is. Without that case, no column would come out as 0,
// so callers should test for -1.
std::int32_t daDariDoza::ColumnIndex() {
    return core::GuardedRead<std::int32_t>(
        __func__, [&] { return state_.CurrentColumn == -1 ? -1 : state_.CurrentColumn + 1; });
}

} // namespace dadaridoza
