#pragma once
// The pictures of the About window, drawn by our own code at the sizes the window uses.

#include "dadaridoza/platform/picture.h"

namespace dadaridoza::resources {

platform::PicturePtr AboutBackground(); // 400 x 230
platform::PicturePtr AboutHelpIcon();   // 24 x 24
platform::PicturePtr AboutTitle();      // 240 x 40
platform::PicturePtr AboutWebIcon();    // 16 x 16
platform::PicturePtr AboutMailIcon();   // 16 x 16
platform::PicturePtr AboutHandCursor(); // 32 x 32, hot spot at the finger tip

} // namespace dadaridoza::resources
