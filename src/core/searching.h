#pragma once
// What FindItem remembers between calls: the last selection texts that parsed, their parsed
// lists, and the cursors where the next continued search begins.

#include "dadaridoza/daDariDoza.h"

#include "core/selection_list.h"

#include <cstdint>
#include <string>

namespace dadaridoza {

struct daDariDoza::FindMemory {
    std::string FindColumnsText;
    std::string FindRowsText;
    SelectionList FindColumnList;
    SelectionList FindRowList;
    // Positions in the lists, from 0.
    std::int64_t FindRowCursor = 0;
    std::int64_t FindColumnCursor = 0;
};

} // namespace dadaridoza
