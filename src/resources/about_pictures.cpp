// The About window's pictures: a soft two-tone background with a frame, the project's name
// as a picture of text, a round help sign, a globe and an envelope for the links, and a hand.
// Drawn on a scratch surface; a key colour marks what stays transparent.
#include "resources/about_pictures.h"

#include <array>
#include <span>

#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza::resources {

using namespace platform;

namespace {

constexpr OLE_COLOR kKey = 0xFF00FF; // magenta: transparent

// The surface as a picture; the key colour becomes transparent.
PicturePtr Take(const Surface& s, bool keyed, std::int16_t type = vbPicTypeBitmap) {
    std::vector<std::uint32_t> px(s.Pixels().begin(), s.Pixels().end());
    if (keyed) {
        for (std::uint32_t& p : px)
            if ((p & 0xFFFFFFu) == 0xFF00FFu) p = 0;
    }
    return Picture::Create(s.Width(), s.Height(), std::move(px), type);
}

void Disc(Surface& s, float cx, float cy, float r, OLE_COLOR c) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) s.PSet(static_cast<float>(x), static_cast<float>(y), c);
        }
}

} // namespace

PicturePtr AboutBackground() {
    Surface s(400, 230, 0xFFFFFF);
    // From a pale blue at the top to white, a darker band at the foot.
    for (int y = 0; y < 230; ++y) {
        const int t = y * 255 / 229;
        const OLE_COLOR c = RGB(static_cast<int>(0xE6 + (0xFF - 0xE6) * t / 255),
                                static_cast<int>(0xEE + (0xFF - 0xEE) * t / 255), 0xFF);
        s.Line(0, static_cast<float>(y), 400, static_cast<float>(y), c);
    }
    s.FilledBox(0, 0, 399, 3, RGB(0x31, 0x6A, 0xC5));
    s.FilledBox(0, 214, 399, 229, RGB(0xD6, 0xE2, 0xF5));
    s.Line(0, 214, 400, 214, RGB(0xA8, 0xC0, 0xE8));
    s.Box(0, 0, 399, 229, RGB(0x4C, 0x52, 0x5E));
    // Four stripes in the list's own colours, a hint of rows.
    const std::array<OLE_COLOR, 4> rows{RGB(0xC5, 0x6A, 0x31), RGB(0xB2, 0xB4, 0xBF),
                                        RGB(0x93, 0xA0, 0x70), RGB(0xE8, 0xD0, 0xA8)};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = 40.0f + static_cast<float>(i) * 10.0f;
        s.FilledBox(24, y, 140, y + 5, rows[i]);
    }
    return Take(s, false);
}

PicturePtr AboutHelpIcon() {
    Surface s(24, 24, kKey);
    Disc(s, 12, 12, 11.5f, RGB(0x20, 0x4A, 0x9C));
    Disc(s, 12, 12, 10, RGB(0x3C, 0x7C, 0xE0));
    s.Font(Font::Create("DejaVu Sans", 11, true));
    s.ForeColor(0xFFFFFF);
    RECT r{0, 2, 24, 22};
    s.DrawText("?", r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return Take(s, true, vbPicTypeIcon);
}

PicturePtr AboutTitle() {
    Surface s(240, 40, kKey);
    s.Font(Font::Create("DejaVu Sans", 20, true, true));
    RECT shadow{2, 2, 240, 40};
    s.ForeColor(RGB(0xB8, 0xC8, 0xE0));
    s.DrawText("daDariDoza", shadow, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    RECT r{0, 0, 238, 38};
    s.ForeColor(RGB(0x31, 0x4A, 0x8C));
    s.DrawText("daDariDoza", r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return Take(s, true);
}

PicturePtr AboutWebIcon() {
    Surface s(16, 16, kKey);
    Disc(s, 8, 8, 7.5f, RGB(0x2A, 0x6E, 0x3A));
    Disc(s, 8, 8, 6.5f, RGB(0x5C, 0xB0, 0xE8));
    s.Line(1, 8, 15, 8, RGB(0x2A, 0x6E, 0x3A));
    s.Line(8, 1, 8, 15, RGB(0x2A, 0x6E, 0x3A));
    s.Line(3, 4, 13, 4, RGB(0x2A, 0x6E, 0x3A));
    s.Line(3, 12, 13, 12, RGB(0x2A, 0x6E, 0x3A));
    return Take(s, true, vbPicTypeIcon);
}

PicturePtr AboutMailIcon() {
    Surface s(16, 16, kKey);
    s.FilledBox(1, 3, 14, 12, RGB(0xFF, 0xF8, 0xE0));
    s.Box(1, 3, 14, 12, RGB(0x80, 0x60, 0x30));
    s.Line(1, 3, 8, 9, RGB(0x80, 0x60, 0x30));
    s.Line(14, 3, 7, 9, RGB(0x80, 0x60, 0x30));
    return Take(s, true, vbPicTypeIcon);
}

PicturePtr AboutHandCursor() {
    Surface s(32, 32, kKey);
    const OLE_COLOR ink = 0x000000, skin = 0xFFFFFF;
    // The pointing finger, then the palm.
    s.FilledBox(10, 1, 13, 16, skin);
    s.Box(10, 1, 13, 16, ink);
    s.FilledBox(6, 14, 25, 27, skin);
    s.Box(6, 14, 25, 27, ink);
    s.Line(10, 14, 10, 16, skin);
    s.Line(14, 14, 14, 20, ink);
    s.Line(18, 14, 18, 20, ink);
    s.Line(22, 14, 22, 20, ink);
    auto pic = Take(s, true, vbPicTypeIcon);
    pic->SetHotSpot(11, 1);
    return pic;
}

} // namespace dadaridoza::resources
