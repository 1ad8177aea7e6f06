// Sort, SortColumnIndex and the two partitioning procedures of daDariDoza. The column's texts
// are read once through ItemText and converted once into keys of their own type; the rows are
// then ordered by those keys and moved as whole records in one pass.

#include "dadaridoza/daDariDoza.h"

#include "core/procedure.h"
#include "core/sorting.h"
#include "dadaridoza/Error.h"
#include "dadaridoza/platform/ascii_text.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/locale.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace dadaridoza {

namespace {

// The keys of one range, convert(text, position) giving each.
template <class Key, class Convert>
std::vector<sorting::Keyed<Key>> MakeKeys(const std::vector<std::string_view>& texts,
                                          Convert&& convert) {
    std::vector<sorting::Keyed<Key>> items;
    items.reserve(texts.size());
    for (std::size_t k = 0; k < texts.size(); ++k)
        items.push_back({convert(texts[k], k), static_cast<std::uint32_t>(k)});
    return items;
}

// Sorts the keys; returns the order of the old positions.
template <bool Descending, class Key>
std::vector<std::uint32_t> Order(std::vector<sorting::Keyed<Key>>& items) {
    if constexpr (std::is_same_v<Key, std::uint64_t> ||
                  std::is_same_v<Key, sorting::ExactNumberKey>)
        sorting::SortByOrderKeys<Descending>(items);
    else
        sorting::QuickSort<Descending>(items, 0, static_cast<std::int64_t>(items.size()) - 1);
    std::vector<std::uint32_t> order(items.size());
    for (std::size_t k = 0; k < items.size(); ++k)
        order[k] = items[k].row;
    return order;
}

template <class Key, class Convert>
std::vector<std::uint32_t> OrderBy(bool descending, const std::vector<std::string_view>& texts,
                                   Convert&& convert) {
    std::vector<sorting::Keyed<Key>> items = MakeKeys<Key>(texts, convert);
    return descending ? Order<true>(items) : Order<false>(items);
}

// For a text that is a whole number (sign, digits with the locale's grouping, and at most
// zeros after the decimal separator) and that was converted to `value`, the nearest double:
// how far the whole number lies from `value`. Below 2^53 every whole number is its double, so
// only larger ones are read again, up to 64 bits of magnitude; any other text gives 0.
std::int32_t WholeNumberRest(std::string_view text, double value,
                             const platform::Locale& locale) noexcept {
    const double magnitude = value < 0 ? -value : value;
    if (!(magnitude >= 0x1p53 && magnitude <= 0x1p64)) return 0;
    const std::string_view s = platform::Trim(text);
    const std::string_view grouping = locale.groupingSeparator;
    const std::string_view decimal = locale.decimalSeparator;
    auto digit = [&](std::size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; };
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::uint64_t whole = 0;
    bool any = false;
    while (i < s.size()) {
        if (digit(i)) {
            const auto d = static_cast<std::uint64_t>(s[i] - '0');
            if (whole > (UINT64_MAX - d) / 10) return 0; // past 64 bits
            whole = whole * 10 + d;
            any = true;
            ++i;
        } else if (any && !grouping.empty() && s.substr(i, grouping.size()) == grouping &&
                   s.substr(i, decimal.size()) != decimal && digit(i + grouping.size())) {
            i += grouping.size();
        } else {
            break;
        }
    }
    if (!any) return 0;
    if (!decimal.empty() && s.substr(i, decimal.size()) == decimal) {
        i += decimal.size();
        while (i < s.size() && s[i] == '0')
            ++i;
    }
    if (i != s.size()) return 0;
    // The double is a whole number here; at 2^64 it lies just past the 64-bit range.
    std::int64_t distance = 0;
    if (magnitude == 0x1p64) {
        distance = -static_cast<std::int64_t>(0 - whole);
    } else {
        const auto nearest = static_cast<std::uint64_t>(magnitude);
        distance = whole >= nearest ? static_cast<std::int64_t>(whole - nearest)
                                    : -static_cast<std::int64_t>(nearest - whole);
    }
    // The nearest double is at most half a step away: 1024 at 2^64.
    if (distance > 1024 || distance < -1024) return 0;
    return static_cast<std::int32_t>(negative ? -distance : distance);
}

} // namespace

// ItemText(row, column), as a view: straight from the cell when the row holds it, else through
// ItemText, which reports why there is none.
std::string_view daDariDoza::SortText(std::int64_t row, std::int32_t column,
                                      std::deque<std::string>& spare) {
    const RowTable& rows = state_.Rows;
    if (row >= 1 && static_cast<std::uint64_t>(row) <= rows.size() && column >= 1) {
        const ItemCollection& items = rows[static_cast<std::size_t>(row - 1)].Items;
        if (static_cast<std::size_t>(column) <= items.size())
            return items[static_cast<std::size_t>(column - 1)].TextView();
    }
    return spare.emplace_back(ItemText(platform::Variant(row), platform::Variant(column)));
}

void daDariDoza::Sort(std::int32_t Column, cSortMode SortMode, cSortType SortType) {
    Procedure p{"Sort", kUserControl, kListModule};
    p.run([&] {
        std::int32_t columns = 0, rows = 0;
        p.step(10, [&] { columns = ColumnsCount(); });
        if (p.test(20, [&] { return columns == 0; })) p.leave();
        p.step(30, [&] { rows = RowsCount(); });
        if (p.test(40, [&] { return rows == 0; })) p.leave();
        // A column that names none (0, below -1, beyond the last) changes nothing.
        if (p.test(50, [&] { return Column > columns || Column == 0 || Column < -1; })) p.leave();
        if (p.test(60, [&] { return Column == -1; })) {
            p.step(70, [&] {
                state_.SortDirection = 0;
                state_.SortColumn = -1;
            });
            p.step(80, [&] { CheckForRedraw(); });
            p.leave();
        }

        // Every text is read, also after the first one with content: the same texts become
        // the keys, so the column is read once per sort.
        // The texts are views into the cells (or into `spare` for a read that failed): no host
        // code runs and no cell changes until the keys are made.
        std::vector<std::string_view> texts;
        std::deque<std::string> spare;
        bool hasContent = false;
        p.step(90, [&] {
            texts.reserve(static_cast<std::size_t>(rows));
            for (std::int32_t r = 1; r <= rows; ++r) {
                texts.push_back(SortText(r, Column, spare));
                if (!platform::IsBlank(texts.back())) hasContent = true;
            }
        });

        // A sort type outside the three is handled like an unknown mode: nothing moves.
        const bool knownType =
            SortType == cSortText || SortType == cSortNumeric || SortType == cSortDate;
        if (hasContent && knownType && texts.size() == static_cast<std::size_t>(rows)) {
            if (SortMode == cAscending) {
                bool sorted = false;
                p.step(100, [&] {
                    sorted = SortRowRange(false, state_.Rows, Column, SortType, {}, {}, &texts);
                });
                // A key that could not be converted was reported; the order is untouched.
                if (!sorted) p.leave();
                state_.SortDirection = 1;
                state_.SortColumn = Column - 1;
            } else if (SortMode == cDescending) {
                bool sorted = false;
                p.step(110, [&] {
                    sorted = SortRowRange(true, state_.Rows, Column, SortType, {}, {}, &texts);
                });
                if (!sorted) p.leave();
                state_.SortDirection = 0;
                state_.SortColumn = Column - 1;
            }
        }
        p.step(120, [&] { RaiseEvent(&__daDariDoza::SortDone); });
    });
}

std::int32_t daDariDoza::SortColumnIndex() {
    Procedure p{"SortColumnIndex", kUserControl, kListModule};
    std::int32_t result = 0;
    p.run([&] {
        p.step(10, [&] { result = state_.SortColumn == -1 ? -1 : state_.SortColumn + 1; });
    });
    return result;
}

bool daDariDoza::QuickSortAsc(RowTable& rows, std::int32_t column, cSortType sortType,
                              const platform::Variant& first, const platform::Variant& last) {
    return SortRowRange(false, rows, column, sortType, first, last, nullptr);
}

bool daDariDoza::QuickSortDesc(RowTable& rows, std::int32_t column, cSortType sortType,
                               const platform::Variant& first, const platform::Variant& last) {
    return SortRowRange(true, rows, column, sortType, first, last, nullptr);
}

bool daDariDoza::SortRowRange(bool descending, RowTable& rows, std::int32_t column,
                              cSortType sortType, const platform::Variant& first,
                              const platform::Variant& last, std::vector<std::string_view>* texts) {
    Procedure p{descending ? "QuickSortDesc" : "QuickSortAsc", kUserControl, kListModule};
    bool sorted = false;
    p.run([&] {
        std::int64_t lo = 0, hi = -1;
        p.step(10, [&] {
            lo = first.IsEmpty() ? rows.LBound() : first.ToLong();
            hi = last.IsEmpty() ? rows.UBound() : last.ToLong();
            if (lo < rows.LBound() || hi > rows.UBound())
                platform::RaiseError(platform::err::SubscriptOutOfRange);
        });
        if (hi < lo) {
            sorted = true;
            p.leave();
        }
        const std::size_t n = static_cast<std::size_t>(hi - lo + 1);

        std::vector<std::string_view> ownTexts;
        std::deque<std::string> spare;
        if (texts == nullptr || texts->size() != n) {
            p.step(20, [&] {
                ownTexts.reserve(n);
                for (std::int64_t r = lo; r <= hi; ++r)
                    ownTexts.push_back(SortText(r + 1, column, spare));
            });
            texts = &ownTexts;
        }
        if (texts->size() != n) p.leave();

        // A text that is no number (or no date) is a type mismatch: with SilentError off it is
        // reported once and nothing moves; with it on, such keys order before all others.
        bool unconvertible = false;
        auto numberKey = [&](std::optional<double> v) {
            if (!v || *v != *v) {
                unconvertible = true;
                return sorting::NumberKey{false, 0};
            }
            return sorting::NumberKey{true, *v};
        };

        std::vector<std::uint32_t> order;
        p.step(30, [&] {
            const platform::Locale& locale = platform::Locale::Current();
            switch (sortType) {
            case cSortText: {
                auto key = [&](std::string_view t, std::size_t) { return locale.ToLower(t); };
                order = OrderBy<std::string>(descending, *texts, key);
                break;
            }
            case cSortNumeric: {
                // Whole numbers past a double's steps keep their exact distance from it, in a
                // table made only when one turns up; without one the keys are plain integers.
                std::vector<std::int32_t> rests;
                auto key = [&](std::string_view t, std::size_t k) {
                    const std::optional<double> v = locale.ParseNumber(t);
                    if (v) {
                        if (const std::int32_t rest = WholeNumberRest(t, *v, locale)) {
                            if (rests.empty()) rests.resize(texts->size());
                            rests[k] = rest;
                        }
                    }
                    return sorting::NumberOrderKey(numberKey(v));
                };
                std::vector<sorting::Keyed<std::uint64_t>> items =
                    MakeKeys<std::uint64_t>(*texts, key);
                if (rests.empty()) {
                    order = descending ? Order<true>(items) : Order<false>(items);
                    break;
                }
                std::vector<sorting::Keyed<sorting::ExactNumberKey>> exact;
                exact.reserve(items.size());
                for (const sorting::Keyed<std::uint64_t>& e : items)
                    exact.push_back({{e.key, rests[e.row]}, e.row});
                items = {};
                order = descending ? Order<true>(exact) : Order<false>(exact);
                break;
            }
            case cSortDate: {
                auto key = [&](std::string_view t, std::size_t) {
                    return sorting::NumberOrderKey(numberKey(locale.ParseDate(t)));
                };
                order = OrderBy<std::uint64_t>(descending, *texts, key);
                break;
            }
            default:
                break;
            }
        });
        p.step(40, [&] {
            if (unconvertible && !Error::SilentErrorFlag().IsTrue())
                platform::RaiseError(platform::err::TypeMismatch);
        });
        if (order.size() != n) p.leave();

        // Move the records into their new places in one pass; their cells are laid out anew
        // in the new order, so later walks in row order stay sequential.
        p.step(50, [&] {
            rows.Reorder(static_cast<std::size_t>(lo), order);
            sorted = true;
        });
    });
    return sorted;
}

} // namespace dadaridoza
