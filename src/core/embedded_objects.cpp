// Hiding the windows of the embedded objects that a removal dropped with their cells.

#include "core/embedded_objects.h"

#include <algorithm>
#include <unordered_set>

namespace dadaridoza::core {

void CollectObject(const ListViewItem& cell, std::vector<platform::DispatchPtr>& out) {
    if (!cell.HasExtras()) return;
    if (platform::DispatchPtr object = cell.Object()) out.push_back(std::move(object));
}

void CollectObjects(const ListViewRow& row, std::vector<platform::DispatchPtr>& out) {
    for (const ListViewItem& cell : row.Items)
        CollectObject(cell, out);
}

void CollectObjects(const RowTable& rows, std::vector<platform::DispatchPtr>& out) {
    for (const ListViewRow& row : rows.records())
        CollectObjects(row, out);
}

void HideDroppedObjects(const RowTable& rows, std::vector<platform::DispatchPtr>& dropped) {
    if (dropped.empty()) return;
    std::sort(dropped.begin(), dropped.end());
    dropped.erase(std::unique(dropped.begin(), dropped.end()), dropped.end());

    // One walk over the remaining cells, whatever the number of dropped objects.
    std::unordered_set<const platform::Dispatch*> held;
    for (const ListViewRow& row : rows.records())
        for (const ListViewItem& cell : row.Items)
            if (cell.HasExtras())
                if (const platform::DispatchPtr object = cell.Object()) held.insert(object.get());

    for (const platform::DispatchPtr& object : dropped) {
        if (held.count(object.get())) continue;
        try {
            object->Put("Visible", platform::Variant(false));
        } catch (...) {
            // An object without Visible cannot be hidden; it keeps its window.
        }
    }
    dropped.clear();
}

} // namespace dadaridoza::core
