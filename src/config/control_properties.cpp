// The control-level settings of the list: one getter and one setter per property. A setter
// stores its value, tells the container under the property's name, then asks for what the
// change needs (a repaint request, a direct repaint, the scroll colours, or nothing). No
// setter checks or compares its value: the same value again runs the whole sequence again.
#include "config/settings_support.h"
#include "core/procedure.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/picture.h"

#include <string>

namespace dadaridoza {

using platform::OLE_COLOR;
using platform::VBool;
using FontRef = std::shared_ptr<platform::Font>;
using PictureRef = std::shared_ptr<platform::Picture>;

// The pairs whose setter is store, notify, then one effect.
#define DADARIDOZA_SETTING(Type, Name, Field, After)                                               \
    Type daDariDoza::Name() const {                                                                \
        return ReadSetting(#Name, Field);                                                          \
    }                                                                                              \
    void daDariDoza::Name(Type value) {                                                            \
        StoreSetting(#Name, Field, value, SettingEffect::After);                                   \
    }

// Each line expands to a getter and a setter that share one name, and that name is also the text
// given to ReadSetting, StoreSetting and so the container. The property bag table calls the same
// pairs by name, so renaming one here means renaming its key there, and bags saved under the old
// key no longer match. Most fields live in settings_, but IconW, IconH and MultiSelect live in
// state_. The last argument must be an enumerator of SettingEffect, because the macro pastes it
// after the scope operator.
DADARIDOZA_SETTING(OLE_COLOR, BackColor, settings_.BackColor, Redraw)
DADARIDOZA_SETTING(OLE_COLOR, BackColorDisabled, settings_.BackColorDisabled, Redraw)
DADARIDOZA_SETTING(OLE_COLOR, BorderColor, settings_.BorderColor, Redraw)
DADARIDOZA_SETTING(OLE_COLOR, ValueColor, settings_.ValueColor, CheckForRedraw)
DADARIDOZA_SETTING(OLE_COLOR, ColumnBackColor, settings_.ColumnBackColor, CheckForRedraw)
DADARIDOZA_SETTING(OLE_COLOR, ColumnHoverColor, settings_.ColumnHoverColor, CheckForRedraw)
DADARIDOZA_SETTING(OLE_COLOR, ColumnDownColor, settings_.ColumnDownColor, CheckForRedraw)
DADARIDOZA_SETTING(OLE_COLOR, EmptyColumnFieldColor, settings_.EmptyColumnFieldColor,
                   CheckForRedraw)
DADARIDOZA_SETTING(OLE_COLOR, GridLineColor, settings_.GridLineColor, CheckForRedraw)
DADARIDOZA_SETTING(OLE_COLOR, RowColorFirst, settings_.RowColorFirst, CheckForRedraw)
DADARIDOZA_SETTING(OLE_COLOR, RowColorSecond, settings_.RowColorSecond, CheckForRedraw)
DADARIDOZA_SETTING(OLE_COLOR, DefaultItemForeColor, settings_.DefaultItemForeColor, CheckForRedraw)
DADARIDOZA_SETTING(OLE_COLOR, DefaultColumnForeColor, settings_.DefaultColumnForeColor,
                   CheckForRedraw)

DADARIDOZA_SETTING(std::int32_t, ColumnTextY, settings_.ColumnTextY, CheckForRedraw)
DADARIDOZA_SETTING(VBool, MoveColumnTextAtDown, settings_.MoveColumnTextAtDown, None)
DADARIDOZA_SETTING(VBool, HideColumnHeaders, settings_.HideColumnHeaders, CheckForRedraw)
DADARIDOZA_SETTING(VBool, BorderVisible, settings_.BorderVisible, CheckForRedraw)
DADARIDOZA_SETTING(float, DistPicText, settings_.DistPicText, CheckForRedraw)
DADARIDOZA_SETTING(float, IconW, state_.IconW, CheckForRedraw)
DADARIDOZA_SETTING(float, IconH, state_.IconH, CheckForRedraw)
DADARIDOZA_SETTING(float, ColumnIconW, settings_.ColumnIconW, CheckForRedraw)
DADARIDOZA_SETTING(float, ColumnIconH, settings_.ColumnIconH, CheckForRedraw)
DADARIDOZA_SETTING(float, EmptyColumnFieldWidth, settings_.EmptyColumnFieldWidth, CheckForRedraw)
DADARIDOZA_SETTING(float, RowHeight, settings_.RowHeight, CheckForRedraw)

DADARIDOZA_SETTING(cListViewStyle, Style, settings_.Style, CheckForRedraw)
DADARIDOZA_SETTING(VBool, FullRowSelect, settings_.FullRowSelect, CheckForRedraw)
DADARIDOZA_SETTING(VBool, HideSelection, settings_.HideSelection, CheckForRedraw)
DADARIDOZA_SETTING(VBool, AutoRowColor, settings_.AutoRowColor, CheckForRedraw)
DADARIDOZA_SETTING(VBool, GridLines, settings_.GridLines, CheckForRedraw)
DADARIDOZA_SETTING(VBool, DrawItemIcons, settings_.DrawItemIcons, Redraw)
DADARIDOZA_SETTING(VBool, DrawColumnIcons, settings_.DrawColumnIcons, Redraw)
DADARIDOZA_SETTING(VBool, DefaultIconSelectedIsIcon, settings_.DefaultIconSelectedIsIcon,
                   CheckForRedraw)

DADARIDOZA_SETTING(VBool, ClickOnIndexChange, settings_.ClickOnIndexChange, None)
DADARIDOZA_SETTING(VBool, AllowEdit, settings_.AllowEdit, None)
DADARIDOZA_SETTING(VBool, AllowItemMoving, settings_.AllowItemMoving, None)
DADARIDOZA_SETTING(VBool, MultiSelect, state_.MultiSelect, None)
DADARIDOZA_SETTING(VBool, FixColumns, settings_.FixColumns, None)
DADARIDOZA_SETTING(VBool, CheckMouseOver, settings_.CheckMouseOver, None)

DADARIDOZA_SETTING(OLE_COLOR, ScrollBackColor, settings_.ScrollBackColor, CheckProperty)
DADARIDOZA_SETTING(OLE_COLOR, ScrollArrows, settings_.ScrollArrows, CheckProperty)
DADARIDOZA_SETTING(OLE_COLOR, ScrollButtons, settings_.ScrollButtons, CheckProperty)
DADARIDOZA_SETTING(OLE_COLOR, ScrollBar, settings_.ScrollBar, CheckProperty)
DADARIDOZA_SETTING(OLE_COLOR, ScrollArrowsDown, settings_.ScrollArrowsDown, CheckProperty)
DADARIDOZA_SETTING(OLE_COLOR, ScrollButtonsDown, settings_.ScrollButtonsDown, CheckProperty)
DADARIDOZA_SETTING(OLE_COLOR, ScrollBarDown, settings_.ScrollBarDown, CheckProperty)
DADARIDOZA_SETTING(OLE_COLOR, ScrollArrowsHover, settings_.ScrollArrowsHover, CheckProperty)
DADARIDOZA_SETTING(OLE_COLOR, ScrollButtonsHover, settings_.ScrollButtonsHover, CheckProperty)
DADARIDOZA_SETTING(OLE_COLOR, ScrollBarHover, settings_.ScrollBarHover, CheckProperty)

DADARIDOZA_SETTING(VBool, IconSelect, settings_.IconSelect, CheckForRedraw)
DADARIDOZA_SETTING(float, IndentTop, settings_.IndentTop, CheckForRedraw)
DADARIDOZA_SETTING(float, IndentLeft, settings_.IndentLeft, CheckForRedraw)
DADARIDOZA_SETTING(float, IndentRight, settings_.IndentRight, CheckForRedraw)
DADARIDOZA_SETTING(float, IndentBottom, settings_.IndentBottom, CheckForRedraw)

#undef DADARIDOZA_SETTING

// ---- the setters with a sequence of their own ----

cColorStyle daDariDoza::ColorStyle() const {
    // Returns the stored number unchecked, so a value outside the enumeration comes back as it was
    // set; saving casts it to a 32-bit integer.
    return ReadSetting("ColorStyle", settings_.ColorStyle);
}

// Setting a scheme overwrites the style of the scroll bars as well, so order matters to a caller
// who wants different ones: the scheme first, then ScrollColorStyle. The property bag table keeps
// that order. On loading, ColorStyle first gives the bars its own number and the later
// ScrollColorStyle key then puts the saved bar style in place. Swapping the two keys would lose a
// separately chosen bar style on each load with a scheme other than cCustom.
void daDariDoza::ColorStyle(cColorStyle value) {
    Procedure p{"ColorStyle", kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { settings_.ColorStyle = value; });
        // The custom scheme leaves the bars in the style they have; every other number,
        // also one outside both enumerations, gives the bars the same style.
        if (p.test(20, [&] { return value != cCustom; }))
            p.step(30, [&] { ScrollColorStyle(static_cast<cScrollColorStyle>(value)); });
        // The container is told only after the bars have been given their style, so a handler that
        // reads the list at this point meets the new scheme and not a half-applied one.
        p.step(40, [&] { PropertyChanged("ColorStyle"); });
        p.step(50, [&] { CheckForRedraw(); });
    });
}

VBool daDariDoza::Enabled() const {
    return ReadSetting("Enabled", settings_.Enabled);
}

// The state is held in four places: the stored setting, the control's window and the two scroll
// bars. They are updated together here, so code that writes settings_.Enabled directly would leave
// the window and the bars in their former state.
void daDariDoza::Enabled(VBool value) {
    Procedure p{"Enabled", kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { settings_.Enabled = value; });
        // The window takes a plain bool, while the stored field and the bars receive the VBool
        // itself with its 16-bit value.
        p.step(20, [&] { window().Enabled(value.IsTrue()); });
        p.step(30, [&] { VS.Enabled(value); });
        p.step(40, [&] { HS.Enabled(value); });
        p.step(50, [&] { PropertyChanged("Enabled"); });
        // A direct repaint, not the request that most settings make. While a property bag is
        // loading, RedrawBusy is set, and the load ends with a Redraw of its own.
        p.step(60, [&] { Redraw(); });
    });
}

VBool daDariDoza::AutoCheckScroll() const {
    return ReadSetting("AutoCheckScroll", state_.AutoCheckScroll);
}

// The flag is stored before the test so that CheckScroll already runs under the new value. For
// example, True is -1 and re-ranges the bars, whereas a Boolean saved as 1 reaches this setter
// still as 1 and is stored and announced without a CheckScroll.
void daDariDoza::AutoCheckScroll(VBool value) {
    Procedure p{"AutoCheckScroll", kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { state_.AutoCheckScroll = value; });
        // Only True itself re-ranges the bars; False (or another value) just stores.
        if (p.test(20, [&] { return value.IsMinusOne(); })) p.step(30, [&] { CheckScroll(); });
        p.step(40, [&] { PropertyChanged("AutoCheckScroll"); });
    });
}

VBool daDariDoza::AutoRedraw() const {
    return ReadSetting("AutoRedraw", state_.AutoRedraw);
}

// Switching on repaints at once and before the container is notified; switching off leaves the
// current picture alone. As with AutoCheckScroll, the test is for exactly -1, so a stored 1 causes
// no repaint here.
void daDariDoza::AutoRedraw(VBool value) {
    Procedure p{"AutoRedraw", kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { state_.AutoRedraw = value; });
        if (p.test(20, [&] { return value.IsMinusOne(); })) p.step(30, [&] { Redraw(); });
        p.step(40, [&] { PropertyChanged("AutoRedraw"); });
    });
}

VBool daDariDoza::RowsDynamic() const {
    return ReadSetting("RowsDynamic", settings_.RowsDynamic);
}

// Depends on AutoCheckScroll, which stands earlier in the property bag table, so on loading the
// test below already sees the loaded value. Moving that key behind RowsDynamic would make the test
// use whatever the instance held before.
void daDariDoza::RowsDynamic(VBool value) {
    Procedure p{"RowsDynamic", kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { settings_.RowsDynamic = value; });
        p.step(20, [&] { PropertyChanged("RowsDynamic"); });
        // Row heights decide the vertical range, so the bars follow when they follow at all.
        if (p.test(30, [&] { return state_.AutoCheckScroll.IsTrue(); }))
            p.step(40, [&] { CheckScroll(); });
        // Comes after CheckScroll so that a repaint works with the new scroll range, and is asked
        // for even when the bars were not re-ranged.
        p.step(50, [&] { CheckForRedraw(); });
    });
}

// Hands out a shared pointer without calling CloneFont, so the copy that the setter makes protects
// the list only on the way in.
FontRef daDariDoza::DefaultItemFont() const {
    return ReadSetting("DefaultItemFont", settings_.DefaultItemFont);
}

// Null is accepted: CloneFont returns null for it and that is what gets stored. The copy also
// matters for defaults, since both font keys default to lblFont.Font; without it the item font,
// the column font and the label would share one object.
void daDariDoza::DefaultItemFont(const FontRef& value) {
    // A copy, so that the caller's later changes to its font object do not reach the list.
    StoreSetting("DefaultItemFont", settings_.DefaultItemFont, CloneFont(value),
                 SettingEffect::CheckForRedraw);
}

FontRef daDariDoza::DefaultColumnFont() const {
    return ReadSetting("DefaultColumnFont", settings_.DefaultColumnFont);
}

// Follows the same copy and null rules as DefaultItemFont, and makes its own clone even when both
// setters are given the same font.
void daDariDoza::DefaultColumnFont(const FontRef& value) {
    StoreSetting("DefaultColumnFont", settings_.DefaultColumnFont, CloneFont(value),
                 SettingEffect::CheckForRedraw);
}

PictureRef daDariDoza::BackgroundPicture() const {
    return ReadSetting("BackgroundPicture", settings_.BackgroundPicture);
}

// Null removes the picture; it is also the default that loading passes when the bag has no such
// key.
void daDariDoza::BackgroundPicture(const PictureRef& value) {
    // Shared, not copied: a later change to the caller's picture shows at the next repaint.
    StoreSetting("BackgroundPicture", settings_.BackgroundPicture, value, SettingEffect::Redraw);
}

// Failures are reported under the module basListView and not under the setter that asked for the
// copy.
FontRef CloneFont(const FontRef& font) {
    Procedure p{"CloneFont", kModule, "basListView"};
    FontRef result;
    p.run([&] {
        // A null font skips the step and is not an error.
        if (p.test(10, [&] { return font != nullptr; }))
            p.step(20, [&] { result = font->Clone(); });
    });
    // Declared outside the run, the result is still null if Clone throws, so a caller cannot tell
    // a failed copy from a null argument by the return value alone.
    return result;
}

} // namespace dadaridoza
