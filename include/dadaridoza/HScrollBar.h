#pragma once
// The horizontal bar's thumb (shared mechanics and painting in VScrollBar.h).
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/VScrollBar.h"

namespace dadaridoza {

class __HScrollBar : public ScrollThumbEvents {};

// One pixel lower than the bar; its white frame stops one column short of the right edge,
// which keeps the background colour.
class HScrollBar : public ScrollThumb {
  public:
    HScrollBar() : ScrollThumb(ThumbShape{"HScrollBar", false, 2}) {}
    void SetEventSink(__HScrollBar* sink) { SetThumbSink(sink); }
    platform::VBool IsHover() const { return Hovered(); }
    std::int16_t SkinIndex() const { return static_cast<std::int16_t>(PictureIndex()); }
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
