// Text on the surface: measuring, Print and DrawText. Text comes in as UTF-8 and is laid out
// one line at a time from the glyph cache: whole-pixel advances, no kerning, lines as high as
// the face's line height.

#include <algorithm>
#include <string>
#include <vector>

#include "dadaridoza/platform/codepage.h"
#include "dadaridoza/platform/surface.h"
#include "platform/drawing_math.h"
#include "platform/glyph_cache.h"

namespace dadaridoza::platform {

namespace {

// UTF-8 to code points; a malformed sequence gives U+FFFD for its first byte.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room and the string never
    // grows in the loop.
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();)
        out.push_back(platform::DecodeUtf8(s, pos));
    return out;
}

// Splits at CR LF, CR and LF.
std::vector<std::u32string> SplitLines(const std::u32string& text) {
    // Starting with one line means empty text still gives one empty line, and a trailing break
    // adds one: "a" followed by CR LF gives "a" and "". Callers can count on at least one entry.
    std::vector<std::u32string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// One line ready to draw. width must match chars, since underline and strikethrough are drawn from
// it and alignment uses it; a function that changes chars has to update both, as Ellipsize does.
struct LaidLine {
    std::u32string chars;
    int mnemonic = -1; // index of the character underlined by an ampersand prefix
    int width = 0;
};

// Summed in 64 bits, a long text in a large font passes any int; the width stops at the
// coordinate limit, so that a position plus a width still fits.
int RunWidth(FontFace& face, const std::u32string& chars, std::size_t count) {
    std::int64_t w = 0;
    for (std::size_t i = 0; i < count && i < chars.size() && w < kCoordLimit; ++i)
        w += face.glyph(chars[i]).advance;
    return ClampCoord(w);
}

// "&&" is one ampersand, "&x" underlines x, a lone trailing "&" is dropped.
LaidLine ApplyPrefix(const std::u32string& in) {
    // Leaves width at 0 for the caller to measure. The mnemonic is an index into the output, not
    // the input, and the last prefix wins: "&File && &Edit" becomes "File & Edit" with mnemonic 7,
    // the E.
    LaidLine line;
    line.chars.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == U'&') {
            if (i + 1 >= in.size()) break;
            ++i;
            if (in[i] != U'&') line.mnemonic = static_cast<int>(line.chars.size());
        }
        line.chars.push_back(in[i]);
    }
    return line;
}

// Cuts the line so that it and "..." fit into `room` pixels.
void Ellipsize(FontFace& face, LaidLine& line, int room) {
    // Needs line.width measured beforehand. A line that fits keeps its text and gets no dots.
    if (line.width <= room) return;
    const std::u32string dots = U"...";
    const int dots_width = RunWidth(face, dots, dots.size());
    std::size_t keep = 0;
    int used = 0;
    // Takes characters as long as they and the dots still fit. With advances of 10, dots 12 wide
    // in all and room 45, three characters make 30 + 12 = 42 and a fourth would make 52, so keep
    // is 3. If even the dots do not fit, keep is 0 and the dots alone remain, wider than room.
    while (keep < line.chars.size()) {
        const int next = used + face.glyph(line.chars[keep]).advance;
        if (next + dots_width > room) break;
        used = next;
        ++keep;
    }
    // Spaces just before the dots are dropped, and their advance is taken back so that width stays
    // exact.
    while (keep > 0 && line.chars[keep - 1] == U' ') {
        --keep;
        used -= face.glyph(U' ').advance;
    }
    line.chars.resize(keep);
    // If the underlined character was cut away, its index would now point into the dots or past
    // the end.
    if (line.mnemonic >= static_cast<int>(keep)) line.mnemonic = -1;
    line.chars += dots;
    line.width = used + dots_width;
}

struct Clip {
    int left, top, right, bottom; // right and bottom exclusive
};

} // namespace

// Draws laid-out text onto a surface; a friend of Surface.
class TextPainter {
  public:
    // The clip is cut down to the surface once, here. Ink and Bar rely on that: they write to the
    // pixel rows with no further bounds check. The painter keeps references to the surface and the
    // font, so both must outlive it, and the callers hold the glyph cache's lock while it draws.
    TextPainter(Surface& s, const ResolvedFont& font, std::uint32_t pixel, Clip clip)
        : s_(s), font_(font), pixel_(pixel) {
        clip_.left = std::max(clip.left, 0);
        clip_.top = std::max(clip.top, 0);
        clip_.right = std::min(clip.right, s.width_);
        clip_.bottom = std::min(clip.bottom, s.height_);
    }

    // x and y are the top left of the line. Glyphs hang from the baseline, which lies ascent
    // pixels below y; each glyph's top counts upwards from there, hence the subtraction.
    void Line(const LaidLine& line, int x, int y) {
        FontFace& face = *font_.face;
        const FaceMetrics& m = face.metrics();
        const int baseline = y + m.ascent;
        int pen = x;
        int mnemonic_x = 0, mnemonic_w = 0;
        for (std::size_t i = 0; i < line.chars.size(); ++i) {
            const Glyph& g = face.glyph(line.chars[i]);
            // The mnemonic's position is known only while the pen passes it, so it is noted here
            // and its bar drawn after the glyphs.
            if (static_cast<int>(i) == line.mnemonic) {
                mnemonic_x = pen;
                mnemonic_w = g.advance;
            }
            Ink(g, pen + g.left, baseline - g.top);
            pen += g.advance;
            // Nothing further can reach into the clip once the pen is a line height past it.
            if (pen > clip_.right + m.height) break;
        }
        // Uses the measured width, not the pen, because the loop may have stopped early at the
        // clip.
        if (font_.underline) Bar(x, y + m.underline_top, line.width, m.underline_thickness);
        if (font_.strikethrough) Bar(x, y + m.strike_top, line.width, m.strike_thickness);
        // A font that is underlined already covers the mnemonic, so a second bar would not show.
        if (mnemonic_w > 0 && !font_.underline) {
            Bar(mnemonic_x, y + m.underline_top, mnemonic_w, m.underline_thickness);
        }
    }

  private:
    void Ink(const Glyph& g, int gx, int gy) {
        // Glyphs without ink, such as a space, only move the pen.
        if (g.width == 0) return;
        const int y_from = std::max(gy, clip_.top), y_to = std::min(gy + g.height, clip_.bottom);
        const int x_from = std::max(gx, clip_.left), x_to = std::min(gx + g.width, clip_.right);
        for (int yy = y_from; yy < y_to; ++yy) {
            // Ink is one byte per pixel in rows of g.width. Subtracting gy skips the rows clipped
            // off at the top: with gy = -2 and the clip at 0, reading starts at glyph row 2.
            const std::uint8_t* ink = g.ink.data() + static_cast<std::size_t>(yy - gy) *
                                                         static_cast<std::size_t>(g.width);
            std::uint32_t* row = s_.pixels_.data() +
                                 static_cast<std::size_t>(yy) * static_cast<std::size_t>(s_.width_);
            for (int xx = x_from; xx < x_to; ++xx) {
                // Any non-zero byte sets the full text colour; edges are not blended.
                if (ink[xx - gx]) row[xx] = pixel_;
            }
        }
    }
    void Bar(int x, int y, int w, int h) {
        const int y_from = std::max(y, clip_.top), y_to = std::min(y + h, clip_.bottom);
        const int x_from = std::max(x, clip_.left);
        // Added in 64 bits because x and w can each be close to the coordinate limit.
        const int x_to = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + w, clip_.right));
        for (int yy = y_from; yy < y_to; ++yy) {
            std::uint32_t* row = s_.pixels_.data() +
                                 static_cast<std::size_t>(yy) * static_cast<std::size_t>(s_.width_);
            for (int xx = x_from; xx < x_to; ++xx)
                row[xx] = pixel_;
        }
    }

    Surface& s_;
    const ResolvedFont& font_;
    std::uint32_t pixel_;
    Clip clip_{};
};

float Surface::TextWidth(std::string_view text) const {
    auto& cache = GlyphCache::Instance();
    // The cache is shared between surfaces, and measuring can go through its glyphs, so the lock
    // is held until the last line is measured and not just for Resolve.
    std::lock_guard lock(cache.mutex());
    FontFace& face = *cache.Resolve(*font_).face;
    int widest = 0;
    for (const auto& line : SplitLines(DecodeUtf8(text))) {
        widest = std::max(widest, RunWidth(face, line, line.size()));
    }
    return static_cast<float>(widest);
}

// Line height times the number of lines; empty text counts as one line. Breaks must be counted
// just as SplitLines does, or measured and printed heights would differ.
float Surface::TextHeight(std::string_view text) const {
    auto& cache = GlyphCache::Instance();
    std::lock_guard lock(cache.mutex());
    const FaceMetrics& m = cache.Resolve(*font_).face->metrics();
    std::size_t lines = 1;
    // Works on the raw bytes without decoding: in UTF-8 the bytes of CR and LF never occur inside
    // a longer sequence.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++lines;
        }
    }
    return static_cast<float>(lines * static_cast<std::size_t>(m.height));
}

// Writes from the current point and moves it. The first line starts at current_x_, later ones at
// the left edge. Without a fore colour nothing is inked, but the point still moves.
void Surface::Print(std::string_view text, bool new_line) {
    const OLE_COLOR rgb = TranslateColor(fore_color_);
    auto& cache = GlyphCache::Instance();
    std::lock_guard lock(cache.mutex());
    const ResolvedFont font = cache.Resolve(*font_);
    FontFace& face = *font.face;
    const int lh = face.metrics().height;
    const auto lines = SplitLines(DecodeUtf8(text));
    int x = ClampCoord(RoundCoord(current_x_));
    int y = ClampCoord(RoundCoord(current_y_));
    ++generation_;
    TextPainter painter(*this, font, ToPixel(rgb & 0xFFFFFF), Clip{0, 0, width_, height_});
    std::int64_t end_x = x;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            x = 0;
            y += lh;
        }
        LaidLine line;
        line.chars = lines[i];
        line.width = RunWidth(face, line.chars, line.chars.size());
        if (rgb != kNoColor) painter.Line(line, x, y);
        end_x = std::int64_t{x} + line.width;
    }
    // With new_line the point goes to the start of the line below the last one: two lines of
    // height 15 begun at y = 20 end with it at (0, 50). Otherwise it stays just behind the last
    // character, so the next Print continues there.
    if (new_line) {
        current_x_ = 0.0f;
        current_y_ = static_cast<float>(y + lh);
    } else {
        current_x_ = static_cast<float>(end_x);
        current_y_ = static_cast<float>(y);
    }
}

// Lays out all lines first, then either reports the size (DT_CALCRECT) or places and draws them.
// The result is the text height, measured from the top of the rectangle when a single line is
// aligned vertically.
int Surface::DrawText(std::string_view text, RECT& rect, std::uint32_t flags) {
    const OLE_COLOR rgb = TranslateColor(fore_color_);
    auto& cache = GlyphCache::Instance();
    std::lock_guard lock(cache.mutex());
    const ResolvedFont font = cache.Resolve(*font_);
    FontFace& face = *font.face;
    const int lh = face.metrics().height;
    const bool single = (flags & DT_SINGLELINE) != 0;

    std::vector<std::u32string> raw;
    if (single) {
        // In single-line mode breaks are not split off; their characters stay in the line and are
        // measured and drawn like others.
        raw.push_back(DecodeUtf8(text));
    } else {
        raw = SplitLines(DecodeUtf8(text));
    }
    // Can be negative for a rectangle whose right lies left of its left; it is clamped to 0 before
    // Ellipsize uses it.
    const std::int64_t room = static_cast<std::int64_t>(rect.Right) - rect.Left;
    std::vector<LaidLine> lines;
    lines.reserve(raw.size());
    int widest = 0;
    for (const auto& r : raw) {
        LaidLine line;
        if (flags & DT_NOPREFIX) {
            line.chars = r;
        } else {
            line = ApplyPrefix(r);
        }
        line.width = RunWidth(face, line.chars, line.chars.size());
        // Applied to each line on its own, after the prefixes are gone, so that removed ampersands
        // take no room.
        if (flags & DT_WORD_ELLIPSIS) {
            Ellipsize(face, line, static_cast<int>(std::clamp<std::int64_t>(room, 0, kCoordLimit)));
        }
        widest = std::max(widest, line.width);
        lines.push_back(std::move(line));
    }
    const int total =
        ClampCoord(std::int64_t{lh} * static_cast<std::int64_t>(single ? 1 : lines.size()));

    if (flags & DT_CALCRECT) {
        // Only the right and bottom edges change; the top left stays put. The sums are capped so
        // that a rectangle near the 32-bit limit does not wrap to a negative edge.
        rect.Right = static_cast<std::int32_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(rect.Left) + widest, INT32_MAX));
        rect.Bottom = static_cast<std::int32_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(rect.Top) + total, INT32_MAX));
        return total;
    }

    std::int64_t top = rect.Top;
    int result = total;
    // Vertical alignment applies to single lines only, and DT_BOTTOM wins over DT_VCENTER. In a
    // rectangle 40 high with lines of 16, centring puts the text 12 below the top and returns 28;
    // at the bottom it is 24 and 40.
    if (single && (flags & (DT_VCENTER | DT_BOTTOM))) {
        const std::int64_t height = static_cast<std::int64_t>(rect.Bottom) - rect.Top;
        top = (flags & DT_BOTTOM) ? rect.Bottom - lh : rect.Top + (height - lh) / 2;
        result = static_cast<int>(top - rect.Top + lh);
    }
    // Without a colour the caller still gets the height, but no pixel and no generation changes.
    if (rgb == kNoColor) return result;
    ++generation_;
    const Clip clip = (flags & DT_NOCLIP) ? Clip{0, 0, width_, height_}
                                          : Clip{ClampCoord(rect.Left), ClampCoord(rect.Top),
                                                 ClampCoord(rect.Right), ClampCoord(rect.Bottom)};
    TextPainter painter(*this, font, ToPixel(rgb & 0xFFFFFF), clip);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int64_t y = top + static_cast<std::int64_t>(i) * lh;
        // Lines go downwards, so the first one below the clip ends the loop, while one above the
        // surface is merely skipped.
        if (y >= height_ || y >= clip.bottom) break;
        if (y + lh <= 0) continue;
        std::int64_t x = rect.Left;
        if (flags & DT_CENTER) {
            x = rect.Left + (room - lines[i].width) / 2;
        } else if (flags & DT_RIGHT) {
            x = std::int64_t{rect.Right} - lines[i].width;
        }
        painter.Line(lines[i], ClampCoord(x), ClampCoord(y));
    }
    return result;
}

} // namespace dadaridoza::platform

// ---- word wrap (text_wrap.h) ----

#include "dadaridoza/platform/text_wrap.h"

namespace dadaridoza::platform {

// Breaks text at spaces so that lines fit maxWidth pixels in the surface's font. Existing line
// breaks are kept, and empty lines stay as empty entries.
std::vector<std::string> WrapText(const Surface& surface, std::string_view text, int maxWidth) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Each line of the text on its own, then its words.
    for (;;) {
        std::size_t end = text.find_first_of("\r\n", start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Without a usable width the text is only split at its own breaks.
        if (maxWidth < 1) {
            out.emplace_back(line);
        } else {
            std::string current;
            std::size_t pos = 0;
            bool any = false;
            // The test includes the end position, so an empty line still runs once and a trailing
            // space gives an empty last word, which keeps the space in the output.
            while (pos <= line.size()) {
                std::size_t space = line.find(' ', pos);
                if (space == std::string_view::npos) space = line.size();
                const std::string_view word = line.substr(pos, space - pos);
                std::string candidate = any ? current + " " + std::string(word) : std::string(word);
                // The first word is taken whatever its width, so a word too long for maxWidth
                // stands on its own line, uncut. With characters 10 wide and maxWidth 50, "aa bb
                // cc" keeps "aa bb" at exactly 50, and adding "cc" would make 80, so it starts the
                // next line. The space at the break is dropped.
                if (any && surface.TextWidth(candidate) > static_cast<float>(maxWidth)) {
                    out.push_back(current);
                    current = std::string(word);
                } else {
                    current = std::move(candidate);
                }
                any = true;
                pos = space + 1;
            }
            out.push_back(current);
        }
        if (end == std::string_view::npos) break;
        // CR LF counts as one break. If the text ends in a break, start becomes text.size(), which
        // substr accepts, and one last empty line is added.
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return out;
}

} // namespace dadaridoza::platform
