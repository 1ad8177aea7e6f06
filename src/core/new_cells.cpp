// The factory of cells. A new cell takes its font and text colour from the control's
// defaults at the moment it is made; all new cells made under the same defaults share one
// style, which a cell copies only when one of its own style fields is written.
#include <string>

#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"

namespace dadaridoza {

namespace {

constexpr OLE_COLOR kNewCellForeColorDis = 0x80000011u; // system colour 17, grey text
constexpr OLE_COLOR kNewCellBackColorDis = 0x8000000Fu; // system colour 15, button face

bool SameDefaults(const CellStyleFields& a, const CellStyleFields& b) {
    return a.ForeColor == b.ForeColor && a.FontBold == b.FontBold && a.FontItalic == b.FontItalic &&
           a.FontUnderline == b.FontUnderline && a.FontStrikethrough == b.FontStrikethrough &&
           a.FontSize == b.FontSize && a.FontName == b.FontName;
}

} // namespace

CellStyleRef daDariDoza::NewCellStyle() {
    Procedure p{"EmptyItem", kUserControl, core::kListModule};
    CellStyleFields f;
    f.BackColor = platform::Variant(DefaultColorMarker);
    f.ForeColorSelect = f.BackColor;
    f.BackColorSelect = f.BackColor;
    f.ForeColorDis = kNewCellForeColorDis;
    f.BackColorDis = kNewCellBackColorDis;
    f.IconAlignment = cItemLeft;
    f.Alignment = cItemLeft;
    f.AllowEdit = platform::VFalse;
    p.run([&] {
        p.step(10, [&] { f.ForeColor = DefaultItemForeColor(); });
        p.step(20, [&] {
            const std::shared_ptr<platform::Font> font = DefaultItemFont();
            if (!font) platform::RaiseError(platform::err::ObjectNotSet);
            f.FontBold = font->Bold();
            f.FontItalic = font->Italic();
            f.FontUnderline = font->Underline();
            f.FontStrikethrough = font->Strikethrough();
            f.FontSize = font->Size();
            f.FontName = font->Name();
        });
    });
    if (!newCellStyle_ || !SameDefaults(*newCellStyle_, f)) newCellStyle_ = CellStyleRef::Make(f);
    return newCellStyle_;
}

ListViewItem daDariDoza::EmptyItem(const platform::Variant& aText) {
    Procedure p{"EmptyItem", kUserControl, core::kListModule};
    std::string text;
    p.run([&] { p.step(10, [&] { text = aText.ToString(); }); });
    return EmptyItem(text, NewCellStyle());
}

ListViewItem daDariDoza::EmptyItem(std::string_view text, const CellStyleRef& style) {
    ListViewItem cell(text, style);
    cell.Enabled(platform::VTrue);
    return cell;
}

} // namespace dadaridoza
