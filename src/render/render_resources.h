#pragma once
// What the painting keeps between repaints: the header skin and its four slices, the check
// box and pointer pictures, the scratch surfaces of the skin cutting and of the header height,
// the sort arrow's points, and caches that never change a pixel (the height of "A" per font).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/procedure.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza {

// Rounds half to even into the 32-bit range; a value beyond it (or no number) is clamped, so
// that absurd widths or positions give a far-away coordinate instead of undefined results.
inline std::int32_t RoundToInt32(double v) noexcept {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(platform::RoundHalfEven(v));
}

// The font attributes a cell or a setting gives, as the key of the measuring caches.
struct FontKey {
    std::string name;
    float size = 0;
    std::int16_t bold = 0, italic = 0, underline = 0, strikethrough = 0;
    bool operator==(const FontKey&) const = default;
};

struct FontKeyHash {
    std::size_t operator()(const FontKey& k) const noexcept;
};

struct daDariDoza::RenderResources {
    RenderResources();

    // The host's skin (none: the built-in one is used) and the slices cut from it.
    std::shared_ptr<platform::Picture> skin;
    std::shared_ptr<platform::Picture> imgDefault;
    std::array<std::shared_ptr<platform::Picture>, 4> imgCol;
    // Scratch surface on which each slice is cut (3 pixels high).
    platform::Surface pSkin;
    // Measuring surface of ColumnHeight and of the row heights.
    platform::Surface Picture1;

    // Check boxes: element 1 unchecked, element 2 checked (element 0 unused), and the
    // disabled forms.
    std::array<std::shared_ptr<platform::Picture>, 3> img;
    std::array<std::shared_ptr<platform::Picture>, 3> imgd;
    std::shared_ptr<platform::Picture> imgResize;

    // The sort arrow's three points.
    std::array<platform::POINTAPI, 3> arrow{};

    // The cells that hold an embedded object (row and column from 0), rows first, as the
    // last full look found them, with the count of repaint requests at that time. A cell
    // gets an object only through a change that ends in a repaint request; rows or columns
    // moved since show as a listed cell that no longer holds its object.
    struct ObjectCell {
        std::int32_t row;
        std::int32_t column;
        const platform::Dispatch* object;
    };
    std::vector<ObjectCell> objectCells;
    bool objectCellsKnown = false;
    std::uint64_t objectCellsRequests = 0;

    // Height of "A" per font (pixels, fractional).
    std::unordered_map<FontKey, float, FontKeyHash> heightOfA;
    // Measures (or finds) the height of "A" in a font with these attributes.
    float HeightOfA(const FontKey& key);
    float HeightOfA(const platform::Font& font);
};

// The working values one repaint hands from the frame to its phases.
struct daDariDoza::RepaintFrame {
    std::uint8_t b = 0; // border offset
    float CH = 0;       // header height
    // The alignment flag and picture places of the text drawn before, kept through the
    // repaint for alignments outside the enumeration.
    std::uint32_t lastAlign = 0;
    float lastHeaderIconX = 0;
    float lastPictureX = 0, lastPictureY = 0;
    // The middle columns of the hover skin alternate; the first one of a repaint is slice 1.
    bool skinToggle = false;
    // The repaint's error convention, which the row walk shares.
    Procedure* proc = nullptr;
};

} // namespace dadaridoza
