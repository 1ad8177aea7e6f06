// Text on the surface: metrics, DrawText flags, clipping, ellipsis, alignment, prefixes, styles
// and the glyph cache.

#include <gtest/gtest.h>

#include "dadaridoza/platform/surface.h"
#include "platform/glyph_cache.h"
#include "support/pixels.h"

namespace dadaridoza::platform {
namespace {

using test::InkBounds;
using test::kBlack;
using test::kWhite;

constexpr const char* kDejaVuFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Surface TextSurface(int w, int h, float size = 8.25f) {
    Surface s(w, h);
    s.Font(test::TestFont(size));
    return s;
}

// True when both surfaces hold the same pixels.
bool SamePixels(const Surface& a, const Surface& b) {
    // Passing both ends lets surfaces with different numbers of pixels compare as unequal instead
    // of being read past their end. Width and height themselves are not compared.
    return std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin(), b.Pixels().end());
}

TEST(TextTest, TestFontIsTheInstalledDejaVuFace) {
    auto& cache = GlyphCache::Instance();
    // The cache is shared by all surfaces, so its mutex is held for as long as the face it returns
    // is in use.
    std::lock_guard lock(cache.mutex());
    EXPECT_EQ(cache.Resolve(*test::TestFont()).face->file(), kDejaVuFile);
}

TEST(TextTest, MissingFacesFallBackToAnInstalledOne) {
    // The names include faces that may be missing, one that surely is and an empty one. Each must
    // still give visible text, a sensible width and a face with a file.
    for (const char* name : {"Tahoma", "MS Sans Serif", "Verdana", "No Such Face 123", ""}) {
        Surface s(60, 20);
        s.Font(Font::Create(name, 8.25f));
        RECT r{0, 0, 60, 20};
        s.DrawText("Abc", r, DT_SINGLELINE);
        EXPECT_TRUE(InkBounds(s, kWhite).has_value()) << name;
        EXPECT_GT(s.TextWidth("Abc"), 10.0f) << name;
        auto& cache = GlyphCache::Instance();
        std::lock_guard lock(cache.mutex());
        EXPECT_FALSE(cache.Resolve(*s.Font()).face->file().empty()) << name;
    }
}

TEST(TextTest, WidthAndHeightOfLines) {
    Surface s = TextSurface(10, 10);
    // 8.25 points are 11 pixels; the face's line is 13 pixels high.
    EXPECT_EQ(s.TextHeight("A"), 13.0f);
    EXPECT_EQ(s.TextHeight(""), 13.0f);
    // CR LF counts as one break, and a lone LF or CR as one each. That makes four lines of 13
    // pixels, 52 in all.
    EXPECT_EQ(s.TextHeight("a\r\nb\nc\rd"), 52.0f);
    // Widths simply add up, without kerning between letters. The ellipsis and alignment tests
    // below rely on measured widths in the same way.
    EXPECT_EQ(s.TextWidth("ab"), s.TextWidth("a") + s.TextWidth("b"));
    // The width of several lines is that of the widest one.
    EXPECT_EQ(s.TextWidth("ab\r\nabcd\nabc"), s.TextWidth("abcd"));
    EXPECT_EQ(s.TextWidth(""), 0.0f);
    s.FontSize(12);
    EXPECT_GT(s.TextHeight("A"), 13.0f);
}

TEST(TextTest, DrawTextMeasuresWithoutDrawing) {
    Surface s = TextSurface(100, 60);
    // The rectangle is far too small on purpose. Measuring keeps its left and top, ignores the old
    // right and bottom and writes new ones: 7 + 13 = 20 for the bottom.
    RECT r{5, 7, 6, 8};
    EXPECT_EQ(s.DrawText("Hello", r, DT_SINGLELINE | DT_CALCRECT), 13);
    EXPECT_EQ(r, (RECT{5, 7, 5 + static_cast<int>(s.TextWidth("Hello")), 20}));
    RECT m{0, 0, 100, 60};
    EXPECT_EQ(s.DrawText("one\r\ntwo\nthree", m, DT_CALCRECT | DT_LEFT), 39);
    EXPECT_EQ(m.Bottom, 39);
    EXPECT_EQ(m.Right, static_cast<int>(s.TextWidth("three")));
    RECT single{0, 0, 100, 60};
    // As a single line the break starts no new line, so the height stays at 13.
    EXPECT_EQ(s.DrawText("one\r\ntwo", single, DT_CALCRECT | DT_SINGLELINE), 13);
    EXPECT_FALSE(InkBounds(s, kWhite).has_value());
}

TEST(TextTest, DrawsInForeColorWithoutFillingAndReturnsTheHeight) {
    Surface s = TextSurface(60, 20);
    s.BackColor(0x00FF00);
    s.ForeColor(0x0000FF);
    RECT r{2, 3, 60, 20};
    EXPECT_EQ(s.DrawText("Hi", r, DT_SINGLELINE), 13);
    std::size_t fore = test::CountColor(s, 0x0000FF), back = test::CountColor(s, 0x00FF00);
    EXPECT_GT(fore, 5u);
    // Text colour and background together account for every pixel, so edges are not smoothed and
    // the area behind the text is not filled with another colour.
    EXPECT_EQ(fore + back, 60u * 20u); // monochrome glyphs: no third colour
    const auto ink = InkBounds(s, 0x00FF00);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->left, 2);
    EXPECT_GE(ink->top, 3);
    EXPECT_LT(ink->bottom, 3 + 13);
}

TEST(TextTest, TextIsClippedToItsRectangle) {
    SCOPED_TRACE("no text pixel outside the rectangle");
    Surface s = TextSurface(80, 40);
    test::SurfaceDumpOnFailure dump(s, "clip");
    RECT r{10, 10, 30, 16}; // narrower and lower than the text
    s.DrawText("Wide clipped text", r, DT_SINGLELINE);
    const auto ink = InkBounds(s, kWhite);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->left, 10);
    // Right and bottom lie just outside the rectangle, so the last columns and rows allowed are 29
    // and 15.
    EXPECT_LE(ink->right, 29);
    EXPECT_GE(ink->top, 10);
    EXPECT_LE(ink->bottom, 15);
    // Several lines are clipped the same way.
    Surface t = TextSurface(80, 60);
    RECT m{0, 0, 80, 20};
    // Three lines need 39 pixels and the rectangle has 20, so the second line is cut partway and
    // the third does not show.
    t.DrawText("one\r\ntwo\r\nthree", m, 0);
    EXPECT_LE(InkBounds(t, kWhite)->bottom, 19);
}

TEST(TextTest, WordEllipsisCutsTheTextAndEndsInDots) {
    Surface s = TextSurface(200, 20);
    test::SurfaceDumpOnFailure dump(s, "ellipsis");
    // The room is exactly the width of "Hello wo", so that much text can never fit together with
    // the dots and the cut must come earlier.
    const int room = static_cast<int>(s.TextWidth("Hello wo"));
    RECT r{0, 0, room, 20};
    s.DrawText("Hello world, this is long", r, DT_SINGLELINE | DT_WORD_ELLIPSIS);
    const auto ink = InkBounds(s, kWhite);
    ASSERT_TRUE(ink);
    EXPECT_LT(ink->right, room);

    // The same pixels as the cut text with its dots written out.
    Surface expected = TextSurface(200, 20);
    RECT e{0, 0, 200, 20};
    const int width = static_cast<int>(s.TextWidth("Hello"));
    const int dots = static_cast<int>(s.TextWidth("..."));
    std::string cut = "Hello";
    // Whether the "w" still fits beside the dots depends on the face's widths, so the expected cut
    // is worked out here. Either way the cut may fall inside a word, and no space is left before
    // the dots.
    if (s.TextWidth("Hello ") + s.TextWidth("w") + dots <= room) cut = "Hello w";
    ASSERT_LE(width + dots, room);
    expected.DrawText(cut + "...", e, DT_SINGLELINE);
    EXPECT_TRUE(SamePixels(s, expected)) << test::DumpSurface(expected, "expected");

    // Text that fits is left alone; measuring reports the cut width.
    Surface fits = TextSurface(200, 20);
    RECT f{0, 0, 200, 20};
    fits.DrawText("Hello", f, DT_SINGLELINE | DT_WORD_ELLIPSIS);
    Surface plain = TextSurface(200, 20);
    RECT p{0, 0, 200, 20};
    plain.DrawText("Hello", p, DT_SINGLELINE);
    EXPECT_TRUE(SamePixels(fits, plain));
    // Measuring with the ellipsis flag takes the rectangle's width as the limit, so here the
    // incoming right edge does matter.
    RECT m{0, 0, room, 20};
    s.DrawText("Hello world, this is long", m, DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(m.Right, room);
}

TEST(TextTest, EllipsisAppliesPerLine) {
    Surface s = TextSurface(200, 40);
    // The first line fills the room exactly and must stay whole, since only text wider than the
    // rectangle is cut. The second line is cut on its own.
    const int room = static_cast<int>(s.TextWidth("short"));
    RECT r{0, 0, room, 40};
    s.DrawText("short\r\nmuch longer line", r, DT_WORD_ELLIPSIS);
    Surface expected = TextSurface(200, 40);
    RECT e{0, 0, 200, 40};
    expected.DrawText("short", e, DT_SINGLELINE);
    // The second line starts one line height, 13 pixels, further down.
    RECT e2{0, 13, room, 40};
    expected.DrawText("much longer line", e2, DT_SINGLELINE | DT_WORD_ELLIPSIS);
    EXPECT_TRUE(SamePixels(s, expected)) << test::DumpSurface(s, "per_line");
}

TEST(TextTest, AlignmentPlacesTheMeasuredWidth) {
    const std::string text = "Align";
    struct Case {
        std::uint32_t flag;
        int shift; // expected offset of the ink against left alignment
    };
    Surface probe = TextSurface(10, 10);
    const int w = static_cast<int>(probe.TextWidth(text));
    // With an odd width, centring can leave one pixel over. The integer division above the loop's
    // cases puts that pixel on the right.
    const int room = 101;
    for (const Case c :
         {Case{DT_LEFT, 0}, Case{DT_CENTER, (room - w) / 2}, Case{DT_RIGHT, room - w}}) {
        Surface left = TextSurface(room + 10, 20), aligned = TextSurface(room + 10, 20);
        RECT a{5, 0, 5 + room, 20}, b = a;
        left.DrawText(text, a, DT_SINGLELINE | DT_LEFT);
        aligned.DrawText(text, b, DT_SINGLELINE | c.flag);
        const auto l = InkBounds(left, kWhite), x = InkBounds(aligned, kWhite);
        ASSERT_TRUE(l && x);
        // Ink is compared with ink, not with the rectangle, so the blank edge of the first letter
        // is the same on both sides and cancels out.
        EXPECT_EQ(x->left, l->left + c.shift) << c.flag;
        EXPECT_EQ(x->right, l->right + c.shift) << c.flag;
        if (c.flag == DT_RIGHT) {
            EXPECT_LE(x->right, 5 + room - 1);
            EXPECT_GE(x->right, 5 + room - 3); // the last glyph's side bearing at most
        }
    }
}

TEST(TextTest, VerticalCentringOfASingleLine) {
    Surface top = TextSurface(60, 40), centred = TextSurface(60, 40);
    RECT a{0, 0, 60, 40}, b = a;
    top.DrawText("Mid", a, DT_SINGLELINE);
    // The line starts (40 - 13) / 2 = 13 pixels down. The returned height runs from the
    // rectangle's top to the text's bottom, so it is 26 and not 13.
    EXPECT_EQ(centred.DrawText("Mid", b, DT_SINGLELINE | DT_VCENTER), (40 - 13) / 2 + 13);
    EXPECT_EQ(InkBounds(centred, kWhite)->top, InkBounds(top, kWhite)->top + (40 - 13) / 2);
}

TEST(TextTest, LineBreaksUnlessSingleLine) {
    Surface multi = TextSurface(60, 60), single = TextSurface(60, 60);
    RECT a{0, 0, 60, 60}, b = a;
    multi.DrawText("a\r\nb", a, 0);
    single.DrawText("a\r\nb", b, DT_SINGLELINE);
    // The second line begins at row 13, so ink at or below that row proves that the text was
    // broken.
    EXPECT_GE(InkBounds(multi, kWhite)->bottom, 13);
    EXPECT_LT(InkBounds(single, kWhite)->bottom, 13);
}

TEST(TextTest, AmpersandPrefix) {
    auto draw = [](const std::string& text, std::uint32_t flags) {
        Surface s = TextSurface(80, 20);
        RECT r{0, 0, 80, 20};
        s.DrawText(text, r, DT_SINGLELINE | flags);
        return s;
    };
    // A doubled ampersand draws one, the same as a single one with prefixes turned off.
    EXPECT_TRUE(SamePixels(draw("a&&b", 0), draw("a&b", DT_NOPREFIX)));
    EXPECT_FALSE(SamePixels(draw("a&b", 0), draw("a&b", DT_NOPREFIX)));
    // "&F" underlines the F only.
    const Surface prefixed = draw("&File", 0), plain = draw("File", 0);
    EXPECT_FALSE(SamePixels(prefixed, plain));
    const auto extra = InkBounds(prefixed, kWhite);
    // None of the letters in "File" reaches below the base line, so ink further down can only be
    // the underline.
    EXPECT_GT(extra->bottom, InkBounds(plain, kWhite)->bottom);
    Surface measure = TextSurface(10, 10);
    RECT m{0, 0, 0, 0};
    measure.DrawText("&File", m, DT_SINGLELINE | DT_CALCRECT);
    // The ampersand is not drawn and must not add to the measured width.
    EXPECT_EQ(m.Right, static_cast<int>(measure.TextWidth("File")));
}

TEST(TextTest, UnderlineAndStrikethroughSpanTheText) {
    for (bool strike : {false, true}) {
        Surface s = TextSurface(80, 20);
        if (strike)
            s.FontStrikethru(true);
        else
            s.FontUnderline(true);
        RECT r{3, 0, 80, 20};
        s.DrawText("ab cd", r, DT_SINGLELINE);
        const int w = static_cast<int>(s.TextWidth("ab cd"));
        // Some row holds a solid bar from the text's left to its right edge.
        bool found = false;
        // Looks through the 13 rows of the line for one that is black from x = 3 to 3 + w - 1. The
        // text has a space in it, so letters alone cannot give such a row, and the bar has to run
        // across the gap.
        for (int y = 0; y < 13 && !found; ++y) {
            bool full = true;
            for (int x = 3; x < 3 + w; ++x)
                full = full && test::ColorAt(s, x, y) == kBlack;
            found = full;
        }
        EXPECT_TRUE(found) << (strike ? "strikethrough" : "underline") << " "
                           << test::DumpSurface(s, strike ? "strike" : "underline");
    }
}

TEST(TextTest, SyntheticBoldAndItalicWhenTheFaceLacksThem) {
    // A face named by its file has no bold or italic companion.
    Surface regular(80, 20), bold(80, 20), italic(80, 20);
    regular.Font(Font::Create(kDejaVuFile, 9));
    bold.Font(Font::Create(kDejaVuFile, 9, true));
    italic.Font(Font::Create(kDejaVuFile, 9, false, true));
    // Bold made from the regular face is one pixel wider per letter, so three letters add 3.
    EXPECT_EQ(bold.TextWidth("abc"), regular.TextWidth("abc") + 3.0f);
    // Slanting changes the shape of the letters but not how far each one moves the position.
    EXPECT_EQ(italic.TextWidth("abc"), regular.TextWidth("abc"));
    for (Surface* s : {&regular, &bold, &italic}) {
        RECT r{0, 0, 80, 20};
        s->DrawText("abc", r, DT_SINGLELINE);
    }
    EXPECT_GT(test::CountColor(bold, kBlack), test::CountColor(regular, kBlack));
    EXPECT_FALSE(SamePixels(italic, regular));
    // A face with a bold companion uses it.
    auto& cache = GlyphCache::Instance();
    // The lock is taken only now, after all drawing and measuring, which use the cache themselves.
    std::lock_guard lock(cache.mutex());
    const FontFace* real_bold = cache.Resolve(*test::TestFont(9, true)).face;
    EXPECT_FALSE(real_bold->synthetic_bold());
    EXPECT_NE(real_bold->file(), kDejaVuFile);
}

TEST(TextTest, Utf8TextIsDrawnAndBadBytesAreHarmless) {
    Surface s = TextSurface(100, 20);
    // If the two-byte letters were dropped, only "Gre" would be left. Measured as letters, the
    // word is wider than "Grse".
    EXPECT_GT(s.TextWidth("Größe"), s.TextWidth("Grsse") - s.TextWidth("s"));
    EXPECT_EQ(s.TextWidth("\xC3\xA4"), s.TextWidth("ä"));
    RECT r{0, 0, 100, 20};
    // The literal is split before the "e" because a hex escape would swallow it as another digit.
    // The broken bytes are 0xFF, which UTF-8 never uses, a lead byte followed by a space, and a
    // sequence cut off by the end of the text.
    s.DrawText("Gr\xC3\xB6\xC3\x9F"
               "e \xFF\xC3 \xE2\x82",
               r, DT_SINGLELINE);
    EXPECT_TRUE(InkBounds(s, kWhite));
    EXPECT_GT(s.TextWidth("\xFF"), 0.0f); // a replacement glyph
}

TEST(TextTest, PrintWritesAtTheTextPositionAndMovesIt) {
    Surface s = TextSurface(100, 40);
    s.CurrentX(10);
    s.CurrentY(5);
    // The second argument keeps the position on this line, right behind the text. Left out, as in
    // the next call, it moves to x = 0 and one line down, 5 + 13 = 18.
    s.Print("ab", false);
    EXPECT_EQ(s.CurrentX(), 10 + s.TextWidth("ab"));
    EXPECT_EQ(s.CurrentY(), 5.0f);
    s.Print("c");
    EXPECT_EQ(s.CurrentX(), 0.0f);
    EXPECT_EQ(s.CurrentY(), 18.0f);
    const auto ink = InkBounds(s, kWhite);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->left, 10);
    EXPECT_GE(ink->top, 5);
    EXPECT_LT(ink->bottom, 18);
}

TEST(TextTest, LongTextInALargeFontStopsAtTheCoordinateLimit) {
    Surface s = TextSurface(40, 40, 2000.0f);
    // 1 << 30 is a power of two, so a float holds it exactly and the comparisons below need no
    // tolerance.
    const float limit = 1 << 30;
    // The full width would exceed even 2147483647, the largest 32-bit coordinate, so it has to
    // stop at the limit before it overflows.
    const std::string wide(1000000, 'W'); // some 2.6 billion pixels
    EXPECT_EQ(s.TextWidth(wide), limit);
    EXPECT_EQ(s.TextWidth("WW"), 2 * s.TextWidth("W"));
    RECT r{0, 0, 40, 40};
    s.DrawText(wide, r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Right, limit);
    std::string tall;
    // 2000 points are about 2667 pixels, so 800000 lines pass the limit in height as well.
    for (int i = 0; i < 800000; ++i)
        tall += "W\n";
    r = RECT{0, 0, 40, 40};
    EXPECT_EQ(s.DrawText(tall, r, DT_CALCRECT), limit);
    // With the underline on, a bar as long as the whole text has to be cut to the surface as well.
    s.FontUnderline(true);
    for (std::uint32_t flags : {0u, DT_CENTER, DT_RIGHT, DT_WORD_ELLIPSIS}) {
        // The distance from left to right is 4294967295, too large for 32 bits, which tries the
        // sums for centring and right alignment. These calls have no expectation of their own: the
        // test passes if they come back.
        r = RECT{INT32_MIN, 0, INT32_MAX, 40};
        s.DrawText(wide, r, flags | DT_SINGLELINE);
        r = RECT{-40, 0, 40, 40};
        s.DrawText(wide, r, flags | DT_SINGLELINE | DT_NOCLIP);
    }
    s.CurrentX(1e9f);
    s.Print(wide, false);
    // The limit holds for the width of the text and not for the position, which may lie beyond it.
    EXPECT_EQ(s.CurrentX(), 1e9f + limit);
}

TEST(TextTest, RepaintingTextLoadsNoFaceAndRendersNoGlyph) {
    Surface s = TextSurface(300, 40);
    // Paints regular, bold and regular again, so the font changes back and forth as it does
    // between rows. The last round leaves bold off, so the face looked up after each run is the
    // regular one.
    auto paint = [&] {
        for (int i = 0; i < 3; ++i) {
            s.FontBold(i == 1);
            RECT r{0, 0, 300, 40};
            s.DrawText("Row text 123", r, DT_SINGLELINE | DT_WORD_ELLIPSIS);
        }
    };
    // The first run may open faces and render glyphs. Only what it leaves in the cache is the
    // measure for the second.
    paint();
    auto& cache = GlyphCache::Instance();
    std::size_t faces, glyphs;
    {
        // The lock ends with this block, since the next paint() needs the cache itself.
        std::lock_guard lock(cache.mutex());
        faces = cache.opened_faces();
        glyphs = cache.Resolve(*s.Font()).face->rendered_glyphs();
    }
    paint();
    std::lock_guard lock(cache.mutex());
    // Unchanged counts show that the second run was served wholly from the cache, despite the
    // changes of font.
    EXPECT_EQ(cache.opened_faces(), faces);
    EXPECT_EQ(cache.Resolve(*s.Font()).face->rendered_glyphs(), glyphs);
}

} // namespace
} // namespace dadaridoza::platform
