#pragma once
// The library's own road to a column's count of checked cells, which hosts do not see.

#include <cstdint>

#include "dadaridoza/ColumnHeader.h"

namespace dadaridoza {

struct ColumnHeaderAccess {
    static std::int32_t ItemsChecked(const ColumnHeader& column) { return column.ItemsChecked(); }
    static void ItemsChecked(ColumnHeader& column, std::int32_t value) {
        column.ItemsChecked(value);
    }
};

} // namespace dadaridoza
