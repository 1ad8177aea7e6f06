#pragma once
// ColumnHeader: one column of the list (caption, header pictures, place and width, colours,
// cell icon size, check boxes), and ColumnTable, the control's table of columns.
//
// The table has the three states of the list's tables: never used (no array: any element
// access or bound query is error 9), in use, and cleared (one spare slot). A slot that holds
// no column fills itself with a fresh, empty ColumnHeader the moment anybody touches it.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dadaridoza/ListEnums.h"
#include "dadaridoza/ListViewItem.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

class daDariDoza;
struct ColumnHeaderAccess;

class ColumnHeader {
  public:
    platform::VBool AllowSorting() const noexcept { return allowSorting_; }
    void AllowSorting(platform::VBool v) noexcept { allowSorting_ = v; }
    const std::string& Text() const noexcept { return text_; }
    void Text(std::string_view v) { text_ = v; }
    PicturePtr Icon() const { return icon_; }
    void Icon(PicturePtr v) noexcept { icon_ = std::move(v); }
    PicturePtr IconHover() const { return iconHover_; }
    void IconHover(PicturePtr v) noexcept { iconHover_ = std::move(v); }
    PicturePtr IconDown() const { return iconDown_; }
    void IconDown(PicturePtr v) noexcept { iconDown_ = std::move(v); }
    cColumnHeaderAlign IconAlignment() const noexcept { return iconAlignment_; }
    void IconAlignment(cColumnHeaderAlign v) noexcept { iconAlignment_ = v; }
    // Twips from the left end of the row of columns, without scrolling.
    float Left() const noexcept { return left_; }
    void Left(float v) noexcept { left_ = v; }
    // Twips.
    float Width() const noexcept { return width_; }
    void Width(float v) noexcept { width_ = v; }
    const std::string& Tag() const noexcept { return tag_; }
    void Tag(std::string_view v) { tag_ = v; }
    const std::string& Key() const noexcept { return key_; }
    void Key(std::string_view v) { key_ = v; }
    cColumnHeaderAlign Alignment() const noexcept { return alignment_; }
    void Alignment(cColumnHeaderAlign v) noexcept { alignment_ = v; }
    OLE_COLOR ForeColor() const noexcept { return foreColor_; }
    void ForeColor(OLE_COLOR v) noexcept { foreColor_ = v; }
    OLE_COLOR ForeColorHover() const noexcept { return foreColorHover_; }
    void ForeColorHover(OLE_COLOR v) noexcept { foreColorHover_ = v; }
    OLE_COLOR ForeColorDown() const noexcept { return foreColorDown_; }
    void ForeColorDown(OLE_COLOR v) noexcept { foreColorDown_ = v; }
    platform::VBool CheckBoxes() const noexcept { return checkBoxes_; }
    void CheckBoxes(platform::VBool v) noexcept { checkBoxes_ = v; }
    platform::VBool AdjustItemIcons() const noexcept { return adjustItemIcons_; }
    void AdjustItemIcons(platform::VBool v) noexcept { adjustItemIcons_ = v; }
    // Pixels.
    float ItemIconH() const noexcept { return itemIconH_; }
    void ItemIconH(float v) noexcept { itemIconH_ = v; }
    float ItemIconW() const noexcept { return itemIconW_; }
    void ItemIconW(float v) noexcept { itemIconW_ = v; }

  private:
    // The running count of this column's checked cells. Only the library reaches it: the
    // control and ColumnHeaderAccess (src/core/column_header_access.h).
    friend class daDariDoza;
    friend struct ColumnHeaderAccess;
    std::int32_t ItemsChecked() const;
    void ItemsChecked(std::int32_t v);

    platform::VBool allowSorting_;
    std::string text_;
    PicturePtr icon_;
    PicturePtr iconHover_;
    PicturePtr iconDown_;
    cColumnHeaderAlign iconAlignment_ = cColumnLeft;
    float left_ = 0;
    float width_ = 0;
    std::string tag_;
    std::string key_;
    cColumnHeaderAlign alignment_ = cColumnLeft;
    OLE_COLOR foreColor_ = 0;
    OLE_COLOR foreColorHover_ = 0;
    OLE_COLOR foreColorDown_ = 0;
    platform::VBool checkBoxes_;
    platform::VBool adjustItemIcons_;
    float itemIconH_ = 0;
    float itemIconW_ = 0;
    std::int32_t itemsChecked_ = 0;
};

// The column table: element c - 1 holds column c.
class ColumnTable {
  public:
    // Whether the array exists (in use or cleared); false only before its first use.
    bool Exists() const noexcept { return exists_; }
    // Bounds of the array; error 9 while it does not exist.
    std::int32_t LBound() const;
    std::int32_t UBound() const;
    // Number of slots (0 while the array does not exist).
    std::size_t size() const noexcept { return slots_.size(); }

    // Element i; error 9 outside the bounds. An empty slot fills itself.
    ColumnHeader& at(std::int64_t i);
    // Element i without the bound check, for loops that stay inside the bounds.
    ColumnHeader& operator[](std::size_t i);
    // The slot's column or null, without filling it.
    ColumnHeader* peek(std::size_t i) const noexcept;

    // One slot holding nothing: the state of a cleared table.
    void MakeCleared();
    // Makes the array exist with one empty slot, or adds one at the end.
    void MakeSingle() { MakeCleared(); }
    void Append();
    // Removes element i (0-based, inside the bounds); the later ones move one place forward.
    void RemoveAt(std::size_t i);
    // Drops the last slot.
    void Shrink();

  private:
    bool exists_ = false;
    std::vector<std::shared_ptr<ColumnHeader>> slots_;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
