// The header row: the three states in each scheme's colours, the hover strips, the hit test
// and the geometry the mouse handlers read, and the empty field after the last column.
#include "render_fixture.h"

#include "resources/header_skin.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {

namespace {

struct Palette {
    OLE_COLOR normalBody, line1, line2, line3, separator;
    OLE_COLOR hoverBody;
    OLE_COLOR downBody, down1, down2, down3;
};

constexpr Palette kBlueOlive{0xDBEAEB, 0xCDDEE2, 0xC2D2D6, 0xB8C7CB, 0xB2C5C7,
                             0xF3F8FA, 0xD8DFDE, 0x97A5A5, 0xB8C2C1, 0xC9D1D0};
constexpr Palette kSilver{0xFDFAF9, 0xEFE7E6, 0xDED2D1, 0xCEBEBD, 0xC8B6B5,
                          0xFEFEFE, 0xF3ECEC, 0x998080, 0xC8B9B9, 0xDFD4D4};
constexpr Palette kCustom{0x102030, 0x102030, 0x102030, 0x102030, 0x102030,
                          0x405060, 0x708090, 0x708090, 0x708090, 0x708090};

} // namespace

class HeaderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        list.ColumnBackColor(kCustom.normalBody);
        list.ColumnHoverColor(kCustom.hoverBody);
        list.ColumnDownColor(kCustom.downBody);
        Columns({50, 40});
        CH = Access::ColumnHeight(list);
    }
    void Hover(float x, float y = 3) {
        State(list).MouseIn = true;
        State(list).MouseX = x;
        State(list).MouseY = y;
    }
    // Header 1 spans x 1..50 (border 1).
    static constexpr int x = 1, w = 50, b = 1;
    int CH = 0;
};

TEST_F(HeaderTest, StatesInEachScheme) {
    struct Case {
        std::int32_t style;
        Palette pal;
    };
    for (const Case& c : {Case{cXPBlue, kBlueOlive}, Case{cXPSilver, kSilver},
                          Case{cXPOlive, kBlueOlive}, Case{cCustom, kCustom}}) {
        SCOPED_TRACE(c.style);
        list.ColorStyle(static_cast<cColorStyle>(c.style));

        State(list).MouseIn = false;
        list.Redraw();
        EXPECT_EQ(At(x + w - 10, b), c.pal.normalBody);
        EXPECT_EQ(At(x + 20, CH - 5 + b), c.pal.line1);
        EXPECT_EQ(At(x + 20, CH - 4 + b), c.pal.line2);
        EXPECT_EQ(At(x + 20, CH - 3 + b), c.pal.line3);
        EXPECT_EQ(At(x + 20, CH - 2 + b), 0xFFFFFFu) << "left to the background";
        EXPECT_EQ(At(x + w - 2, b + 3), c.pal.separator);
        EXPECT_EQ(At(x + w - 1, b + 3), 0xFFFFFFu);
        EXPECT_EQ(At(x + w - 2, b + 2), c.pal.normalBody);

        Hover(20);
        list.Redraw();
        EXPECT_EQ(State(list).HotColumn, 0);
        EXPECT_EQ(At(x + w - 10, b), c.pal.hoverBody);
        EXPECT_EQ(At(x + w - 2, b + 3), c.pal.hoverBody) << "no separator";

        State(list).PressedColumn = 0;
        State(list).MouseButton = 1;
        list.Redraw();
        EXPECT_EQ(At(x + w - 10, b + 4), c.pal.downBody);
        EXPECT_EQ(At(x, b + 4), c.pal.down1);
        EXPECT_EQ(At(x + w - 1, b + 4), c.pal.down1);
        EXPECT_EQ(At(x + 20, CH - 3 + b), c.pal.down1);
        EXPECT_EQ(At(x + 1, b + 4), c.pal.down2);
        EXPECT_EQ(At(x + 20, b), c.pal.down2);
        EXPECT_EQ(At(x + 2, b + 4), c.pal.down3);
        EXPECT_EQ(At(x + 20, b + 1), c.pal.down3);

        // A pressed header the mouse has left is Normal; the one under the mouse Hover.
        Hover(70);
        list.Redraw();
        EXPECT_EQ(At(x + w - 10, b), c.pal.normalBody);
        EXPECT_EQ(At(x + w + 20, b), c.pal.hoverBody);
        State(list).PressedColumn = -1;
        State(list).MouseButton = 0;
    }
}

TEST_F(HeaderTest, HoverStripOfTheSkinAndOfOlive) {
    const auto& skin = resources::HeaderSkinPixels();
    auto skinAt = [&](int sx, int sy) { return skin[sy * 16 + sx]; };
    const int t = CH - 5 + b;
    Hover(20);
    list.Redraw();
    // Left end, alternating middle columns (slice 1 first), right end.
    EXPECT_EQ(At(x, t), skinAt(0, 0));
    EXPECT_EQ(At(x + 5, t + 2), skinAt(5, 2));
    EXPECT_EQ(At(x + 6, t), skinAt(6, 0));
    EXPECT_EQ(At(x + 7, t + 1), skinAt(7, 1));
    EXPECT_EQ(At(x + 8, t + 1), skinAt(6, 1));
    EXPECT_EQ(At(x + w - 8, t), skinAt(8, 0));
    EXPECT_EQ(At(x + w - 1, t + 2), skinAt(15, 2));

    // A hovered column twenty million pixels wide: the visible strip is the same, slice 1 and
    // 2 by turns up to the right edge, and the repaint does not walk the unseen rest.
    list.ColumnWidth(1, 3e8f);
    list.Redraw();
    EXPECT_EQ(At(x + 6, t), skinAt(6, 0));
    EXPECT_EQ(At(x + 7, t), skinAt(7, 0));
    EXPECT_EQ(At(kWidth - 2, t + 1), skinAt(7, 1));
    EXPECT_EQ(At(kWidth - 3, t + 1), skinAt(6, 1));
    list.ColumnWidth(1, 50 * 15);

    // A skin of the host: the same cuts from its pixels.
    std::vector<std::uint32_t> px(16 * 3);
    for (int i = 0; i < 48; ++i) px[i] = platform::ToPixel(static_cast<OLE_COLOR>(0x010203 * (i + 1)));
    const auto redraws = EffectCallsOf(list).Redraw;
    list.Skin(platform::Picture::Create(16, 3, px));
    EXPECT_EQ(EffectCallsOf(list).Redraw, redraws + 1) << "repaints with AutoRedraw off";
    EXPECT_EQ(At(x, t), 0x010203u * 1);
    EXPECT_EQ(At(x + 6, t + 1), 0x010203u * (16 + 6 + 1));
    EXPECT_EQ(At(x + 7, t), 0x010203u * (7 + 1));
    EXPECT_EQ(At(x + w - 1, t + 2), 0x010203u * (32 + 15 + 1));

    // A skin smaller than the cuts gives what it covers; the rest shows the cleared scratch.
    list.Skin(platform::Picture::Solid(1, 1, 0x123456));
    EXPECT_EQ(At(x, t), 0x123456u);
    EXPECT_EQ(At(x + 1, t), 0xFFFFFFu);
    EXPECT_EQ(At(x + 6, t), 0xFFFFFFu);

    // Back to none: the built-in slices of a new control.
    list.Skin(nullptr);
    daDariDoza fresh;
    for (int i = 0; i < 4; ++i) {
        auto a = Access::Slice(list, i), e = Access::Slice(fresh, i);
        ASSERT_EQ(a->PixelWidth(), e->PixelWidth());
        EXPECT_TRUE(std::equal(a->Pixels().begin(), a->Pixels().end(), e->Pixels().begin())) << i;
    }

    list.ColorStyle(cXPOlive);
    list.Redraw();
    constexpr OLE_COLOR dark = 0x2572CF, light = 0x5896E3, corner = 0xD8E9EC;
    const int r0 = CH - 5 + b, r1 = r0 + 1, r2 = r0 + 2;
    EXPECT_EQ(At(x, r0), dark);
    EXPECT_EQ(At(x + 1, r0), light);
    EXPECT_EQ(At(x + w - 1, r0), dark);
    EXPECT_EQ(At(x, r1), corner);
    EXPECT_EQ(At(x + 1, r1), dark);
    EXPECT_EQ(At(x + 2, r1), light);
    EXPECT_EQ(At(x + 1, r2), corner);
    EXPECT_EQ(At(x + 2, r2), dark);
    EXPECT_EQ(At(x + w - 2, r2), corner);
}

TEST_F(HeaderTest, HitTestRecordsWhatTheMouseHandlersRead) {
    // The last 5 pixels of column 1 are its resize zone.
    Hover(x + w - 5);
    list.Redraw();
    EXPECT_EQ(State(list).CurrentColumn, 0);
    EXPECT_EQ(State(list).HotColumn, 0);
    EXPECT_EQ(State(list).ResizeColumn, 0);
    EXPECT_EQ(list.MousePointer(), platform::vbCustom);
    EXPECT_EQ(list.MouseIcon(), Access::ResizePointer(list));

    // A left press there starts a resize and shows the guide line at the mouse.
    State(list).MouseButton = 1;
    State(list).MouseIsDown = true;
    list.Redraw();
    EXPECT_TRUE(State(list).ColumnResizing);
    EXPECT_FALSE(State(list).MouseIsDown);
    EXPECT_EQ(State(list).PressedColumn, -1);
    EXPECT_TRUE(list.Line1.Visible());
    EXPECT_EQ(list.Line1.X1(), static_cast<float>(x + w - 5));
    EXPECT_EQ(list.Line1.Y2(), static_cast<float>(kHeight));

    // With fixed columns the same press presses the header, and the pointer stays default.
    State(list).ColumnResizing = false;
    State(list).ResizeColumn = -1;
    list.Line1.Visible(false);
    list.FixColumns(platform::VTrue);
    State(list).MouseIsDown = true;
    list.Redraw();
    EXPECT_FALSE(State(list).ColumnResizing);
    EXPECT_EQ(State(list).PressedColumn, 0);
    EXPECT_EQ(list.MousePointer(), platform::vbDefault);

    // Below the header band only the column under x is recorded.
    State(list).PressedColumn = -1;
    State(list).MouseButton = 0;
    Hover(x + w + 3, static_cast<float>(CH + 1));
    list.Redraw();
    EXPECT_EQ(State(list).CurrentColumn, 1);
    EXPECT_EQ(State(list).HotColumn, -1);
    EXPECT_EQ(State(list).HeaderRightEdge, static_cast<float>(x + w + 40));
}

TEST_F(HeaderTest, HorizontalOriginAndEmptyField) {
    list.ColumnsClear();
    Columns({100, 50, 80});
    list.HS.Visible(true);
    struct Case {
        std::int32_t value;
        std::int32_t first;
        float originX;
        float rightEdge;
    };
    for (const Case& c : {Case{120, 1, -19, 111}, Case{100, 0, -99, 131}, Case{0, 0, 1, 231}}) {
        SCOPED_TRACE(c.value);
        list.HS.Value(c.value);
        list.Redraw();
        EXPECT_EQ(State(list).FirstVisibleColumn, c.first);
        EXPECT_EQ(State(list).ColumnOriginX, c.originX);
        EXPECT_EQ(State(list).HeaderRightEdge, c.rightEdge);
    }
    list.HS.Visible(false);
    list.Redraw();
    EXPECT_EQ(State(list).FirstVisibleColumn, 0);
    EXPECT_EQ(State(list).ColumnOriginX, 1);

    // The field after the last column, in the scheme's colours; none outside the schemes.
    list.ColumnsClear();
    Columns({50});
    list.Redraw();
    EXPECT_EQ(At(80, b), 0xD8EAEEu);
    EXPECT_EQ(At(80, CH - 5 + b), 0xCDDEE2u);
    EXPECT_EQ(At(80, CH - 3 + b), 0xB8C7CBu);
    list.ColorStyle(cXPSilver);
    list.Redraw();
    EXPECT_EQ(At(80, b), 0xE5E4E1u);
    list.EmptyColumnFieldColor(0x0000FF);
    list.ColorStyle(cCustom);
    list.Redraw();
    EXPECT_EQ(At(80, b), 0x0000FFu);
    EXPECT_EQ(At(80, CH - 3 + b), 0x0000FFu);
    list.ColorStyle(static_cast<cColorStyle>(5));
    list.Redraw();
    EXPECT_EQ(At(80, b), 0xFFFFFFu);
}

TEST_F(HeaderTest, CaptionIconAndSortArrow) {
    list.ColumnsClear();
    auto icon = platform::Picture::Solid(8, 8, 0x00FF00);
    list.ColumnsAdd("", icon, nullptr, nullptr, cColumnLeft, 60 * 15);
    list.ColumnIconW(10);
    list.ColumnIconH(6);
    State(list).SortColumn = 0;
    State(list).SortDirection = 0;
    list.Redraw();
    // The icon at (x + 5, ColumnTextY) scaled to ColumnIconW x ColumnIconH.
    EXPECT_EQ(At(x + 5, 2), 0x00FF00u);
    EXPECT_EQ(At(x + 14, 7), 0x00FF00u);
    EXPECT_NE(At(x + 15, 7), 0x00FF00u);
    EXPECT_NE(At(x + 14, 8), 0x00FF00u);
    // The arrow of an empty left caption at x + 5 + 0 + 5, y (CH - 5) / 2, pointing down.
    const float ay = static_cast<float>(CH - 5) / 2;
    EXPECT_EQ(At(x + 10 + 4, static_cast<int>(platform::RoundHalfEven(ay + 4))), 0x999999u);

    list.DrawColumnIcons(platform::VFalse);
    list.Redraw();
    EXPECT_NE(At(x + 5, 2), 0x00FF00u);
}

} // namespace dadaridoza::testing
