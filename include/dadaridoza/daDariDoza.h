#pragma once
// daDariDoza: the owner-drawn multi-column list view control. The class is declared here once;
// its members are defined in the folder of the subsystem that owns them (core/, render/,
// scrollbars/, interaction/, config/). Each block below belongs to one subsystem.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/FindResults.h"
#include "dadaridoza/ListViewState.h"
#include "dadaridoza/RenderEnums.h"
#include "dadaridoza/ScrollEnums.h"
#include "dadaridoza/Wheel.h"
#include "dadaridoza/daDariDozaEvents.h"
#include "dadaridoza/platform/collection.h"
#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/deferred_paint.h"
#include "dadaridoza/platform/user_control.h"
#include "dadaridoza/platform/textbox.h"
#include "dadaridoza/platform/timer.h"
#include "dadaridoza/xpHScroll.h"
#include "dadaridoza/xpVScroll.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dadaridoza {

class daDariDoza : public platform::UserControl {
public:
    // ---- settings, property bag, lifecycle, events (config/) ----
    daDariDoza();
    ~daDariDoza() override;

    // The container's lifecycle calls: a new instance gets InitProperties, one loaded from a
    // form ReadProperties; saving asks WriteProperties (any number of times).
    void InitProperties() override;
    void ReadProperties(platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Resize() override;
    void Terminate() override;

    // Lets a form file create the list by its ProgID ("VandrelDADariDoza.daDariDoza").
    static void RegisterControlClass();

    // Colours and colour scheme. Setters never compare with the old value: setting the same
    // value again notifies and repaints again.
    platform::OLE_COLOR BackColor() const;
    void BackColor(platform::OLE_COLOR value);
    platform::OLE_COLOR BackColorDisabled() const;
    void BackColorDisabled(platform::OLE_COLOR value);
    // Any value other than cCustom (99) is also given to ScrollColorStyle.
    cColorStyle ColorStyle() const;
    void ColorStyle(cColorStyle value);
    platform::OLE_COLOR BorderColor() const;
    void BorderColor(platform::OLE_COLOR value);
    platform::OLE_COLOR ValueColor() const;
    void ValueColor(platform::OLE_COLOR value);
    platform::OLE_COLOR ColumnBackColor() const;
    void ColumnBackColor(platform::OLE_COLOR value);
    platform::OLE_COLOR ColumnHoverColor() const;
    void ColumnHoverColor(platform::OLE_COLOR value);
    platform::OLE_COLOR ColumnDownColor() const;
    void ColumnDownColor(platform::OLE_COLOR value);
    platform::OLE_COLOR EmptyColumnFieldColor() const;
    void EmptyColumnFieldColor(platform::OLE_COLOR value);
    platform::OLE_COLOR GridLineColor() const;
    void GridLineColor(platform::OLE_COLOR value);
    platform::OLE_COLOR RowColorFirst() const;
    void RowColorFirst(platform::OLE_COLOR value);
    platform::OLE_COLOR RowColorSecond() const;
    void RowColorSecond(platform::OLE_COLOR value);
    platform::OLE_COLOR DefaultItemForeColor() const;
    void DefaultItemForeColor(platform::OLE_COLOR value);
    platform::OLE_COLOR DefaultColumnForeColor() const;
    void DefaultColumnForeColor(platform::OLE_COLOR value);

    // Fonts and picture. The font setters keep a copy (CloneFont) of what they are given; the
    // getters return the stored object itself. The picture is shared with the caller.
    std::shared_ptr<platform::Font> DefaultItemFont() const;
    void DefaultItemFont(const std::shared_ptr<platform::Font>& value);
    std::shared_ptr<platform::Font> DefaultColumnFont() const;
    void DefaultColumnFont(const std::shared_ptr<platform::Font>& value);
    std::shared_ptr<platform::Picture> BackgroundPicture() const;
    void BackgroundPicture(const std::shared_ptr<platform::Picture>& value);

    // Geometry: ColumnTextY, DistPicText and the icon sizes in pixels, EmptyColumnFieldWidth
    // and RowHeight in twips. Stored unchecked.
    std::int32_t ColumnTextY() const;
    void ColumnTextY(std::int32_t value);
    platform::VBool MoveColumnTextAtDown() const;
    void MoveColumnTextAtDown(platform::VBool value);
    platform::VBool HideColumnHeaders() const;
    void HideColumnHeaders(platform::VBool value);
    platform::VBool BorderVisible() const;
    void BorderVisible(platform::VBool value);
    float DistPicText() const;
    void DistPicText(float value);
    float IconW() const;
    void IconW(float value);
    float IconH() const;
    void IconH(float value);
    float ColumnIconW() const;
    void ColumnIconW(float value);
    float ColumnIconH() const;
    void ColumnIconH(float value);
    float EmptyColumnFieldWidth() const;
    void EmptyColumnFieldWidth(float value);
    platform::VBool RowsDynamic() const;
    void RowsDynamic(platform::VBool value);
    float RowHeight() const;
    void RowHeight(float value);

    // Display switches.
    cListViewStyle Style() const;
    void Style(cListViewStyle value);
    platform::VBool FullRowSelect() const;
    void FullRowSelect(platform::VBool value);
    platform::VBool HideSelection() const;
    void HideSelection(platform::VBool value);
    platform::VBool AutoRowColor() const;
    void AutoRowColor(platform::VBool value);
    platform::VBool GridLines() const;
    void GridLines(platform::VBool value);
    platform::VBool DrawItemIcons() const;
    void DrawItemIcons(platform::VBool value);
    platform::VBool DrawColumnIcons() const;
    void DrawColumnIcons(platform::VBool value);
    platform::VBool DefaultIconSelectedIsIcon() const;
    void DefaultIconSelectedIsIcon(platform::VBool value);

    // Behaviour switches. AutoCheckScroll and AutoRedraw act at once only on True (-1): any
    // other value is stored but runs no CheckScroll or Redraw.
    platform::VBool Enabled() const;
    void Enabled(platform::VBool value);
    platform::VBool ClickOnIndexChange() const;
    void ClickOnIndexChange(platform::VBool value);
    platform::VBool AllowEdit() const;
    void AllowEdit(platform::VBool value);
    platform::VBool MultiSelect() const;
    void MultiSelect(platform::VBool value);
    platform::VBool FixColumns() const;
    void FixColumns(platform::VBool value);
    platform::VBool CheckMouseOver() const;
    void CheckMouseOver(platform::VBool value);
    platform::VBool AutoCheckScroll() const;
    void AutoCheckScroll(platform::VBool value);
    platform::VBool AutoRedraw() const;
    void AutoRedraw(platform::VBool value);

    // The ten colours of both scroll bars in their custom style; each change sends all ten.
    platform::OLE_COLOR ScrollBackColor() const;
    void ScrollBackColor(platform::OLE_COLOR value);
    platform::OLE_COLOR ScrollArrows() const;
    void ScrollArrows(platform::OLE_COLOR value);
    platform::OLE_COLOR ScrollButtons() const;
    void ScrollButtons(platform::OLE_COLOR value);
    platform::OLE_COLOR ScrollBar() const;
    void ScrollBar(platform::OLE_COLOR value);
    platform::OLE_COLOR ScrollArrowsDown() const;
    void ScrollArrowsDown(platform::OLE_COLOR value);
    platform::OLE_COLOR ScrollButtonsDown() const;
    void ScrollButtonsDown(platform::OLE_COLOR value);
    platform::OLE_COLOR ScrollBarDown() const;
    void ScrollBarDown(platform::OLE_COLOR value);
    platform::OLE_COLOR ScrollArrowsHover() const;
    void ScrollArrowsHover(platform::OLE_COLOR value);
    platform::OLE_COLOR ScrollButtonsHover() const;
    void ScrollButtonsHover(platform::OLE_COLOR value);
    platform::OLE_COLOR ScrollBarHover() const;
    void ScrollBarHover(platform::OLE_COLOR value);

    // Kept and persisted; nothing draws with them.
    platform::VBool IconSelect() const;
    void IconSelect(platform::VBool value);
    float IndentTop() const;
    void IndentTop(float value);
    float IndentLeft() const;
    void IndentLeft(float value);
    float IndentRight() const;
    void IndentRight(float value);
    float IndentBottom() const;
    void IndentBottom(float value);

    // Properties of other subsystems that the property bag reads and writes: the scroll
    // settings (scrollbars/), the text position and current row (core/), the wheel's
    // (interaction/list_wheel.cpp) and the drag-and-drop modes (interaction/ole_drag_drop.cpp).
    cScrollColorStyle ScrollColorStyle() const;
    void ScrollColorStyle(cScrollColorStyle value);
    std::int32_t ScrollButtonJumpLines() const;
    void ScrollButtonJumpLines(std::int32_t value);
    cTextPosition TextPositionDefault() const;
    void TextPositionDefault(cTextPosition value);
    std::int32_t ListIndex() const;
    void ListIndex(std::int32_t value);
    cWheelFunction WheelFunction() const;
    void WheelFunction(cWheelFunction value);
    std::int32_t WheelScrollLines() const;
    void WheelScrollLines(std::int32_t value);
    std::int32_t OLEDropMode() const;
    void OLEDropMode(std::int32_t value);
    std::int32_t OLEDragMode() const;
    void OLEDragMode(std::int32_t value);

    // ---- drag and drop relay, About (interaction/, config/) ----
    // OLEDropMode is handed to the drop-target setting of the list's window (as a 16-bit
    // value) and stored only once that took it. OLEDragMode is stored for OLEStartDrag.
    // The list starts no drag and looks at no dropped data: the platform's notifications go
    // on to the host as the events of the same names, every argument by reference.
    void OLEDragOver(platform::DispatchPtr& Data, std::int32_t& Effect, std::int16_t& Button,
                     std::int16_t& Shift, float& X, float& Y, std::int16_t& State) override;
    void OLEDragDrop(platform::DispatchPtr& Data, std::int32_t& Effect, std::int16_t& Button,
                     std::int16_t& Shift, float& X, float& Y) override;
    void OLEStartDrag(platform::DispatchPtr& Data, std::int32_t& AllowedEffects) override;
    void OLESetData(platform::DispatchPtr& Data, std::int16_t& DataFormat) override;
    void OLEGiveFeedback(std::int32_t& Effect, platform::VBool& DefaultCursors) override;
    void OLECompleteDrag(std::int32_t& Effect) override;
    // Shows the library's About box modally; a showing that fails is reported under "About".
    // Containers know it by the standard About-box dispatch identifier.
    void About();
    static constexpr std::int32_t DISPID_ABOUTBOX = -552;

    // The host's event sink (not owned); nullptr disconnects it.
    void SetEventSink(__daDariDoza* sink) noexcept { eventSink_ = sink; }
    __daDariDoza* EventSink() const noexcept { return eventSink_; }

    // ---- keyboard and mouse wheel (interaction/) ----
    // The keys of the control's own window: each is raised to the host first (KeyDown,
    // KeyPress, KeyUp); Up and Down then move the current row to the previous or next enabled
    // row, make it the only selected one and scroll it into view. Shift and Ctrl are kept for
    // the mouse's multiple selection.
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void KeyPress(std::int16_t& KeyAscii) override;
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override;
    // The invisible helper that hooks the list's window for the wheel at run time.
    Wheel Wheel1;

    // ---- list core: tables, cells, columns, index checks (core/) ----
    // Rows and columns are numbered from 1 in the cell, row and column members; NewIndex and
    // the insert position of RowsAdd count table elements from 0. Index arguments are tagged
    // values; a row number is rounded half to even, a column number is a position in the
    // row's cells (a text there is a key, which cells do not have: error 5). No member checks
    // its number against the table: a number outside it ends in error 9, which the member's
    // error handling reports.

    // Appends a column (there is no insert position) and one empty cell to every row.
    void ColumnsAdd(const platform::Variant& aText, PicturePtr aIcon = nullptr,
                    PicturePtr aIconHover = nullptr, PicturePtr aIconDown = nullptr,
                    cColumnHeaderAlign aAlignment = cColumnLeft, float aWidth = 1000,
                    platform::VBool aAllowSorting = platform::VFalse, OLE_COLOR aForeColor = 0,
                    std::string_view aKey = {}, std::string_view aTag = {},
                    OLE_COLOR aForeColorHover = 0, OLE_COLOR aForeColorDown = 0);
    // Removes column Index and its cell in every row; writes the rounded Index back.
    void ColumnsRemove(platform::Variant& Index);
    void ColumnsRemove(platform::Variant&& Index) { ColumnsRemove(Index); }
    // Empties the column table (one spare slot stays); the rows keep their cells.
    void ColumnsClear();
    std::int32_t ColumnsCount();
    // Adds a row: aItemTexts split at aSplit, padded with empty texts to the number of
    // columns, extra parts dropped. aIndex below 0 or beyond the end appends, and the
    // appended element index is written back; otherwise the row is inserted there.
    void RowsAdd(platform::Variant& aIndex, std::string_view aSplit = ",",
                 std::string_view aItemTexts = {});
    void RowsAdd(platform::Variant&& aIndex = -1, std::string_view aSplit = ",",
                 std::string_view aItemTexts = {}) {
        RowsAdd(aIndex, aSplit, aItemTexts);
    }
    // Removes row Index (from 1); writes the rounded Index back.
    void RowsRemove(platform::Variant& Index);
    void RowsRemove(platform::Variant&& Index) { RowsRemove(Index); }
    // Removes every selected row, with one scroll update and one repaint at the end.
    void RowsSelectedRemove();
    // Empties the row table (one spare record stays) and zeroes the checked-cell counters.
    void RowsClear();
    std::int32_t RowsCount();
    // Element index of the row that the last RowsAdd made.
    std::int32_t NewIndex();

    // Whether a row element index (from 0) or a column number (from 1) is unusable. They
    // judge the table's storage, so the spare element of a cleared table counts as usable.
    platform::VBool WrongIndex(const platform::Variant& Index);
    platform::VBool WrongColumnIndex(const platform::Variant& Index);
    // Window handles of the control and of its in-place edit box.
    std::int32_t hwnd();
    std::int32_t hwndEdit();

    // Cell properties: getter (Row, Column), setter (Row, Column, value). Every setter
    // requests a repaint except those of ItemTag and ItemEnabled.
    platform::VBool ItemFontBold(const platform::Variant& Row, const platform::Variant& Column);
    void ItemFontBold(const platform::Variant& Row, const platform::Variant& Column,
                      platform::VBool value);
    platform::VBool ItemFontItalic(const platform::Variant& Row, const platform::Variant& Column);
    void ItemFontItalic(const platform::Variant& Row, const platform::Variant& Column,
                        platform::VBool value);
    platform::VBool ItemFontUnderline(const platform::Variant& Row,
                                      const platform::Variant& Column);
    void ItemFontUnderline(const platform::Variant& Row, const platform::Variant& Column,
                           platform::VBool value);
    platform::VBool ItemFontStrikethrough(const platform::Variant& Row,
                                          const platform::Variant& Column);
    void ItemFontStrikethrough(const platform::Variant& Row, const platform::Variant& Column,
                               platform::VBool value);
    float ItemFontSize(const platform::Variant& Row, const platform::Variant& Column);
    void ItemFontSize(const platform::Variant& Row, const platform::Variant& Column, float value);
    std::string ItemFontName(const platform::Variant& Row, const platform::Variant& Column);
    void ItemFontName(const platform::Variant& Row, const platform::Variant& Column,
                      std::string_view value);
    OLE_COLOR ItemForeColor(const platform::Variant& Row, const platform::Variant& Column);
    void ItemForeColor(const platform::Variant& Row, const platform::Variant& Column,
                       OLE_COLOR value);
    // A colour or DefaultColorMarker ("def"), stored and returned as given.
    platform::Variant ItemBackColor(const platform::Variant& Row, const platform::Variant& Column);
    void ItemBackColor(const platform::Variant& Row, const platform::Variant& Column,
                       const platform::Variant& value);
    platform::Variant ItemForeColorSelect(const platform::Variant& Row,
                                          const platform::Variant& Column);
    void ItemForeColorSelect(const platform::Variant& Row, const platform::Variant& Column,
                             const platform::Variant& value);
    platform::Variant ItemBackColorSelect(const platform::Variant& Row,
                                          const platform::Variant& Column);
    void ItemBackColorSelect(const platform::Variant& Row, const platform::Variant& Column,
                             const platform::Variant& value);
    // Colours converted on write (a number or numeric text, else error 13); read back as a
    // 32-bit integer.
    platform::Variant ItemForeColorDis(const platform::Variant& Row,
                                       const platform::Variant& Column);
    void ItemForeColorDis(const platform::Variant& Row, const platform::Variant& Column,
                          const platform::Variant& value);
    platform::Variant ItemBackColorDis(const platform::Variant& Row,
                                       const platform::Variant& Column);
    void ItemBackColorDis(const platform::Variant& Row, const platform::Variant& Column,
                          const platform::Variant& value);
    platform::Variant ItemTag(const platform::Variant& Row, const platform::Variant& Column);
    void ItemTag(const platform::Variant& Row, const platform::Variant& Column,
                 const platform::Variant& value);
    platform::VBool ItemEnabled(const platform::Variant& Row, const platform::Variant& Column);
    void ItemEnabled(const platform::Variant& Row, const platform::Variant& Column,
                     platform::VBool value);
    PicturePtr ItemIcon(const platform::Variant& Row, const platform::Variant& Column);
    void ItemIcon(const platform::Variant& Row, const platform::Variant& Column, PicturePtr value);
    PicturePtr ItemIconSelected(const platform::Variant& Row, const platform::Variant& Column);
    void ItemIconSelected(const platform::Variant& Row, const platform::Variant& Column,
                          PicturePtr value);
    platform::VBool ItemAllowEdit(const platform::Variant& Row, const platform::Variant& Column);
    void ItemAllowEdit(const platform::Variant& Row, const platform::Variant& Column,
                       platform::VBool value);
    // A write acts only on a change of the check state and keeps the column's count.
    platform::VBool ItemChecked(const platform::Variant& Row, const platform::Variant& Column);
    void ItemChecked(const platform::Variant& Row, const platform::Variant& Column,
                     platform::VBool value);
    cItemAlign ItemAlignment(const platform::Variant& Row, const platform::Variant& Column);
    void ItemAlignment(const platform::Variant& Row, const platform::Variant& Column,
                       cItemAlign value);
    cItemAlign ItemIconAlignment(const platform::Variant& Row, const platform::Variant& Column);
    void ItemIconAlignment(const platform::Variant& Row, const platform::Variant& Column,
                           cItemAlign value);
    std::string ItemText(const platform::Variant& Row, const platform::Variant& Column);
    void ItemText(const platform::Variant& Row, const platform::Variant& Column,
                  std::string_view value);
    std::string ItemToolTip(const platform::Variant& Row, const platform::Variant& Column);
    void ItemToolTip(const platform::Variant& Row, const platform::Variant& Column,
                     std::string_view value);
    // Pixels, as the last painting of the cell measured its text; 0 before that.
    float ItemTextWidth(const platform::Variant& Row, const platform::Variant& Column);
    // An embedded windowed object: its window becomes a child of the control's window. An
    // object whose "hwnd" cannot be read is refused with ListViewError.
    platform::DispatchPtr ItemObject(const platform::Variant& Row, const platform::Variant& Column);
    void ItemObject(const platform::Variant& Row, const platform::Variant& Column,
                    platform::DispatchPtr value);

    // Column properties: getter (Index), setter (Index, value); Index from 1. Every setter
    // requests a repaint; ColumnWidth also moves the Left of the later columns.
    platform::VBool ColumnAllowSorting(const platform::Variant& Index);
    void ColumnAllowSorting(const platform::Variant& Index, platform::VBool value);
    std::string ColumnText(const platform::Variant& Index);
    void ColumnText(const platform::Variant& Index, std::string_view value);
    PicturePtr ColumnIcon(const platform::Variant& Index);
    void ColumnIcon(const platform::Variant& Index, PicturePtr value);
    PicturePtr ColumnIconHover(const platform::Variant& Index);
    void ColumnIconHover(const platform::Variant& Index, PicturePtr value);
    PicturePtr ColumnIconDown(const platform::Variant& Index);
    void ColumnIconDown(const platform::Variant& Index, PicturePtr value);
    // Twips from the left end of the row of columns (read only).
    float ColumnLeft(const platform::Variant& Index);
    // Twips.
    float ColumnWidth(const platform::Variant& Index);
    void ColumnWidth(const platform::Variant& Index, float value);
    std::string ColumnTag(const platform::Variant& Index);
    void ColumnTag(const platform::Variant& Index, std::string_view value);
    std::string ColumnKey(const platform::Variant& Index);
    void ColumnKey(const platform::Variant& Index, std::string_view value);
    cColumnHeaderAlign ColumnAlignment(const platform::Variant& Index);
    void ColumnAlignment(const platform::Variant& Index, cColumnHeaderAlign value);
    cColumnHeaderAlign ColumnIconAlignment(const platform::Variant& Index);
    void ColumnIconAlignment(const platform::Variant& Index, cColumnHeaderAlign value);
    OLE_COLOR ColumnForeColor(const platform::Variant& Index);
    void ColumnForeColor(const platform::Variant& Index, OLE_COLOR value);
    OLE_COLOR ColumnForeColorHover(const platform::Variant& Index);
    void ColumnForeColorHover(const platform::Variant& Index, OLE_COLOR value);
    OLE_COLOR ColumnForeColorDown(const platform::Variant& Index);
    void ColumnForeColorDown(const platform::Variant& Index, OLE_COLOR value);
    // The column of the last press, release or repaint under the pointer, from 1; -1 none.
    std::int32_t ColumnIndex();
    platform::VBool ColumnCheckBoxes(const platform::Variant& Index);
    void ColumnCheckBoxes(const platform::Variant& Index, platform::VBool value);
    platform::VBool ColumnAdjustItemIcons(const platform::Variant& Index);
    void ColumnAdjustItemIcons(const platform::Variant& Index, platform::VBool value);
    // Pixels.
    float ColumnItemIconH(const platform::Variant& Index);
    void ColumnItemIconH(const platform::Variant& Index, float value);
    float ColumnItemIconW(const platform::Variant& Index);
    void ColumnItemIconW(const platform::Variant& Index, float value);

    // ---- sorting and searching (core/) ----
    // Puts the rows in the order of one column (from 1) read as text, numbers or dates, and
    // records it for the header's sort arrow; -1 clears that record. An omitted SortMode
    // arrives as 0, which sorts nothing. Requests no repaint after sorting.
    void Sort(std::int32_t Column, cSortMode SortMode = static_cast<cSortMode>(0),
              cSortType SortType = cSortText);
    // The sorted column from 1, or -1 for none.
    std::int32_t SortColumnIndex();
    // The next cell, after the one the last match left the cursors on, whose text (or tag,
    // after a "<itemtag>" prefix) matches the wildcard pattern sFind, among the selected
    // columns and rows ("*", "3", "2-5", "1,3,9-*"). An empty selection text becomes "*",
    // also in the caller's variable. FindRow and FindColumn are positions in the selections.
    struct FindResults FindItem(const std::string& sFind, cFindBegin cBegin = cFindContinue,
                                cFindCompare cCompare = cFindBinary);
    struct FindResults FindItem(const std::string& sFind, cFindBegin cBegin,
                                cFindCompare cCompare, std::string& sColumns);
    struct FindResults FindItem(const std::string& sFind, cFindBegin cBegin,
                                cFindCompare cCompare, std::string& sColumns, std::string& sRows);
    // The same with selections that need not be written back (literals, for instance).
    struct FindResults FindItem(const std::string& sFind, cFindBegin cBegin,
                                cFindCompare cCompare, std::string_view sColumns,
                                std::string_view sRows = "*");

    // ---- rendering (render/) ----
    // Repaints the whole control from the data model, the settings and the scroll positions,
    // and records the geometry the mouse and the scrolling read (row tops and heights, text
    // widths, the first visible column and its x, the hovered, pressed and resizable header).
    void Redraw();
    // Wipes the drawing surface to the background colour; the content stays.
    void ClearListView();
    // The header hover skin (16 x 3 pixels); none restores the built-in one. Repaints.
    std::shared_ptr<platform::Picture> Skin() const;
    void Skin(const std::shared_ptr<platform::Picture>& value);

    // The vertical guide line of a column resize: a one-pixel black child window over the
    // control, from (X1, Y1) to (X2, Y2) in the control's pixels; hidden until a resize starts.
    class GuideLine {
    public:
        explicit GuideLine(platform::Window& parent);
        ~GuideLine();
        GuideLine(const GuideLine&) = delete;
        GuideLine& operator=(const GuideLine&) = delete;
        float X1() const noexcept { return x1_; }
        void X1(float v);
        float Y1() const noexcept { return y1_; }
        void Y1(float v);
        float X2() const noexcept { return x2_; }
        void X2(float v);
        float Y2() const noexcept { return y2_; }
        void Y2(float v);
        bool Visible() const noexcept { return visible_; }
        void Visible(bool on);
        // Puts both ends at once.
        void Place(float x1, float y1, float x2, float y2);
        platform::Window& window() noexcept { return *window_; }

    private:
        void update();
        std::unique_ptr<platform::Window> window_;
        float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
        bool visible_ = false;
    };

    // Child objects: the two scroll bars, the in-place editor and the resize guide line.
    xpVScroll VS;
    xpHScroll HS;
    platform::TextBox txtEdit;
    GuideLine Line1{window()};

    // ---- scroll coupling, row properties, current row (scrollbars/, core/) ----
    // Sets both bars' ranges and needed flags ("True"/"False" in their Tag) from the columns
    // and rows, then places them. Does not repaint the list.
    void CheckScroll();
    // The row shown at the top (from 0): the vertical bar's Value. Setting keeps it within
    // the rows and requests a repaint.
    std::int32_t TopIndex() const;
    void TopIndex(std::int32_t value);

    // Row properties; Index is the row number from 1, rounded half to even, unchecked (a
    // row outside the table is error 9, reported under the member's name).
    // Writing the flag writes it into every cell of the row too.
    platform::VBool RowEnabled(const platform::Variant& Index);
    void RowEnabled(const platform::Variant& Index, platform::VBool value);
    // Without MultiSelect a write clears every other row first; True scrolls a row that is
    // not fully visible to the top. ListIndex stays as it is.
    platform::VBool RowSelected(const platform::Variant& Index);
    void RowSelected(const platform::Variant& Index, platform::VBool value);
    std::int32_t RowSelectedCount();
    // Checked cells of one column (from 1); any other number counts every column.
    std::int32_t ItemsCheckedCount(std::int32_t Column = 0);
    // The row's own check mark: stored only, no event, no counter.
    platform::VBool RowChecked(const platform::Variant& Index);
    void RowChecked(const platform::Variant& Index, platform::VBool value);
    cTextPosition TextPosition(const platform::Variant& Index);
    void TextPosition(const platform::Variant& Index, cTextPosition value);
    // ListIndex + 1. Setting also makes that row the top row when it is not fully visible,
    // whether or not ListIndex took it.
    std::int32_t RowIndex();
    void RowIndex(std::int32_t value);

    // The control's own click raises Click.
    void Click() override;

    // ---- mouse press, double-click and the in-place editor (interaction/) ----
    // Opens the editor over cell (Row, Column), from 1, whatever AllowEdit, ItemAllowEdit or
    // ItemEnabled say: scrolls the row into view, gives the box the cell's font, colour and
    // text, focuses it with the whole text selected. Enter stores the text (ItemChanged).
    void SetEdit(const platform::Variant& Row, const platform::Variant& Column);
    // Closes the editor without storing anything.
    void StopEdit();
    // The window's notifications (window_notifications.cpp).
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void DblClick() override;
    // ---- content file, automatic column widths (config/) ----
    // Writes every cell's text, and with bSaveItemProperties its other fields and pictures,
    // to a content file. The old file is replaced only once the new one is complete, so a
    // failed save (False) leaves it as it was.
    platform::VBool ContentSave(const std::string& sFilename,
                                platform::VBool bSaveItemProperties = platform::VFalse);
    // Replaces the rows by those of a content file; the stored cell properties are applied
    // when the file has them and bReadItemPropertiesIfExists is True. The whole file is
    // checked before the list changes: a missing, unreadable or malformed file gives False
    // and leaves the list as it was. The file holds rows, not columns: the columns must be
    // there before the load (ColumnsAdd, or the settings of a loaded form). The rows fill the
    // columns the list has: a list without columns gets no rows, and the cells of columns it
    // lacks are dropped (the first of them reported as a cell member reports a missing cell).
    platform::VBool ContentInput(const std::string& sFilename,
                                 platform::VBool bReadItemPropertiesIfExists = platform::VFalse);
    // Fits the columns named in lColumns (numbers from 1, in any form whose text is the
    // number; none named: every column) to the widest text the last repaints drew in them or
    // to the caption, whichever is wider, plus 10 pixels.
    void AutoColumnSize(const platform::Array<platform::Variant>& lColumns = {});

private:
    // The shared instance fields of every subsystem; the tests reach them through
    // ListViewTestAccess.
    ListViewState state_;

    // ---- settings, property bag, lifecycle, events (config/) ----
    // Raises one event to the host: RaiseEvent(&__daDariDoza::ItemCheck, row, col, nv, cancel).
    // Arguments bound to references stay the caller's variables, so the raiser reads back what
    // the handler left. A handler's exception propagates and fails the raising step.
    template <class... Params, class... Args>
    void RaiseEvent(void (__daDariDoza::*event)(Params...), Args&&... args) {
        // The host's handler may close the form: the list stays until the handler returns.
        const InUse inUse(*this);
        if (__daDariDoza* sink = eventSink_) (sink->*event)(std::forward<Args>(args)...);
    }
    __daDariDoza* eventSink_ = nullptr;
    // The settings' tests raise events and reach the private settings through this.
    friend struct SettingsTestAccess;

    // Row moving with the mouse; not in the public interface, only the property bag sets it.
    platform::VBool AllowItemMoving() const;
    void AllowItemMoving(platform::VBool value);

    // The container callbacks under their own names (the virtuals above run them).
    void UserControl_InitProperties();
    void UserControl_ReadProperties(platform::PropertyBag& PropBag);
    void UserControl_WriteProperties(platform::PropertyBag& PropBag);
    void UserControl_Resize();
    void UserControl_Terminate();

    // True while the list sits on a form being designed, and when UserMode cannot be read.
    bool InDesignMode() const;
    // The build whose library file is named "zorpal" has other defaults for the arrow step
    // and the top inset of fixed-height row texts. These three never fail.
    static bool IsZorpalBuild() noexcept;
    static std::int16_t DefaultScrollButtonJumpLines() noexcept;
    static float TopTextInset() noexcept;

    // Gives lblFont the parent object's Font; keeps the label's own font when that fails.
    void TakeContainerFont();
    // The "none" values of the interaction and sort state (rows and columns -1, ascending,
    // ListIndex selects), which both start-up paths give.
    void ResetRunTimeState();

    // One key of the container's property bag (property_bag.cpp), in reading order.
    struct PersistedKey;
    static const std::vector<PersistedKey>& PersistedProperties();

    // The common steps of the property pairs (config/settings_support.h).
    enum class SettingEffect : std::uint8_t { None, CheckForRedraw, Redraw, CheckProperty };
    template <class T>
    T ReadSetting(std::string_view name, const T& field) const;
    template <class T>
    void StoreSetting(std::string_view name, T& field, const T& value, SettingEffect after);

    // The bar placement is the scroll coupling's.
    void CheckScrollPlacement();

    // The invisible label whose font is the default of the two font keys: the container's
    // font once TakeContainerFont found it, else Verdana 9.75.
    struct FontLabel {
        std::shared_ptr<platform::Font> Font;
    };
    FontLabel lblFont;

    // The settings' own fields; AutoRedraw, AutoCheckScroll, MultiSelect, IconW and IconH are
    // in state_. A created instance holds zeros until a start-up path sets them.
    struct Settings {
        platform::OLE_COLOR BackColor = 0;
        platform::OLE_COLOR BackColorDisabled = 0;
        cColorStyle ColorStyle = cXPBlue;
        platform::OLE_COLOR BorderColor = 0;
        platform::OLE_COLOR ValueColor = 0;
        platform::OLE_COLOR ColumnBackColor = 0;
        platform::OLE_COLOR ColumnHoverColor = 0;
        platform::OLE_COLOR ColumnDownColor = 0;
        platform::OLE_COLOR EmptyColumnFieldColor = 0;
        platform::OLE_COLOR GridLineColor = 0;
        platform::OLE_COLOR RowColorFirst = 0;
        platform::OLE_COLOR RowColorSecond = 0;
        platform::OLE_COLOR DefaultItemForeColor = 0;
        platform::OLE_COLOR DefaultColumnForeColor = 0;
        std::shared_ptr<platform::Font> DefaultItemFont;
        std::shared_ptr<platform::Font> DefaultColumnFont;
        std::shared_ptr<platform::Picture> BackgroundPicture;
        std::int32_t ColumnTextY = 0;
        platform::VBool MoveColumnTextAtDown;
        platform::VBool HideColumnHeaders;
        platform::VBool BorderVisible;
        float DistPicText = 0;
        float ColumnIconW = 0;
        float ColumnIconH = 0;
        float EmptyColumnFieldWidth = 0;
        platform::VBool RowsDynamic;
        float RowHeight = 0;
        cListViewStyle Style = cDefault;
        platform::VBool FullRowSelect;
        platform::VBool HideSelection;
        platform::VBool AutoRowColor;
        platform::VBool GridLines;
        platform::VBool DrawItemIcons;
        platform::VBool DrawColumnIcons;
        platform::VBool DefaultIconSelectedIsIcon;
        platform::VBool Enabled;
        platform::VBool ClickOnIndexChange;
        platform::VBool AllowEdit;
        platform::VBool AllowItemMoving;
        platform::VBool FixColumns;
        platform::VBool CheckMouseOver;
        platform::OLE_COLOR ScrollBackColor = 0;
        platform::OLE_COLOR ScrollArrows = 0;
        platform::OLE_COLOR ScrollButtons = 0;
        platform::OLE_COLOR ScrollBar = 0;
        platform::OLE_COLOR ScrollArrowsDown = 0;
        platform::OLE_COLOR ScrollButtonsDown = 0;
        platform::OLE_COLOR ScrollBarDown = 0;
        platform::OLE_COLOR ScrollArrowsHover = 0;
        platform::OLE_COLOR ScrollButtonsHover = 0;
        platform::OLE_COLOR ScrollBarHover = 0;
        platform::VBool IconSelect;
        float IndentTop = 0;
        float IndentLeft = 0;
        float IndentRight = 0;
        float IndentBottom = 0;
    };
    Settings settings_;
    // ---- drag and drop relay (interaction/ole_drag_drop.cpp) ----
    void UserControl_OLECompleteDrag(std::int32_t& Effect);
    void UserControl_OLEDragDrop(platform::DispatchPtr& Data, std::int32_t& Effect,
                                 std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void UserControl_OLEDragOver(platform::DispatchPtr& Data, std::int32_t& Effect,
                                 std::int16_t& Button, std::int16_t& Shift, float& X, float& Y,
                                 std::int16_t& State);
    void UserControl_OLEGiveFeedback(std::int32_t& Effect, platform::VBool& DefaultCursors);
    void UserControl_OLESetData(platform::DispatchPtr& Data, std::int16_t& DataFormat);
    void UserControl_OLEStartDrag(platform::DispatchPtr& Data, std::int32_t& AllowedEffects);
    struct OleSettings {
        std::int32_t OLEDropMode = 0;
        std::int32_t OLEDragMode = 0;
    };
    OleSettings ole_;

    // ---- list core (core/) ----
    // A new cell with the text given and the current DefaultItemFont and DefaultItemForeColor.
    ListViewItem EmptyItem(const platform::Variant& aText);
    // The one recipe of a new cell, with the style of new cells at hand (NewCellStyle): the
    // tables call it once per cell of a batch and fetch the style once.
    static ListViewItem EmptyItem(std::string_view text, const CellStyleRef& style);
    // The shared style of new cells, made again only when the defaults have changed.
    CellStyleRef NewCellStyle();
    // Whether a table's array exists: kind 0 the rows, 1 the columns.
    platform::VBool ArrDim(const platform::Variant& kind);
    // The cell of (Row, Column) and the column of Index, as the properties address them;
    // they raise 13, 9 or 5 as the table and the collection do.
    ListViewItem& CellAt(const platform::Variant& Row, const platform::Variant& Column);
    ColumnHeader& ColumnAt(const platform::Variant& Index);
    // Whether some cell other than `except` holds the object.
    bool ObjectHeldElsewhere(const platform::Dispatch* object, const ListViewItem* except);
    CellStyleRef newCellStyle_;

    // ---- sorting and searching (core/) ----
    // Sort one range of rows (0-based bounds, inclusive; omitted: the whole table) by the
    // column (from 1). The keys are read and converted once, before any row moves. False when
    // nothing was sorted because of a failure (with SilentError off, a key that could not be
    // converted is reported once): then no row has moved.
    bool QuickSortAsc(RowTable& rows, std::int32_t column, cSortType sortType,
                      const platform::Variant& first = {}, const platform::Variant& last = {});
    bool QuickSortDesc(RowTable& rows, std::int32_t column, cSortType sortType,
                       const platform::Variant& first = {}, const platform::Variant& last = {});
    // Shared body of the two; texts, when given, are the column's texts already read.
    bool SortRowRange(bool descending, RowTable& rows, std::int32_t column, cSortType sortType,
                      const platform::Variant& first, const platform::Variant& last,
                      std::vector<std::string_view>* texts);
    // ItemText(row, column) as the sort reads it: a view of the cell's text where it exists,
    // else ItemText's result kept in spare.
    std::string_view SortText(std::int64_t row, std::int32_t column, std::deque<std::string>& spare);
    // The search's remembered selections and cursors (defined in core/searching.h).
    struct FindMemory;
    std::shared_ptr<FindMemory> findMemory_;

    // ---- rendering (render/) ----
    // The repaint request of the setters: repaints when AutoRedraw is on or at design time.
    void CheckForRedraw();
    // Drawing helpers of the repaint.
    void DrawBorder();
    platform::OLE_COLOR aktValueColor();
    std::int32_t ColumnHeight();
    void DrawArrow(std::uint8_t direction, float x, float y);
    std::int32_t GetPictureWidth(const std::shared_ptr<platform::Picture>& picture);
    std::int32_t GetPictureHeight(const std::shared_ptr<platform::Picture>& picture);
    void SplitSkin();
    // The phases of a repaint; false from a phase means the repaint stops (a scroll bar
    // handler is yielding).
    struct RepaintFrame;
    void PaintDesignSample();
    void FindFirstVisibleColumn(RepaintFrame& frame);
    void ChooseMousePointer();
    void PaintBarCorner();
    bool PaintColumnHeaders(RepaintFrame& frame);
    void PaintEmptyColumnField(RepaintFrame& frame);
    bool PaintRows(RepaintFrame& frame);
    void HideRowObjects(std::int32_t first, std::int32_t last);
    // False when no cell can hold an embedded object: none of the list's child windows is
    // a cell's. Lets a repaint skip the rows outside the view.
    bool MayHoldCellObjects();
    // Brings the list of the cells that hold an embedded object up to date, so that hiding
    // the objects outside the view visits those cells only.
    void KnowObjectCells();
    // Counts the repaint requests: every change that can put an object into a cell ends in
    // one, so the list of object cells is looked for afresh only after one.
    std::uint64_t repaintRequests_ = 0;
    // The pictures, scratch surfaces and caches of the painting (src/render/render_resources.h),
    // made on first use.
    struct RenderResources;
    RenderResources& renderResources() const;
    mutable std::shared_ptr<RenderResources> renderResources_;
    // Makes the bars and the editor child controls of the list (the editor hidden).
    struct ChildHookup {
        explicit ChildHookup(daDariDoza& list);
    };
    ChildHookup childHookup_{*this};
    // The painting tests reach the helpers through it.
    friend struct RenderTestAccess;

    // ---- painting helpers (render/) ----
    // The walk over the visible rows and the header row of one repaint, one helper per
    // concern (src/render/row_painting.cpp, header_painting.cpp).
    struct RowPainter;
    struct HeaderPainter;

    // ---- scroll coupling (scrollbars/) ----
    // Sends the ten scroll colours to both bars in one ScrollColorBag, then repaints.
    void CheckProperty();
    // The rows, counted from the first row of the list, that fit completely below the header
    // (and above the horizontal bar when it is needed).
    std::int32_t VisibleItems();
    // The handlers of the bars' events: yield once with IsScrolling set, then repaint from
    // the final position. Only VS_Scroll passes Scroll on to the host.
    void VS_Change();
    void VS_Scroll();
    void HS_Change();
    void HS_Scroll();
    struct VSEvents final : __xpVScroll {
        explicit VSEvents(daDariDoza& owner);
        void Change() override;
        void Scroll() override;
        daDariDoza& list;
    };
    struct HSEvents final : __xpHScroll {
        explicit HSEvents(daDariDoza& owner);
        void Change() override;
        void Scroll() override;
        daDariDoza& list;
    };
    VSEvents vsEvents_{*this};
    HSEvents hsEvents_{*this};
    struct ScrollFields {
        cScrollColorStyle ScrollColorStyle = cXPScrollBlue;
        std::int32_t ScrollButtonJumpLines = 0;
        // What the last CheckScroll added to the horizontal range for the vertical bar, so
        // the next one compares the columns' own ranges.
        std::int32_t VBarWidthInHRange = 0;
    };
    ScrollFields scroll_;

    // ---- keyboard and mouse wheel (interaction/) ----
    void UserControl_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
    void UserControl_KeyPress(std::int16_t& KeyAscii);
    void UserControl_KeyUp(std::int16_t& KeyCode, std::int16_t& Shift);
    // Index (from 0) becomes the only selected row. No repaint, no event; one yield.
    void SetNewSelected(std::int32_t Index);
    // The arrow keys' moves; V is VisibleItems as the key found it.
    void ArrowUp(std::int32_t V);
    // The nearest enabled row (from 0) before or after `current`, or -1; a current row past
    // the last one counts as just below it.
    std::int64_t EnabledRowBefore(std::int64_t current);
    std::int64_t EnabledRowAfter(std::int64_t current);
    void ArrowDown(std::int32_t V);
    // The current row as ListIndex reads it (-1 without rows), without its yield: a key or
    // a wheel step yields once, not at every read.
    std::int32_t CurrentRow() const;
    // The handler of Wheel1's WheelScroll: one step in the mode of WheelFunction whatever
    // the Rotation, then a repaint.
    void Wheel1_WheelScroll(std::int16_t& Rotation, std::int16_t& Keys, float& X, float& Y);
    void WheelListIndexUp();
    void WheelListIndexDown(std::int16_t Rotation);
    void WheelScrollBy(std::int16_t direction);
    struct WheelEvents final : __Wheel {
        explicit WheelEvents(daDariDoza& owner);
        void WheelScroll(std::int16_t& Rotation, std::int16_t& Keys, float& X, float& Y) override;
        daDariDoza& list;
    };
    WheelEvents wheelEvents_{*this};
    struct WheelSettings {
        cWheelFunction WheelFunction = cWheelScroll;
        std::int32_t WheelScrollLines = 0;
    };
    WheelSettings wheel_;
    friend struct KeyboardWheelTestAccess;

    // ---- row properties, current row (core/, interaction/) ----
    // Clears every row's selection; with Index (an element from 0) selects that one. No
    // repaint, no event.
    void NoSelected();
    void NoSelected(const platform::Variant& Index);
    void ClearSelection(const platform::Variant* Index);
    void UserControl_Click();
    friend struct ScrollCouplingTestAccess;

    // ---- recordset import (config/) ----
public:
    // The object last assigned to Recordset (none in a new list).
    platform::DispatchPtr Recordset();
    // Stores the object and, when its RecordCount is above 0, replaces the columns and rows by
    // one column per field (captioned with its Name) and one row per record, reached by late
    // binding (fields, Count, Name, the field's value, MoveFirst, MoveNext, EOF), with one
    // repaint and one scroll update at the end. Assigning no object only clears the property.
    void Recordset(const platform::DispatchPtr& value);

private:
    platform::DispatchPtr recordset_;
    // ---- mouse press, double-click and the in-place editor (interaction/) ----
    // The handlers of the window's press and double-click; Button, Shift, X and Y go on to
    // the host's MouseDown by reference.
    void UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void UserControl_DblClick();
    // The editor box's handlers: Enter commits, losing the focus drops the edit.
    void txtEdit_KeyPress(std::int16_t& KeyAscii);
    void txtEdit_LostFocus();
    // Whether cell (row, column), both from 0, exists.
    bool CellExists(std::int32_t row, std::int32_t column);
    // Connects the editor box's handlers (after txtEdit and its hookup above).
    struct EditorHookup {
        explicit EditorHookup(daDariDoza& list);
    };
    EditorHookup editorHookup_{*this};
    friend struct InteractionTestAccess;
    // ---- content file (config/) ----
    // The format version written into the header.
    std::int16_t SaveVersion();
    // A picture's file bytes (as the platform saves it), their number in count.
    std::string GetPictureString(const PicturePtr& picture, std::int32_t& count);
    // The picture made from file bytes; none when they are no picture.
    PicturePtr GetStringPicture(std::string_view bytes);
    // Writes the text in the ANSI code page, with no line break after it.
    void TextSave(const std::string& filename, std::string_view text);
    friend struct ContentFileTestAccess;

    // ---- pointer moves, hover timers, release and row moving (interaction/) ----
public:
    // The window's pointer moves and releases (window_notifications.cpp); every argument
    // goes on to the host's MouseMove and MouseUp by reference.
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    // tmrMouseIn polls the cursor while the pointer is over the list and notices its leave;
    // tmrMouseAction scrolls one row per tick while a left-button drag is held above or below
    // the rows, its Tag holding the direction ("up", "down", empty when idle). Both tick
    // every millisecond (the platform's shortest interval) and start disabled.
    platform::Timer tmrMouseIn{window()};
    platform::Timer tmrMouseAction{window()};

private:
    void UserControl_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void UserControl_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void tmrMouseIn_Timer();
    void tmrMouseAction_Timer();
    // Takes or gives back the capture by where (X, Y) lies; nothing in the list calls it.
    void MouseOut(float X, float Y);
    // Exchange row Index (from 0) with the row Steps above or below it, the whole records
    // but their recorded geometry, and move ListIndex with it.
    void MoveItemUp(std::int32_t Index, std::int32_t Steps);
    void MoveItemDown(std::int32_t Index, std::int32_t Steps);
    // Whether a press, move or release at (X, Y) lies over the list's own surface.
    bool PointOverList(float X, float Y) const;
    // Whether (X, Y) presses the header of the column from x to x + w (pixels).
    bool OverHeaderCaption(float x, float w, float X, float Y);
    // Whether X lies in the resize zone of that column's header: its last five pixels. The
    // repaint's hit test and the press judge it alike.
    static bool OverResizeZone(float x, float w, float X) { return X >= x + w - 5 && X < x + w; }
    // Sets the timers' interval and connects their ticks (after the timers above).
    struct TimerHookup {
        explicit TimerHookup(daDariDoza& list);
    };
    TimerHookup timerHookup_{*this};
    friend struct MouseMoveReleaseTestAccess;
    // ---- merged repaint requests (render/repaint_requests.cpp) ----
  public:
    // Runs the repaint that AutoRedraw's requests left pending, if any. Code that reads what
    // a repaint records (row tops and heights, text widths, the header state) outside the
    // message loop's dispatch calls it first; reading the surface runs it by itself.
    void RunPendingRedraw();

  private:
    // The request of CheckForRedraw at run time: marks the repaint pending and yields once.
    void RequestRedraw();
    // The pending repaint: made on the first request. Its paint leaves out the final yield,
    // which each request has given already.
    std::unique_ptr<platform::DeferredPaint> pendingRedraw_;
    bool redrawWithoutYield_ = false;

    // ---- effect observer ----
  public:
    // The effect members a change may end in.
    enum class Effect : std::uint8_t {
        Redraw,
        CheckForRedraw,
        CheckScroll,
        CheckProperty,
        CheckScrollPlacement
    };
    // Told of each effect member as it starts; none is installed unless a test installs one.
    struct EffectObserver {
        virtual ~EffectObserver() = default;
        virtual void Ran(Effect effect) = 0;
    };

  private:
    std::unique_ptr<EffectObserver> effectObserver_;
    void NoteEffect(Effect effect) {
        if (effectObserver_) [[unlikely]]
            effectObserver_->Ran(effect);
    }
    // The tests and benchmarks reach the state and install the observer through this.
    friend struct ListViewTestAccess;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
