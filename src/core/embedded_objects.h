#pragma once
// The embedded objects of cells that a removal drops. The painting shows and places an
// object's window only while a cell holds it, so a window whose last cell is gone would stay
// painted where it was: the removals hide it.

#include <vector>

#include "dadaridoza/ListViewRow.h"
#include "dadaridoza/platform/dispatch.h"

namespace dadaridoza::core {

// Adds the cell's object, if it holds one; the row's and the table's: those of all their cells.
void CollectObject(const ListViewItem& cell, std::vector<platform::DispatchPtr>& out);
void CollectObjects(const ListViewRow& row, std::vector<platform::DispatchPtr>& out);
void CollectObjects(const RowTable& rows, std::vector<platform::DispatchPtr>& out);

// Hides the window of every object in `dropped` that no cell of `rows` holds any more. An
// object that cannot be hidden is passed over. Runs the objects' own code, so call it when
// the tables are consistent.
void HideDroppedObjects(const RowTable& rows, std::vector<platform::DispatchPtr>& dropped);

} // namespace dadaridoza::core
