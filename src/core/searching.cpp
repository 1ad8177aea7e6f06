// FindItem: walks the selected cells row by row from the remembered cursors and returns the
// first whose text (or tag) matches a wildcard pattern. The pattern and the selections are
// taken once per call; the walk runs over plain numbers and reads each visited cell's text
// where it is stored (a number that names no cell goes through ItemText, which reports it).
// A match ends the walk by a plain return, not through the failure path.

#include "core/searching.h"

#include "core/procedure.h"
#include "core/wildcard.h"
#include "dadaridoza/FindResults.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/locale.h"

#include <algorithm>
#include <optional>

namespace dadaridoza {

namespace {

constexpr std::string_view kTagPrefix = "<itemtag>";

// Whether the first nine characters, lower-cased, are the tag prefix; sets the number of
// bytes those characters take.
bool HasTagPrefix(std::string_view text, std::size_t& prefixBytes) {
    const std::size_t bytes = wildcard::Utf8PrefixBytes(text, kTagPrefix.size());
    std::u32string chars;
    wildcard::DecodeFolded(text.substr(0, bytes), &FoldWithCurrentLocale, chars);
    if (chars.size() != kTagPrefix.size()) return false;
    for (std::size_t k = 0; k < kTagPrefix.size(); ++k)
        if (chars[k] != static_cast<char32_t>(kTagPrefix[k])) return false;
    prefixBytes = bytes;
    return true;
}

// Asks the memory for the cells of row `row` (from 1), if the table has it. Inlined early, so
// that the optimiser does not drop the call as one without effects.
[[gnu::always_inline]] inline void PrefetchCells(const RowTable& table, std::int64_t row) {
    if (!table.Exists() || row < 1 || static_cast<std::size_t>(row) > table.size()) return;
    const ItemCollection& cells = table[static_cast<std::size_t>(row) - 1].Items;
    if (cells.empty()) return;
    // Four lines hold five cells.
    const char* first = reinterpret_cast<const char*>(&cells[0]);
    __builtin_prefetch(first);
    __builtin_prefetch(first + 64);
    __builtin_prefetch(first + 128);
    __builtin_prefetch(first + 192);
}

} // namespace

FindResults daDariDoza::FindItem(const std::string& sFind, cFindBegin cBegin,
                                 cFindCompare cCompare) {
    std::string columns = "*", rows = "*";
    return FindItem(sFind, cBegin, cCompare, columns, rows);
}

FindResults daDariDoza::FindItem(const std::string& sFind, cFindBegin cBegin, cFindCompare cCompare,
                                 std::string& sColumns) {
    std::string rows = "*";
    return FindItem(sFind, cBegin, cCompare, sColumns, rows);
}

FindResults daDariDoza::FindItem(const std::string& sFind, cFindBegin cBegin, cFindCompare cCompare,
                                 std::string_view sColumns, std::string_view sRows) {
    std::string columns(sColumns), rows(sRows);
    return FindItem(sFind, cBegin, cCompare, columns, rows);
}

FindResults daDariDoza::FindItem(const std::string& sFind, cFindBegin cBegin, cFindCompare cCompare,
                                 std::string& sColumns, std::string& sRows) {
    Procedure p{"FindItem", kUserControl, kListModule};
    FindResults result;
    p.run([&] {
        if (!p.step(10, [&] {
                if (!findMemory_) findMemory_ = std::make_shared<FindMemory>();
            }))
            p.leave();
        FindMemory& m = *findMemory_;

        // Parses a selection when its text changed. The remembered text and list change only
        // when the new one selects something; an unknown form ends the search quietly, one that
        // selects nothing is an invalid argument.
        auto reparse = [&](int line, const std::string& text, std::int32_t count,
                           std::string& rememberedText, SelectionList& rememberedList) {
            if (text == rememberedText) return;
            bool unknownForm = false;
            const bool parsed = p.step(line, [&] {
                SelectionList list;
                const auto outcome = SelectionList::Parse(text, count, list);
                if (outcome == SelectionList::ParseResult::NotASelection) {
                    unknownForm = true;
                    return;
                }
                if (outcome == SelectionList::ParseResult::SelectsNothing)
                    platform::RaiseError(platform::err::InvalidProcedureCall);
                rememberedText = text;
                rememberedList = std::move(list);
            });
            if (!parsed || unknownForm) p.leave();
        };

        std::int32_t columnCount = 0, rowCount = 0;
        // An empty selection means all. The "*" is filled in rather than copied from a
        // literal: GCC 12's optimised build warns falsely (-Wrestrict) on that copy here.
        p.step(20, [&] {
            if (sColumns.empty()) sColumns.assign(1, '*');
        });
        p.step(30, [&] { columnCount = ColumnsCount(); });
        reparse(40, sColumns, columnCount, m.FindColumnsText, m.FindColumnList);
        p.step(50, [&] {
            if (sRows.empty()) sRows.assign(1, '*');
        });
        p.step(60, [&] { rowCount = RowsCount(); });
        reparse(70, sRows, rowCount, m.FindRowsText, m.FindRowList);

        if (cBegin == cFindStart) {
            m.FindRowCursor = 0;
            m.FindColumnCursor = 0;
        }
        // A cursor past the end of its list starts again at the beginning.
        const std::int64_t rowEntries = m.FindRowList.Size(rowCount);
        const std::int64_t columnEntries = m.FindColumnList.Size(columnCount);
        if (m.FindRowCursor > rowEntries - 1) m.FindRowCursor = 0;
        if (m.FindColumnCursor > columnEntries - 1) m.FindColumnCursor = 0;

        if (cCompare != cFindBinary && cCompare != cFindText)
            p.leave(); // no comparison of that kind: nothing can match

        const bool textCompare = cCompare == cFindText;
        // The compiled pattern of the previous call is taken again while the search text,
        // the comparison and the locale (whose lower-casing folds) stay the same.
        const std::string* localeName = nullptr;
        bool tagMode = false;
        std::string pattern;
        const wildcard::Pattern* compiled = nullptr;
        if (!p.step(80, [&] {
                if (textCompare) localeName = &platform::Locale::Current().name;
                if (m.FindPattern && m.FindPatternSource == sFind &&
                    m.FindPatternFolds == textCompare &&
                    (!textCompare || m.FindPatternLocale == *localeName)) {
                    tagMode = m.FindPatternTagMode;
                    compiled = &*m.FindPattern;
                    return;
                }
                m.FindPattern.reset();
                std::size_t prefixBytes = 0;
                tagMode = HasTagPrefix(sFind, prefixBytes);
                pattern = tagMode ? sFind.substr(prefixBytes) : sFind;
                auto fresh = wildcard::Pattern::Compile(pattern, textCompare ? &FoldWithCurrentLocale
                                                                             : nullptr);
                if (!fresh) return;
                m.FindPatternSource = sFind;
                m.FindPatternFolds = textCompare;
                m.FindPatternLocale = textCompare ? *localeName : std::string();
                m.FindPatternTagMode = tagMode;
                m.FindPattern = std::move(fresh);
                compiled = &*m.FindPattern;
            }))
            p.leave();
        if (!compiled) {
            // The matcher reports the invalid pattern, once for the whole search.
            if (textCompare)
                LikeCompText(std::string(), pattern);
            else
                LikeCompBinary(std::string(), pattern);
            p.leave();
        }

        // The cells are read where they are; a number that names no cell goes through the
        // property, which reports the failure and gives the empty text.
        RowTable& table = state_.Rows;
        const auto rowCells = [&](std::int32_t row) -> const ItemCollection* {
            if (!table.Exists() || row < 1 || static_cast<std::size_t>(row) > table.size())
                return nullptr;
            return &table[static_cast<std::size_t>(row) - 1].Items;
        };
        const auto cellText = [&](const ItemCollection* cells, std::int32_t row,
                                  std::int32_t column) -> std::string_view {
            if (cells && column >= 1 && static_cast<std::size_t>(column) <= cells->size())
                return (*cells)[static_cast<std::size_t>(column) - 1].TextView();
            thread_local std::string read;
            read = ItemText(platform::Variant(row), platform::Variant(column));
            return read;
        };

        constexpr std::int32_t kPrefetchDistance = 8;

        const std::int64_t rowCursor = m.FindRowCursor, columnCursor = m.FindColumnCursor;
        m.FindRowList.VisitFrom(
            rowCursor, rowCount, [&](std::int32_t rowNumber, std::int64_t r) {
                // Each row's cells are a block of their own, where the fill or a sort left
                // them: ask for those of the rows a few ahead while this one is read (all of
                // them at the start of a call, which often ends a few rows on).
                if (!tagMode) {
                    const std::int64_t from = r == rowCursor ? rowNumber + 1 : rowNumber + kPrefetchDistance;
                    for (std::int64_t ahead = from; ahead <= rowNumber + kPrefetchDistance; ++ahead)
                        PrefetchCells(table, ahead);
                }
                const ItemCollection* cells = tagMode ? nullptr : rowCells(rowNumber);
                const std::int64_t firstColumn = r == rowCursor ? columnCursor : 0;
                return m.FindColumnList.VisitFrom(
                    firstColumn, columnCount, [&](std::int32_t columnNumber, std::int64_t c) {
                        bool matched = false;
                        p.step(90, [&] {
                            if (tagMode) {
                                const platform::Variant tag = ItemTag(
                                    platform::Variant(rowNumber), platform::Variant(columnNumber));
                                // A tag with no text form (an object, Null) cannot match.
                                if (tag.IsObject() || tag.IsNull()) return;
                                matched = compiled->Matches(std::string_view(tag.ToString()));
                            } else {
                                matched = compiled->Matches(cellText(cells, rowNumber, columnNumber));
                            }
                        });
                        if (!matched) return false;
                        result.FindSuccessful = platform::VTrue;
                        result.FindRow = static_cast<std::int32_t>(r + 1);
                        result.FindColumn = static_cast<std::int32_t>(c + 1);
                        if (c == columnEntries - 1) {
                            m.FindRowCursor = r + 1;
                            m.FindColumnCursor = 0;
                        } else {
                            m.FindRowCursor = r;
                            m.FindColumnCursor = c + 1;
                        }
                        return true;
                    });
            });
    });
    return result;
}

} // namespace dadaridoza
