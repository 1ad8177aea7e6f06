// The cell: its compact text, the shared style that is copied on a cell's first write to it,
// and the block of rarely used fields that is made on the first write to one of them.
#include "dadaridoza/ListViewItem.h"

#include <cstring>
#include <limits>
#include <new>

namespace dadaridoza {

namespace {

// The style of a cell that nobody filled: all zero, False or empty. One for the library,
// never freed, so default-made cells cost no allocation.
const CellStyleRef& ZeroStyle() {
    static const CellStyleRef style = CellStyleRef::Make(CellStyleFields{});
    return style;
}

} // namespace

CellStyle& CellStyleRef::writable() {
    if (!unique()) *this = Make(p_ ? static_cast<const CellStyleFields&>(*p_) : CellStyleFields{});
    return *p_;
}

namespace detail {

void CompactText::copy_bytes(const CompactText& o) noexcept {
    std::memcpy(bytes_, o.bytes_, 16);
}

void CompactText::free_outside() noexcept {
    if (!outside()) return;
    char* p = nullptr;
    std::memcpy(&p, bytes_, sizeof p);
    delete[] p;
    clear_inline();
}

void CompactText::assign(std::string_view s) {
    if (s.size() <= kInline) {
        // s may point into this text itself: copy it out before anything is freed.
        unsigned char part[kInline];
        if (!s.empty()) std::memcpy(part, s.data(), s.size());
        free_outside();
        if (!s.empty()) std::memcpy(bytes_, part, s.size());
        if (s.size() < kInline) bytes_[s.size()] = 0;
        bytes_[15] = static_cast<unsigned char>(kInline - s.size());
        return;
    }
    if (s.size() > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    char* p = new char[s.size()];
    std::memcpy(p, s.data(), s.size());
    free_outside();
    const auto n = static_cast<std::uint32_t>(s.size());
    std::memcpy(bytes_, &p, sizeof p);
    std::memcpy(bytes_ + 8, &n, sizeof n);
    bytes_[15] = kOutside;
}

std::string_view CompactText::view() const noexcept {
    if (outside()) {
        const char* p = nullptr;
        std::uint32_t n = 0;
        std::memcpy(&p, bytes_, sizeof p);
        std::memcpy(&n, bytes_ + 8, sizeof n);
        return {p, n};
    }
    return {reinterpret_cast<const char*>(bytes_), kInline - bytes_[15]};
}

} // namespace detail

ListViewItem::ListViewItem() : style_(ZeroStyle()) {}

ListViewItem::ListViewItem(std::string_view text, CellStyleRef style)
    : text_(text), style_(style ? std::move(style) : ZeroStyle()) {}

ListViewItem::ListViewItem(const ListViewItem& o)
    : text_(o.text_), style_(o.style_),
      extras_(o.extras_ ? std::make_unique<CellExtras>(*o.extras_) : nullptr),
      textWidth_(o.textWidth_), enabled_(o.enabled_), checked_(o.checked_) {}

ListViewItem& ListViewItem::operator=(const ListViewItem& o) {
    if (this != &o) {
        ListViewItem copy(o);
        *this = std::move(copy);
    }
    return *this;
}

CellExtras& ListViewItem::extras() {
    if (!extras_) extras_ = std::make_unique<CellExtras>();
    return *extras_;
}

void ListViewItem::ForeColor(OLE_COLOR v) {
    if (style_->ForeColor != v) style_.writable().ForeColor = v;
}
void ListViewItem::BackColor(const platform::Variant& v) {
    if (!(style_->BackColor == v)) style_.writable().BackColor = v;
}
void ListViewItem::ForeColorSelect(const platform::Variant& v) {
    if (!(style_->ForeColorSelect == v)) style_.writable().ForeColorSelect = v;
}
void ListViewItem::BackColorSelect(const platform::Variant& v) {
    if (!(style_->BackColorSelect == v)) style_.writable().BackColorSelect = v;
}
void ListViewItem::ForeColorDis(OLE_COLOR v) {
    if (style_->ForeColorDis != v) style_.writable().ForeColorDis = v;
}
void ListViewItem::BackColorDis(OLE_COLOR v) {
    if (style_->BackColorDis != v) style_.writable().BackColorDis = v;
}
void ListViewItem::Icon(PicturePtr v) {
    if (v || extras_) extras().Icon = std::move(v);
}
void ListViewItem::IconSelected(PicturePtr v) {
    if (v || extras_) extras().IconSelected = std::move(v);
}
void ListViewItem::IconAlignment(cItemAlign v) {
    if (style_->IconAlignment != v) style_.writable().IconAlignment = v;
}
void ListViewItem::AllowEdit(platform::VBool v) {
    if (!(style_->AllowEdit == v)) style_.writable().AllowEdit = v;
}
void ListViewItem::FontBold(platform::VBool v) {
    if (!(style_->FontBold == v)) style_.writable().FontBold = v;
}
void ListViewItem::FontItalic(platform::VBool v) {
    if (!(style_->FontItalic == v)) style_.writable().FontItalic = v;
}
void ListViewItem::FontUnderline(platform::VBool v) {
    if (!(style_->FontUnderline == v)) style_.writable().FontUnderline = v;
}
void ListViewItem::FontStrikethrough(platform::VBool v) {
    if (!(style_->FontStrikethrough == v)) style_.writable().FontStrikethrough = v;
}
void ListViewItem::FontSize(float v) {
    // Compared bitwise so that -0 and NaN are stored as given.
    if (std::memcmp(&style_->FontSize, &v, sizeof v) != 0) style_.writable().FontSize = v;
}
void ListViewItem::FontName(std::string_view v) {
    if (style_->FontName != v) style_.writable().FontName = v;
}
void ListViewItem::Alignment(cItemAlign v) {
    if (style_->Alignment != v) style_.writable().Alignment = v;
}
void ListViewItem::Tag(const platform::Variant& v) {
    if (!v.IsEmpty() || extras_) extras().Tag = v;
}
void ListViewItem::Object(platform::DispatchPtr v) {
    if (v || extras_) extras().Object = std::move(v);
}
void ListViewItem::ToolTip(std::string_view v) {
    if (!v.empty() || extras_) extras().ToolTip = v;
}

} // namespace dadaridoza
