#pragma once
// Collection: the run time's collection without keys, positions from 1. An index that is a
// number is rounded half to even; out of range fails with 9. Any text is taken as a key, and
// since there are none it fails with 5.
// Array: a dynamic array with the "never used" state of the run time: until the first
// ReDim (and after Erase) every access, LBound and UBound included, fails with 9.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/variant.h"

#include <cstdint>
#include <vector>

namespace dadaridoza::platform {

// Position of a collection index (1-based as given), or a failure: 5 for text, 94 for Null,
// 13 for objects. The range is not checked here.
std::int32_t CollectionPosition(const Variant& index);

template <class T> class Collection {
  public:
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }

    void Add(T item) { items_.push_back(std::move(item)); }
    // Inserts before the given position (1..Count); 9 when out of range.
    void AddBefore(const Variant& before, T item) {
        auto pos = checked(before);
        items_.insert(items_.begin() + pos, std::move(item));
    }
    // Inserts after the given position (1..Count); 9 when out of range.
    void AddAfter(const Variant& after, T item) {
        auto pos = checked(after);
        items_.insert(items_.begin() + pos + 1, std::move(item));
    }
    void Remove(const Variant& index) { items_.erase(items_.begin() + checked(index)); }
    void Clear() noexcept { items_.clear(); }

    T& Item(const Variant& index) { return items_[checked(index)]; }
    const T& Item(const Variant& index) const { return items_[checked(index)]; }
    T& operator()(const Variant& index) { return Item(index); }
    const T& operator()(const Variant& index) const { return Item(index); }

    auto begin() noexcept { return items_.begin(); }
    auto end() noexcept { return items_.end(); }
    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }

  private:
    std::size_t checked(const Variant& index) const {
        std::int32_t pos = CollectionPosition(index);
        if (pos < 1 || pos > Count()) RaiseError(err::SubscriptOutOfRange);
        return static_cast<std::size_t>(pos - 1);
    }
    std::vector<T> items_;
};

template <class T> class Array {
  public:
    bool IsUsed() const noexcept { return used_; }

    // ReDim a(lower To upper): fresh elements; 9 when upper < lower.
    void ReDim(std::int32_t lower, std::int32_t upper) {
        if (upper < lower) RaiseError(err::SubscriptOutOfRange);
        std::vector<T> fresh(static_cast<std::size_t>(std::int64_t{upper} - lower + 1));
        data_.swap(fresh);
        lower_ = lower;
        used_ = true;
    }
    void ReDim(std::int32_t upper) { ReDim(0, upper); }
    // ReDim Preserve: keeps the elements that stay inside the bounds; a never-used array gets
    // its first bounds.
    void ReDimPreserve(std::int32_t upper) {
        if (!used_) return ReDim(0, upper);
        if (upper < lower_) RaiseError(err::SubscriptOutOfRange);
        data_.resize(static_cast<std::size_t>(std::int64_t{upper} - lower_ + 1));
    }
    void Erase() noexcept {
        data_.clear();
        used_ = false;
        lower_ = 0;
    }

    std::int32_t LBound() const {
        if (!used_) RaiseError(err::SubscriptOutOfRange);
        return lower_;
    }
    std::int32_t UBound() const {
        if (!used_) RaiseError(err::SubscriptOutOfRange);
        return static_cast<std::int32_t>(std::int64_t{lower_} +
                                         static_cast<std::int64_t>(data_.size()) - 1);
    }

    T& operator()(std::int64_t index) { return data_[checked(index)]; }
    const T& operator()(std::int64_t index) const { return data_[checked(index)]; }
    // A tagged index is rounded half to even first.
    T& operator()(const Variant& index) { return (*this)(std::int64_t{index.ToLong()}); }
    const T& operator()(const Variant& index) const {
        return (*this)(std::int64_t{index.ToLong()});
    }

    // The elements in index order (empty when never used).
    auto begin() noexcept { return data_.begin(); }
    auto end() noexcept { return data_.end(); }
    auto begin() const noexcept { return data_.begin(); }
    auto end() const noexcept { return data_.end(); }

  private:
    std::size_t checked(std::int64_t index) const {
        if (!used_ || index < lower_ || index - lower_ >= static_cast<std::int64_t>(data_.size()))
            RaiseError(err::SubscriptOutOfRange);
        return static_cast<std::size_t>(index - lower_);
    }
    std::vector<T> data_;
    std::int32_t lower_ = 0;
    bool used_ = false;
};

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
