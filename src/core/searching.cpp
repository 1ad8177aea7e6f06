// FindItem: walks the selected cells row by row from the remembered cursors and returns the
// first whose text (or tag) matches a wildcard pattern. The pattern is compiled once per call
// and each cell is read through the public cell properties when it is visited.

#include "core/searching.h"

#include "core/procedure.h"
#include "core/wildcard.h"
#include "dadaridoza/FindResults.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/locale.h"

#include <optional>

namespace dadaridoza {

namespace {

constexpr std::string_view kModuleName = "daDariDoza";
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
    Procedure p{"FindItem", kUserControl, kModuleName};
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
        p.step(20, [&] {
            if (sColumns.empty()) sColumns = "*";
        });
        p.step(30, [&] { columnCount = ColumnsCount(); });
        reparse(40, sColumns, columnCount, m.FindColumnsText, m.FindColumnList);
        p.step(50, [&] {
            if (sRows.empty()) sRows = "*";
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
        bool tagMode = false;
        std::string pattern;
        std::optional<wildcard::Pattern> compiled;
        if (!p.step(80, [&] {
                std::size_t prefixBytes = 0;
                tagMode = HasTagPrefix(sFind, prefixBytes);
                pattern = tagMode ? sFind.substr(prefixBytes) : sFind;
                compiled = wildcard::Pattern::Compile(pattern, textCompare ? &FoldWithCurrentLocale
                                                                           : nullptr);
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

        std::int64_t r = m.FindRowCursor;
        for (auto row = m.FindRowList.From(r, rowCount); !row.AtEnd(); row.Next(), ++r) {
            const std::int64_t firstColumn = r == m.FindRowCursor ? m.FindColumnCursor : 0;
            std::int64_t c = firstColumn;
            for (auto col = m.FindColumnList.From(c, columnCount); !col.AtEnd(); col.Next(), ++c) {
                const platform::Variant rowIndex(row.Value()), columnIndex(col.Value());
                bool matched = false;
                p.step(90, [&] {
                    if (tagMode) {
                        const platform::Variant tag = ItemTag(rowIndex, columnIndex);
                        // A tag with no text form (an object, Null) cannot match.
                        if (tag.IsObject() || tag.IsNull()) return;
                        matched = compiled->Matches(std::string_view(tag.ToString()));
                    } else {
                        matched =
                            compiled->Matches(std::string_view(ItemText(rowIndex, columnIndex)));
                    }
                });
                if (!matched) continue;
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
                p.leave();
            }
        }
    });
    return result;
}

} // namespace dadaridoza
