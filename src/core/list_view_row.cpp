// A row's cell collection (positions from 1, no keys), the table's blocks of cell slices, and
// the row table with its three states. Appending grows the storage geometrically, so filling
// a list is linear.
#include "dadaridoza/ListViewRow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "dadaridoza/platform/errors.h"

namespace dadaridoza {

namespace detail {

namespace {

constexpr std::size_t kRegionHeader = 32; // keeps the cells on 32-byte boundaries
constexpr std::size_t kLargestBlock = 2 * 1024 * 1024;

char* RegionOf(const void* p) noexcept {
    return reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(p) &
                                   ~(std::uintptr_t{CellArena::kCellRegionBytes} - 1));
}

} // namespace

// The header of a block's first region; every later region starts with a pointer to it.
struct CellArena::Block {
    Block* self;
    // The slices in the block, and one for the arena while the block is its current one.
    std::size_t refs;
    std::size_t bytes;
    std::size_t unused;
};

namespace {

void FreeBlock(void* block) noexcept {
    ::operator delete (block, std::align_val_t{CellArena::kCellRegionBytes});
}

} // namespace

bool CellArena::nextRegion() noexcept {
    static_assert(sizeof(Block) <= kRegionHeader);
    char* const blockEnd = reinterpret_cast<char*>(block_) + block_->bytes;
    if (regionEnd_ >= blockEnd) return false;
    *reinterpret_cast<Block**>(regionEnd_) = block_;
    next_ = regionEnd_ + kRegionHeader;
    regionEnd_ += kCellRegionBytes;
    return true;
}

ListViewItem* CellArena::Allocate(std::size_t n) {
    if (n == 0 || n > (kCellRegionBytes - kRegionHeader) / sizeof(ListViewItem)) return nullptr;
    const std::size_t bytes = n * sizeof(ListViewItem);
    if (!block_ || static_cast<std::size_t>(regionEnd_ - next_) < bytes) {
        if (!block_ || !nextRegion()) {
            const std::size_t size = nextBytes_;
            void* raw = ::operator new (size, std::align_val_t{kCellRegionBytes});
            Drop();
            block_ = new (raw) Block{nullptr, 1, size, 0};
            block_->self = block_;
            next_ = static_cast<char*>(raw) + kRegionHeader;
            regionEnd_ = static_cast<char*>(raw) + kCellRegionBytes;
            nextBytes_ = std::min(size * 2, kLargestBlock);
        }
    }
    auto* room = reinterpret_cast<ListViewItem*>(next_);
    next_ += bytes;
    ++block_->refs;
    return room;
}

void CellArena::Drop() noexcept {
    if (block_ && --block_->refs == 0) FreeBlock(block_);
    block_ = nullptr;
    next_ = regionEnd_ = nullptr;
}

void CellArena::Rewind() noexcept {
    if (block_ && block_->refs == 1) {
        next_ = reinterpret_cast<char*>(block_) + kRegionHeader;
        regionEnd_ = reinterpret_cast<char*>(block_) + kCellRegionBytes;
    } else {
        Drop();
    }
}

void CellArena::ReleaseSlice(ListViewItem* first) noexcept {
    Block* block = *reinterpret_cast<Block**>(RegionOf(first));
    if (--block->refs == 0) FreeBlock(block);
}

} // namespace detail

namespace {

// A collection's own heap block: its capacity, then the cells.
struct HeapHeader {
    std::size_t capacity;
};
static_assert(sizeof(HeapHeader) % alignof(ListViewItem) == 0);

HeapHeader* HeaderOf(ListViewItem* first) noexcept {
    return reinterpret_cast<HeapHeader*>(reinterpret_cast<char*>(first) - sizeof(HeapHeader));
}

ListViewItem* NewHeapBlock(std::size_t capacity) {
    if (capacity > (std::size_t{1} << 26)) throw std::bad_alloc();
    void* raw = ::operator new(sizeof(HeapHeader) + capacity * sizeof(ListViewItem));
    static_cast<HeapHeader*>(raw)->capacity = capacity;
    return reinterpret_cast<ListViewItem*>(static_cast<char*>(raw) + sizeof(HeapHeader));
}

// Moves n cells into uninitialised room and destroys what is left of the old ones.
void MoveCells(ListViewItem* from, std::size_t n, ListViewItem* to) noexcept {
    for (std::size_t i = 0; i < n; ++i)
        new (to + i) ListViewItem(std::move(from[i]));
    ListViewItem::DestroyRange(from, n);
}

} // namespace

std::size_t ItemCollection::capacity() const noexcept {
    ListViewItem* p = data();
    if (!p) return 0;
    return isSlice() ? size() : HeaderOf(p)->capacity;
}

void ItemCollection::destroy() noexcept {
    ListViewItem* p = data();
    if (!p) return;
    ListViewItem::DestroyRange(p, size());
    if (isSlice())
        detail::CellArena::ReleaseSlice(p);
    else
        ::operator delete(HeaderOf(p));
    reset();
}

void ItemCollection::relocate(std::size_t room, detail::CellArena* arena) {
    const std::size_t n = size();
    ListViewItem* to = arena ? arena->Allocate(room) : nullptr;
    const bool slice = to != nullptr;
    if (!to) to = NewHeapBlock(room);
    ListViewItem* from = data();
    if (from) {
        MoveCells(from, n, to);
        if (isSlice())
            detail::CellArena::ReleaseSlice(from);
        else
            ::operator delete(HeaderOf(from));
    }
    set(to, n, slice);
}

void ItemCollection::Add(ListViewItem item) {
    const std::size_t n = size();
    if (n >= kSizeMask) throw std::bad_alloc();
    if (n == capacity()) relocate(std::max<std::size_t>(4, n * 2), nullptr);
    new (data() + n) ListViewItem(std::move(item));
    set(data(), n + 1, isSlice());
}

void ItemCollection::Reserve(std::size_t n) {
    if (n > capacity()) relocate(n, nullptr);
}

ListViewItem& ItemCollection::Item(std::int64_t position) {
    if (position < 1 || position > static_cast<std::int64_t>(size()))
        platform::RaiseError(platform::err::SubscriptOutOfRange);
    return data()[static_cast<std::size_t>(position - 1)];
}

ListViewItem& ItemCollection::Item(const platform::Variant& index) {
    // A text is a key; the cells carry none, so every text fails, even one that spells a
    // number.
    if (index.IsString()) platform::RaiseError(platform::err::InvalidProcedureCall);
    const double position = platform::RoundHalfEven(index.ToDouble());
    if (!(position >= 1 && position <= static_cast<double>(size())))
        platform::RaiseError(platform::err::SubscriptOutOfRange);
    return data()[static_cast<std::size_t>(position) - 1];
}

void ItemCollection::Remove(std::int64_t position) {
    const std::size_t n = size();
    if (position < 1 || position > static_cast<std::int64_t>(n))
        platform::RaiseError(platform::err::SubscriptOutOfRange);
    ListViewItem* d = data();
    for (std::size_t i = static_cast<std::size_t>(position - 1); i + 1 < n; ++i)
        d[i] = std::move(d[i + 1]);
    ListViewItem::DestroyRange(d + n - 1, 1);
    set(d, n - 1, isSlice());
}

std::int32_t RowTable::LBound() const {
    if (!exists_) platform::RaiseError(platform::err::SubscriptOutOfRange);
    return 0;
}

std::int32_t RowTable::UBound() const {
    if (!exists_) platform::RaiseError(platform::err::SubscriptOutOfRange);
    return static_cast<std::int32_t>(rows_.size()) - 1;
}

ListViewRow& RowTable::at(std::int64_t i) {
    if (!exists_ || i < 0 || i >= static_cast<std::int64_t>(rows_.size()))
        platform::RaiseError(platform::err::SubscriptOutOfRange);
    return rows_[static_cast<std::size_t>(i)];
}

void RowTable::MakeCleared() {
    {
        std::vector<ListViewRow> one(1);
        rows_.swap(one);
    }
    exists_ = true;
    // With every slice gone, the next fill reuses the current block from its start.
    arena_.Rewind();
}

ListViewRow& RowTable::Append() {
    if (!exists_) {
        MakeCleared();
        return rows_.back();
    }
    return rows_.emplace_back();
}

void RowTable::RemoveAt(std::size_t i) {
    if (i < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
}

void RowTable::MoveRecord(std::size_t from, std::size_t to) {
    if (from >= rows_.size() || to >= rows_.size() || from == to) return;
    auto first = rows_.begin();
    if (from > to)
        std::rotate(first + static_cast<std::ptrdiff_t>(to),
                    first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
    else
        std::rotate(first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
}

void RowTable::AppendCell(std::size_t i, ListViewItem cell) {
    ItemCollection& items = rows_[i].Items;
    const std::size_t n = items.size();
    if (n >= ItemCollection::kSizeMask) throw std::bad_alloc();
    if (items.isSlice() || !items.data())
        items.relocate(n + 1, &arena_);
    else if (n == items.capacity())
        items.relocate(n * 2, nullptr);
    new (items.data() + n) ListViewItem(std::move(cell));
    items.set(items.data(), n + 1, items.isSlice());
}

namespace {

// A record's fields apart from its cells.
void CopyFlags(const ListViewRow& from, ListViewRow& to) noexcept {
    to.Selected = from.Selected;
    to.Enabled = from.Enabled;
    to.Height = from.Height;
    to.Checked = from.Checked;
    to.TextPosition = from.TextPosition;
    to.Top = from.Top;
}

// A cell holds no pointer into itself, so a permutation of the cells among slices moves
// their bytes: nothing is made or destroyed, and no cell is ever left in a moved-from state.
void RelocateCells(const ListViewItem* from, std::size_t bytes, void* to) noexcept {
    std::memcpy(to, static_cast<const void*>(from), bytes);
}

} // namespace

bool RowTable::reorderInPlace(std::size_t first, const std::vector<std::uint32_t>& order) {
    // Only for the common case: every record of the range holds a slice of the same number
    // of cells. Then each position keeps its slice and only the contents travel, along the
    // cycles of the permutation: no new memory is touched, and a walk in row order visits
    // the slices in the same order as before the sort.
    const std::size_t n = order.size();
    if (n < 2) return false;
    const std::size_t cells = rows_[first].Items.size();
    if (cells == 0) return false;
    for (std::size_t k = 0; k < n; ++k) {
        const ItemCollection& items = rows_[first + k].Items;
        if (!items.isSlice() || items.size() != cells) return false;
    }

    // The cycles of the permutation, each as the positions it visits and an end mark: found
    // first, so that the moves below know their addresses ahead and can ask for them early
    // instead of waiting on one random read after another.
    constexpr std::uint32_t kEnd = UINT32_MAX;
    std::vector<std::uint32_t> cycles;
    cycles.reserve(n + n / 8);
    {
        std::vector<bool> seen(n, false);
        for (std::size_t start = 0; start < n; ++start) {
            if (seen[start] || order[start] == start) continue;
            std::size_t k = start;
            do {
                seen[k] = true;
                cycles.push_back(static_cast<std::uint32_t>(k));
                k = order[k];
            } while (k != start);
            cycles.push_back(kEnd);
        }
    }

    const std::size_t cellBytes = cells * sizeof(ListViewItem);
    std::unique_ptr<unsigned char[]> held(new unsigned char[cellBytes]);
    ListViewRow heldFlags;
    constexpr std::size_t kRecordAhead = 16, kCellsAhead = 8;
    auto row = [&](std::size_t k) -> ListViewRow& { return rows_[first + k]; };
    std::size_t i = 0;
    while (i < cycles.size()) {
        // Position k receives what stood at order[k], the next position of its cycle; the
        // last one receives what stood at the first.
        std::size_t k = cycles[i++];
        RelocateCells(row(k).Items.data(), cellBytes, held.get());
        CopyFlags(row(k), heldFlags);
        for (;; ++i) {
            // The record far ahead, then its cells (their address is in it) nearer.
            if (i + kRecordAhead < cycles.size() && cycles[i + kRecordAhead] != kEnd)
                __builtin_prefetch(&row(cycles[i + kRecordAhead]));
            if (i + kCellsAhead < cycles.size() && cycles[i + kCellsAhead] != kEnd) {
                const char* p =
                    reinterpret_cast<const char*>(row(cycles[i + kCellsAhead]).Items.data());
                for (std::size_t b = 0; b < cellBytes; b += 64)
                    __builtin_prefetch(p + b);
            }
            const std::uint32_t from = cycles[i];
            if (from == kEnd) break;
            RelocateCells(row(from).Items.data(), cellBytes, row(k).Items.data());
            CopyFlags(row(from), row(k));
            k = from;
        }
        ++i;
        std::memcpy(static_cast<void*>(row(k).Items.data()), held.get(), cellBytes);
        CopyFlags(heldFlags, row(k));
    }
    return true;
}

void RowTable::Reorder(std::size_t first, const std::vector<std::uint32_t>& order) {
    const std::size_t n = order.size();
    if (first > rows_.size() || n > rows_.size() - first) return;
    if (reorderInPlace(first, order)) return;
    std::vector<ListViewRow> moved;
    moved.reserve(n);
    // The cells follow their records into fresh blocks in the new order; a failure to get
    // room only leaves the rest where they are.
    arena_.Drop();
    // The records and their cells are read in random order: ask for them ahead of use,
    // first the record, then (once it is near) its cells.
    constexpr std::size_t kRecordAhead = 16, kCellsAhead = 8;
    bool room = true;
    for (std::size_t k = 0; k < n; ++k) {
        if (k + kRecordAhead < n) __builtin_prefetch(&rows_[first + order[k + kRecordAhead]]);
        if (k + kCellsAhead < n) {
            const ListViewItem* cells = rows_[first + order[k + kCellsAhead]].Items.data();
            __builtin_prefetch(cells);
            __builtin_prefetch(reinterpret_cast<const char*>(cells) + 64);
            __builtin_prefetch(reinterpret_cast<const char*>(cells) + 128);
        }
        moved.push_back(std::move(rows_[first + order[k]]));
        if (room) room = layOut(moved.back().Items);
    }
    for (std::size_t k = 0; k < n; ++k)
        rows_[first + k] = std::move(moved[k]);
}

bool RowTable::layOut(ItemCollection& items) noexcept {
    ListViewItem* from = items.data();
    const std::size_t n = items.size();
    if (!from || n == 0) return true;
    ListViewItem* to = nullptr;
    try {
        to = arena_.Allocate(n);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!to) return true; // too many cells for a slice: they keep their own block
    MoveCells(from, n, to);
    if (items.isSlice())
        detail::CellArena::ReleaseSlice(from);
    else
        ::operator delete(HeaderOf(from));
    items.set(to, n, true);
    return true;
}

} // namespace dadaridoza
