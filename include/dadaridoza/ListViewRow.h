#pragma once
// ListViewRow: one row record (its cells and flags) and RowTable, the control's table of rows.
//
// A row's cells are an ItemCollection: positions from 1, no keys, one cell per column. Row
// records move by value: insertion, removal and sorting move whole records, the cells go
// with them (the collection is a handle on its block of cells). Records and collections can
// be moved but not copied, so that no code copies a row's cells by accident.
//
// Where the cells live: the table hands out each row's cells as one slice of its own large
// blocks, in the order the rows are made, so that walks in row order read memory in order
// and a clear frees a few large blocks instead of a block per row. A sort puts the slices back
// into row order as it moves the records. A block lives while any slice in it does, so a
// record taken out of the table stays sound. A collection that grows beyond its slice, or one
// made outside a table, keeps its cells in a heap block of its own.
//
// RowTable has the three states of the list's tables: never used (no array: any element
// access or bound query is error 9), in use, and cleared (one all-zero record).
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "dadaridoza/ListEnums.h"
#include "dadaridoza/ListViewItem.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

class RowTable;

namespace detail {

// Bump allocation of cell slices from the table's blocks. A block is one or more regions of
// kCellRegionBytes, each aligned to its size and starting with a header that names the block,
// so a slice finds its block from its own address. Counts are plain: a table and its cells
// belong to one thread.
class CellArena {
  public:
    static constexpr std::size_t kCellRegionBytes = 64 * 1024;

    CellArena() noexcept = default;
    CellArena(const CellArena&) = delete;
    CellArena& operator=(const CellArena&) = delete;
    CellArena(CellArena&& o) noexcept { take(o); }
    CellArena& operator=(CellArena&& o) noexcept {
        if (this != &o) {
            Drop();
            take(o);
        }
        return *this;
    }
    ~CellArena() { Drop(); }

    // Room for n cells in one slice, or nullptr when n cells do not fit in one region.
    ListViewItem* Allocate(std::size_t n);
    // Forgets the current block; the next slice starts a new one. A block with no slice left
    // is reused from its start instead.
    void Drop() noexcept;
    void Rewind() noexcept;

    // Gives back the slice that starts at first; its block goes when its last slice does.
    static void ReleaseSlice(ListViewItem* first) noexcept;

  private:
    struct Block;
    void take(CellArena& o) noexcept {
        block_ = o.block_;
        next_ = o.next_;
        regionEnd_ = o.regionEnd_;
        nextBytes_ = o.nextBytes_;
        o.block_ = nullptr;
        o.next_ = o.regionEnd_ = nullptr;
    }
    bool nextRegion() noexcept;

    Block* block_ = nullptr;
    char* next_ = nullptr;
    char* regionEnd_ = nullptr;
    std::size_t nextBytes_ = kCellRegionBytes;
};

} // namespace detail

class ItemCollection {
  public:
    ItemCollection() noexcept = default;
    ItemCollection(const ItemCollection&) = delete;
    ItemCollection& operator=(const ItemCollection&) = delete;
    ItemCollection(ItemCollection&& o) noexcept {
        std::memcpy(first_, o.first_, sizeof first_);
        size_ = o.size_;
        o.reset();
    }
    ItemCollection& operator=(ItemCollection&& o) noexcept {
        if (this != &o) {
            destroy();
            std::memcpy(first_, o.first_, sizeof first_);
            size_ = o.size_;
            o.reset();
        }
        return *this;
    }
    ~ItemCollection() { destroy(); }

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(size()); }
    // The entry for a position or a key: a number is rounded half to even and must lie in
    // 1..Count (else 9); a text is a key, and since cells have none it fails with 5.
    ListViewItem& Item(const platform::Variant& index);
    // The entry at a whole position 1..Count, else 9.
    ListViewItem& Item(std::int64_t position);
    void Add(ListViewItem item);
    // Removes position 1..Count (else 9).
    void Remove(std::int64_t position);
    void Reserve(std::size_t n);

    // 0-based access for the painting and other loops that know their bounds.
    std::size_t size() const noexcept { return size_ & kSizeMask; }
    bool empty() const noexcept { return size() == 0; }
    ListViewItem& operator[](std::size_t i) noexcept { return data()[i]; }
    const ListViewItem& operator[](std::size_t i) const noexcept { return data()[i]; }
    ListViewItem* begin() noexcept { return data(); }
    ListViewItem* end() noexcept { return data() + size(); }
    const ListViewItem* begin() const noexcept { return data(); }
    const ListViewItem* end() const noexcept { return data() + size(); }

  private:
    friend class RowTable;
    // Set in size_ when the cells are a slice of a table's block; else they are a heap block
    // of their own with its capacity in front.
    static constexpr std::uint32_t kSliceBit = 0x80000000u;
    static constexpr std::uint32_t kSizeMask = 0x7FFFFFFFu;

    ListViewItem* data() const noexcept {
        ListViewItem* p;
        std::memcpy(&p, first_, sizeof p);
        return p;
    }
    void set(ListViewItem* first, std::size_t size, bool slice) noexcept {
        std::memcpy(first_, &first, sizeof first);
        size_ = static_cast<std::uint32_t>(size) | (slice ? kSliceBit : 0u);
    }
    void reset() noexcept { set(nullptr, 0, false); }
    bool isSlice() const noexcept { return (size_ & kSliceBit) != 0; }
    std::size_t capacity() const noexcept;
    // Moves the cells into new room for `room` cells (a slice of `arena` when one is given
    // and they fit, else a heap block), leaving the size as it is.
    void relocate(std::size_t room, detail::CellArena* arena);
    void destroy() noexcept;

    // The first cell's address, as bytes so that the collection is four-byte aligned and a
    // row record is 32 bytes.
    unsigned char first_[sizeof(void*)] = {};
    std::uint32_t size_ = 0;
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

    // A collection of n cells in the table's blocks, make(i) giving cell i (0-based). Nothing
    // is left behind when make or the allocation fails.
    template <class Make> ItemCollection NewCells(std::size_t n, Make&& make) {
        ItemCollection cells;
        if (n == 0) return cells;
        ListViewItem* room = arena_.Allocate(n);
        if (!room) {
            cells.Reserve(n);
            for (std::size_t i = 0; i < n; ++i)
                cells.Add(make(i));
            return cells;
        }
        std::size_t made = 0;
        try {
            for (; made < n; ++made)
                new (room + made) ListViewItem(make(made));
        } catch (...) {
            ListViewItem::DestroyRange(room, made);
            detail::CellArena::ReleaseSlice(room);
            throw;
        }
        cells.set(room, n, true);
        return cells;
    }
    // Appends a cell to element i's collection; a table's rows that get a cell each in row
    // order end up with their cells in row order again.
    void AppendCell(std::size_t i, ListViewItem cell);
    // Puts elements first .. first + order.size() - 1 in the order given (order[k] is the
    // old offset of the record that goes to offset k) and lays their cells out in that order.
    void Reorder(std::size_t first, const std::vector<std::uint32_t>& order);

  private:
    // Moves a collection's cells into a new slice; false when no room could be had.
    bool layOut(ItemCollection& items) noexcept;
    bool reorderInPlace(std::size_t first, const std::vector<std::uint32_t>& order);

    bool exists_ = false;
    std::vector<ListViewRow> rows_;
    detail::CellArena arena_;
};

static_assert(sizeof(ListViewRow) == 32, "a row record is four words");

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
