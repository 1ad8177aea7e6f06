// The container: the lifecycle it drives, saving and loading a form through its form file,
// and the composed pixels of a form.
#include <gtest/gtest.h>

#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/surface.h"

using namespace dadaridoza::platform;

namespace {

std::vector<std::string>* g_log = nullptr;

class Lifecycle : public UserControl {
public:
    std::int32_t value = 0;
    void InitProperties() override { Log("InitProperties"); value = 1; }
    void ReadProperties(PropertyBag& bag) override {
        Log("ReadProperties");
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
        if (g_log) g_log->push_back(extender().Name() + " " + s);
    }
};

class ContainerTest : public ::testing::Test {
protected:
    ContainerTest() {
        g_log = &log;
        RegisterControlClass<Lifecycle>("Test.Lifecycle");
    }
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
    form.CreateControl("test.lifecycle", "B", 0, 0, 0, 0); // no size: Resize all the same
    const FormFileForm saved = form.Save();
    form.Load(saved);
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

TEST_F(ContainerTest, TheSavedFormSurvivesAFormFile) {
    Container host;
    Form& form = host.AddForm("Form1", 100, 100);
    form.AddControl<Lifecycle>("A", 30, 45, 600, 450).value = 9;
    FormFile file;
    file.forms.push_back(form.Save());
    const FormFile back = FormFile::Parse(file.Serialize());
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
    part.window().Move(15, 0, 10, 10); // partly outside B: cut off at B's edge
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
    host.Click(k, vbLeftButton, 1, 1);
    EXPECT_EQ(GetFocus(), k.window().Handle());
    host.Key('A');
    host.Key('A', vbShiftMask);
    host.Key('7');
    host.Key('C', vbCtrlMask); // no character with Ctrl
    host.Key(vbKeySpace);
    EXPECT_EQ(k.typed, "aA7 ");
}

} // namespace
