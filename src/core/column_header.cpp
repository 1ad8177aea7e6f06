// The column object's library-internal counter and the column table with its three states
// and self-filling slots.
#include "dadaridoza/ColumnHeader.h"

#include "core/procedure.h"
#include "dadaridoza/platform/errors.h"

namespace dadaridoza {

// The result starts at 0 and is filled inside step 10, so 0 is what remains if the step ends
// before its assignment.
std::int32_t ColumnHeader::ItemsChecked() const {
    Procedure p{"ItemsChecked", kClassModule, "ColumnHeader"};
    std::int32_t result = 0;
    p.run([&] { p.step(10, [&] { result = itemsChecked_; }); });
    return result;
}

// Stores the count as given. Keeping it in line with the cells is the caller's job: ItemChecked
// reads it and writes it back one higher or lower.
void ColumnHeader::ItemsChecked(std::int32_t v) {
    Procedure p{"ItemsChecked", kClassModule, "ColumnHeader"};
    p.run([&] { p.step(10, [&] { itemsChecked_ = v; }); });
}

// Raises an error until the table exists; after that the lower bound is 0, even if no slots are
// left.
std::int32_t ColumnTable::LBound() const {
    if (!exists_) platform::RaiseError(platform::err::SubscriptOutOfRange);
    return 0;
}

// The last zero-based index: three slots give 2. RemoveAt and Shrink leave exists_ set, so a table
// emptied by them gives -1 here instead of an error.
std::int32_t ColumnTable::UBound() const {
    if (!exists_) platform::RaiseError(platform::err::SubscriptOutOfRange);
    return static_cast<std::int32_t>(slots_.size()) - 1;
}

// The checked access. The 64-bit index is tested for below zero before the cast to size_t, which
// would turn -1 into a huge position.
ColumnHeader& ColumnTable::at(std::int64_t i) {
    if (!exists_ || i < 0 || i >= static_cast<std::int64_t>(slots_.size()))
        platform::RaiseError(platform::err::SubscriptOutOfRange);
    return (*this)[static_cast<std::size_t>(i)];
}

// Unchecked, so i must be below the slot count. An empty slot gets its header on first use, which
// means that even a read can create a column. The header lives on the heap, so the reference
// survives growth of slots_.
ColumnHeader& ColumnTable::operator[](std::size_t i) {
    auto& slot = slots_[i];
    if (!slot) slot = std::make_shared<ColumnHeader>();
    return *slot;
}

// Looks without creating: null means either an index past the end or a slot that nothing has used
// yet.
ColumnHeader* ColumnTable::peek(std::size_t i) const noexcept {
    return i < slots_.size() ? slots_[i].get() : nullptr;
}

// Leaves one empty slot, so UBound gives 0. The former headers are released when the swapped-out
// vector goes out of scope.
void ColumnTable::MakeCleared() {
    std::vector<std::shared_ptr<ColumnHeader>> one(1);
    slots_.swap(one);
    exists_ = true;
}

// On a table that does not exist yet, the single slot from MakeCleared is already the appended
// one. On a cleared table a second slot is added.
void ColumnTable::Append() {
    if (!exists_) {
        MakeCleared();
        return;
    }
    slots_.emplace_back();
}

// Later columns move down by one index; an index past the end is ignored.
void ColumnTable::RemoveAt(std::size_t i) {
    if (i < slots_.size()) slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
}

// Drops the last slot. On an empty table it does nothing, since pop_back there would be undefined.
void ColumnTable::Shrink() {
    if (!slots_.empty()) slots_.pop_back();
}

} // namespace dadaridoza
