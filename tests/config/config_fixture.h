/*
 * Sets up a live list for each test and makes its side effects countable. A table row holds a
 * setter, a check of the getter, the expected effect counts and the expected notices; a test calls
 * Forget(), runs the setter, then compares EffectCallsOf() and Notices() with the row. The check
 * is separate from the setter, so it can also be run on a second list that Load() fills from a
 * bag. Errors the list shows end up in a recording message box, from which Reports() reads them
 * back.
 */
#pragma once
// A list sited on a form of a test container (run mode, a stepped clock), with its error
// reports recorded, and one table of all the list's settings: for each a non-default value,
// the check that the getter gives it back, and what its setter must call and notify.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/settings_support.h"
#include "dadaridoza/Error.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/property_bag.h"
#include "dadaridoza/platform/recording.h"
#include "support/list_test_access.h"

namespace dadaridoza {

// The private members the tests reach.
struct SettingsTestAccess {
    static platform::VBool AllowItemMoving(const daDariDoza& l) { return l.AllowItemMoving(); }
    static void AllowItemMoving(daDariDoza& l, platform::VBool v) { l.AllowItemMoving(v); }
    static bool InDesignMode(const daDariDoza& l) { return l.InDesignMode(); }
    static std::int16_t DefaultScrollButtonJumpLines() {
        return daDariDoza::DefaultScrollButtonJumpLines();
    }
    static float TopTextInset() { return daDariDoza::TopTextInset(); }
    // Returns a reference to the list's own pointer, so it follows a later change of font; copy it
    // to keep the old one.
    static const std::shared_ptr<platform::Font>& LabelFont(const daDariDoza& l) {
        return l.lblFont.Font;
    }
    // The event's parameter types and the arguments' types are deduced separately, so a call may
    // pass arguments that merely convert. They are forwarded, so a variable passed for a reference
    // parameter isn't copied here.
    template <class... Params, class... Args>
    static void Raise(daDariDoza& l, void (__daDariDoza::*event)(Params...), Args&&... args) {
        l.RaiseEvent(event, std::forward<Args>(args)...);
    }
};

namespace testing {

using platform::OLE_COLOR;
using platform::Variant;
using platform::VBool;

// What one setter must have called, counted at the entry of each effect.
using Effects = EffectCallCounts;

// One row of the table. The counts are exact: an effect left out of the initialiser is expected
// not to happen at all, so a setter that repaints twice or checks the bars needlessly fails.
struct SettingCase {
    std::string name;
    std::function<void(daDariDoza&)> set;   // a value other than the default
    std::function<bool(daDariDoza&)> holds; // the getter gives that value back
    Effects effects;
    std::vector<std::string> notices; // the container notifications, in order
};

// Being inline, these constants are one object each, however many test sources include the header.
inline const Effects kNone{};
// This one expects the setter to go through CheckForRedraw, the next one expects it to call Redraw
// directly. The two are counted apart, so replacing one call by the other breaks the row.
inline const Effects kRequest{.CheckForRedraw = 1};
inline const Effects kRepaint{.Redraw = 1};
// CheckProperty ends with the repaint request of its own.
inline const Effects kScrollColours{.CheckForRedraw = 1, .CheckProperty = 1};

// clang-format off
#define SETTING(Name, Value, Fx)                                                            \
    SettingCase{#Name, [](daDariDoza& l) { l.Name(Value); },                                \
                [](daDariDoza& l) { return l.Name() == (Value); }, Fx, {#Name}}
// clang-format on

// Every setting of the list, in groups. Fonts and the picture compare by attributes so that
// the table also serves the save and load through a form file.
inline std::vector<SettingCase> AllSettings() {
    // Makes a new bold and italic font on each call. Both attributes are set because sameFont
    // checks both, so a loss of either one in saving or loading shows up.
    auto font = [](const char* face, float size) {
        auto f = platform::Font::Create(face, size, true);
        f->Italic(VBool(true));
        return f;
    };
    // The pointer is tested first, so a list without a font fails the check instead of crashing.
    // The sizes can be compared exactly, as 11 and 12 have exact float values.
    auto sameFont = [](const std::shared_ptr<platform::Font>& f, const char* face, float size) {
        return f && f->Name() == face && f->Size() == size && f->Bold().IsTrue() &&
               f->Italic().IsTrue();
    };
    // Rows whose setter does more than store and notify under its own name, or whose value can't
    // be compared with ==, are written out; the others use the macro. A new setting needs a value
    // that differs from its default, otherwise the check would pass without the setter doing
    // anything.
    return {
        SETTING(BackColor, OLE_COLOR{0x123456}, kRepaint),
        SETTING(BackColorDisabled, OLE_COLOR{0x654321}, kRepaint),
        SETTING(BorderColor, OLE_COLOR{0x0000FF}, kRepaint),
        SETTING(ValueColor, OLE_COLOR{0x00FF00}, kRequest),
        SETTING(ColumnBackColor, OLE_COLOR{0x111111}, kRequest),
        SETTING(ColumnHoverColor, OLE_COLOR{0x222222}, kRequest),
        SETTING(ColumnDownColor, OLE_COLOR{0x333333}, kRequest),
        SETTING(EmptyColumnFieldColor, OLE_COLOR{0x444444}, kRequest),
        SETTING(GridLineColor, OLE_COLOR{0x555555}, kRequest),
        SETTING(RowColorFirst, OLE_COLOR{0x666666}, kRequest),
        SETTING(RowColorSecond, OLE_COLOR{0x777777}, kRequest),
        SETTING(DefaultItemForeColor, OLE_COLOR{0x888888}, kRequest),
        SETTING(DefaultColumnForeColor, OLE_COLOR{0x999999}, kRequest),
        SettingCase{"ColorStyle",
                    [](daDariDoza& l) { l.ColorStyle(cXPOlive); },
                    [](daDariDoza& l) {
                        // One assignment has to reach four places: the list's style, its scroll
                        // style and both bars. Setting the scroll style sends a notice of its own,
                        // which comes first, hence the two names in the row.
                        return l.ColorStyle() == cXPOlive &&
                               l.ScrollColorStyle() == cXPScrollOlive &&
                               l.VS.ColorStyle() == cXPScrollOlive &&
                               l.HS.ColorStyle() == cXPScrollOlive;
                    },
                    kRequest,
                    {"ScrollColorStyle", "ColorStyle"}},
        SETTING(Style, cCheckBoxes, kRequest),

        SettingCase{"DefaultItemFont",
                    [=](daDariDoza& l) { l.DefaultItemFont(font("DejaVu Sans", 12)); },
                    [=](daDariDoza& l) { return sameFont(l.DefaultItemFont(), "DejaVu Sans", 12); },
                    kRequest,
                    {"DefaultItemFont"}},
        SettingCase{
            "DefaultColumnFont",
            [=](daDariDoza& l) { l.DefaultColumnFont(font("DejaVu Serif", 11)); },
            [=](daDariDoza& l) { return sameFont(l.DefaultColumnFont(), "DejaVu Serif", 11); },
            kRequest,
            {"DefaultColumnFont"}},
        SettingCase{
            "BackgroundPicture",
            [](daDariDoza& l) { l.BackgroundPicture(platform::Picture::Solid(3, 2, 0x00FF00)); },
            [](daDariDoza& l) {
                // The picture is recognised by its size of 3 x 2 pixels; its colour isn't
                // compared.
                auto p = l.BackgroundPicture();
                return p && p->PixelWidth() == 3 && p->PixelHeight() == 2;
            },
            kRepaint,
            {"BackgroundPicture"}},

        SETTING(ColumnTextY, std::int32_t{5}, kRequest),
        SETTING(MoveColumnTextAtDown, VBool(true), kNone),
        SETTING(HideColumnHeaders, VBool(true), kRequest),
        SETTING(BorderVisible, VBool(false), kRequest),
        SETTING(DistPicText, 4.5f, kRequest),
        SETTING(IconW, 20.0f, kRequest),
        SETTING(IconH, 21.0f, kRequest),
        SETTING(ColumnIconW, 22.0f, kRequest),
        SETTING(ColumnIconH, 23.0f, kRequest),
        SETTING(EmptyColumnFieldWidth, 300.0f, kRequest),
        // AutoCheckScroll is on, so the bars follow the new row heights.
        SETTING(RowsDynamic, VBool(false), (Effects{.CheckForRedraw = 1, .CheckScroll = 1})),
        SETTING(RowHeight, 300.0f, kRequest),

        SETTING(FullRowSelect, VBool(false), kRequest),
        SETTING(HideSelection, VBool(true), kRequest),
        SETTING(AutoRowColor, VBool(true), kRequest),
        SETTING(GridLines, VBool(true), kRequest),
        SETTING(DrawItemIcons, VBool(false), kRepaint),
        SETTING(DrawColumnIcons, VBool(false), kRepaint),
        SETTING(DefaultIconSelectedIsIcon, VBool(false), kRequest),

        SettingCase{"Enabled",
                    [](daDariDoza& l) { l.Enabled(VBool(false)); },
                    [](daDariDoza& l) {
                        // Disabling must also reach the list's window and both bars, not just the
                        // stored value.
                        return l.Enabled() == VBool(false) && !l.window().Enabled() &&
                               l.VS.Enabled() == VBool(false) && l.HS.Enabled() == VBool(false);
                    },
                    kRepaint,
                    {"Enabled"}},
        SETTING(ClickOnIndexChange, VBool(true), kNone),
        SETTING(AllowEdit, VBool(true), kNone),
        SettingCase{
            "AllowItemMoving",
            [](daDariDoza& l) { SettingsTestAccess::AllowItemMoving(l, VBool(true)); },
            [](daDariDoza& l) { return SettingsTestAccess::AllowItemMoving(l) == VBool(true); },
            kNone,
            {"AllowItemMoving"}},
        SETTING(MultiSelect, VBool(true), kNone),
        SETTING(FixColumns, VBool(true), kNone),
        SETTING(CheckMouseOver, VBool(true), kNone),
        // Switching either off only stores.
        SETTING(AutoCheckScroll, VBool(false), kNone),
        SETTING(AutoRedraw, VBool(false), kNone),

        SETTING(ScrollBackColor, OLE_COLOR{0x010101}, kScrollColours),
        SETTING(ScrollArrows, OLE_COLOR{0x020202}, kScrollColours),
        SETTING(ScrollButtons, OLE_COLOR{0x030303}, kScrollColours),
        SETTING(ScrollBar, OLE_COLOR{0x040404}, kScrollColours),
        SETTING(ScrollArrowsDown, OLE_COLOR{0x050505}, kScrollColours),
        SETTING(ScrollButtonsDown, OLE_COLOR{0x060606}, kScrollColours),
        SETTING(ScrollBarDown, OLE_COLOR{0x070707}, kScrollColours),
        SETTING(ScrollArrowsHover, OLE_COLOR{0x080808}, kScrollColours),
        SETTING(ScrollButtonsHover, OLE_COLOR{0x090909}, kScrollColours),
        SETTING(ScrollBarHover, OLE_COLOR{0x0A0A0A}, kScrollColours),

        SETTING(IconSelect, VBool(false), kRequest),
        SETTING(IndentTop, 1.0f, kRequest),
        SETTING(IndentLeft, 2.0f, kRequest),
        SETTING(IndentRight, 4.0f, kRequest),
        SETTING(IndentBottom, 5.0f, kRequest),
    };
}

#undef SETTING

class ConfigTest : public ::testing::Test {
protected:
    // The control class has to be registered before the form can be given a list. The form owns
    // the list, so the pointer kept here is never deleted. At 15 twips to the pixel, 4800 x 3000
    // is 320 x 200 pixels, just the size of the form. The closing Forget() drops what siting the
    // list has counted and notified.
    void SetUp() override {
        Error::ResetForTests();
        daDariDoza::RegisterControlClass();
        list = &form.AddControl<daDariDoza>("List1", 0, 0, 4800, 3000);
        Forget();
    }
    void TearDown() override {
        // Undone here so that a path set by one test can't reach the next, even if that test
        // failed.
        OverrideLibraryFilePathForTests(std::nullopt);
        Error::ResetForTests();
    }

    // Clears the counters and the notices, so that what follows is seen alone.
    void Forget(daDariDoza* l = nullptr) {
        (l ? l : list)->RunPendingRedraw();
        // The pending repaint has to run before this line; if it ran later, it would be counted
        // against the setter under test.
        EffectCallsOf(*(l ? l : list)) = {};
        // Clears the notices of the whole form, whichever list was passed in.
        form.ClearPropertyChanges();
    }

    // The property names in the order they were notified, repeats included. They come from the
    // form as a whole, so with two lists the names don't tell which list sent them.
    std::vector<std::string> Notices() const {
        std::vector<std::string> out;
        for (const auto& c : form.PropertyChanges())
            out.push_back(c.property);
        return out;
    }

    // A second list on the form, loaded from a bag.
    daDariDoza& Load(platform::PropertyBag& bag, const std::string& name = "Loaded") {
        // Created here rather than by the form, because counting has to begin before the form
        // loads it from the bag.
        auto made = std::make_unique<daDariDoza>();
        EffectCallsOf(*made); // counts the loading's effects as well
        // The form takes over ownership, so the reference is good only while the form keeps the
        // control. The cast is sound because the object was made as a daDariDoza just above.
        auto& l = static_cast<daDariDoza&>(
            form.AddControl(std::move(made), name, 0, 0, 4800, 3000, &bag));
        return l;
    }

    // The error number and procedure of each report shown so far.
    std::vector<std::pair<int, std::string>> Reports() const {
        // Gives one entry per message box, so its size is the number of reports even when a text
        // has neither label; such an entry is 0 with an empty name.
        std::vector<std::pair<int, std::string>> out;
        for (const auto& call : reports.calls()) {
            const std::string& t = call.prompt;
            int number = 0;
            std::string procedure;
            if (auto at = t.find("Error no.: "); at != std::string::npos)
                number = std::atoi(t.c_str() + at + 11);
            if (auto at = t.find("Line/Procedure: "); at != std::string::npos) {
                // The search starts after the 16 characters of the label, because the label has a
                // "/" of its own. From "Line/Procedure: 10/About" it finds the one behind 10, and
                // the name is what follows up to the line break, "About".
                auto slash = t.find('/', at + 16);
                auto end = t.find("\r\n", slash);
                // Without a line break, end is npos and the length becomes huge, so substr takes
                // the rest of the text.
                procedure = t.substr(slash + 1, end - slash - 1);
            }
            out.emplace_back(number, procedure);
        }
        return out;
    }

    // Declared before the container and so destroyed after it: a message shown while the controls
    // are being taken down is still recorded.
    platform::RecordingMessageBox reports;
    platform::Container host;
    // Initialised from host, so it must stay declared after it.
    platform::Form& form = host.AddForm("Form1", 320, 200);
    // Null until SetUp() has run; a derived fixture must call ConfigTest::SetUp() before using it.
    daDariDoza* list = nullptr;
};

} // namespace testing
} // namespace dadaridoza
