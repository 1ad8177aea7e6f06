// The list's side of its two scroll bars: VS holds the top row in its Value, HS the
// horizontal offset of the columns in pixels. CheckScroll sets their ranges and needed flags
// from the content, CheckScrollPlacement lays them along the edges, the handlers of their
// Change and Scroll events repaint the list from the new position, and TopIndex moves the
// top row through VS. The needed flag of a bar is the text "True" or "False" in its Tag;
// only CheckScroll writes it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "config/settings_support.h"
#include "core/list_core_internal.h"
#include "core/procedure.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/surface.h"
#include "scrollbars/long_math.h"

namespace dadaridoza {

namespace {

constexpr const char* kNeeded = "True";
constexpr const char* kNotNeeded = "False";

bool Needed(const ScrollBarControl& bar) {
    return bar.Tag() == kNeeded;
}

// The list's ranges start at 0, and a bar is given only a range it does not have yet: the
// same again would only lay out and repaint the bar as it is, and a fill runs CheckScroll
// once per row.
void StartAtZero(ScrollBarControl& bar) {
    if (bar.Min() != 0) bar.Min(0);
}
void EndAt(ScrollBarControl& bar, std::int32_t max) {
    if (bar.Max() != max) bar.Max(max);
}

// The common body of the four bar handlers. The yield lets the moves already queued run
// first, so the one repaint shows the newest position; repaints requested meanwhile give up.
// `then` runs last, inside the same procedure. `scrolling` is the list's IsScrolling.
template <class Then>
void YieldThenRepaint(daDariDoza& list, bool& scrolling, Procedure& p, Then&& then) {
    const bool ran = p.run([&] {
        p.step(10, [&] { scrolling = true; });
        p.step(20, [&] { platform::DoEvents(list); });
        p.step(30, [&] { scrolling = false; });
        p.step(40, [&] { list.Redraw(); });
        then();
    });
    // A reported failure in the yield must not leave every later repaint giving up.
    if (!ran) scrolling = false;
}

void YieldThenRepaint(daDariDoza& list, bool& scrolling, Procedure& p) {
    YieldThenRepaint(list, scrolling, p, [] {});
}

} // namespace

daDariDoza::VSEvents::VSEvents(daDariDoza& owner) : list(owner) {
    owner.VS.SetEventSink(this);
}
void daDariDoza::VSEvents::Change() {
    list.VS_Change();
}
void daDariDoza::VSEvents::Scroll() {
    list.VS_Scroll();
}

daDariDoza::HSEvents::HSEvents(daDariDoza& owner) : list(owner) {
    owner.HS.SetEventSink(this);
}
void daDariDoza::HSEvents::Change() {
    list.HS_Change();
}
void daDariDoza::HSEvents::Scroll() {
    list.HS_Scroll();
}

void daDariDoza::CheckScroll() {
    NoteEffect(Effect::CheckScroll);
    Procedure p{"CheckScroll", kUserControl, kListModule};
    p.run([&] {
        if (p.test(10, [&] { return ColumnsCount() == 0; })) {
            // The flags keep their text and nothing is placed.
            p.step(20, [&] { VS.Visible(false); });
            p.step(30, [&] { HS.Visible(false); });
            p.step(40, [&] { EndAt(VS, 0); });
            p.step(50, [&] { VS.Value(0); });
            p.step(60, [&] {
                EndAt(HS, 0);
                scroll_.VBarWidthInHRange = 0;
            });
            p.step(70, [&] { HS.Value(0); });
            p.leave();
        }

        // Horizontal range: how far the columns reach past the inner width. It goes to the bar
        // once it is whole (with the vertical bar's width, when that bar is needed): every
        // range the bar is given sizes its thumb, and a fill runs this once per row.
        // What the vertical bar adds to it goes along, so that the two stay a pair; a step
        // that fails leaves both as the bar has them.
        std::int32_t hMax = HS.Max();
        std::int32_t hVBarWidth = scroll_.VBarWidthInHRange;
        float total = 0;
        p.step(80, [&] {
            const std::int32_t last = state_.Columns.UBound();
            for (std::int32_t c = 0; c <= last; ++c)
                total +=
                    platform::TwipsToPixels(state_.Columns[static_cast<std::size_t>(c)].Width());
        });
        const float inner = static_cast<float>(ScaleWidth());
        if (p.test(90, [&] { return total > inner; })) {
            // The old range without what the vertical bar added to it, so that only a real
            // shrink of the columns' range resets the offset.
            std::int32_t oldMax = 0;
            p.step(100, [&] {
                StartAtZero(HS);
                oldMax = HS.Max() - scroll_.VBarWidthInHRange;
            });
            float extent = 0;
            p.step(110, [&] {
                // A negative empty field would shorten the range below the columns' own.
                const float field =
                    std::max(0.0f, platform::TwipsToPixels(EmptyColumnFieldWidth()));
                extent = total - inner + field;
            });
            p.step(120, [&] {
                hMax = CLng(extent);
                hVBarWidth = 0;
            });
            if (p.test(130, [&] { return extent < static_cast<float>(oldMax); }))
                p.step(140, [&] { HS.Value(0); });
            p.step(150, [&] { HS.Tag(kNeeded); });
        } else {
            p.step(160, [&] { HS.Tag(kNotNeeded); });
            p.step(170, [&] {
                hMax = 0;
                hVBarWidth = 0;
            });
            p.step(180, [&] { HS.Value(0); });
        }

        // The columns under the vertical bar can be scrolled into view: its width joins the
        // horizontal range whenever the bar is needed.
        const auto addVBarWidth = [&] {
            const std::int32_t width = CLng(VS.Width());
            hMax = CheckedLong(std::int64_t{hMax} + width);
            hVBarWidth += width;
        };

        if (p.test(190, [&] { return RowsDynamic().IsTrue(); })) {
            // Rows as high as their fonts: the bar can scroll until the last row is on top.
            if (p.test(200, [&] { return RowsCount() > 1; })) {
                p.step(210, [&] { StartAtZero(VS); });
                p.step(220, [&] { EndAt(VS, RowsCount() - 1); });
                p.step(230, addVBarWidth);
                p.step(240, [&] { VS.Tag(kNeeded); });
            } else {
                p.step(250, [&] { VS.Tag(kNotNeeded); });
                p.step(260, [&] { EndAt(VS, 0); });
                p.step(270, [&] { VS.Value(0); });
            }
        } else {
            // Rows of one height: at the maximum the last row is the lowest fully visible one.
            std::int32_t visible = 0;
            p.step(280, [&] { visible = VisibleItems(); });
            const std::int32_t rows = RowsCount();
            if (p.test(290, [&] { return visible < rows; })) {
                p.step(300, [&] { StartAtZero(VS); });
                p.step(310, [&] { EndAt(VS, rows - visible); });
                if (p.test(320, [&] { return VS.Max() >= 1; })) {
                    p.step(330, addVBarWidth);
                    p.step(340, [&] { VS.Tag(kNeeded); });
                } else {
                    p.step(350, [&] { VS.Tag(kNotNeeded); });
                }
            } else {
                p.step(360, [&] { VS.Tag(kNotNeeded); });
                p.step(370, [&] { EndAt(VS, 0); });
                p.step(380, [&] { VS.Value(0); });
            }
        }
        p.step(385, [&] {
            EndAt(HS, hMax);
            scroll_.VBarWidthInHRange = hVBarWidth;
        });
        p.step(390, [&] { CheckScrollPlacement(); });
    });
}

std::int32_t daDariDoza::VisibleItems() {
    Procedure p{"VisibleItems", kUserControl, kListModule};
    std::int32_t count = -1;
    p.run([&] {
        if (p.test(10, [&] { return RowsCount() == 0; })) {
            count = 0;
            p.leave();
        }
        float bottom = 0;
        p.step(20, [&] {
            bottom = static_cast<float>(ScaleHeight());
            if (Needed(HS)) bottom -= static_cast<float>(HS.Height());
        });
        if (p.test(30, [&] { return RowsDynamic().IsTrue(); })) {
            // The heights the last repaint recorded; a row never painted adds 0.
            RunPendingRedraw();
            float running = 0;
            p.step(40, [&] { running = static_cast<float>(ColumnHeight()); });
            std::int32_t last = -1;
            p.step(50, [&] { last = state_.Rows.UBound(); });
            while (p.loop(60, [&] { return running <= bottom; })) {
                ++count;
                if (count > last) break;
                p.step(70, [&] { running += state_.Rows.at(count).Height; });
            }
        } else {
            // A height that rounds below one pixel still steps by one, so the count ends.
            std::int32_t step = 1;
            p.step(80, [&] { step = std::max(1, CLng(platform::TwipsToPixels(RowHeight()))); });
            float top = 0;
            p.step(90, [&] { top = static_cast<float>(ColumnHeight()); });
            // The positions top, top + step, ... up to the bottom, one row each.
            if (bottom >= top)
                count += static_cast<std::int32_t>(
                             std::floor((bottom - top) / static_cast<float>(step))) +
                         1;
        }
    });
    return count;
}

void daDariDoza::CheckScrollPlacement() {
    NoteEffect(Effect::CheckScrollPlacement);
    Procedure p{"CheckScrollPlacement", kUserControl, kListModule};
    p.run([&] {
        int b = 0;
        p.step(10, [&] { b = BorderVisible().IsTrue() ? 1 : 0; });
        const bool horizontal = Needed(HS);
        const bool vertical = Needed(VS);
        const double width = ScaleWidth();
        const double height = ScaleHeight();
        std::int32_t hLength = 0;
        std::int32_t vLength = 0;
        if (horizontal) {
            p.step(20, [&] { HS.Top(static_cast<int>(height) - HS.Height() - b); });
            p.step(30, [&] { HS.Left(b); });
            p.step(40, [&] { hLength = CLng(width - 2 * b); });
        }
        if (vertical) {
            p.step(50, [&] { VS.Top(b); });
            p.step(60, [&] { VS.Left(static_cast<int>(width) - VS.Width() - b); });
            p.step(70, [&] { vLength = CLng(height - 2 * b); });
        }
        // A control smaller than its bars leaves them no length rather than a negative one.
        if (horizontal && vertical) {
            p.step(80, [&] { VS.Height(std::max(0, vLength - HS.Height())); });
            p.step(90, [&] { HS.Width(std::max(0, hLength - VS.Width())); });
        } else {
            p.step(100, [&] { VS.Height(std::max(0, vLength)); });
            p.step(110, [&] { HS.Width(std::max(0, hLength)); });
        }
        p.step(120, [&] { VS.Visible(vertical); });
        p.step(130, [&] { HS.Visible(horizontal); });
    });
}

void daDariDoza::VS_Change() {
    Procedure p{"VS_Change", kUserControl, kListModule};
    YieldThenRepaint(*this, state_.IsScrolling, p);
}

void daDariDoza::HS_Change() {
    Procedure p{"HS_Change", kUserControl, kListModule};
    YieldThenRepaint(*this, state_.IsScrolling, p);
}

void daDariDoza::VS_Scroll() {
    Procedure p{"VS_Scroll", kUserControl, kListModule};
    YieldThenRepaint(*this, state_.IsScrolling, p,
                     [&] { p.step(50, [&] { RaiseEvent(&__daDariDoza::Scroll); }); });
}

void daDariDoza::HS_Scroll() {
    // Horizontal scrolling tells the host nothing.
    Procedure p{"HS_Scroll", kUserControl, kListModule};
    YieldThenRepaint(*this, state_.IsScrolling, p);
}

std::int32_t daDariDoza::TopIndex() const {
    return core::GuardedRead<std::int32_t>("TopIndex", [&] { return VS.Value(); });
}

void daDariDoza::TopIndex(std::int32_t value) {
    Procedure p{"TopIndex", kUserControl, kListModule};
    p.run([&] {
        std::int32_t visible = 0;
        p.step(10, [&] { visible = VisibleItems(); });
        const std::int32_t rows = RowsCount();
        // The upper bound first, then the lower: an empty list gets row 0, never -1.
        p.step(20, [&] {
            if (value > rows - 1) value = rows - 1;
            if (value < 0) value = 0;
        });
        p.step(30, [&] { PropertyChanged("TopIndex"); });
        if (p.test(40, [&] { return VS.Max() < rows - visible; }))
            p.step(50, [&] { VS.Max(rows - visible); });
        // Not held to the bar's Max: the last row may become the top row.
        p.step(60, [&] { VS.Value(value); });
        p.step(70, [&] { CheckForRedraw(); });
    });
}

} // namespace dadaridoza
