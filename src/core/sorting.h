#pragma once
// The row sort's algorithm, apart from the control: a Hoare partition around the middle
// element over keys that were read and converted once before sorting began. The pivot's key
// is copied in its own type, so a comparison converts nothing. The recursion goes into the
// smaller part and loops on the larger one, and a range that keeps splitting badly is
// finished by heap sort, so neither the stack nor the time can blow up on any input.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dadaridoza::sorting {

// A key of a numeric or date sort. A text that could not be converted orders before every
// number, so it comes first ascending and last descending.
struct NumberKey {
    bool valid = false;
    double value = 0;

    friend bool operator<(const NumberKey& a, const NumberKey& b) {
        if (a.valid != b.valid) return b.valid;
        return a.valid && a.value < b.value;
    }
};

// A NumberKey as an integer that orders the same way: 0 for a text that is no number, every
// number above it in the order of its value (-0 and 0 the same). The sort then compares one
// integer where it compared a flag and a double, and moves 16 bytes per element, not 24.
inline std::uint64_t PackNumberKey(const NumberKey& key) noexcept {
    if (!key.valid) return 0;
    const double v = key.value == 0 ? 0.0 : key.value;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Negative numbers reversed below the positive ones; -infinity still lies above 0.
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// One element to sort: its key and the position of its row before the sort.
template <class Key> struct Keyed {
    Key key;
    std::uint32_t row;
};

// The middle of first..last rounded half to even, as the pivot position.
inline std::int64_t MiddleIndex(std::int64_t first, std::int64_t last) {
    const std::int64_t sum = first + last;
    std::int64_t mid = sum >= 0 ? sum / 2 : -((-sum + 1) / 2); // floor
    if ((sum & 1) != 0 && (mid & 1) != 0) ++mid;
    return mid;
}

namespace detail {

template <bool Descending, class Key> bool Before(const Key& a, const Key& b) {
    if constexpr (Descending)
        return b < a;
    else
        return a < b;
}

inline int DepthBudget(std::size_t n) {
    int depth = 0;
    while (n > 1) {
        n >>= 1;
        ++depth;
    }
    return 2 * depth + 8;
}

template <bool Descending, class Key>
void SortRange(std::vector<Keyed<Key>>& v, std::int64_t lo, std::int64_t hi, int depth) {
    while (lo < hi) {
        if (depth-- <= 0) {
            auto cmp = [](const Keyed<Key>& a, const Keyed<Key>& b) {
                return Before<Descending>(a.key, b.key);
            };
            std::make_heap(v.begin() + lo, v.begin() + hi + 1, cmp);
            std::sort_heap(v.begin() + lo, v.begin() + hi + 1, cmp);
            return;
        }
        const Key pivot = v[static_cast<std::size_t>(MiddleIndex(lo, hi))].key;
        std::int64_t i = lo, j = hi;
        do {
            while (i < hi && Before<Descending>(v[i].key, pivot))
                ++i;
            while (j > lo && Before<Descending>(pivot, v[j].key))
                --j;
            if (i <= j) {
                if (i != j) std::swap(v[i], v[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        // lo..j and i..hi remain: recurse into the smaller, loop on the larger.
        if (j - lo < hi - i) {
            SortRange<Descending>(v, lo, j, depth);
            lo = i;
        } else {
            SortRange<Descending>(v, i, hi, depth);
            hi = j;
        }
    }
}

} // namespace detail

// Sorts items[first..last] (inclusive) ascending, or descending with Descending = true.
template <bool Descending, class Key>
void QuickSort(std::vector<Keyed<Key>>& items, std::int64_t first, std::int64_t last) {
    if (first < 0 || last >= static_cast<std::int64_t>(items.size()) || first >= last) return;
    detail::SortRange<Descending>(items, first, last,
                                  detail::DepthBudget(static_cast<std::size_t>(last - first + 1)));
}

} // namespace dadaridoza::sorting
