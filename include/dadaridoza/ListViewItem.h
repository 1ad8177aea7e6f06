#pragma once
// ListViewItem: one cell of the list. The host reaches cells only through the Item...
// properties of daDariDoza; the list's own code and its painting use the property pairs here.
//
// A list holds millions of cells, and almost all of them look alike. So a cell keeps only its
// text, its check and enabled flags and its painted text width itself; its colours, font and
// alignments live in a CellStyle that many cells share and that is copied on a cell's first
// write to it; the fields that few cells use (tag, tooltip, pictures, embedded object) live in
// a block that is made on the first write, and that block then holds the cell's style
// reference, so one word says where both are. A cell is 32 bytes. Every field still reads
// and writes on its own.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "dadaridoza/ListEnums.h"
#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

namespace platform {
class Picture;
}

using platform::OLE_COLOR;

// The text held in BackColor, ForeColorSelect or BackColorSelect of a cell that means "the
// control's own colour". Only this exact lower-case text counts.
inline constexpr std::string_view DefaultColorMarker = "def";

using PicturePtr = std::shared_ptr<platform::Picture>;

// The shared part of cells: colours, font and alignments.
struct CellStyleFields {
    OLE_COLOR ForeColor = 0;
    platform::Variant BackColor;
    platform::Variant ForeColorSelect;
    platform::Variant BackColorSelect;
    OLE_COLOR ForeColorDis = 0;
    OLE_COLOR BackColorDis = 0;
    cItemAlign IconAlignment = cItemLeft;
    cItemAlign Alignment = cItemLeft;
    platform::VBool AllowEdit;
    platform::VBool FontBold;
    platform::VBool FontItalic;
    platform::VBool FontUnderline;
    platform::VBool FontStrikethrough;
    float FontSize = 0;
    std::string FontName;

    bool operator==(const CellStyleFields&) const = default;
};

// A CellStyle is immutable while shared; the count says how many cells hold it.
class CellStyle : public CellStyleFields {
  public:
    CellStyle() = default;
    explicit CellStyle(const CellStyleFields& fields) : CellStyleFields(fields) {}
    CellStyle(const CellStyle&) = delete;
    CellStyle& operator=(const CellStyle&) = delete;

  private:
    friend class CellStyleRef;
    friend class ListViewItem;
    mutable std::atomic<std::uint32_t> refs_{0};
};

// A counted reference to a CellStyle (one pointer wide, unlike std::shared_ptr).
class CellStyleRef {
  public:
    CellStyleRef() noexcept = default;
    explicit CellStyleRef(CellStyle* style) noexcept : p_(style) { retain(); }
    CellStyleRef(const CellStyleRef& o) noexcept : p_(o.p_) { retain(); }
    CellStyleRef(CellStyleRef&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    CellStyleRef& operator=(CellStyleRef o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~CellStyleRef() { release(); }

    static CellStyleRef Make(const CellStyleFields& fields) {
        return CellStyleRef(new CellStyle(fields));
    }

    const CellStyle* get() const noexcept { return p_; }
    const CellStyle& operator*() const noexcept { return *p_; }
    const CellStyle* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    bool unique() const noexcept { return p_ && p_->refs_.load(std::memory_order_acquire) == 1; }
    // The style for a write: this reference's own copy when others share it.
    CellStyle& writable();

  private:
    friend class ListViewItem;
    void retain() noexcept {
        if (p_) p_->refs_.fetch_add(1, std::memory_order_relaxed);
    }
    void release() noexcept {
        if (p_ && p_->refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete p_;
        p_ = nullptr;
    }
    CellStyle* p_ = nullptr;
};

namespace detail {

// A text of 16 bytes: up to 15 bytes are held inside, longer ones in one exact allocation.
// The last byte tells which: 15 - length for an inline text (so a 15-byte text ends in a
// zero), 0xFF for an outside one (pointer in bytes 0-7, length in bytes 8-11).
class CompactText {
  public:
    CompactText() noexcept { clear_inline(); }
    explicit CompactText(std::string_view s) {
        clear_inline();
        assign(s);
    }
    CompactText(const CompactText& o) : CompactText(o.view()) {}
    CompactText(CompactText&& o) noexcept {
        copy_bytes(o);
        o.clear_inline();
    }
    CompactText& operator=(const CompactText& o) {
        if (this != &o) assign(o.view());
        return *this;
    }
    CompactText& operator=(CompactText&& o) noexcept {
        if (this != &o) {
            free_outside();
            copy_bytes(o);
            o.clear_inline();
        }
        return *this;
    }
    ~CompactText() { free_outside(); }

    void assign(std::string_view s);
    std::string_view view() const noexcept;

  private:
    static constexpr unsigned char kOutside = 0xFF;
    static constexpr std::size_t kInline = 15;
    bool outside() const noexcept { return bytes_[15] == kOutside; }
    void clear_inline() noexcept {
        bytes_[0] = 0;
        bytes_[15] = static_cast<unsigned char>(kInline);
    }
    void copy_bytes(const CompactText& o) noexcept { std::memcpy(bytes_, o.bytes_, 16); }
    void free_outside() noexcept {
        if (outside()) free_outside_text();
    }
    void free_outside_text() noexcept;

    alignas(8) unsigned char bytes_[16];
};

} // namespace detail

// The fields that few cells use, and the style reference of a cell that has them.
struct CellExtras {
    CellStyleRef Style;
    platform::Variant Tag;
    std::string ToolTip;
    PicturePtr Icon;
    PicturePtr IconSelected;
    platform::DispatchPtr Object;
};

class ListViewItem {
  public:
    // A cell that nobody filled: every field zero, False, empty or none. Cells of the list
    // are made by the control (EmptyItem) with its defaults.
    ListViewItem();
    ListViewItem(std::string_view text, CellStyleRef style);
    ListViewItem(const ListViewItem& o);
    ListViewItem(ListViewItem&& o) noexcept
        : text_(std::move(o.text_)), fields_(o.fields_), textWidth_(o.textWidth_),
          enabled_(o.enabled_), checked_(o.checked_) {
        o.fields_ = 0;
    }
    ListViewItem& operator=(const ListViewItem& o);
    ListViewItem& operator=(ListViewItem&& o) noexcept {
        if (this != &o) {
            release();
            text_ = std::move(o.text_);
            fields_ = o.fields_;
            o.fields_ = 0;
            textWidth_ = o.textWidth_;
            enabled_ = o.enabled_;
            checked_ = o.checked_;
        }
        return *this;
    }
    ~ListViewItem() { release(); }

    // The shared style; the painting reads it directly.
    const CellStyleFields& Style() const noexcept { return *sharedStyle(); }
    // A reference to the shared style (the same object for every cell that shares it).
    CellStyleRef StyleRef() const;

    OLE_COLOR ForeColor() const noexcept { return sharedStyle()->ForeColor; }
    void ForeColor(OLE_COLOR v);
    platform::Variant BackColor() const { return sharedStyle()->BackColor; }
    void BackColor(const platform::Variant& v);
    platform::Variant ForeColorSelect() const { return sharedStyle()->ForeColorSelect; }
    void ForeColorSelect(const platform::Variant& v);
    platform::Variant BackColorSelect() const { return sharedStyle()->BackColorSelect; }
    void BackColorSelect(const platform::Variant& v);
    OLE_COLOR ForeColorDis() const noexcept { return sharedStyle()->ForeColorDis; }
    void ForeColorDis(OLE_COLOR v);
    OLE_COLOR BackColorDis() const noexcept { return sharedStyle()->BackColorDis; }
    void BackColorDis(OLE_COLOR v);
    PicturePtr Icon() const { return HasExtras() ? extrasPtr()->Icon : nullptr; }
    void Icon(PicturePtr v);
    PicturePtr IconSelected() const { return HasExtras() ? extrasPtr()->IconSelected : nullptr; }
    void IconSelected(PicturePtr v);
    cItemAlign IconAlignment() const noexcept { return sharedStyle()->IconAlignment; }
    void IconAlignment(cItemAlign v);
    platform::VBool AllowEdit() const noexcept { return sharedStyle()->AllowEdit; }
    void AllowEdit(platform::VBool v);
    std::string Text() const { return std::string(text_.view()); }
    std::string_view TextView() const noexcept { return text_.view(); }
    void Text(std::string_view v) { text_.assign(v); }
    platform::VBool Enabled() const noexcept { return enabled_; }
    void Enabled(platform::VBool v) noexcept { enabled_ = v; }
    platform::VBool FontBold() const noexcept { return sharedStyle()->FontBold; }
    void FontBold(platform::VBool v);
    platform::VBool FontItalic() const noexcept { return sharedStyle()->FontItalic; }
    void FontItalic(platform::VBool v);
    platform::VBool FontUnderline() const noexcept { return sharedStyle()->FontUnderline; }
    void FontUnderline(platform::VBool v);
    platform::VBool FontStrikethrough() const noexcept { return sharedStyle()->FontStrikethrough; }
    void FontStrikethrough(platform::VBool v);
    float FontSize() const noexcept { return sharedStyle()->FontSize; }
    void FontSize(float v);
    std::string FontName() const { return sharedStyle()->FontName; }
    void FontName(std::string_view v);
    cItemAlign Alignment() const noexcept { return sharedStyle()->Alignment; }
    void Alignment(cItemAlign v);
    platform::Variant Tag() const { return HasExtras() ? extrasPtr()->Tag : platform::Variant(); }
    void Tag(const platform::Variant& v);
    float TextWidth() const noexcept { return textWidth_; }
    void TextWidth(float v) noexcept { textWidth_ = v; }
    platform::DispatchPtr Object() const { return HasExtras() ? extrasPtr()->Object : nullptr; }
    void Object(platform::DispatchPtr v);
    platform::VBool Checked() const noexcept { return checked_; }
    void Checked(platform::VBool v) noexcept { checked_ = v; }
    std::string ToolTip() const { return HasExtras() ? extrasPtr()->ToolTip : std::string(); }
    void ToolTip(std::string_view v);

    // Whether the rarely used fields have been written (memory accounting, tests).
    bool HasExtras() const noexcept { return (fields_ & kExtrasBit) != 0; }

    // The plain style of each of n cells, dropped with one count change per run of cells
    // that share it; the cells are then destroyed. For the table's bulk releases.
    static void DestroyRange(ListViewItem* first, std::size_t n) noexcept;

  private:
    static constexpr std::uintptr_t kExtrasBit = 1;
    // The style of a cell whose word is 0 (made empty, or moved from).
    static const CellStyle* ZeroStyle() noexcept;

    const CellStyle* sharedStyle() const noexcept {
        if (fields_ & kExtrasBit) return extrasPtr()->Style.get();
        return fields_ ? reinterpret_cast<const CellStyle*>(fields_) : ZeroStyle();
    }
    CellExtras* extrasPtr() const noexcept {
        return reinterpret_cast<CellExtras*>(fields_ & ~kExtrasBit);
    }
    // This cell's own copy of its style, for a write.
    CellStyle& writableStyle();
    CellExtras& extras();
    void release() noexcept {
        if (fields_) releaseFields();
    }
    void releaseFields() noexcept;

    detail::CompactText text_;
    // A counted CellStyle* of a cell without extras, a CellExtras* with kExtrasBit set, or 0
    // for the all-zero style.
    std::uintptr_t fields_ = 0;
    float textWidth_ = 0;
    platform::VBool enabled_;
    platform::VBool checked_;
};

static_assert(sizeof(ListViewItem) == 32, "a cell is four words");

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
