// The scroll bar skin pictures, painted from one palette per XP scheme, and the chevrons.
#include "resources/scroll_skins.h"

#include <vector>

#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza::resources {

namespace {

using platform::OLE_COLOR;
using platform::RGB;

// The entries below are filled by position, so the order of these fields must not change. The face
// shades from faceStart to faceEnd inside a one-pixel edge.
struct ArrowLook {
    OLE_COLOR edge, faceStart, faceEnd, glyph;
};
// The body and the grip share one entry, so the grip's ground follows from the two body colours.
struct ThumbLook {
    OLE_COLOR bodyStart, bodyEnd, gripLight, gripDark;
};
// Looks and k count from 1, the arrays from 0. The two orders differ: pressed is arrow[2] but
// thumb[0].
struct SchemePalette {
    ArrowLook arrow[4]; // normal, hovered, pressed, disabled
    ThumbLook thumb[3]; // pressed, hovered, normal (the thumbs' own k order)
};

// The track colour, shown in the rounded corners of the arrow faces.
constexpr OLE_COLOR kTrack = RGB(238, 237, 229);
constexpr ArrowLook kDisabledArrow{RGB(224, 225, 219), RGB(246, 246, 240), RGB(236, 236, 228),
                                   RGB(201, 199, 186)};

// The position of a scheme here is its number: 0 blue, 1 silver, 2 olive. All three take the same
// disabled arrow.
constexpr SchemePalette kPalettes[kScrollSchemes] = {
    // blue
    {{{RGB(184, 202, 245), RGB(214, 226, 253), RGB(187, 204, 246), RGB(77, 97, 133)},
      {RGB(200, 215, 250), RGB(232, 239, 255), RGB(205, 220, 252), RGB(77, 97, 133)},
      {RGB(132, 160, 224), RGB(160, 184, 238), RGB(137, 164, 230), RGB(77, 97, 133)},
      kDisabledArrow},
     {{RGB(172, 194, 244), RGB(142, 170, 234), RGB(207, 221, 252), RGB(120, 146, 210)},
      {RGB(220, 231, 255), RGB(190, 208, 250), RGB(250, 252, 255), RGB(150, 176, 232)},
      {RGB(201, 216, 252), RGB(170, 193, 245), RGB(238, 243, 255), RGB(140, 166, 226)}}},
    // silver
    {{{RGB(197, 197, 208), RGB(250, 250, 252), RGB(214, 215, 225), RGB(75, 75, 97)},
      {RGB(210, 210, 220), RGB(255, 255, 255), RGB(228, 229, 237), RGB(75, 75, 97)},
      {RGB(160, 160, 176), RGB(214, 215, 225), RGB(190, 191, 205), RGB(75, 75, 97)},
      kDisabledArrow},
     {{RGB(212, 213, 224), RGB(186, 187, 202), RGB(240, 240, 245), RGB(150, 150, 168)},
      {RGB(250, 250, 252), RGB(222, 223, 232), RGB(255, 255, 255), RGB(170, 170, 186)},
      {RGB(240, 240, 245), RGB(208, 209, 221), RGB(255, 255, 255), RGB(160, 160, 178)}}},
    // olive
    {{{RGB(164, 181, 116), RGB(196, 212, 150), RGB(165, 185, 113), RGB(255, 255, 255)},
      {RGB(180, 196, 130), RGB(212, 226, 170), RGB(182, 201, 131), RGB(255, 255, 255)},
      {RGB(130, 150, 84), RGB(165, 185, 113), RGB(140, 160, 92), RGB(255, 255, 255)},
      kDisabledArrow},
     {{RGB(170, 188, 122), RGB(146, 165, 98), RGB(214, 225, 180), RGB(118, 136, 72)},
      {RGB(210, 223, 168), RGB(182, 200, 134), RGB(240, 246, 220), RGB(140, 158, 94)},
      {RGB(196, 211, 150), RGB(168, 188, 118), RGB(232, 240, 210), RGB(130, 148, 86)}}},
};

// Lines leave out their end point, so {4, 9, 9, 4} sets (4, 9) to (8, 5). The stroke {12, 9, 8, 5}
// comes from the other side and stops at (9, 6), next to that tip.
constexpr ChevronStroke kUp[] = {
    {4, 9, 9, 4}, {5, 9, 9, 5}, {5, 10, 10, 5}, {12, 9, 8, 5}, {11, 9, 7, 5}, {11, 10, 7, 6},
};
// The same shape as kUp with y turned into 16 - y. The third stroke ends one pixel sooner, but the
// fourth sets that pixel, (9, 10).
constexpr ChevronStroke kDown[] = {
    {4, 7, 9, 12}, {5, 7, 9, 11}, {5, 6, 9, 10}, {12, 7, 8, 11}, {11, 7, 7, 11}, {11, 6, 7, 10},
};
constexpr ChevronStroke kLeft[] = {
    {9, 4, 5, 8},   {9, 5, 5, 9},   {10, 5, 5, 10}, {5, 8, 5, 8, true},
    {5, 8, 11, 12}, {6, 9, 10, 13}, {8, 9, 11, 12},
};
// The first stroke stops short of the tip (11, 8), and a line from a point to itself would draw
// nothing. The entry marked as a pixel is what sets the tip.
constexpr ChevronStroke kRight[] = {
    {7, 4, 11, 8}, {7, 5, 11, 9},  {6, 5, 10, 9},  {11, 8, 11, 8, true},
    {9, 8, 5, 12}, {10, 8, 6, 12}, {10, 9, 6, 13},
};

// Blends each channel on its own: t = 0 gives a, t = 1 gives b. With t in that range the result
// stays between the two channel values and fits a byte. Halves round to the even number: 214 to
// 187 at 0.5 is 200.5 and gives 200.
OLE_COLOR Mix(OLE_COLOR a, OLE_COLOR b, double t) {
    const auto channel = [t](int x, int y) {
        return static_cast<std::uint8_t>(platform::RoundHalfEven(x + (y - x) * t));
    };
    return RGB(channel(platform::RedOf(a), platform::RedOf(b)),
               channel(platform::GreenOf(a), platform::GreenOf(b)),
               channel(platform::BlueOf(a), platform::BlueOf(b)));
}

// Guards the palette and cache lookups, so it has to run before any of them. kMax is 4 for arrow
// looks and 3 for thumb parts.
void CheckScheme(int scheme, int k, int kMax) {
    if (scheme < 0 || scheme >= kScrollSchemes || k < 1 || k > kMax)
        platform::RaiseError(platform::err::SubscriptOutOfRange);
}

bool IsVertical(ScrollArrowDirection d) {
    return d == ScrollArrowDirection::Up || d == ScrollArrowDirection::Down;
}

// Relies on the caller for valid scheme and look numbers. The chevron goes on last because the
// face lines would cover it.
std::shared_ptr<platform::Picture> PaintArrow(ScrollArrowDirection direction, int scheme,
                                              int look) {
    const ArrowLook& c = kPalettes[scheme].arrow[look - 1];
    constexpr int n = kScrollButtonSize;
    platform::Surface s(n, n, kTrack);
    s.Box(0, 0, n - 1, n - 1, c.edge);
    // Puts the track colour back on the four corner pixels of the frame, which makes the button
    // look rounded.
    for (const auto& [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
        s.PSet(static_cast<float>(x), static_cast<float>(y), kTrack);
    // The face shades across the bar: left to right on the vertical buttons, top to bottom on
    // the horizontal ones.
    for (int i = 1; i < n - 1; ++i) {
        // i runs from 1 to 15, so the fraction runs from 0/14 to 14/14: the first line is exactly
        // faceStart, the last exactly faceEnd, and i = 8 is the halfway mix.
        const OLE_COLOR shade = Mix(c.faceStart, c.faceEnd, (i - 1) / double(n - 3));
        const float a = static_cast<float>(i);
        // A line leaves out its end point, so ending at n - 1 = 16 fills 1 to 15 and keeps the
        // edge intact.
        if (IsVertical(direction))
            s.Line(a, 1, a, n - 1, shade);
        else
            s.Line(1, a, n - 1, a, shade);
    }
    DrawChevron(s, direction, c.glyph);
    return platform::PictureFromSurface(s, 0, 0, n, n);
}

// Fills the pixels directly, with no frame or rounded corners. k picks the thumb entry and must
// already be checked.
std::shared_ptr<platform::Picture> PaintBody(ThumbAxis axis, int scheme, int k) {
    const ThumbLook& c = kPalettes[scheme].thumb[k - 1];
    const bool vertical = axis == ThumbAxis::Vertical;
    const int w = vertical ? 13 : 14, h = vertical ? 14 : 13;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Shaded across the thumb only: constant along it, so that stretching the body
            // over a long thumb keeps its look (a shaded first row would stretch into a band).
            const int across = vertical ? x : y, span = (vertical ? w : h) - 1;
            // span is 12 on both axes, so across = 0 gives bodyStart, 12 gives bodyEnd and 6 the
            // halfway mix.
            const OLE_COLOR shade = Mix(c.bodyStart, c.bodyEnd, across / double(span));
            px[static_cast<std::size_t>(y * w + x)] = platform::ToPixel(shade);
        }
    }
    return platform::Picture::Create(w, h, std::move(px));
}

std::shared_ptr<platform::Picture> PaintGrip(ThumbAxis axis, int scheme, int k) {
    const ThumbLook& c = kPalettes[scheme].thumb[k - 1];
    const bool vertical = axis == ThumbAxis::Vertical;
    const int w = vertical ? 7 : 8, h = vertical ? 8 : 7;
    // This is the colour of the body's middle line, so the grip's ground matches the centre of a
    // body with the same scheme and k.
    const OLE_COLOR back = Mix(c.bodyStart, c.bodyEnd, 0.5);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Ridges across the thumb: a light line with a dark one below (or right of) it,
            // offset by one pixel so each ridge reads as raised.
            const int ridge = vertical ? y : x, along = vertical ? x : y;
            OLE_COLOR colour = back;
            // Even lines are light on 0 to 5, odd ones dark on 1 to 6. On a vertical thumb, row 0
            // leaves x = 6 in the ground colour and row 1 leaves x = 0.
            if (ridge % 2 == 0 && along <= 5) colour = c.gripLight;
            if (ridge % 2 == 1 && along >= 1) colour = c.gripDark;
            px[static_cast<std::size_t>(y * w + x)] = platform::ToPixel(colour);
        }
    }
    return platform::Picture::Create(w, h, std::move(px));
}

} // namespace

// The spans point at constant tables with static storage, so callers may keep them. Right is
// returned after the switch, which gives every path a result.
std::span<const ChevronStroke> ChevronStrokes(ScrollArrowDirection direction) {
    switch (direction) {
    case ScrollArrowDirection::Up:
        return kUp;
    case ScrollArrowDirection::Down:
        return kDown;
    case ScrollArrowDirection::Left:
        return kLeft;
    case ScrollArrowDirection::Right:
        break;
    }
    return kRight;
}

// Draws in table order with the given colour and leaves the rest of the surface alone, so the
// caller must paint the face first. PaintArrow and the flat custom buttons both come through here.
void DrawChevron(platform::Surface& surface, ScrollArrowDirection direction, std::uint32_t color) {
    for (const ChevronStroke& s : ChevronStrokes(direction)) {
        if (s.pixel)
            surface.PSet(static_cast<float>(s.x1), static_cast<float>(s.y1), color);
        else
            surface.Line(static_cast<float>(s.x1), static_cast<float>(s.y1),
                         static_cast<float>(s.x2), static_cast<float>(s.y2), color);
    }
}

// Paints a picture the first time its direction, scheme and look are asked for, then hands out
// that same object. Callers share it, so a change made through one pointer shows for all.
std::shared_ptr<platform::Picture> ScrollArrowPicture(ScrollArrowDirection direction, int scheme,
                                                      int look) {
    // Must come before the cache lookup, which uses scheme and look - 1 as indexes. The direction
    // is not tested here and has to be one of the four enumerators.
    CheckScheme(scheme, look, 4);
    static std::shared_ptr<platform::Picture> cache[4][kScrollSchemes][4];
    auto& slot = cache[static_cast<int>(direction)][scheme][look - 1];
    // If painting throws, the slot stays empty and the next call tries again.
    if (!slot) slot = PaintArrow(direction, scheme, look);
    return slot;
}

// Keeps its own cache, one slot per axis, scheme and k, filled on first use. Stretching to the
// thumb's length is left to the caller, as the picture has a fixed size.
std::shared_ptr<platform::Picture> ScrollThumbBody(ThumbAxis axis, int scheme, int k) {
    CheckScheme(scheme, k, 3);
    static std::shared_ptr<platform::Picture> cache[2][kScrollSchemes][3];
    auto& slot = cache[static_cast<int>(axis)][scheme][k - 1];
    if (!slot) slot = PaintBody(axis, scheme, k);
    return slot;
}

// Works like ScrollThumbBody but with a separate cache, so asking for a grip does not paint the
// body. Use the same scheme and k for both, or the grip's ground will not match.
std::shared_ptr<platform::Picture> ScrollThumbGrip(ThumbAxis axis, int scheme, int k) {
    CheckScheme(scheme, k, 3);
    static std::shared_ptr<platform::Picture> cache[2][kScrollSchemes][3];
    auto& slot = cache[static_cast<int>(axis)][scheme][k - 1];
    if (!slot) slot = PaintGrip(axis, scheme, k);
    return slot;
}

} // namespace dadaridoza::resources
