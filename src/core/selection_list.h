#pragma once
// The row and column selections of FindItem ("*", "3", "2-5", "1,3,5-7,9-*"), parsed once and
// then read as a list of numbers by position. "*" and ranges that end in "*" are kept as open
// segments that follow the current count, so a remembered selection sees rows and columns
// added or removed after it was parsed; fixed numbers and closed ranges keep what they named.

#include <cstdint>
#include <string_view>
#include <vector>

namespace dadaridoza {

class SelectionList {
  public:
    enum class ParseResult {
        Parsed,         // selects at least one number at the given count
        SelectsNothing, // a valid form whose every element failed its test
        NotASelection,  // no ",", no "-", not "*" and not a number
    };

    // Parses text against count; out is replaced only when the result is Parsed.
    static ParseResult Parse(std::string_view text, std::int32_t count, SelectionList& out);

    // The number of entries at the given count.
    std::int64_t Size(std::int32_t count) const;

    // Walks the entries from a position on, in the order they were written.
    class Cursor {
      public:
        bool AtEnd() const { return segment_ >= list_->segments_.size(); }
        std::int32_t Value() const;
        void Next();

      private:
        friend class SelectionList;
        Cursor(const SelectionList* list, std::int32_t count) : list_(list), count_(count) {}
        void SkipEmpty();
        const SelectionList* list_;
        std::int32_t count_;
        std::size_t segment_ = 0;
        std::int64_t offset_ = 0;
    };
    Cursor From(std::int64_t position, std::int32_t count) const;

    // Calls visit(number, position) for each entry from a position on, in order, until it
    // returns true; returns whether one did. A plain loop per segment: the search's walk.
    template <class Visit>
    bool VisitFrom(std::int64_t position, std::int32_t count, Visit&& visit) const {
        std::int64_t start = 0; // the position of the segment's first entry
        for (const Segment& s : segments_) {
            const std::int64_t size = SegmentSize(s, count);
            for (std::int64_t k = position > start ? position - start : 0; k < size; ++k)
                if (visit(static_cast<std::int32_t>(s.first + k), start + k)) return true;
            start += size;
        }
        return false;
    }

  private:
    struct Segment {
        std::int32_t first;
        std::int32_t last; // for open segments: unused, the count is the end
        bool open;         // ends at the current count
        bool strict;       // an open range needs its end above its start
    };
    std::int64_t SegmentSize(const Segment& s, std::int32_t count) const;

    std::vector<Segment> segments_;
};

} // namespace dadaridoza
