#pragma once
// DrawGradient: the two-colour blend the scroll bars paint their tracks with. One row (or one
// strip of four columns) of the blend is built and stretched over the rectangle, so the work
// grows with one side of it only.

#include <cstdint>

#include "dadaridoza/platform/surface.h"

namespace dadaridoza {

// Direction 0 blends from the left edge (Color1) to the right edge, 1 from the bottom edge
// (Color1) to the top edge; any other value draws nothing. Only the low three bytes of the
// colours are read (&HBBGGRR; system colours are not translated). Never fails.
void DrawGradient(platform::Surface& hDC, const platform::RECT& rc, std::int32_t Color1,
                  std::int32_t Color2, std::int32_t Direction) noexcept;

} // namespace dadaridoza
