// AutoColumnSize: fits chosen columns to their content. A column becomes 10 pixels wider
// than the wider of its caption and the widest cell text that repaints have drawn in it
// (cells never drawn have no width yet and do not count). The widths are stored directly,
// the later columns' left edges move with them, and one scroll update and one repaint
// follow at the end.
#include <algorithm>
#include <string>
#include <vector>

#include "config/settings_support.h"
#include "core/procedure.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza {

using platform::Variant;

namespace {

constexpr float kMargin = 10.0f;

// The column numbers the array names, as texts, read from its lower bound up. Reading stops
// at the first element that cannot be read (an array never sized has none).
std::vector<std::string> RequestedColumns(const platform::Array<Variant>& lColumns) {
    std::vector<std::string> out;
    try {
        const std::int32_t last = lColumns.UBound();
        for (std::int64_t i = lColumns.LBound(); i <= last; ++i)
            out.push_back(lColumns(i).ToString());
    } catch (const platform::AutomationError&) {
        // The elements read so far are the request.
    }
    return out;
}

} // namespace

void daDariDoza::AutoColumnSize(const platform::Array<Variant>& lColumns) {
    Procedure p{"AutoColumnSize", kUserControl, kListModule};
    // The widths come from what the repaints drew: a repaint still pending draws first.
    RunPendingRedraw();
    p.run([&] {
        if (p.test(10, [&] { return ColumnsCount() == 0; })) p.leave();
        const std::vector<std::string> requested = RequestedColumns(lColumns);
        // Captions are drawn in DefaultColumnFont, so they are measured in it.
        platform::Surface measure(1, 1);
        p.step(20, [&] {
            const auto font = DefaultColumnFont();
            if (!font) platform::RaiseError(platform::err::ObjectNotSet);
            measure.Font(font->Clone());
        });
        // The count is read again after every yield: a host may remove columns meanwhile.
        for (std::int32_t c = 1; p.loop(30, [&] { return c <= ColumnsCount(); }); ++c) {
            p.step(40, [&] { platform::DoEvents(*this); });
            if (!p.test(50, [&] { return c <= ColumnsCount(); })) break;
            const std::string number = std::to_string(c);
            const bool wanted = requested.empty() ||
                                std::find(requested.begin(), requested.end(), number) !=
                                    requested.end();
            if (!wanted) continue;
            p.step(60, [&] {
                float widest = 0;
                const std::int32_t rows = RowsCount();
                const auto column = static_cast<std::size_t>(c - 1);
                for (std::int32_t r = 0; r < rows; ++r) {
                    const ItemCollection& cells = state_.Rows[static_cast<std::size_t>(r)].Items;
                    // A row without this cell is the cell property's failure to report.
                    const float w = column < cells.size() ? cells[column].TextWidth()
                                                          : ItemTextWidth(r + 1, c);
                    widest = std::max(widest, w);
                }
                ColumnHeader& header = state_.Columns.at(c - 1);
                const float caption = measure.TextWidth(header.Text());
                const float pixels = std::max(caption, widest) + kMargin;
                const float before = header.Width();
                header.Width(platform::PixelsToTwips(pixels));
                const float shift = header.Width() - before;
                const std::int32_t last = state_.Columns.UBound();
                for (std::int32_t later = c; later <= last; ++later) {
                    ColumnHeader& next = state_.Columns.at(later);
                    next.Left(next.Left() + shift);
                }
            });
        }
        p.step(70, [&] { CheckScroll(); });
        p.step(80, [&] { Redraw(); });
    });
}

} // namespace dadaridoza
