#pragma once
// What FindItem remembers between calls: the last selection texts that parsed, their parsed
// lists, the cursors where the next continued search begins, and the last valid pattern in
// its compiled form (with what it was compiled from).

#include "dadaridoza/daDariDoza.h"

#include "core/selection_list.h"
#include "core/wildcard.h"

#include <cstdint>
#include <optional>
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
    // The search text as given (prefix included), whether it folds case, under which locale.
    std::string FindPatternSource;
    bool FindPatternFolds = false;
    std::string FindPatternLocale;
    bool FindPatternTagMode = false;
    std::optional<wildcard::Pattern> FindPattern;
};

} // namespace dadaridoza
