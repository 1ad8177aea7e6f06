// System colour resolution. One fixed table (the default XP scheme) stands in for the desktop's
// colour settings, so that what the controls paint does not depend on the machine.

#include "dadaridoza/platform/color.h"

#include <array>

#include "dadaridoza/platform/errors.h"

namespace dadaridoza::platform {

namespace {

// Index -> &HBBGGRR. Index 25 has no colour of its own on that scheme and reads black.
constexpr std::array<OLE_COLOR, 31> kSystemColors = {
    RGB(212, 208, 200), // 0 scroll bars
    RGB(0, 78, 152),    // 1 desktop
    RGB(0, 84, 227),    // 2 active title bar
    RGB(122, 150, 223), // 3 inactive title bar
    RGB(255, 255, 255), // 4 menu
    RGB(255, 255, 255), // 5 window background
    RGB(0, 0, 0),       // 6 window frame
    RGB(0, 0, 0),       // 7 menu text
    RGB(0, 0, 0),       // 8 window text
    RGB(255, 255, 255), // 9 title bar text
    RGB(212, 208, 200), // 10 active border
    RGB(212, 208, 200), // 11 inactive border
    RGB(128, 128, 128), // 12 application workspace
    RGB(49, 106, 197),  // 13 highlight
    RGB(255, 255, 255), // 14 highlight text
    RGB(236, 233, 216), // 15 button face
    RGB(172, 168, 153), // 16 button shadow
    RGB(172, 168, 153), // 17 grey text
    RGB(0, 0, 0),       // 18 button text
    RGB(216, 228, 248), // 19 inactive caption text
    RGB(255, 255, 255), // 20 button highlight
    RGB(113, 111, 100), // 21 3D dark shadow
    RGB(241, 239, 226), // 22 3D light
    RGB(0, 0, 0),       // 23 tooltip text
    RGB(255, 255, 225), // 24 tooltip background
    RGB(0, 0, 0),       // 25
    RGB(0, 0, 128),     // 26 hot-tracked item
    RGB(61, 149, 255),  // 27 active caption gradient
    RGB(157, 185, 235), // 28 inactive caption gradient
    RGB(49, 106, 197),  // 29 menu highlight
    RGB(236, 233, 216), // 30 menu bar
};

} // namespace

OLE_COLOR SystemColor(std::uint32_t index) {
    if (index >= kSystemColors.size()) RaiseError(err::InvalidProcedureCall);
    return kSystemColors[index];
}

bool IsKnownColor(OLE_COLOR color) noexcept {
    return !IsSystemColor(color) || (color & ~kSystemColorFlag) < kSystemColors.size();
}

OLE_COLOR CheckedPropertyColor(OLE_COLOR color) {
    if (!IsKnownColor(color)) RaiseError(err::InvalidPropertyValue);
    return color;
}

OLE_COLOR TranslateColor(OLE_COLOR color) {
    if (color == kNoColor) return kNoColor;
    if (color & kSystemColorFlag) {
        // Only the low byte indexes the table; other bits set make the value invalid.
        const std::uint32_t index = color & 0x7FFFFFFFu;
        return SystemColor(index);
    }
    return color & 0x00FFFFFFu;
}

} // namespace dadaridoza::platform
