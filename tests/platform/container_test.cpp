// The container: the lifecycle it drives, saving and loading a form through its form file,
// and the composed pixels of a form.
#include <gtest/gtest.h>

#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/surface.h"

using namespace dadaridoza::platform;

namespace {

// Drives forms and controls through a Container as a host would: they are created, saved, loaded,
// composed into a picture and sent input. Lifecycle controls append their callbacks to the
// fixture's log through this pointer, which lets tests compare the exact order of events. Form
// state travels from Save through FormFile's Serialize and Parse back into Load, and a failing
// Load must leave the form untouched. Control positions and sizes are given in twips, 15 to a
// pixel, while window() reports pixels.
std::vector<std::string>* g_log = nullptr;

class Lifecycle : public UserControl {
public:
    std::int32_t value = 0;
    // Runs for a newly made control, while a loaded one gets ReadProperties instead, so the
    // starting value comes from just one of the two.
    void InitProperties() override { Log("InitProperties"); value = 1; }
    void ReadProperties(PropertyBag& bag) override {
        Log("ReadProperties");
        // The fallback 1 matches the value set by InitProperties and the default passed by
        // WriteProperties. If they drifted apart, a control saved without this key would load with
        // another value than a new one has.
        value = bag.ReadProperty("Value", Variant(std::int32_t{1})).ToLong();
    }
    void WriteProperties(PropertyBag& bag) override {
        Log("WriteProperties");
        bag.WriteProperty("Value", Variant(value), Variant(std::int32_t{1}));
    }
    void Resize() override { Log("Resize " + std::to_string(window().Width())); }
    void Show() override { Log("Show"); }
    void Terminate() override { Log("Terminate"); }

private:
    void Log(const std::string& s) {
        // The control's name comes first so that events of several controls can be told apart.
        // Without a fixture the entry is dropped.
        if (g_log) g_log->push_back(extender().Name() + " " + s);
    }
};

class ContainerTest : public ::testing::Test {
protected:
    ContainerTest() {
        g_log = &log;
        RegisterControlClass<Lifecycle>("Test.Lifecycle");
    }
    // The log dies with the fixture, so the pointer must be cleared here; a control ending later
    // would otherwise write into a destroyed vector.
    ~ContainerTest() override { g_log = nullptr; }
    std::vector<std::string> log;
};

TEST_F(ContainerTest, NewAndLoadedControlsGetTheirLifecycleInOrder) {
    Container host;
    Form& form = host.AddForm("Form1", 100, 100);
    auto& a = form.AddControl<Lifecycle>("A", 15, 15, 300, 150);
    a.value = 5;
    a.extender().Visible(false);
    a.extender().Tag("t");
    // The class name is matched without case: the fixture registered it as Test.Lifecycle.
    form.CreateControl("test.lifecycle", "B", 0, 0, 0, 0); // no size: Resize all the same
    const FormFileForm saved = form.Save();
    // Loading replaces the controls, so the reference a must not be used after this; the test
    // looks A up again by name.
    form.Load(saved);
    // A was made invisible before it was saved, yet a Show is still expected for it after loading.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "A InitProperties", "A Resize 20", "A Show",                     //
                       "B InitProperties", "B Resize 0", "B Show",                      //
                       "A WriteProperties", "B WriteProperties",                        //
                       "B Terminate", "A Terminate",                                    // last made, first gone
                       "A ReadProperties", "A Resize 20", "A Show", "B ReadProperties", "B Resize 0", "B Show"}));
    auto* loaded = dynamic_cast<Lifecycle*>(form.Control("A"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->value, 5);
    EXPECT_FALSE(loaded->extender().Visible());
    EXPECT_EQ(loaded->extender().Tag(), "t");
    // At 15 twips to a pixel, position 15, 15 and size 300 x 150 give left 1, top 1, right 21 and
    // bottom 11.
    EXPECT_EQ(loaded->window().Rect(), (WindowRect{1, 1, 21, 11}));
    log.clear();
    form.RemoveControl("B");
    EXPECT_EQ(log, (std::vector<std::string>{"B Terminate"}));
    EXPECT_THROW(form.AddControl<Lifecycle>("A", 0, 0, 15, 15), AutomationError); // names are unique
}

TEST_F(ContainerTest, LoadingAnUnknownClassChangesNothing) {
    Container host;
    Form& form = host.AddForm("Form1", 100, 100);
    form.AddControl<Lifecycle>("A", 0, 0, 150, 150);
    FormFileForm saved = form.Save();
    // The unknown class follows a valid A, so Load has to check all classes before it ends or
    // creates any control.
    saved.controls.push_back({"X", "No.Such.Control", {}});
    log.clear();
    try {
        form.Load(saved);
        ADD_FAILURE();
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number, 429);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_NE(form.Control("A"), nullptr);
}

TEST_F(ContainerTest, ABadValueFailsNamingKeyAndLineAndLeavesTheFormAsItWas) {
    struct Case {
        const char* lines; // inside "control B Test.Lifecycle" on line 3 of the form
        const char* message;
    };
    const Case cases[] = {
        {"Left = String \"x\"", "f.frm, line 4: Left of control B: "},
        {"Visible = String \"maybe\"", "f.frm, line 4: Visible of control B: "},
        {"Tag = Picture none", "f.frm, line 4: Tag of control B: "},
        {"Top = Long 0\n  Left = Double 1e300", "f.frm, line 5: Left of control B: 1e+300 twips is not a window position"},
        {"Width = Double -15", "f.frm, line 4: Width of control B: -15 twips is not a window size"},
        {"Height = Single NaN", "f.frm, line 4: Height of control B: nan twips"},
        {"Width = Double 4e9", "f.frm, line 4: Width of control B: 4000000000 twips"},
        {"end\ncontrol b Test.Lifecycle", "f.frm, line 5: a second control named b"},
        {"end\ncontrol C No.Such.Control", "f.frm, line 5: ActiveX component can't create object"},
    };
    const char* formLevel[][2] = {
        {"Caption = Font \"Arial\" 8 400 0 0 0 0", "f.frm, line 2: Caption of form Form1: "},
        {"BackColor = String \"red\"", "f.frm, line 2: BackColor of form Form1: "},
        {"BackColor = Double 1e20", "f.frm, line 2: BackColor of form Form1: "},
        {"ClientWidth = Double 1e300", "f.frm, line 2: ClientWidth of form Form1: 1e+300 twips"},
        {"Font = Long 5", "f.frm, line 2: Font of form Form1: "},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const Case& c : cases)
        files.emplace_back(std::string("form Form1\n  Caption = String \"new\"\n  control B Test.Lifecycle\n  ") +
                               c.lines + "\n  end\nend\n",
                           c.message);
    for (const auto& f : formLevel)
        files.emplace_back(std::string("form Form1\n  ") + f[0] + "\n  control B Test.Lifecycle\n  end\nend\n",
                           f[1]);
    for (const auto& [text, message] : files) {
        Container host;
        Form& form = host.AddForm("Form1", 100, 100);
        // The old caption, the control A and the width of 100 are what a partly applied load would
        // disturb; they are checked after the failure.
        form.Caption = "old";
        form.AddControl<Lifecycle>("A", 0, 0, 150, 150);
        // Parsing stands outside the try because these texts are well formed; the bad value must
        // surface only in Load, which still reports the file name and line.
        const FormFile file = FormFile::Parse(text, "f.frm");
        log.clear();
        try {
            form.Load(file.forms.at(0));
            ADD_FAILURE() << text;
        } catch (const AutomationError& e) {
            // A backward search from position 0 can match only at the start, so this tests for a
            // prefix and lets the cases leave out the end of a message.
            EXPECT_EQ(e.description.rfind(message, 0), 0U) << e.description;
        }
        EXPECT_TRUE(log.empty()) << text; // nothing was ended, read or shown
        EXPECT_NE(form.Control("A"), nullptr);
        EXPECT_EQ(form.Control("B"), nullptr);
        EXPECT_EQ(form.Caption, "old");
        EXPECT_EQ(form.window().Width(), 100);
    }
}

TEST_F(ContainerTest, HugeSizesLoadWithinWhatAWindowAndItsSurfaceHold) {
    Container host;
    Form& form = host.AddForm("Form1", 100, 100);
    const FormFile file = FormFile::Parse("form Form1\n  ClientWidth = Long 2147483647\n"
                                          "  ClientHeight = Long 1500\n"
                                          "  control A Test.Lifecycle\n    Width = Long 2147483647\n"
                                          "    Height = Long 150000000\n    Left = Long -2147483648\n  end\n"
                                          "end\n");
    form.Load(file.forms.at(0));
    EXPECT_EQ(form.window().Width(), kMaxWindowCoordinate);
    UserControl& a = *form.Control("A");
    // 2147483647 twips are about 143 million pixels and get capped, while 150000000 / 15 =
    // 10000000 is within the limit and stays exact.
    EXPECT_EQ(a.window().Width(), kMaxWindowCoordinate);
    EXPECT_EQ(a.window().Height(), 10000000);
    EXPECT_EQ(a.window().Left(), -kMaxWindowCoordinate);
    EXPECT_LE(a.window().surface().Width(), kMaxSurfaceSide);
    EXPECT_LE(a.window().surface().Height(), kMaxSurfaceSide);
    const Surface shot = form.Snapshot();
    // The surface has its own, smaller limit: the picture is cut to kMaxSurfaceSide although the
    // window stays wider. The height of 1500 twips is simply 100 pixels.
    EXPECT_EQ(shot.Width(), kMaxSurfaceSide);
    EXPECT_EQ(shot.Height(), 100);
    // What the form saves reads back.
    FormFile saved;
    saved.forms.push_back(form.Save());
    // The capped width is saved in twips again, so kMaxWindowCoordinate * 15 must still fit in 32
    // bits.
    EXPECT_EQ(FormFile::Parse(saved.Serialize()).forms.at(0).controls.at(0).bag.ReadProperty("Width"),
              Variant(std::int32_t{kMaxWindowCoordinate * 15}));
}

TEST_F(ContainerTest, TheSavedFormSurvivesAFormFile) {
    Container host;
    Form& form = host.AddForm("Form1", 100, 100);
    form.AddControl<Lifecycle>("A", 30, 45, 600, 450).value = 9;
    FormFile file;
    file.forms.push_back(form.Save());
    const FormFile back = FormFile::Parse(file.Serialize());
    // This form starts at 10 x 10, so the width of 100 checked below can only come from the file.
    Form& other = host.AddForm("Form2", 10, 10);
    other.Load(back.forms.at(0));
    auto* a = dynamic_cast<Lifecycle*>(other.Control("A"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->value, 9);
    EXPECT_EQ(other.window().Width(), 100); // the form's own size came along
}

TEST_F(ContainerTest, SnapshotComposesShownWindowsInZOrderClippedToTheirParents) {
    Container host;
    Form& form = host.AddForm("Form1", 40, 20);
    form.BackColor = 0x00FF00;
    form.PaintBackground();
    auto& a = form.AddControl<UserControl>("A", 0, 0, 300, 300); // 20 x 20
    auto& b = form.AddControl<UserControl>("B", 150, 0, 300, 300); // over A from x = 10
    auto& hidden = form.AddControl<UserControl>("H", 450, 0, 150, 150);
    UserControl part;
    b.AddChildControl(part, "Part");
    // Move counts in pixels from B's corner: Part starts at 10 + 15 = 25 in the form and would
    // reach 35, but B ends at 30.
    part.window().Move(15, 0, 10, 10); // partly outside B: cut off at B's edge
    // Red is the low byte, so A is red and B is blue.
    a.window().surface().BackColor(0x0000FF);
    b.window().surface().BackColor(0xFF0000);
    part.window().surface().BackColor(0x000000);
    hidden.window().surface().BackColor(0xFFFFFF);
    hidden.window().Visible(false);
    const Surface shot = form.Snapshot();
    struct Case {
        int x, y;
        OLE_COLOR color;
    };
    // At 12,15 A and B overlap and the later B wins. The point 32,5 lies both in the cut-off piece
    // of Part and under the hidden H, so the form's green there proves both rules.
    for (const Case c : {Case{5, 5, 0x0000FF}, Case{12, 15, 0xFF0000}, Case{27, 5, 0x000000},
                         Case{32, 5, 0x00FF00}, Case{31, 15, 0x00FF00}})
        EXPECT_EQ(FromPixel(shot.PixelAt(c.x, c.y)), c.color) << c.x << "," << c.y;
}

TEST_F(ContainerTest, InputHelpersWorkInControlPixelsAndKeyTypesItsCharacter) {
    Container host;
    Form& form = host.AddForm("Form1", 100, 100);
    Form& second = host.AddForm("Form2", 100, 100); // side by side: no form hides another
    EXPECT_GE(second.window().Left(), form.window().Left() + form.window().Width());
    struct Keys : UserControl {
        std::string typed;
        void KeyPress(std::int16_t& a) override { typed += static_cast<char>(a); }
    };
    auto& k = second.AddControl<Keys>("K", 150, 150, 300, 300);
    // The click lands on the control's own pixel 1,1 and gives it the focus. The Key calls below
    // name no target and depend on that.
    host.Click(k, vbLeftButton, 1, 1);
    EXPECT_EQ(GetFocus(), k.window().Handle());
    // The code of a letter key is its capital, so 'A' alone types "a" and only Shift yields "A".
    host.Key('A');
    host.Key('A', vbShiftMask);
    host.Key('7');
    host.Key('C', vbCtrlMask); // no character with Ctrl
    host.Key(vbKeySpace);
    EXPECT_EQ(k.typed, "aA7 ");
}

} // namespace
