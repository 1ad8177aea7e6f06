#pragma once
// ListViewState: the instance fields of daDariDoza that several subsystems read and write
// (tables, current index, mouse and header state, edit position, sort state, redraw flags).
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>

#include "dadaridoza/ColumnHeader.h"
#include "dadaridoza/ListEnums.h"
#include "dadaridoza/ListViewItem.h"
#include "dadaridoza/ListViewRow.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

struct ListViewState {
    // ---- list core (core/) ----
    // Every field starts at zero, False or empty; the start-up paths of the settings give the
    // ones that need other values (ListIndex -1, SortColumn -1, ...).

    // The tables. The flags say whether a table is in use; ColumnsCount and RowsCount are
    // its upper bound + 1 while its flag is set, and 0 otherwise.
    ColumnTable Columns;
    bool ColumnsInitialized = false;
    RowTable Rows;
    bool RowsInitialized = false;

    // The current row, counted from 0; -1 for none.
    std::int32_t ListIndex = 0;
    // Element index of the row that the last RowsAdd made.
    std::int32_t NewIndex = 0;
    // TextPosition of new rows.
    cTextPosition TextPositionDefault = cTextPosTop;
    // The sorted column from 0 (-1 none) and its direction (1 ascending, 0 descending).
    std::int32_t SortColumn = 0;
    std::uint8_t SortDirection = 0;

    // Settings kept as fields (their properties belong to the settings).
    platform::VBool AutoCheckScroll;
    platform::VBool AutoRedraw;
    platform::VBool MultiSelect;
    // Default cell picture size in pixels.
    float IconW = 0;
    float IconH = 0;

    // Repaint and scroll control.
    // A repaint or a bulk change is under way; Redraw returns at once while it is set.
    bool RedrawBusy = false;
    // A scroll bar handler is yielding to the message loop.
    bool IsScrolling = false;
    // TopIndex skips updating the vertical bar while set.
    bool SuppressScrollSync = false;

    // ---- interaction state (interaction/) ----
    // Positions are pixels of the control's surface; rows and columns count from 0, -1 none.

    // Pointer position and button of the last press, move or release (1 left, 2 right,
    // 4 middle; 0 none while moving).
    float MouseX = 0;
    float MouseY = 0;
    std::int16_t MouseButton = 0;
    // A press that the repaint has not yet turned into a pressed header or a column resize.
    bool MouseIsDown = false;
    // The pointer is over the control's own window (not over a child window).
    bool MouseIn = false;
    // The last key pressed was Shift (16) or Ctrl (17); a key release clears both.
    bool ShiftDown = false;
    bool CtrlDown = false;
    // Anchor row of a Shift range selection.
    std::int32_t AnchorRow = 0;
    // The header being pressed, the header under the pointer (or being resized), and the
    // column whose right border zone is under the pointer.
    std::int32_t PressedColumn = 0;
    std::int32_t HotColumn = 0;
    std::int32_t ResizeColumn = 0;
    // A column resize drag is in progress.
    bool ColumnResizing = false;
    // The first column at least partly visible, its left edge, and the x just after the
    // last column, as the last repaint found them.
    std::int32_t FirstVisibleColumn = 0;
    float ColumnOriginX = 0;
    float HeaderRightEdge = 0;
    // The column under the pointer by its x alone at the last press, release or repaint.
    std::int32_t CurrentColumn = 0;
    // The recorded cell: of the last press or release that hit a cell, or of the editor.
    std::int32_t EditRow = 0;
    std::int32_t EditColumn = 0;
    // Setting ListIndex also makes that row the only selected one and repaints.
    bool SelectOnListIndex = false;
    // Setting ListIndex may scroll the new current row into view.
    bool ScrollOnListIndex = false;
    // The row before which a dragged row would be dropped.
    std::int32_t DropTargetRow = 0;
    // The cell the open editor writes to, written only when the editor opens: presses and
    // releases move EditRow and EditColumn while the box is open.
    std::int32_t EditorRow = -1;
    std::int32_t EditorColumn = -1;

    // ---- rendering (render/) ----

    // ---- scroll coupling (scrollbars/) ----

    // ---- settings (config/) ----
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
