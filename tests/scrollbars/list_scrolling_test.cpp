// Scrolling a list sited on a form with the mouse, as the headless front end drives it: the
// thumbs, the arrows, and what the bars' events make the list do and tell its host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dadaridoza/Error.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/container.h"
// The recording stand-ins.
#include "dadaridoza/platform/recording.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/surface.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

using platform::VBool;

struct ScrollLog : __daDariDoza {
    int scrolls = 0;
    void Scroll() override { ++scrolls; }
};

class ListScrollingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Error::ResetForTests();
        list.SetEventSink(&log);
        list.DefaultItemFont(platform::Font::Create("DejaVu Sans", 8.25f));
        // Thousands of rows and more columns than fit, filled without a repaint per row.
        list.AutoRedraw(VBool(false));
        list.AutoCheckScroll(VBool(false));
        for (int c = 1; c <= 8; ++c)
            list.ColumnsAdd("Column " + std::to_string(c));
        for (int r = 0; r < 5000; ++r)
            list.RowsAdd(-1, ",", "row " + std::to_string(r) + ",b,c,d,e,f,g,h");
        list.AutoCheckScroll(VBool(true));
        list.AutoRedraw(VBool(true));
        EffectCallsOf(list) = {};
    }
    void TearDown() override {
        list.SetEventSink(nullptr);
        Error::ResetForTests();
    }

    // The middle of a part of a bar, in the list's pixels.
    static void Centre(const platform::UserControl& bar, const platform::UserControl& part, int& x,
                       int& y) {
        x = bar.window().Left() + part.window().Left() + part.window().Width() / 2;
        y = bar.window().Top() + part.window().Top() + part.window().Height() / 2;
    }

    platform::RecordingMessageBox reports;
    platform::Container host;
    platform::Form& form = host.AddForm("Form1", 420, 260);
    daDariDoza& list = form.AddControl<daDariDoza>("List1", 0, 0, 400 * 15.0, 240 * 15.0);
    ScrollLog log;
};

TEST_F(ListScrollingTest, DraggingTheVerticalThumbScrollsRepaintsAndRaisesScroll) {
    ASSERT_TRUE(list.VS.Visible());
    ASSERT_EQ(list.VS.Max(), 4999);
    const float firstRowTop = State(list).Rows[0].Top; // where the top row is painted
    int x = 0, y = 0;
    Centre(list.VS, list.VS.VScrollBar1(), x, y);
    host.MouseMove(list, x, y);
    host.MouseDown(list, platform::vbLeftButton, x, y);
    for (int step = 1; step <= 10; ++step)
        host.MouseMove(list, x, y + 10 * step);
    const int scrollsWhileDragging = log.scrolls;
    host.MouseUp(list, platform::vbLeftButton, x, y + 100);

    const int top = list.TopIndex();
    EXPECT_GT(top, 2000); // 100 of about 180 pixels of travel
    EXPECT_LT(top, 3500);
    EXPECT_EQ(scrollsWhileDragging, 10);
    EXPECT_GE(EffectCallsOf(list).Redraw, 10u);
    // The last repaint put the new top row right under the header.
    EXPECT_EQ(State(list).Rows[static_cast<std::size_t>(top)].Top, firstRowTop);
    EXPECT_GT(firstRowTop, 0.0f);
    EXPECT_FALSE(State(list).IsScrolling);
    EXPECT_TRUE(reports.calls().empty());
}

TEST_F(ListScrollingTest, ArrowsAndTheHorizontalThumbRepaintWithoutScrollEvents) {
    list.ScrollButtonJumpLines(3);
    int x = 0, y = 0;
    Centre(list.VS, list.VS.VBtnDown1(), x, y);
    host.Click(list, platform::vbLeftButton, x, y);
    EXPECT_EQ(list.TopIndex(), 3);
    EXPECT_GE(EffectCallsOf(list).Redraw, 1u);

    ASSERT_TRUE(list.HS.Visible());
    EffectCallsOf(list) = {};
    Centre(list.HS, list.HS.HScrollBar1(), x, y);
    host.MouseMove(list, x, y);
    host.MouseDown(list, platform::vbLeftButton, x, y);
    host.MouseMove(list, x + 40, y);
    host.MouseUp(list, platform::vbLeftButton, x + 40, y);
    EXPECT_GT(list.HS.Value(), 0);
    EXPECT_GE(EffectCallsOf(list).Redraw, 2u);
    EXPECT_EQ(log.scrolls, 0);
}

// Repaints asked for while a handler yields give up; the handler repaints once it is over.
TEST_F(ListScrollingTest, RepaintsDuringTheYieldGiveUpAndTheHandlerRepaintsAfter) {
    bool scrollingSeen = false;
    std::uint32_t redrawsBefore = 0;
    platform::MessageLoop::Instance().PostCall([&] {
        scrollingSeen = State(list).IsScrolling;
        redrawsBefore = EffectCallsOf(list).Redraw;
        list.Redraw();
    });
    list.VS.VBtnDown1().UC_MDown();
    list.VS.VBtnDown1().UC_MUp();
    EXPECT_TRUE(scrollingSeen);
    EXPECT_FALSE(State(list).IsScrolling);
    EXPECT_EQ(list.TopIndex(), 1);
    EXPECT_EQ(EffectCallsOf(list).Redraw,
              redrawsBefore + 2); // the abandoned one and the handler's
    EXPECT_EQ(log.scrolls, 0);
}

// A fill with AutoRedraw and AutoCheckScroll on sets both ranges once per row. A thumb that
// ends each row as long and where it was is neither moved nor repainted: its pixels do not
// change (the generation read runs any paint still pending first).
TEST_F(ListScrollingTest, RowsAddedOneByOneLeaveThumbsOfUnchangedSizeAndPlaceUntouched) {
    ASSERT_TRUE(list.VS.Visible() && list.HS.Visible());
    const platform::Surface before = form.Snapshot();
    struct Seen {
        platform::WindowRect rect;
        std::uint64_t generation;
    };
    const auto seen = [](ScrollThumb& thumb) {
        return Seen{thumb.window().Rect(), thumb.window().surface().Generation()};
    };
    ScrollThumb* thumbs[] = {&list.VS.VScrollBar1(), &list.HS.HScrollBar1()};
    std::vector<Seen> was;
    for (auto* thumb : thumbs)
        was.push_back(seen(*thumb));

    for (int r = 0; r < 20; ++r)
        list.RowsAdd(-1, ",", "more " + std::to_string(r));
    ASSERT_EQ(list.VS.Max(), 5019);

    for (std::size_t i = 0; i < std::size(thumbs); ++i) {
        SCOPED_TRACE(i == 0 ? "vertical" : "horizontal");
        const Seen now = seen(*thumbs[i]);
        EXPECT_EQ(now.rect, was[i].rect);
        EXPECT_EQ(now.generation, was[i].generation);
    }
    // The bars look as they did.
    const platform::Surface after = form.Snapshot();
    for (const auto* bar : {static_cast<const platform::UserControl*>(&list.VS),
                            static_cast<const platform::UserControl*>(&list.HS)}) {
        const platform::Window& w = bar->window();
        for (int y = w.Top(); y < w.Top() + w.Height(); ++y)
            for (int x = w.Left(); x < w.Left() + w.Width(); ++x)
                ASSERT_EQ(after.PixelAt(x, y), before.PixelAt(x, y)) << x << ", " << y;
    }
}

} // namespace
} // namespace dadaridoza::testing
