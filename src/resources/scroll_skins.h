#pragma once
// The skin pictures of the scroll bar parts in the three XP schemes (blue, silver, olive),
// drawn by our own code from one palette per scheme, and the chevron strokes that the arrow
// pictures share with the flat custom look.
//
//   arrow buttons: 17 x 17 faces, looks 1 normal, 2 hovered, 3 pressed, 4 disabled;
//   thumb bodies:  13 x 14 (vertical thumb) or 14 x 13 (horizontal), k 1 pressed, 2 hovered,
//                  3 normal; the vertical ones shade across their width, the horizontal ones
//                  from top to bottom, so stretching along the thumb keeps their look;
//   thumb grips:   7 x 8 (vertical) or 8 x 7 (horizontal) ridges, k as the bodies.
// Every picture is opaque and made once; the same object is handed out on every call.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "dadaridoza/ScrollEnums.h"

namespace dadaridoza::platform {
class Picture;
class Surface;
} // namespace dadaridoza::platform

namespace dadaridoza::resources {

inline constexpr int kScrollButtonSize = 17;
inline constexpr int kScrollSchemes = 3; // blue, silver, olive

// One stroke of a chevron: a line that includes its first point and leaves out the second,
// or a single pixel at the first point.
struct ChevronStroke {
    int x1, y1, x2, y2;
    bool pixel = false;
};

// The chevron of each arrow button, in drawing order.
std::span<const ChevronStroke> ChevronStrokes(ScrollArrowDirection direction);
// Draws the chevron onto a button's surface in one colour (&HBBGGRR or system colour).
void DrawChevron(platform::Surface& surface, ScrollArrowDirection direction, std::uint32_t color);

// scheme 0..2, look 1..4. Out-of-range arguments fail with AutomationError 9.
std::shared_ptr<platform::Picture> ScrollArrowPicture(ScrollArrowDirection direction, int scheme,
                                                      int look);

enum class ThumbAxis : std::uint8_t { Vertical, Horizontal };
// scheme 0..2, k 1..3. Out-of-range arguments fail with AutomationError 9.
std::shared_ptr<platform::Picture> ScrollThumbBody(ThumbAxis axis, int scheme, int k);
std::shared_ptr<platform::Picture> ScrollThumbGrip(ThumbAxis axis, int scheme, int k);

} // namespace dadaridoza::resources
