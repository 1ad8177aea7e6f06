// Merged repaint requests: with AutoRedraw on a run of changes yields once per change and
// paints once, when someone looks (the surface, input, an idle loop, a reader of what a repaint
// records); the picture is the one an immediate repaint gives. The bars' tracks likewise.

#include "render_fixture.h"

#include "dadaridoza/platform/message_loop.h"

#include <functional>
#include <memory>

#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

using platform::MessageLoop;

// Counts the rounds of the message loop (every yield runs the posted calls once).
struct YieldCounter {
    YieldCounter() { Post(); }
    ~YieldCounter() { *alive = false; }
    void Post() {
        MessageLoop::Instance().PostCall([this, alive = alive] {
            if (!*alive) return;
            ++yields;
            Post();
        });
    }
    int yields = -1; // the round that first runs it is not one of ours
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class RepaintRequestTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Columns({40, 40});
        Rows({"a,b", "c,d"});
        State(list).AutoRedraw = platform::VTrue;
        list.Redraw();
    }
    void TearDown() override {
        RenderTest::TearDown();
        MessageLoop::Instance().Reset();
        MessageLoop::Instance().DoEvents(); // lets the counter's last call run and end
    }
    std::vector<std::uint32_t> Pixels() {
        const auto px = surface().Pixels();
        return {px.begin(), px.end()};
    }
};

TEST_F(RepaintRequestTest, RequestsYieldEachAndPaintOnceWhenLooked) {
    const auto changes = [&] {
        for (int i = 0; i < 5; ++i)
            list.RowsAdd(-1, ",", "e" + std::to_string(i) + ",f");
        list.GridLines(platform::VTrue);
    };
    // Nothing waiting in the loop: six requests, one repaint, when the surface is read.
    auto redraws = EffectCallsOf(list).Redraw;
    changes();
    EXPECT_EQ(EffectCallsOf(list).Redraw, redraws) << "nothing painted yet";
    const auto merged = Pixels();
    EXPECT_EQ(EffectCallsOf(list).Redraw, redraws + 1) << "looking paints once";
    EXPECT_GT(State(list).Rows[2].Height, 0.0f) << "and records the new row's geometry";
    list.Redraw();
    EXPECT_EQ(Pixels(), merged) << "the same picture as an immediate repaint";

    // Something waiting: each request yields once, and what the yield runs finds the
    // control painted, as after an immediate repaint.
    YieldCounter counter;
    MessageLoop::Instance().Yield();
    counter.yields = 0;
    redraws = EffectCallsOf(list).Redraw;
    changes();
    EXPECT_EQ(counter.yields, 6);
    EXPECT_EQ(EffectCallsOf(list).Redraw, redraws + 6);
}

TEST_F(RepaintRequestTest, PendingRepaintRunsForEveryKindOfLook) {
    const auto redraws = EffectCallsOf(list).Redraw;
    const std::vector<std::pair<const char*, std::function<void()>>> looks = {
        {"a kept reference to the surface",
         [&] {
             const platform::Surface& s = list.window().surface();
             list.GridLines(platform::VTrue);
             (void)s.PixelAt(1, 1);
         }},
        {"an idle loop",
         [&] {
             list.GridLines(platform::VFalse);
             MessageLoop::Instance().DoEvents();
         }},
        {"input for a window",
         [&] {
             list.GridLines(platform::VTrue);
             MessageLoop::Instance().PostMouseMove({5000, 5000});
             MessageLoop::Instance().Yield();
         }},
        {"a reader of the recorded geometry",
         [&] {
             list.GridLines(platform::VFalse);
             (void)list.ItemTextWidth(1, 1);
         }},
        {"a direct repaint", [&] {
             list.GridLines(platform::VTrue);
             list.Redraw();
         }},
    };
    std::uint64_t expected = redraws;
    for (const auto& [what, look] : looks) {
        SCOPED_TRACE(what);
        look();
        EXPECT_EQ(EffectCallsOf(list).Redraw, ++expected);
        (void)Pixels(); // nothing left pending
        EXPECT_EQ(EffectCallsOf(list).Redraw, expected);
    }
}

TEST_F(RepaintRequestTest, RequestsWhileBusyOrScrollingRepaintAsBefore) {
    // A repaint under way drops the request (its Redraw returns at once, nothing pending).
    State(list).RedrawBusy = true;
    const auto redraws = EffectCallsOf(list).Redraw;
    list.GridLines(platform::VTrue);
    EXPECT_EQ(EffectCallsOf(list).Redraw, redraws + 1);
    State(list).RedrawBusy = false;
    (void)Pixels();
    EXPECT_EQ(EffectCallsOf(list).Redraw, redraws + 1);
    // While a bar handler yields, the request's repaint starts (and stops) at once.
    State(list).IsScrolling = true;
    list.GridLines(platform::VFalse);
    EXPECT_EQ(EffectCallsOf(list).Redraw, redraws + 2);
    State(list).IsScrolling = false;
}

TEST_F(RepaintRequestTest, ABarPaintsItsTrackOnceWhenLooked) {
    xpVScroll& bar = list.VS;
    bar.Visible(true);
    bar.Move(0, 0, 17, 200);
    for (int max = 10; max < 60; ++max)
        bar.Max(max);
    bar.Value(30);
    const auto lazily = std::vector<std::uint32_t>(bar.window().surface().Pixels().begin(),
                                                   bar.window().surface().Pixels().end());
    const int thumbTop = bar.VScrollBar1().window().Top();
    bar.Value(31);
    EXPECT_NE(bar.VScrollBar1().window().Top(), thumbTop) << "the thumb moves at once";
    bar.Value(30);
    EXPECT_EQ(bar.VScrollBar1().window().Top(), thumbTop);
    const auto again = bar.window().surface().Pixels();
    EXPECT_EQ(std::vector<std::uint32_t>(again.begin(), again.end()), lazily);
}

} // namespace
} // namespace dadaridoza::testing
