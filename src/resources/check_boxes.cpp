// The pixels of the cell check boxes: a one-pixel frame around a softly shaded face, and a
// three-pixel-thick tick for the checked forms. The disabled forms are drawn in greys.
#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/picture.h"
#include "resources/check_boxes.h"

namespace dadaridoza::resources {

namespace {

struct CheckBoxColours {
    std::uint32_t frame;
    std::uint32_t faceTop;    // the face shades from this colour at its top row ...
    std::uint32_t faceBottom; // ... to this one at its bottom row
    std::uint32_t tick;
};

// &HBBGGRR
constexpr CheckBoxColours kEnabled{0x80511C, 0xD7DCDC, 0xFFFFFF, 0x21A121};
constexpr CheckBoxColours kDisabled{0xBBC8CA, 0xFFFFFF, 0xFFFFFF, 0xBBC8CA};

std::uint32_t mix(std::uint32_t a, std::uint32_t b, int num, int den) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int ca = static_cast<int>((a >> shift) & 0xFF);
        int cb = static_cast<int>((b >> shift) & 0xFF);
        int c = ca + (cb - ca) * num / den;
        out |= static_cast<std::uint32_t>(c) << shift;
    }
    return out;
}

// The tick: for each column x from 3 to 9 the top of its three pixels.
constexpr int kTickTop[] = {5, 6, 7, 6, 5, 4, 3};

CheckBoxPixels makeBox(const CheckBoxColours& c, bool checked) {
    CheckBoxPixels px{};
    constexpr int n = kCheckBoxSize;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            bool frame = x == 0 || y == 0 || x == n - 1 || y == n - 1;
            px[y * n + x] = frame ? c.frame : mix(c.faceTop, c.faceBottom, y - 1, n - 3);
        }
    }
    if (checked) {
        for (int i = 0; i < 7; ++i)
            for (int dy = 0; dy < 3; ++dy) px[(kTickTop[i] + dy) * n + 3 + i] = c.tick;
    }
    return px;
}

} // namespace

const CheckBoxPixels& CheckBoxImage(bool checked, bool disabled) {
    static const CheckBoxPixels boxes[4] = {makeBox(kEnabled, false), makeBox(kEnabled, true),
                                            makeBox(kDisabled, false), makeBox(kDisabled, true)};
    return boxes[(disabled ? 2 : 0) + (checked ? 1 : 0)];
}

std::shared_ptr<platform::Picture> CheckBox(bool checked, bool disabled) {
    const auto& src = CheckBoxImage(checked, disabled);
    std::vector<std::uint32_t> px(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) px[i] = platform::ToPixel(src[i]);
    return platform::Picture::Create(kCheckBoxSize, kCheckBoxSize, std::move(px));
}

} // namespace dadaridoza::resources
