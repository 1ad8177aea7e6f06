// The in-place editor: the text box txtEdit laid over one cell with the cell's font, colour
// and text. Enter writes the text back (ItemChanged); StopEdit and the box losing the focus
// drop the edit. There is no cancel key. Whether an edit is open is the box's visibility;
// the cell it writes to is kept apart (EditorRow, EditorColumn), because presses and
// releases move the recorded cell while the box is open.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"
#include "render/render_resources.h"
#include "dadaridoza/platform/codepage.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza {

using platform::Variant;

daDariDoza::EditorHookup::EditorHookup(daDariDoza& list) {
    list.txtEdit.OnKeyPress = [&list](std::int16_t& KeyAscii) { list.txtEdit_KeyPress(KeyAscii); };
    list.txtEdit.OnLostFocus = [&list] { list.txtEdit_LostFocus(); };
    // The hidden box cannot take the keyboard.
    list.txtEdit.TabStop(false);
}

bool daDariDoza::CellExists(std::int32_t row, std::int32_t column) {
    if (row < 0 || row >= RowsCount() || column < 0) return false;
    return column < state_.Rows[static_cast<std::size_t>(row)].Items.Count();
}

void daDariDoza::SetEdit(const Variant& Row, const Variant& Column) {
    Procedure p{"SetEdit", kUserControl, core::kListModule};
    p.run([&] {
        p.step(10, [&] {
            state_.EditRow = core::ElementIndex(Row);
            state_.EditorRow = state_.EditRow;
        });
        p.step(20, [&] {
            state_.EditColumn = core::ElementIndex(Column);
            state_.EditorColumn = state_.EditColumn;
        });

        // Vertically into view: a row above the view becomes the top row, one below it the
        // last row counted as visible.
        std::int32_t top = 0;
        std::int32_t visible = 0;
        p.step(30, [&] { top = TopIndex(); });
        p.step(40, [&] { visible = VisibleItems(); });
        const std::int64_t r = state_.EditRow;
        if (p.test(50, [&] { return r < top; })) {
            p.step(60, [&] { TopIndex(static_cast<std::int32_t>(r)); });
        } else if (p.test(70, [&] { return r >= static_cast<std::int64_t>(top) + visible; })) {
            p.step(80, [&] { TopIndex(static_cast<std::int32_t>(r - visible + 1)); });
        }

        // The cell's look, each read with the Row and Column given; the first read of a
        // cell that does not exist fails.
        p.step(90, [&] { txtEdit.FontBold(CellAt(Row, Column).FontBold().IsTrue()); });
        p.step(100, [&] { txtEdit.FontItalic(CellAt(Row, Column).FontItalic().IsTrue()); });
        p.step(110, [&] { txtEdit.FontUnderline(CellAt(Row, Column).FontUnderline().IsTrue()); });
        p.step(120, [&] { txtEdit.FontName(CellAt(Row, Column).FontName()); });
        p.step(130, [&] { txtEdit.FontSize(CellAt(Row, Column).FontSize()); });
        p.step(140, [&] { txtEdit.FontStrikethru(CellAt(Row, Column).FontStrikethrough().IsTrue()); });
        p.step(150, [&] { txtEdit.ForeColor(CellAt(Row, Column).ForeColor()); });
        p.step(160, [&] { txtEdit.Text(CellAt(Row, Column).Text()); });

        // Over the cell: the row's top and height as the last repaint recorded them, the
        // column's stored left edge and width, one pixel in from the grid line on the left.
        RunPendingRedraw(); // the row's place is what the last repaint recorded
        std::int32_t boxTop = txtEdit.Top(), boxHeight = txtEdit.Height();
        std::int32_t boxWidth = txtEdit.Width(), boxLeft = txtEdit.Left();
        p.step(170, [&] { boxTop = RoundToInt32(state_.Rows.at(state_.EditRow).Top); });
        p.step(180, [&] { boxHeight = RoundToInt32(state_.Rows.at(state_.EditRow).Height); });
        p.step(190, [&] {
            boxWidth = RoundToInt32(platform::TwipsToPixels(state_.Columns.at(state_.EditColumn).Width()) - 1.0);
        });
        p.step(200, [&] {
            boxLeft = RoundToInt32(
                static_cast<double>(platform::TwipsToPixels(state_.Columns.at(state_.EditColumn).Left())) -
                HS.Value() + 1.0);
        });
        p.step(210, [&] { txtEdit.Move(boxLeft, boxTop, boxWidth, boxHeight); });

        p.step(220, [&] { txtEdit.Visible(true); });
        p.step(230, [&] { txtEdit.TabStop(txtEdit.Visible()); });
        p.step(240, [&] { txtEdit.SetFocus(); });
        p.step(250, [&] { txtEdit.SelStart(0); });
        p.step(260, [&] {
            txtEdit.SelLength(static_cast<std::int32_t>(platform::Utf8Length(txtEdit.Text())));
        });
    });
}

void daDariDoza::StopEdit() {
    Procedure p{"StopEdit", kUserControl, core::kListModule};
    p.run([&] {
        p.step(10, [&] { txtEdit.Visible(false); });
        p.step(20, [&] { txtEdit.TabStop(txtEdit.Visible()); });
    });
}

void daDariDoza::txtEdit_KeyPress(std::int16_t& KeyAscii) {
    // Every key but Enter is the text box's own.
    if (KeyAscii != 13) return;
    Procedure p{"txtEdit_KeyPress", kUserControl, core::kListModule};
    p.run([&] {
        const std::int32_t row = state_.EditorRow;
        const std::int32_t column = state_.EditorColumn;
        std::string newValue;
        bool stored = false;
        p.step(10, [&] {
            newValue = txtEdit.Text();
            // A cell gone since the box opened cannot take the text: the write reports it,
            // and the box stays open with the text so that nothing typed is lost.
            stored = CellExists(row, column);
            ItemText(row + 1, column + 1, newValue);
        });
        p.step(20, [&] { KeyAscii = 0; });
        if (!stored) p.leave();
        p.step(30, [&] { txtEdit.Visible(false); });
        p.step(40, [&] { txtEdit.TabStop(txtEdit.Visible()); });
        p.step(50, [&] { RaiseEvent(&__daDariDoza::ItemChanged, row + 1, column + 1, newValue); });
        // A host that opened the editor again from inside the event keeps its text.
        if (p.test(60, [&] { return !txtEdit.Visible(); })) p.step(70, [&] { txtEdit.Text(""); });
    });
}

void daDariDoza::txtEdit_LostFocus() { StopEdit(); }

} // namespace dadaridoza
