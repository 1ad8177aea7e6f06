// The container side of a control: extender units, Resize at once (also re-entrantly),
// ambient UserMode, the parent's Font, child controls, PropertyChanged and Click bookkeeping.
#include <gtest/gtest.h>

#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"

using namespace dadaridoza::platform;

namespace {

// Keeps itself 17 pixels wide, whatever it is given, as the scroll bar buttons do.
class FixedWidth : public UserControl {
public:
    int resizes = 0;
    // Resize calls now on the stack; the peak kept in maxDepth tells a nested call from one made
    // afterwards.
    int depth = 0;
    int maxDepth = 0;
    void Resize() override {
        ++resizes;
        maxDepth = std::max(maxDepth, ++depth);
        // The extender counts in twips, 15 to the pixel, so this asks for 17 pixels. The condition
        // ends the recursion: the nested Resize finds 17 and sets nothing.
        if (window().Width() != 17) extender().Width(17 * 15);
        --depth;
    }
};

TEST(UserControl, ExtenderIsTwipsRoundedHalfToEven) {
    UserControl c;
    struct Case {
        double twips;
        std::int32_t pixels;
    };
    // 157.5 / 15 = 10.5 goes to the even 10 and 172.5 / 15 = 11.5 to the even 12, which tells this
    // rounding from half up; -22.5 / 15 = -1.5 goes to -2.
    for (const Case k : {Case{150, 10}, Case{157.5, 10}, Case{172.5, 12}, Case{7.4, 0}, Case{-22.5, -2}}) {
        c.extender().Left(k.twips);
        EXPECT_EQ(c.window().Left(), k.pixels) << k.twips;
    }
    c.extender().Move(15, 30, 300, 450);
    // Move takes left, top, width and height, but the rectangle holds edges: 1 + 20 = 21 and 2 +
    // 30 = 32.
    EXPECT_EQ(c.window().Rect(), (WindowRect{1, 2, 21, 32}));
    EXPECT_EQ(c.extender().Width(), 300);
    EXPECT_EQ(c.ScaleHeight(), 30);
    c.extender().Tag("True");
    EXPECT_EQ(c.window().Tag(), "True");
}

TEST(UserControl, SettingItsOwnSizeInResizeResizesAgainAtOnce) {
    FixedWidth c;
    // 600 twips are 40 pixels: the first Resize sees 40 and sets 17, which calls the second.
    c.extender().Move(0, 0, 600, 300);
    EXPECT_EQ(c.window().Width(), 17);
    EXPECT_EQ(c.resizes, 2);
    EXPECT_EQ(c.maxDepth, 2); // the second Resize ran inside the first
    // The width is already 17 pixels, so only the height changes, to 600 / 15 = 40.
    c.Size(255, 600);
    EXPECT_EQ(c.window().Height(), 40);
}

TEST(UserControl, AmbientModeFontAndNoticesComeFromTheSite) {
    Container host;
    Form& form = host.AddForm("F", 100, 100);
    form.Font(Font::Create("Verdana", 9.75F));
    UserControl& c = form.AddControl<UserControl>("C1", 0, 0, 300, 300);
    UserControl part;
    c.AddChildControl(part, "Part1");
    EXPECT_EQ(c.ChildControl("Part1"), &part);
    EXPECT_EQ(part.window().Parent(), &c.window());

    form.UserMode(false);
    EXPECT_FALSE(c.AmbientUserMode());
    EXPECT_TRUE(part.AmbientUserMode()); // parts run whenever their control does
    EXPECT_EQ(c.ParentFont()->Name(), "Verdana");
    EXPECT_EQ(part.ParentFont(), c.ParentFont());

    c.PropertyChanged("BackColor");
    part.PropertyChanged("Value"); // a part's notice has no container to go to
    EXPECT_EQ(form.PropertyChanges(), (std::vector<Form::PropertyChange>{{"C1", "BackColor"}}));

    form.Font(nullptr);
    EXPECT_THROW(c.ParentFont(), AutomationError);
    // Without a site there is no parent to give a Font, which is an error, while UserMode falls
    // back to True.
    UserControl alone;
    EXPECT_THROW(alone.ParentFont(), AutomationError);
    EXPECT_TRUE(alone.AmbientUserMode());
}

TEST(UserControl, ChildControlsForgetEachOtherWhenDestroyed) {
    UserControl parent;
    {
        // The child dies first here and the parent dies first in the block below; each side must
        // drop its pointer to the other.
        UserControl child;
        parent.AddChildControl(child, "Child");
        EXPECT_EQ(parent.ChildControls().size(), 1U);
    }
    EXPECT_TRUE(parent.ChildControls().empty());
    auto child = std::make_unique<UserControl>();
    {
        UserControl shortLived;
        shortLived.AddChildControl(*child, "Child");
    }
    EXPECT_EQ(child->ParentControl(), nullptr);
}

class Clicks : public UserControl {
public:
    std::vector<std::string> log;
    void MouseUp(std::int16_t& b, std::int16_t&, float&, float&) override { log.push_back("up " + std::to_string(b)); }
    void Click() override { log.push_back("click"); }
};

TEST(UserControl, ClickFollowsOnlyAReleaseOfAPressThatCameHere) {
    Container host;
    Form& form = host.AddForm("F", 100, 100);
    Clicks& a = form.AddControl<Clicks>("A", 0, 0, 300, 300);
    Clicks& b = form.AddControl<Clicks>("B", 600, 0, 300, 300);
    // The press goes to A; the capture is given up before the release, so B gets an up with no
    // down of its own.
    SetCapture(a.window().Handle());
    host.MouseDown(a, vbLeftButton, 1, 1);
    ReleaseCapture();
    host.MouseUp(b, vbLeftButton, 1, 1); // B gets the release of A's press: no click
    EXPECT_EQ(b.log, (std::vector<std::string>{"up 1"}));
    EXPECT_TRUE(a.log.empty());
}

} // namespace
