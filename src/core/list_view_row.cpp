// A row's cell collection (positions from 1, no keys) and the row table with its three
// states. Appending grows the storage geometrically, so filling a list is linear.
#include "dadaridoza/ListViewRow.h"

#include <algorithm>
#include <cmath>

#include "dadaridoza/platform/errors.h"

namespace dadaridoza {

ListViewItem& ItemCollection::Item(std::int64_t position) {
    if (position < 1 || position > static_cast<std::int64_t>(items_.size()))
        platform::RaiseError(platform::err::SubscriptOutOfRange);
    return items_[static_cast<std::size_t>(position - 1)];
}

ListViewItem& ItemCollection::Item(const platform::Variant& index) {
    // A text is a key; the cells carry none, so every text fails, even one that spells a
    // number.
    if (index.IsString()) platform::RaiseError(platform::err::InvalidProcedureCall);
    const double position = platform::RoundHalfEven(index.ToDouble());
    if (!(position >= 1 && position <= static_cast<double>(items_.size())))
        platform::RaiseError(platform::err::SubscriptOutOfRange);
    return items_[static_cast<std::size_t>(position) - 1];
}

void ItemCollection::Remove(std::int64_t position) {
    if (position < 1 || position > static_cast<std::int64_t>(items_.size()))
        platform::RaiseError(platform::err::SubscriptOutOfRange);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position - 1));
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
    std::vector<ListViewRow> one(1);
    rows_.swap(one);
    exists_ = true;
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

} // namespace dadaridoza
