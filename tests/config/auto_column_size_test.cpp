// AutoColumnSize: the width rule (caption or widest drawn text, plus 10 pixels), the left
// edges moving with the widths, the forms of the column array, cells never drawn, and a host
// that removes columns while the sizing yields.
#include "config_fixture.h"

#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/surface.h"

#include <algorithm>

#include "support/list_test_access.h"

namespace dadaridoza::testing {
namespace {

using platform::Array;

class AutoColumnSizeTest : public ConfigTest {
  protected:
    void SetUp() override {
        ConfigTest::SetUp();
        list->DefaultColumnFont(platform::Font::Create("DejaVu Sans", 8.25f));
        list->DefaultItemFont(platform::Font::Create("DejaVu Sans", 8.25f));
    }

    // The caption's width in the font captions are drawn in.
    float CaptionWidth(const std::string& caption) {
        platform::Surface s(1, 1);
        s.Font(list->DefaultColumnFont()->Clone());
        return s.TextWidth(caption);
    }
    // Columns with these captions, each 1000 twips wide, and `rows` rows.
    void Columns(const std::vector<std::string>& captions, int rows = 2) {
        for (const auto& c : captions)
            list->ColumnsAdd(c);
        for (int r = 0; r < rows; ++r)
            list->RowsAdd();
    }
    // Pretends a repaint drew the cell's text this wide.
    void Drawn(int r, int c, float width) {
        list->RunPendingRedraw(); // else that repaint measures the real text afterwards
        State(*list).Rows[static_cast<std::size_t>(r - 1)]
            .Items[static_cast<std::size_t>(c - 1)]
            .TextWidth(width);
    }
    float WidthPx(int c) { return list->ColumnWidth(c) / 15.0f; }

    static Array<Variant> Of(std::int32_t lower, const std::vector<Variant>& items) {
        Array<Variant> a;
        a.ReDim(lower, lower + static_cast<std::int32_t>(items.size()) - 1);
        for (std::size_t i = 0; i < items.size(); ++i)
            a(lower + static_cast<std::int64_t>(i)) = items[i];
        return a;
    }
};

TEST_F(AutoColumnSizeTest, TheWiderOfCaptionAndTextDecidesPlusTen) {
    const float h = CaptionWidth("Caption");
    ASSERT_GT(h, 20);
    struct Case {
        const char* what;
        float widestText;
        float expected;
    };
    // A caption 5 pixels narrower than the widest text must not clip that text.
    for (const Case& k : {Case{"text far wider", h + 60, h + 70},
                          Case{"caption within 10 pixels", h + 5, h + 15},
                          Case{"caption wider", h - 20, h + 10}, Case{"nothing drawn", 0, h + 10}}) {
        SCOPED_TRACE(k.what);
        list->ColumnsClear();
        list->RowsClear();
        Columns({"Caption"}, 3);
        Drawn(1, 1, k.widestText / 2);
        Drawn(2, 1, k.widestText);
        list->AutoColumnSize();
        EXPECT_FLOAT_EQ(WidthPx(1), k.expected);
    }
    list->ColumnsClear();
    list->RowsClear();
    Columns({"Caption"}, 0);
    list->AutoColumnSize();
    EXPECT_FLOAT_EQ(WidthPx(1), h + 10) << "no rows";
}

TEST_F(AutoColumnSizeTest, LaterColumnsMoveWithTheWidthsAndTheBarsFollow) {
    Columns({"", "", ""});
    Drawn(1, 1, 190);
    Drawn(1, 2, 490);
    Forget();
    list->AutoColumnSize(Of(0, {Variant(1), Variant(2)}));
    EXPECT_FLOAT_EQ(WidthPx(1), 200);
    EXPECT_FLOAT_EQ(WidthPx(2), 500);
    EXPECT_FLOAT_EQ(list->ColumnLeft(2), 200 * 15);
    EXPECT_FLOAT_EQ(list->ColumnLeft(3), 700 * 15);
    EXPECT_EQ(EffectCallsOf(*list).CheckScroll, 1u);
    EXPECT_EQ(EffectCallsOf(*list).Redraw, 1u);
    EXPECT_TRUE(list->HS.Visible()) << "the columns are now wider than the list";
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AutoColumnSizeTest, TheArrayNamesTheColumns) {
    std::vector<std::string> captions;
    for (int c = 1; c <= 12; ++c)
        captions.push_back("");
    struct Case {
        const char* what;
        Array<Variant> columns;
        std::vector<int> sized;
    };
    std::vector<int> all(12);
    for (int c = 1; c <= 12; ++c)
        all[static_cast<std::size_t>(c - 1)] = c;
    const std::vector<Case> cases = {
        {"never sized", Array<Variant>{}, all},
        {"1 and 3", Of(0, {Variant(1), Variant("3")}), {1, 3}},
        {"12 only", Of(0, {Variant(12.0)}), {12}},
        {"no such columns", Of(0, {Variant(0), Variant(99), Variant("two")}), {}},
        {"three empty elements", Of(0, {Variant(), Variant(), Variant()}), {}},
        {"lower bound 1", Of(1, {Variant(2)}), {2}},
        {"unreadable first element", Of(0, {Variant::MakeNull(), Variant(2)}), all},
        {"read up to the unreadable one", Of(0, {Variant(4), Variant::MakeNull(), Variant(2)}),
         {4}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        list->ColumnsClear();
        list->RowsClear();
        Columns(captions, 1);
        for (int c = 1; c <= 12; ++c)
            Drawn(1, c, 40);
        list->AutoColumnSize(k.columns);
        for (int c = 1; c <= 12; ++c) {
            const bool sized = std::find(k.sized.begin(), k.sized.end(), c) != k.sized.end();
            EXPECT_FLOAT_EQ(WidthPx(c), sized ? 50 : 1000 / 15.0f) << "column " << c;
        }
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AutoColumnSizeTest, OnlyDrawnCellsCountAndAListWithoutColumnsIsLeftAlone) {
    Forget();
    list->AutoColumnSize();
    EXPECT_EQ(EffectCallsOf(*list).Redraw, 0u) << "no columns: not even a repaint";

    // 200 pixels of list show a few rows; the long text far below is never drawn.
    list->ColumnsAdd("c1");
    for (int r = 1; r <= 100; ++r)
        list->RowsAdd(-1, ",", r == 90 ? std::string(80, 'W') : "ab");
    list->Redraw();
    list->AutoColumnSize();
    const float ab = CaptionWidth("ab");
    EXPECT_FLOAT_EQ(WidthPx(1), std::max(ab, CaptionWidth("c1")) + 10);
}

TEST_F(AutoColumnSizeTest, AHostRemovingColumnsInAYieldStopsTheWalk) {
    Columns({"a", "b", "c"});
    Drawn(1, 1, 90);
    // A repaint would measure the (empty) texts again.
    State(*list).AutoRedraw = VBool(false);
    platform::MessageLoop::Instance().PostCall([&] {
        Variant two(2);
        list->ColumnsRemove(two);
        Variant last(2);
        list->ColumnsRemove(last);
    });
    list->AutoColumnSize();
    EXPECT_EQ(list->ColumnsCount(), 1);
    EXPECT_FLOAT_EQ(WidthPx(1), 100);
    EXPECT_TRUE(Reports().empty());
}

} // namespace
} // namespace dadaridoza::testing
