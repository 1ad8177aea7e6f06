#pragma once
// Colours of the controls: OLE_COLOR values &HBBGGRR (low byte red). A value with the high bit
// set names a system colour, resolved from one fixed table (the default XP scheme) so that
// painting is the same on every machine. The value -1 stands for "no colour".
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>

namespace dadaridoza::platform {

using OLE_COLOR = std::uint32_t;

// -1 as an OLE_COLOR: nothing is painted in it.
inline constexpr OLE_COLOR kNoColor = 0xFFFFFFFFu;
inline constexpr OLE_COLOR kSystemColorFlag = 0x80000000u;
inline constexpr OLE_COLOR kWhite = 0xFFFFFFu;

// System colour indices (the value is kSystemColorFlag | index).
inline constexpr OLE_COLOR vbScrollBars = 0x80000000u;
inline constexpr OLE_COLOR vbDesktop = 0x80000001u;
inline constexpr OLE_COLOR vbActiveTitleBar = 0x80000002u;
inline constexpr OLE_COLOR vbInactiveTitleBar = 0x80000003u;
inline constexpr OLE_COLOR vbMenuBar = 0x80000004u;
inline constexpr OLE_COLOR vbWindowBackground = 0x80000005u;
inline constexpr OLE_COLOR vbWindowFrame = 0x80000006u;
inline constexpr OLE_COLOR vbMenuText = 0x80000007u;
inline constexpr OLE_COLOR vbWindowText = 0x80000008u;
inline constexpr OLE_COLOR vbTitleBarText = 0x80000009u;
inline constexpr OLE_COLOR vbActiveBorder = 0x8000000Au;
inline constexpr OLE_COLOR vbInactiveBorder = 0x8000000Bu;
inline constexpr OLE_COLOR vbApplicationWorkspace = 0x8000000Cu;
inline constexpr OLE_COLOR vbHighlight = 0x8000000Du;
inline constexpr OLE_COLOR vbHighlightText = 0x8000000Eu;
inline constexpr OLE_COLOR vbButtonFace = 0x8000000Fu;
inline constexpr OLE_COLOR vbButtonShadow = 0x80000010u;
inline constexpr OLE_COLOR vbGrayText = 0x80000011u;
inline constexpr OLE_COLOR vbButtonText = 0x80000012u;
inline constexpr OLE_COLOR vbInactiveCaptionText = 0x80000013u;
inline constexpr OLE_COLOR vb3DHighlight = 0x80000014u;
inline constexpr OLE_COLOR vb3DDKShadow = 0x80000015u;
inline constexpr OLE_COLOR vb3DLight = 0x80000016u;
inline constexpr OLE_COLOR vbInfoText = 0x80000017u;
inline constexpr OLE_COLOR vbInfoBackground = 0x80000018u;

constexpr OLE_COLOR RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) noexcept {
    return static_cast<OLE_COLOR>(red) | (static_cast<OLE_COLOR>(green) << 8) |
           (static_cast<OLE_COLOR>(blue) << 16);
}
constexpr std::uint8_t RedOf(OLE_COLOR c) noexcept {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GreenOf(OLE_COLOR c) noexcept {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(OLE_COLOR c) noexcept {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

constexpr bool IsSystemColor(OLE_COLOR c) noexcept {
    return (c & kSystemColorFlag) != 0 && c != kNoColor;
}

// The RGB value (&HBBGGRR) of system colour `index` (0 to 30). Throws AutomationError 5 for an
// index without a colour.
OLE_COLOR SystemColor(std::uint32_t index);

// Resolves a colour to plain &HBBGGRR: system colours through the table, kNoColor stays
// kNoColor, other values keep their low three bytes. Throws AutomationError 5 for a system
// colour index outside the table.
OLE_COLOR TranslateColor(OLE_COLOR color);

// Whether a colour resolves: a plain colour, "no colour", or a system colour of the table.
bool IsKnownColor(OLE_COLOR color) noexcept;
// What a colour property takes: the colour itself, or 380 for one that does not resolve.
OLE_COLOR CheckedPropertyColor(OLE_COLOR color);

// Packs an RGB colour into the surface's pixel format (0xAARRGGBB, opaque) and back.
constexpr std::uint32_t ToPixel(OLE_COLOR rgb) noexcept {
    return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(rgb)) << 16) |
           (static_cast<std::uint32_t>(GreenOf(rgb)) << 8) | BlueOf(rgb);
}
constexpr OLE_COLOR FromPixel(std::uint32_t pixel) noexcept {
    return RGB(static_cast<std::uint8_t>((pixel >> 16) & 0xFF),
               static_cast<std::uint8_t>((pixel >> 8) & 0xFF),
               static_cast<std::uint8_t>(pixel & 0xFF));
}

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
