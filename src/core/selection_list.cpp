// Parsing and walking the selection lists of FindItem.

#include "core/selection_list.h"

#include "dadaridoza/platform/variant.h"

#include <cmath>
#include <limits>

namespace dadaridoza {

namespace {

// A whole number as the selection grammar reads it: numeric text, rounded half to even.
bool ReadNumber(std::string_view text, std::int64_t& out) {
    double d = 0;
    // Infinities and NaN are dropped before rounding, because neither could pass safely through
    // the cast below.
    if (!platform::ParseNumericText(text, d) || !std::isfinite(d)) return false;
    d = platform::RoundHalfEven(d);
    // The range is tested after rounding, so 2147483647.4 still fits. Callers narrow the result to
    // 32 bits and rely on this check.
    if (d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int64_t>(d);
    return true;
}

} // namespace

// A closed segment keeps its parsed size even if the count has since shrunk; an open one ends at
// the count given now. With a count of 5, "5-*" is strict and has size 0; with a count of 6 it has
// size 2.
std::int64_t SelectionList::SegmentSize(const Segment& s, std::int32_t count) const {
    const std::int64_t last = s.open ? count : s.last;
    if (s.open && (s.strict ? last <= s.first : last < s.first)) return 0;
    return last - s.first + 1;
}

// Counts entries, not distinct numbers: "3,2-4" gives 4, and 3 is visited twice.
std::int64_t SelectionList::Size(std::int32_t count) const {
    std::int64_t n = 0;
    for (const Segment& s : segments_)
        n += SegmentSize(s, count);
    return n;
}

SelectionList::ParseResult SelectionList::Parse(std::string_view text, std::int32_t count,
                                                SelectionList& out) {
    std::vector<Segment> segments;

    // An element with a "-": a range a-b or a-*; only the first two parts count.
    auto addRange = [&](std::string_view element) {
        const std::size_t dash = element.find('-');
        const std::string_view a = element.substr(0, dash);
        std::string_view b = element.substr(dash + 1);
        b = b.substr(0, b.find('-'));
        std::int64_t first = 0;
        if (!ReadNumber(a, first)) return;
        if (b == "*") {
            // Kept even while it selects nothing: it follows the count from now on.
            segments.push_back({static_cast<std::int32_t>(first), 0, true, true});
            return;
        }
        std::int64_t last = 0;
        // A range past the count is dropped whole, not clipped: with a count of 10, "3-12" adds
        // nothing, and neither does "4-4".
        if (!ReadNumber(b, last) || last <= first || last > count) return;
        segments.push_back(
            {static_cast<std::int32_t>(first), static_cast<std::int32_t>(last), false, false});
    };
    auto addNumber = [&](std::string_view element) {
        std::int64_t n = 0;
        // Only the upper bound is tested, so 0 becomes an entry.
        if (ReadNumber(element, n) && n <= count)
            segments.push_back(
                {static_cast<std::int32_t>(n), static_cast<std::int32_t>(n), false, false});
    };

    if (text.find(',') != std::string_view::npos) {
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = text.find(',', start);
            // For the last element comma is npos, and substr cuts the oversized length at the end
            // of the text.
            const std::string_view element = text.substr(start, comma - start);
            if (element.find('-') != std::string_view::npos)
                addRange(element);
            else
                addNumber(element);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    } else if (text.find('-') != std::string_view::npos) {
        addRange(text);
    } else if (text == "*") {
        if (count > 0) segments.push_back({1, 0, true, false});
    } else {
        double ignored = 0;
        // Only a lone element can end here. Inside a comma list an unreadable element is skipped.
        if (!platform::ParseNumericText(text, ignored)) return ParseResult::NotASelection;
        addNumber(text);
    }

    SelectionList parsed;
    parsed.segments_ = std::move(segments);
    // The caller's list stays untouched unless something is selected now.
    if (parsed.Size(count) == 0) return ParseResult::SelectsNothing;
    out = std::move(parsed);
    return ParseResult::Parsed;
}

// Sizes are subtracted until the position falls inside a segment: in "7,2-4" position 3 becomes
// offset 2 of the second, value 4. A position past the end leaves segment_ at the segment count.
SelectionList::Cursor SelectionList::From(std::int64_t position, std::int32_t count) const {
    Cursor c(this, count);
    if (position < 0) position = 0;
    while (c.segment_ < segments_.size()) {
        const std::int64_t size = SegmentSize(segments_[c.segment_], count);
        if (position < size) {
            c.offset_ = position;
            return c;
        }
        position -= size;
        ++c.segment_;
    }
    return c;
}

// Valid only while segment_ names a segment; the end position has no value.
std::int32_t SelectionList::Cursor::Value() const {
    return static_cast<std::int32_t>(list_->segments_[segment_].first + offset_);
}

void SelectionList::Cursor::Next() {
    ++offset_;
    SkipEmpty();
}

void SelectionList::Cursor::SkipEmpty() {
    // A loop, since several open segments in a row may be empty for this count.
    while (segment_ < list_->segments_.size() &&
           offset_ >= list_->SegmentSize(list_->segments_[segment_], count_)) {
        ++segment_;
        offset_ = 0;
    }
}

} // namespace dadaridoza
