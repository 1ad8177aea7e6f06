#pragma once
// ListViewRow: one row record (its cells and flags) and RowTable, the control's table of rows.
//
// A row's cells are an ItemCollection: positions from 1, no keys, one cell per column. Row
// records move by value: insertion, removal and sorting move whole records, the cells go
// with them. Records and collections can be moved but not copied, so that no code copies a
// row's cells by accident.
//
// RowTable has the three states of the list's tables: never used (no array: any element
// access or bound query is error 9), in use, and cleared (one all-zero record).

#include <cstdint>
#include <string_view>
#include <vector>

#include "dadaridoza/ListEnums.h"
#include "dadaridoza/ListViewItem.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

class ItemCollection {
  public:
    ItemCollection() noexcept = default;
    ItemCollection(const ItemCollection&) = delete;
    ItemCollection& operator=(const ItemCollection&) = delete;
    ItemCollection(ItemCollection&&) noexcept = default;
    ItemCollection& operator=(ItemCollection&&) noexcept = default;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
    // The entry for a position or a key: a number is rounded half to even and must lie in
    // 1..Count (else 9); a text is a key, and since cells have none it fails with 5.
    ListViewItem& Item(const platform::Variant& index);
    // The entry at a whole position 1..Count, else 9.
    ListViewItem& Item(std::int64_t position);
    void Add(ListViewItem item) { items_.push_back(std::move(item)); }
    // Makes the entry in place, at the end.
    ListViewItem& Emplace(std::string_view text, const CellStyleRef& style) {
        return items_.emplace_back(text, style);
    }
    // Removes position 1..Count (else 9).
    void Remove(std::int64_t position);
    void Reserve(std::size_t n) { items_.reserve(n); }

    // 0-based access for the painting and other loops that know their bounds.
    std::size_t size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    ListViewItem& operator[](std::size_t i) noexcept { return items_[i]; }
    const ListViewItem& operator[](std::size_t i) const noexcept { return items_[i]; }
    auto begin() noexcept { return items_.begin(); }
    auto end() noexcept { return items_.end(); }
    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }

  private:
    std::vector<ListViewItem> items_;
};

struct ListViewRow {
    // The row's cells; a record of a cleared table has none (an empty collection).
    ItemCollection Items;
    platform::VBool Selected;
    platform::VBool Enabled;
    // Pixels, as the last repaint that painted the row gave them; 0 until then.
    float Height = 0;
    // The row's own check mark; stored only.
    platform::VBool Checked;
    cTextPosition TextPosition = cTextPosTop;
    float Top = 0;
};

// The row table: element r - 1 holds row r.
class RowTable {
  public:
    // Whether the array exists (in use or cleared); false only before its first use.
    bool Exists() const noexcept { return exists_; }
    // Bounds of the array; error 9 while it does not exist.
    std::int32_t LBound() const;
    std::int32_t UBound() const;
    // Number of records (0 while the array does not exist).
    std::size_t size() const noexcept { return rows_.size(); }

    // Element i; error 9 outside the bounds.
    ListViewRow& at(std::int64_t i);
    // Element i without the bound check.
    ListViewRow& operator[](std::size_t i) noexcept { return rows_[i]; }
    const ListViewRow& operator[](std::size_t i) const noexcept { return rows_[i]; }

    // One all-zero record: the state of a cleared table, and the start of a new one.
    void MakeCleared();
    void MakeSingle() { MakeCleared(); }
    // Adds an all-zero record at the end (amortised constant time).
    ListViewRow& Append();
    // Removes element i (inside the bounds); the later records move one place forward.
    void RemoveAt(std::size_t i);
    // Moves the record at `from` to `to`, shifting the records between by one place.
    void MoveRecord(std::size_t from, std::size_t to);
    void Reserve(std::size_t n) { rows_.reserve(n); }

    // The records themselves, for reordering (sorting moves whole records).
    std::vector<ListViewRow>& records() noexcept { return rows_; }
    const std::vector<ListViewRow>& records() const noexcept { return rows_; }

  private:
    bool exists_ = false;
    std::vector<ListViewRow> rows_;
};

} // namespace dadaridoza
