#pragma once
// The row sort's algorithm, apart from the control: a Hoare partition around the middle
// element over keys that were read and converted once before sorting began. The pivot's key
// is copied in its own type, so a comparison converts nothing. The recursion goes into the
// smaller part and loops on the larger one, and a range that keeps splitting badly is
// finished by heap sort, so neither the stack nor the time can blow up on any input.

#include <algorithm>
#include <array>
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

// A NumberKey as one unsigned integer with the same order and the same ties: unconvertible
// texts first (0), then the numbers in their order, with -0 and +0 as one. Sorting by it
// compares plain integers.
inline std::uint64_t NumberOrderKey(const NumberKey& key) noexcept {
    if (!key.valid) return 0;
    const double value = key.value == 0 ? 0.0 : key.value;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    return (bits & kSign) ? ~bits : (bits | kSign);
}

// A numeric key that also orders whole numbers a double cannot tell apart (past 2^53 it has
// no step between neighbours): the double's order key, then the whole number's exact distance
// from that double. The distance is 0 for every other number, so those still tie exactly
// where their doubles do.
struct ExactNumberKey {
    std::uint64_t order = 0;
    std::int32_t rest = 0;

    friend bool operator<(const ExactNumberKey& a, const ExactNumberKey& b) {
        return a.order != b.order ? a.order < b.order : a.rest < b.rest;
    }
};

// The bytes of a packed key for the linear sort, least significant first.
template <class Key> struct KeyBytes;
template <> struct KeyBytes<std::uint64_t> {
    static constexpr unsigned kCount = 8;
    static unsigned Byte(std::uint64_t key, unsigned b) noexcept {
        return static_cast<unsigned>(key >> (8 * b)) & 0xFF;
    }
};
// The distance comes first, biased to 16 bits (a double's half step is at most 1024).
template <> struct KeyBytes<ExactNumberKey> {
    static constexpr unsigned kCount = 10;
    static unsigned Byte(const ExactNumberKey& key, unsigned b) noexcept {
        if (b < 2) return (static_cast<std::uint32_t>(key.rest + 0x8000) >> (8 * b)) & 0xFF;
        return static_cast<unsigned>(key.order >> (8 * (b - 2))) & 0xFF;
    }
};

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

// Sorts all of items by packed keys (KeyBytes) with the same result as QuickSort: while no two
// keys are equal the sorted order is the only one, and a byte-wise radix sort finds it in a
// few linear passes (a byte that is the same in every key costs no pass). Equal keys would be
// left in their original order there, which is not where the partition leaves them, so when
// any turn up the original order is put back and the partition sort does the work. The
// elements' rows must be their positions, as the sort's callers number them.
template <bool Descending, class Key> void SortByOrderKeys(std::vector<Keyed<Key>>& items) {
    using Bytes = KeyBytes<Key>;
    const std::size_t n = items.size();
    if (n < 2) return;
    if (n < 64 || n > UINT32_MAX) {
        QuickSort<Descending>(items, 0, static_cast<std::int64_t>(n) - 1);
        return;
    }
    // The fallback below finds each element's first position from its row, so elements
    // numbered otherwise go to the partition sort straight away.
    for (std::size_t k = 0; k < n; ++k)
        if (items[k].row != k) {
            QuickSort<Descending>(items, 0, static_cast<std::int64_t>(n) - 1);
            return;
        }
    // Keys that already rise (or fall) strictly have one order: no pass is needed.
    bool rising = true, falling = true;
    for (std::size_t k = 1; k < n && (rising || falling); ++k) {
        rising = rising && items[k - 1].key < items[k].key;
        falling = falling && items[k].key < items[k - 1].key;
    }
    if (rising || falling) {
        if (rising == Descending) std::reverse(items.begin(), items.end());
        return;
    }
    // value-initialised: all zero
    std::vector<std::array<std::uint32_t, 256>> counts(Bytes::kCount);
    for (const Keyed<Key>& e : items)
        for (unsigned b = 0; b < Bytes::kCount; ++b)
            ++counts[b][Bytes::Byte(e.key, b)];
    std::vector<Keyed<Key>> spare(n);
    Keyed<Key>* from = items.data();
    Keyed<Key>* to = spare.data();
    for (unsigned b = 0; b < Bytes::kCount; ++b) {
        std::array<std::uint32_t, 256>& c = counts[b];
        if (c[Bytes::Byte(from[0].key, b)] == n) continue;
        std::uint32_t sum = 0;
        for (std::uint32_t& x : c) {
            const std::uint32_t here = x;
            x = sum;
            sum += here;
        }
        for (std::size_t k = 0; k < n; ++k) {
            const Keyed<Key>& e = from[k];
            to[c[Bytes::Byte(e.key, b)]++] = e;
        }
        std::swap(from, to);
    }
    bool distinct = true;
    for (std::size_t k = 1; k < n && distinct; ++k)
        distinct = from[k - 1].key < from[k].key;
    if (!distinct) {
        // Each element knows its first position: put them back there.
        for (std::size_t k = 0; k < n; ++k)
            to[from[k].row] = from[k];
        if (to != items.data()) items.swap(spare);
        QuickSort<Descending>(items, 0, static_cast<std::int64_t>(n) - 1);
        return;
    }
    if (from != items.data()) items.swap(spare);
    if constexpr (Descending) std::reverse(items.begin(), items.end());
}

} // namespace dadaridoza::sorting
