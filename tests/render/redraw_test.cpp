// The repaint frame: when it paints and when it returns at once (AutoRedraw, RedrawBusy,
// design mode, a yielding scroll bar), the background and its picture, the bar corner, the
// error handling, and the design-time sample.
#include "render_fixture.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {

namespace {

class Site : public platform::ControlSite {
public:
    bool userMode = true;
    bool AmbientUserMode() const override { return userMode; }
    void OnPropertyChanged(platform::UserControl&, const std::string&) override {}
    std::shared_ptr<platform::Font> ParentFont() const override {
        return platform::Font::Create("DejaVu Sans", 8.25f);
    }
};

class ErrorSink : public __daDariDoza {
public:
    void ListViewError(const std::string& sub, std::int32_t number, const std::string&) override {
        subs.push_back(sub);
        numbers.push_back(number);
        if (list) list->Redraw(); // a repaint asked for from inside the handler
    }
    daDariDoza* list = nullptr;
    std::vector<std::string> subs;
    std::vector<std::int32_t> numbers;
};

} // namespace

TEST_F(RenderTest, RepaintRequestsAndTheGuard) {
    Columns({50});
    Rows({"a"});
    // AutoRedraw off at run time: a setter's request paints nothing.
    const auto before = EffectCallsOf(list).Redraw;
    list.GridLines(platform::VTrue);
    EXPECT_EQ(EffectCallsOf(list).Redraw, before);
    State(list).AutoRedraw = platform::VTrue;
    list.GridLines(platform::VFalse);
    list.RunPendingRedraw(); // the request's repaint runs once something looks
    EXPECT_EQ(EffectCallsOf(list).Redraw, before + 1);

    // While busy a run-time repaint changes nothing.
    State(list).RedrawBusy = true;
    list.BackColor(0x00FFFF); // a direct repaint of its own, returning at once
    list.Redraw();
    EXPECT_EQ(At(kWidth / 2, kHeight / 2), 0xFFFFFFu) << "the old background stays";
    EXPECT_TRUE(State(list).RedrawBusy);

    // At design time every request paints the sample, busy or not, AutoRedraw or not.
    Site site;
    site.userMode = false;
    list.Site(&site);
    State(list).AutoRedraw = platform::VFalse;
    list.extender().Name("List1");
    list.GridLines(platform::VTrue);
    EXPECT_EQ(At(kWidth / 2, kHeight / 2), 0x00FFFFu);
    EXPECT_TRUE(State(list).RedrawBusy) << "the sample leaves the guard alone";
    list.Site(nullptr);
    State(list).RedrawBusy = false;
    list.Redraw();
    EXPECT_FALSE(State(list).RedrawBusy);
}

TEST_F(RenderTest, DesignTimeSample) {
    Site site;
    site.userMode = false;
    list.Site(&site);
    list.extender().Name("List1");
    list.DefaultColumnForeColor(0x0000FF);
    Columns({50});
    list.Redraw();
    EXPECT_EQ(At(0, 0), 0xB99D7Fu) << "border";
    EXPECT_EQ(At(20, 3), 0xFFFFFFu) << "no header";
    bool red = false;
    for (int y = 3; y < 16; ++y)
        for (int x = 3; x < 40; ++x) red |= At(x, y) == 0x0000FFu;
    EXPECT_TRUE(red) << "the name in DefaultColumnForeColor";

    // With check boxes the name starts right of an unchecked box.
    list.Style(cCheckBoxes);
    list.Redraw();
    platform::Surface measure(1, 1);
    measure.Font(platform::Font::Create("DejaVu Sans", 8.25f));
    const int boxY = static_cast<int>(platform::RoundHalfEven((measure.TextHeight("A") - 13) / 2 + 3));
    EXPECT_TRUE(ShowsPicture(*Access::CheckBox(list, false, false), 3, boxY));
    for (int y = 0; y < 20; ++y) EXPECT_NE(At(17, y), 0x0000FFu) << y;
    list.Site(nullptr);
}

TEST_F(RenderTest, BackgroundPictureCornerAndNoColumns) {
    list.window().Move(0, 0, 200, 150);
    list.VS.Visible(true);
    list.VS.Move(182, 1, 17, 131);
    list.HS.Visible(true);
    list.HS.Move(1, 132, 181, 17);
    list.BackColor(0x00FFFF);
    list.BackgroundPicture(platform::Picture::Solid(32, 32, 0x0000FF));
    const auto fvc = State(list).FirstVisibleColumn = 7;
    State(list).HeaderRightEdge = 33;
    list.Redraw();
    EXPECT_EQ(At(150, 100), 0x0000FFu);
    EXPECT_EQ(At(181, 131), 0x0000FFu);
    EXPECT_EQ(At(149, 100), 0x00FFFFu);
    EXPECT_EQ(At(150, 99), 0x00FFFFu);
    EXPECT_EQ(At(0, 0), 0xB99D7Fu);
    EXPECT_EQ(At(40, 5), 0x00FFFFu) << "no header without columns";
    EXPECT_EQ(State(list).FirstVisibleColumn, fvc);
    EXPECT_EQ(State(list).HeaderRightEdge, 33);

    // The corner between the bars covers the picture, in the background colour.
    list.BackgroundPicture(platform::Picture::Solid(60, 60, 0x0000FF));
    list.Enabled(platform::VFalse);
    list.BackColorDisabled(0x00FF00);
    list.Redraw();
    EXPECT_EQ(At(182, 132), 0x00FF00u);
    EXPECT_EQ(At(198, 148), 0x00FF00u);
    EXPECT_EQ(At(181, 131), 0x0000FFu);
    EXPECT_EQ(At(100, 20), 0x00FF00u);
}

TEST_F(RenderTest, StopsWhileAScrollBarYields) {
    Columns({50});
    Rows({"a", "b"});
    State(list).IsScrolling = true;
    list.Redraw();
    EXPECT_FALSE(State(list).RedrawBusy);
    EXPECT_EQ(At(20, 3), 0xFFFFFFu) << "background only";
    EXPECT_EQ(At(0, 0), 0xFFFFFFu) << "no border";
    State(list).IsScrolling = false;
    list.Redraw();
    EXPECT_EQ(At(20, 1), 0xDBEAEBu);
    EXPECT_EQ(At(0, 0), 0xB99D7Fu);
}

TEST_F(RenderTest, FailuresInTheFrameAndInTheRows) {
    ErrorSink sink;
    sink.list = &list;
    list.SetEventSink(&sink);
    Columns({50});
    Rows({"a", "b", "c"});

    // A header colour that is no colour (no setter takes it, so it is put in place):
    // ListViewError, no report, the guard let go.
    list.ColorStyle(cCustom);
    ListViewTestAccess::Settings(list).ColumnBackColor = 0x80000040;
    list.Redraw();
    ASSERT_EQ(sink.subs.size(), 1u) << "the handler's own Redraw returned at once";
    EXPECT_EQ(sink.subs[0], "Redraw");
    EXPECT_EQ(sink.numbers[0], 5);
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_FALSE(State(list).RedrawBusy);
    EXPECT_EQ(State(list).Rows[0].Height, 0) << "no rows painted";
    list.ColorStyle(cXPBlue);

    // A cell colour that is no number fails in the row walk: one report, the repaint ends.
    list.ItemBackColor(2, 1, "DEF");
    list.Redraw();
    EXPECT_EQ(TakeReports(), std::vector<int>{13});
    EXPECT_FALSE(State(list).RedrawBusy);
    EXPECT_GT(State(list).Rows[0].Height, 0);
    EXPECT_EQ(State(list).Rows[2].Height, 0) << "the rows after it stay unpainted";
    EXPECT_EQ(At(0, 0), 0xFFFFFFu) << "and so does the border";

    // With SilentError the failing step is skipped and the repaint goes on.
    Silent(true);
    list.Redraw();
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_GT(State(list).Rows[2].Height, 0);
    EXPECT_EQ(At(0, 0), 0xB99D7Fu);
    Silent(false);

    // Once the cause is gone the next repaint paints everything.
    list.ItemBackColor(2, 1, "def");
    State(list).Rows[2].Height = 0;
    list.Redraw();
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_GT(State(list).Rows[2].Height, 0);
    list.SetEventSink(nullptr);
}

} // namespace dadaridoza::testing
