// The cell: its compact text, the shared style that is copied on a cell's first write to it,
// and the block of rarely used fields that is made on the first write to one of them and then
// holds the style reference too.
#include "dadaridoza/ListViewItem.h"

#include <cstring>
#include <limits>
#include <new>

namespace dadaridoza {

namespace {

// The style of a cell that nobody filled: all zero, False or empty. One for the library,
// never freed, so default-made cells cost no allocation.
const CellStyleRef& ZeroStyleRef() {
    // Made on the first call. This static reference keeps a count of its own, so a cell that
    // shares the style is never its sole holder and a write copies it instead of changing the zero
    // style for everyone.
    static const CellStyleRef style = CellStyleRef::Make(CellStyleFields{});
    return style;
}

} // namespace

CellStyle& CellStyleRef::writable() {
    // Sole holders write in place. Otherwise this reference moves to a fresh copy while the other
    // holders keep the old style; a null reference starts from zeroed fields.
    if (!unique()) *this = Make(p_ ? static_cast<const CellStyleFields&>(*p_) : CellStyleFields{});
    return *p_;
}

namespace detail {

// Call only while the text is outside, since the first bytes are taken as a pointer and freed.
// Clearing to inline afterwards keeps the dead pointer from being read again.
void CompactText::free_outside_text() noexcept {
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
        // Byte 15 holds the unused inline space: a 5-byte text stores kInline - 5, and view()
        // subtracts that from kInline to get 5 back.
        bytes_[15] = static_cast<unsigned char>(kInline - s.size());
        return;
    }
    // The length is stored in 32 bits, so a longer text is refused before anything changes.
    if (s.size() > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    // Allocated and filled before the old text is freed, because s may point into it and because a
    // failed allocation must leave the cell's text as it was.
    char* p = new char[s.size()];
    std::memcpy(p, s.data(), s.size());
    free_outside();
    const auto n = static_cast<std::uint32_t>(s.size());
    // The pointer sits at the start, the length from byte 8, and the marker in byte 15 tells
    // view() which form to read.
    std::memcpy(bytes_, &p, sizeof p);
    std::memcpy(bytes_ + 8, &n, sizeof n);
    bytes_[15] = kOutside;
}

// The result points into this object or its outside buffer, so it lasts only until the text
// changes. Outside text has no closing zero; use the length.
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

const CellStyle* ListViewItem::ZeroStyle() noexcept {
    return ZeroStyleRef().get();
}

ListViewItem::ListViewItem() = default;

ListViewItem::ListViewItem(std::string_view text, CellStyleRef style) : text_(text) {
    // The reference's count passes to the cell.
    fields_ = reinterpret_cast<std::uintptr_t>(style.p_);
    // Otherwise the parameter's destructor would give back the count that the cell now owns.
    style.p_ = nullptr;
}

ListViewItem::ListViewItem(const ListViewItem& o)
    : text_(o.text_), textWidth_(o.textWidth_), enabled_(o.enabled_), checked_(o.checked_) {
    if (o.HasExtras()) {
        // The copy gets a block of its own, so a later write to one cell's rare fields does not
        // show in the other. Plain styles are shared instead, at the price of one more count.
        fields_ = reinterpret_cast<std::uintptr_t>(new CellExtras(*o.extrasPtr())) | kExtrasBit;
    } else if (o.fields_) {
        reinterpret_cast<const CellStyle*>(o.fields_)->refs_.fetch_add(1,
                                                                      std::memory_order_relaxed);
        fields_ = o.fields_;
    }
}

ListViewItem& ListViewItem::operator=(const ListViewItem& o) {
    if (this != &o) {
        // The copy is completed first, so a failure while making it leaves this cell unchanged.
        ListViewItem copy(o);
        *this = std::move(copy);
    }
    return *this;
}

// Requires fields_ to be nonzero: the plain branch dereferences it without a check.
void ListViewItem::releaseFields() noexcept {
    if (HasExtras()) {
        delete extrasPtr();
    } else {
        const auto* style = reinterpret_cast<const CellStyle*>(fields_);
        // fetch_sub returns the count before the subtraction, so 1 means this was the last holder.
        if (style->refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete style;
    }
    fields_ = 0;
}

// Gives back style counts in batches: three cells of one style followed by two of another take two
// atomic subtractions instead of five. Cells with extras do not break a run. The cells are
// destroyed, but their memory is not freed here.
void ListViewItem::DestroyRange(ListViewItem* first, std::size_t n) noexcept {
    const CellStyle* run = nullptr;
    std::uint32_t count = 0;
    auto drop = [&] {
        if (run && run->refs_.fetch_sub(count, std::memory_order_acq_rel) == count) delete run;
    };
    for (std::size_t i = 0; i < n; ++i) {
        ListViewItem& cell = first[i];
        if (cell.fields_ && !cell.HasExtras()) {
            const auto* style = reinterpret_cast<const CellStyle*>(cell.fields_);
            // A full counter is flushed too, before it could wrap to 0 and lose counts.
            if (style != run || count == UINT32_MAX) {
                drop();
                run = style;
                count = 0;
            }
            ++count;
            // The count is now owed by drop(), so the destructor must not find it and give it back
            // a second time.
            cell.fields_ = 0;
        }
        cell.~ListViewItem();
    }
    // The last run has no following style to trigger its release.
    drop();
}

CellStyleRef ListViewItem::StyleRef() const {
    if (HasExtras()) return extrasPtr()->Style;
    if (!fields_) return ZeroStyleRef();
    return CellStyleRef(const_cast<CellStyle*>(reinterpret_cast<const CellStyle*>(fields_)));
}

CellStyle& ListViewItem::writableStyle() {
    if (HasExtras()) {
        return extrasPtr()->Style.writable();
    }
    auto* style = reinterpret_cast<CellStyle*>(fields_);
    // A count of 1 means no other holder can see the write. With a count of 5 the cell takes a
    // copy, and the old style goes down to 4.
    if (style && style->refs_.load(std::memory_order_acquire) == 1) return *style;
    CellStyleRef own = CellStyleRef::Make(style ? static_cast<const CellStyleFields&>(*style)
                                                : CellStyleFields{});
    // Only after the copy is made, since this may free the style it was copied from.
    release();
    fields_ = reinterpret_cast<std::uintptr_t>(own.p_);
    own.p_ = nullptr;
    return *reinterpret_cast<CellStyle*>(fields_);
}

// Once made, the block stays with the cell, even if all its rare fields are emptied again by the
// setters below.
CellExtras& ListViewItem::extras() {
    if (!HasExtras()) {
        auto made = std::make_unique<CellExtras>();
        // The plain style reference moves into the block with its count.
        if (fields_)
            made->Style.p_ = reinterpret_cast<CellStyle*>(fields_);
        else
            made->Style = ZeroStyleRef();
        fields_ = reinterpret_cast<std::uintptr_t>(made.release()) | kExtrasBit;
    }
    return *extrasPtr();
}

// Like the other style setters, compares first, so that writing the value already there does not
// cost the cell its shared style.
void ListViewItem::ForeColor(OLE_COLOR v) {
    if (sharedStyle()->ForeColor != v) writableStyle().ForeColor = v;
}
void ListViewItem::BackColor(const platform::Variant& v) {
    if (!(sharedStyle()->BackColor == v)) writableStyle().BackColor = v;
}
void ListViewItem::ForeColorSelect(const platform::Variant& v) {
    if (!(sharedStyle()->ForeColorSelect == v)) writableStyle().ForeColorSelect = v;
}
void ListViewItem::BackColorSelect(const platform::Variant& v) {
    if (!(sharedStyle()->BackColorSelect == v)) writableStyle().BackColorSelect = v;
}
void ListViewItem::ForeColorDis(OLE_COLOR v) {
    if (sharedStyle()->ForeColorDis != v) writableStyle().ForeColorDis = v;
}
void ListViewItem::BackColorDis(OLE_COLOR v) {
    if (sharedStyle()->BackColorDis != v) writableStyle().BackColorDis = v;
}
// Clearing a picture that was never set must not create a block, but an existing block has to be
// written so that the old picture goes. IconSelected, Tag, Object and ToolTip follow the same
// rule.
void ListViewItem::Icon(PicturePtr v) {
    if (v || HasExtras()) extras().Icon = std::move(v);
}
void ListViewItem::IconSelected(PicturePtr v) {
    if (v || HasExtras()) extras().IconSelected = std::move(v);
}
void ListViewItem::IconAlignment(cItemAlign v) {
    if (sharedStyle()->IconAlignment != v) writableStyle().IconAlignment = v;
}
void ListViewItem::AllowEdit(platform::VBool v) {
    if (!(sharedStyle()->AllowEdit == v)) writableStyle().AllowEdit = v;
}
void ListViewItem::FontBold(platform::VBool v) {
    if (!(sharedStyle()->FontBold == v)) writableStyle().FontBold = v;
}
void ListViewItem::FontItalic(platform::VBool v) {
    if (!(sharedStyle()->FontItalic == v)) writableStyle().FontItalic = v;
}
void ListViewItem::FontUnderline(platform::VBool v) {
    if (!(sharedStyle()->FontUnderline == v)) writableStyle().FontUnderline = v;
}
void ListViewItem::FontStrikethrough(platform::VBool v) {
    if (!(sharedStyle()->FontStrikethrough == v)) writableStyle().FontStrikethrough = v;
}
void ListViewItem::FontSize(float v) {
    // Compared bitwise so that -0 and NaN are stored as given.
    if (std::memcmp(&sharedStyle()->FontSize, &v, sizeof v) != 0) writableStyle().FontSize = v;
}
void ListViewItem::FontName(std::string_view v) {
    if (sharedStyle()->FontName != v) writableStyle().FontName = v;
}
void ListViewItem::Alignment(cItemAlign v) {
    if (sharedStyle()->Alignment != v) writableStyle().Alignment = v;
}
void ListViewItem::Tag(const platform::Variant& v) {
    if (!v.IsEmpty() || HasExtras()) extras().Tag = v;
}
// Since an object lives only in the block, CollectObject can skip any cell without extras.
void ListViewItem::Object(platform::DispatchPtr v) {
    if (v || HasExtras()) extras().Object = std::move(v);
}
void ListViewItem::ToolTip(std::string_view v) {
    if (!v.empty() || HasExtras()) extras().ToolTip = v;
}

} // namespace dadaridoza
