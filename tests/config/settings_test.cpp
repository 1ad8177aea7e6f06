// The list's settings: what each setter stores, tells the container and asks for, the
// 16-bit Booleans that act only on True, the colour scheme handed to the bars, the copied
// fonts and the shared picture, the build-name defaults.
#include "config_fixture.h"

#include <filesystem>

#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

// Each setting runs on a control of its own, once with AutoRedraw off and once with it on, so the
// notices and effect counts read after c.set(l) come from that one setter and not from an earlier
// case.
TEST_F(ConfigTest, EverySetterStoresNotifiesAndCallsItsEffect) {
    const auto cases = AllSettings();
    // A fixed count makes a setting that drops out of AllSettings fail here instead of silently
    // going untested. Whoever adds a setting has to raise the number.
    ASSERT_EQ(cases.size(), 61u);
    for (bool autoRedraw : {false, true}) {
        int n = 0;
        for (const SettingCase& c : cases) {
            SCOPED_TRACE(c.name + (autoRedraw ? " (AutoRedraw on)" : " (AutoRedraw off)"));
            // Control names must differ between cases and between the two passes: the first pass
            // starts with "Fresh0_0", the second with "Fresh1_0".
            auto& l = form.AddControl<daDariDoza>(
                "Fresh" + std::to_string(autoRedraw) + "_" + std::to_string(n++), 0, 0, 1500, 1500);
            // AutoRedraw is written straight into the state because its own setter would send a
            // notice and might repaint. Forget then drops whatever creating the control recorded,
            // so counting starts at zero.
            State(l).AutoRedraw = VBool(autoRedraw);
            Forget(&l);

            c.set(l);

            EXPECT_TRUE(c.holds(l));
            EXPECT_EQ(Notices(), c.notices);
            const auto& calls = EffectCallsOf(l);
            EXPECT_EQ(calls.CheckForRedraw, c.effects.CheckForRedraw);
            EXPECT_EQ(calls.CheckScroll, c.effects.CheckScroll);
            EXPECT_EQ(calls.CheckProperty, c.effects.CheckProperty);
            // A direct repaint happens whatever AutoRedraw holds; with it on, a repaint request
            // may repaint as well.
            if (autoRedraw)
                EXPECT_GE(calls.Redraw, c.effects.Redraw);
            else
                EXPECT_EQ(calls.Redraw, c.effects.Redraw);
        }
    }
    EXPECT_TRUE(reports.calls().empty());
}

// The setter does not compare the new value with the stored one: two identical calls give two
// CheckProperty calls and two notices. A shortcut for unchanged values would break this.
TEST_F(ConfigTest, SettingTheSameValueAgainRunsTheWholeSequenceAgain) {
    list->ScrollBar(0x123456);
    list->ScrollBar(0x123456);
    EXPECT_EQ(EffectCallsOf(*list).CheckProperty, 2u);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"ScrollBar", "ScrollBar"}));
}

// Both properties keep the raw 16-bit value they are given but run their effect for -1 alone. Raw
// 1 is stored and read back as 1 and is still notified, yet causes neither Redraw nor CheckScroll.
TEST_F(ConfigTest, AutoRedrawAndAutoCheckScrollActOnlyOnTrueItself) {
    struct Case {
        std::int16_t raw;
        std::uint32_t effect;
    };
    for (const Case c : {Case{-1, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.raw);
        Forget();
        list->AutoRedraw(VBool(c.raw));
        list->AutoCheckScroll(VBool(c.raw));
        EXPECT_EQ(list->AutoRedraw().raw(), c.raw);
        EXPECT_EQ(list->AutoCheckScroll().raw(), c.raw);
        EXPECT_EQ(EffectCallsOf(*list).Redraw, c.effect);
        EXPECT_EQ(EffectCallsOf(*list).CheckScroll, c.effect);
        EXPECT_EQ(Notices(), (std::vector<std::string>{"AutoRedraw", "AutoCheckScroll"}));
    }
    // RowsDynamic takes any non-zero AutoCheckScroll as on.
    list->AutoCheckScroll(VBool(std::int16_t{1}));
    // Setting AutoCheckScroll records calls of its own, so the counters are cleared before
    // RowsDynamic is tried. The CheckScroll counted next can then only come from RowsDynamic.
    Forget();
    list->RowsDynamic(VBool(true));
    EXPECT_EQ(EffectCallsOf(*list).CheckScroll, 1u);
    list->AutoCheckScroll(VBool(false));
    Forget();
    list->RowsDynamic(VBool(false));
    EXPECT_EQ(EffectCallsOf(*list).CheckScroll, 0u);
}

// A style number is passed on to ScrollColorStyle and from there to both bars, and that notice
// comes before the list's own. Style 99 stays with the list and leaves the bars alone.
TEST_F(ConfigTest, ColorStyleGivesItsNumberToTheBarsUnlessCustom) {
    struct Case {
        std::int32_t style;
        std::int32_t scrollStyleAfter;
        std::vector<std::string> notices;
    };
    // The cases run in this order on one list and build on each other: 99 expects scroll style 1
    // because the case before it left 1 there, and 7 then shows that passing the number on works
    // again.
    const std::vector<Case> cases = {
        {1, 1, {"ScrollColorStyle", "ColorStyle"}},
        {99, 1, {"ColorStyle"}},
        {7, 7, {"ScrollColorStyle", "ColorStyle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Forget();
        list->ColorStyle(static_cast<cColorStyle>(c.style));
        EXPECT_EQ(list->ColorStyle(), c.style);
        EXPECT_EQ(list->ScrollColorStyle(), c.scrollStyleAfter);
        EXPECT_EQ(list->VS.ColorStyle(), c.scrollStyleAfter);
        EXPECT_EQ(list->HS.ColorStyle(), c.scrollStyleAfter);
        EXPECT_EQ(Notices(), c.notices);
        EXPECT_EQ(EffectCallsOf(*list).CheckForRedraw, 1u);
    }
}

// The pointer comparisons show the copying: neither stored font is the caller's object, and the
// item and column fonts are separate copies although both were set from the same one.
TEST_F(ConfigTest, FontsAreCopiedInAndHandedOutAsStored) {
    auto mine = platform::Font::Create("DejaVu Sans", 10);
    list->DefaultItemFont(mine);
    list->DefaultColumnFont(mine);
    ASSERT_NE(list->DefaultItemFont(), nullptr);
    EXPECT_NE(list->DefaultItemFont(), mine);
    EXPECT_NE(list->DefaultColumnFont(), list->DefaultItemFont());

    // The caller's object no longer reaches the list ...
    mine->Bold(VBool(true));
    EXPECT_FALSE(list->DefaultItemFont()->Bold().IsTrue());
    EXPECT_FALSE(list->DefaultColumnFont()->Bold().IsTrue());

    // ... but the stored object does, without a notice or a repaint.
    Forget();
    // The change goes to the font object itself and not through a setter of the list, so the list
    // has no occasion to notify or to ask for a repaint.
    list->DefaultItemFont()->Size(14);
    EXPECT_EQ(list->DefaultItemFont()->Size(), 14);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(EffectCallsOf(*list).CheckForRedraw, 0u);

    // A null font is accepted and stored as null, which relies on CloneFont passing null through
    // instead of dereferencing it.
    list->DefaultItemFont(nullptr);
    EXPECT_EQ(list->DefaultItemFont(), nullptr);
    EXPECT_EQ(CloneFont(nullptr), nullptr);
}

// Unlike the fonts, the picture is kept by pointer, so the getter returns the very object the
// caller set. Setting null clears it.
TEST_F(ConfigTest, TheBackgroundPictureIsSharedNotCopied) {
    auto picture = platform::Picture::Solid(2, 2, 0x0000FF);
    list->BackgroundPicture(picture);
    EXPECT_EQ(list->BackgroundPicture(), picture);
    list->BackgroundPicture(nullptr);
    EXPECT_EQ(list->BackgroundPicture(), nullptr);
}

TEST_F(ConfigTest, TheZorpalBuildIsToldByTheLibraryFileName) {
    struct Case {
        const char* path;
        bool zorpal;
    };
    // The name is taken without folder, "lib" prefix and extension and compared without regard to
    // case. "/usr/lib/libzorpal.so.1.0.0" becomes "zorpal" and matches, "libzorpalx.so" becomes
    // "zorpalx" and does not, and a folder called zorpal counts for nothing.
    for (const Case c : {Case{"/usr/lib/libzorpal.so.1.0.0", true}, Case{"ZORPAL.dll", true},
                         Case{"/opt/x/zorpal", true}, Case{"libVandrelDADariDoza.so.1", false},
                         Case{"/usr/lib/libzorpalx.so", false}, Case{"/zorpal/libother.so", false},
                         Case{"libZorpal.so", true}, Case{"zorpal.so.2", true},
                         // only the last extension goes, or ".so" with its version numbers
                         Case{"zorpal.test.ocx", false}, Case{"libzorpal.test.so.1", false},
                         Case{"zorpal.so.x", false}, Case{"zorpal.so.1.ocx", false},
                         Case{"", false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsZorpalFileName(c.path), c.zorpal);
        // The two defaults are read after each override, so they have to follow the current path
        // and not one remembered from an earlier case.
        OverrideLibraryFilePathForTests(std::string(c.path));
        EXPECT_EQ(SettingsTestAccess::DefaultScrollButtonJumpLines(), c.zorpal ? 4 : 1);
        EXPECT_EQ(SettingsTestAccess::TopTextInset(), c.zorpal ? 3.0f : 0.0f);
    }
    EXPECT_EQ(LibraryName("zorpal.test.ocx"), "zorpal.test");
    EXPECT_EQ(LibraryName("/usr/lib/libZorpal.so.1.2"), "zorpal");

    // These tests link the library statically: the build names it, never the host program.
    OverrideLibraryFilePathForTests(std::nullopt);
    // Clearing the override also matters to later tests, which would otherwise run with the
    // defaults of the last path in the table.
    EXPECT_EQ(LibraryFilePath(), BuildName());
    EXPECT_NE(LibraryName(LibraryFilePath()),
              LibraryName(std::filesystem::read_symlink("/proc/self/exe").string()));
    EXPECT_EQ(SettingsTestAccess::DefaultScrollButtonJumpLines(), 1);
}

// The mode is looked up when asked: the list already exists when the form's UserMode changes, and
// its answer changes with it.
TEST_F(ConfigTest, DesignModeFollowsTheAmbientUserMode) {
    EXPECT_FALSE(SettingsTestAccess::InDesignMode(*list));
    form.UserMode(false);
    EXPECT_TRUE(SettingsTestAccess::InDesignMode(*list));
}

TEST_F(ConfigTest, ResizePlacesTheBarsAndRepaintsTerminateUnhooksTheWheelAtRunTime) {
    list->Size(6000, 3000);
    // Lower bounds are used because one resize may place the bars or repaint more than once.
    EXPECT_GE(EffectCallsOf(*list).CheckScrollPlacement, 1u);
    EXPECT_GE(EffectCallsOf(*list).Redraw, 1u);

    ASSERT_TRUE(list->Wheel1.Subclassed());
    list->Terminate();
    EXPECT_FALSE(list->Wheel1.Subclassed());
    // The first Terminate removed the hook, so it is set again here. Otherwise the design-mode
    // call below would have nothing to leave in place, and the last check could not tell the two
    // modes apart.
    list->Wheel1.EnableWheel();
    form.UserMode(false);
    list->Terminate();
    EXPECT_TRUE(list->Wheel1.Subclassed());
}

} // namespace
} // namespace dadaridoza::testing
