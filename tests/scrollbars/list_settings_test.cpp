// The list's settings of its bars: colour scheme, arrow step and the ten custom colours.
#include "list_scroll_fixture.h"

namespace dadaridoza::testing {
namespace {

// Sets scroll bar options on the list and reads them back from both bars, their thumbs and their
// arrow buttons, so a value lost on the way down shows up. The fixture's recording site tells an
// ignored assignment from an accepted one by its property notices.
class ScrollSettingsTest : public ScrollListTest {};

TEST_F(ScrollSettingsTest, ArrowStepsBelowOneAreIgnored) {
    list.ScrollButtonJumpLines(3);
    // Drops whatever the valid assignment of 3 recorded, so the last check covers only 0 and -3.
    site.notices.clear();
    for (std::int32_t v : {0, -3}) {
        list.ScrollButtonJumpLines(v);
        EXPECT_EQ(list.ScrollButtonJumpLines(), 3);
        EXPECT_EQ(list.VS.ScrollButtonJumpLines(), 3);
    }
    EXPECT_TRUE(site.notices.empty());
}

TEST_F(ScrollSettingsTest, ColourSchemeReachesBothBarsButNotFromTheCustomListScheme) {
    // 99 is cast straight into the enum and must reach the bars and their parts unaltered.
    list.ScrollColorStyle(cScrollColorStyle{99});
    EXPECT_EQ(list.VS.ColorStyle(), 99);
    EXPECT_EQ(list.HS.ColorStyle(), 99);
    EXPECT_EQ(list.VS.VScrollBar1().C(), 99);
    EXPECT_EQ(list.HS.VBtnLeft1().C(), 99);

    list.ColorStyle(cColorStyle{1});
    EXPECT_EQ(list.ScrollColorStyle(), 1);
    // The custom scheme leaves the bars on 1, which the scheme before it passed on.
    list.ColorStyle(cCustom);
    EXPECT_EQ(list.ScrollColorStyle(), 1);
    EXPECT_EQ(list.VS.ColorStyle(), 1);
}

TEST_F(ScrollSettingsTest, ChangingOneColourSendsAllTenToBothBars) {
    list.ScrollArrows(0x000011);
    list.ScrollButtons(0x000022);
    list.ScrollBar(0x000033);
    list.ScrollArrowsDown(0x000044);
    list.ScrollButtonsDown(0x000055);
    list.ScrollBarDown(0x000066);
    list.ScrollArrowsHover(0x000077);
    list.ScrollButtonsHover(0x000088);
    list.ScrollBarHover(0x000099);
    // Another colour goes first, so the bars cannot still hold white from before the next
    // assignment.
    list.ScrollBackColor(0x123456);
    list.ScrollBackColor(0xFFFFFF); // equal to the bag's default: still reaches the bars
    for (ScrollBarControl* bar :
         {static_cast<ScrollBarControl*>(&list.VS), static_cast<ScrollBarControl*>(&list.HS)})
        EXPECT_EQ(bar->BackColor(), 0xFFFFFFu);
    for (ScrollThumb* thumb : {static_cast<ScrollThumb*>(&list.VS.VScrollBar1()),
                               static_cast<ScrollThumb*>(&list.HS.HScrollBar1())}) {
        // Every role has its own value, so two colours swapped on the way would fail here.
        EXPECT_EQ(thumb->Bar(), 0x33u);
        EXPECT_EQ(thumb->BarDown(), 0x66u);
        EXPECT_EQ(thumb->BarHover(), 0x99u);
    }
    for (ScrollArrowButton* b : {static_cast<ScrollArrowButton*>(&list.VS.VBtnUp1()),
                                 static_cast<ScrollArrowButton*>(&list.VS.VBtnDown1()),
                                 static_cast<ScrollArrowButton*>(&list.HS.VBtnLeft1()),
                                 static_cast<ScrollArrowButton*>(&list.HS.VBtnRight1())}) {
        EXPECT_EQ(b->Arrow(), 0x11u);
        EXPECT_EQ(b->Button(), 0x22u);
        EXPECT_EQ(b->ArrowDown(), 0x44u);
        EXPECT_EQ(b->ButtonDown(), 0x55u);
        EXPECT_EQ(b->ArrowHover(), 0x77u);
        EXPECT_EQ(b->ButtonHover(), 0x88u);
    }

    // A system colour travels as itself.
    list.ScrollBar(platform::vbButtonFace);
    EXPECT_EQ(list.HS.HScrollBar1().Bar(), platform::vbButtonFace);
    // Setting the bar colour again must not disturb the arrow colour, still 0x11 from the first
    // assignment.
    EXPECT_EQ(list.VS.VBtnUp1().Arrow(), 0x11u);
    ExpectNoReport();
}

} // namespace
} // namespace dadaridoza::testing
