// Mouse pointers: the standard ones drawn by our own code, custom ones from pictures.

#include "dadaridoza/platform/mouse_pointer.h"

#include <algorithm>
#include <array>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza::platform {

namespace {

// The arrow, 12 x 19: '#' outline (black), '.' inside (white), ' ' transparent.
constexpr std::array<const char*, 19> kArrow = {
    "#           ", "##          ", "#.#         ", "#..#        ", "#...#       ",
    "#....#      ", "#.....#     ", "#......#    ", "#.......#   ", "#........#  ",
    "#.........# ", "#......#####", "#...#..#    ", "#..# #..#   ", "#.#  #..#   ",
    "##    #..#  ", "#     #..#  ", "       #..# ", "       ##   ",
};

// Rows are indexed without a check, so there must be at least height of them, each with at least
// width characters. Any character other than '#' and '.' becomes fully transparent. Pixels run row
// by row: in the 12-wide arrow, x 1 of row 2 is '.', so pixel 25 is opaque white.
PicturePtr PictureFromArt(const char* const* rows, int width, int height, int hot_x, int hot_y) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char c = rows[y][x];
            pixels[static_cast<std::size_t>(y * width + x)] = c == '#'   ? 0xFF000000u
                                                              : c == '.' ? 0xFFFFFFFFu
                                                                         : 0u;
        }
    }
    auto picture = Picture::Create(width, height, std::move(pixels), vbPicTypeIcon);
    picture->SetHotSpot(hot_x, hot_y);
    return picture;
}

PicturePtr ArrowImage() {
    // Built on the first call and then shared by every caller, so the returned picture must not be
    // altered.
    static const PicturePtr arrow = PictureFromArt(kArrow.data(), 12, 19, 0, 0);
    return arrow;
}

// The horizontal resize pointer: a double arrow, hot spot in the middle.
PicturePtr SizeWEImage() {
    static const std::array<const char*, 9> art = {
        "    #         #    ", "   ##         ##   ", "  #.#         #.#  ",
        " #..###########..# ", "#.................#", " #..###########..# ",
        "  #.#         #.#  ", "   ##         ##   ", "    #         #    ",
    };
    static const PicturePtr image = PictureFromArt(art.data(), 19, 9, 9, 4);
    return image;
}

} // namespace

// Accepts 0 to 15 and vbCustom; anything else raises InvalidPropertyValue before a pointer is
// made.
MousePointer MousePointer::Standard(std::int16_t kind) {
    const bool known = (kind >= 0 && kind <= 15) || kind == vbCustom;
    if (!known) RaiseError(err::InvalidPropertyValue);
    MousePointer pointer;
    pointer.kind_ = kind;
    return pointer;
}

MousePointer MousePointer::Custom(PicturePtr picture, int hot_x, int hot_y) {
    MousePointer pointer;
    // Without a picture the result is a default-constructed pointer, not an error.
    if (!picture) return pointer;
    pointer.kind_ = vbCustom;
    // The hot spot is held inside the image: for a picture 32 pixels wide, 40 becomes 31 and -3
    // becomes 0. The inner max keeps the upper bound at 0 for an empty picture, since clamp needs
    // its bounds in order.
    pointer.hot_x_ = std::clamp(hot_x, 0, std::max(picture->PixelWidth() - 1, 0));
    pointer.hot_y_ = std::clamp(hot_y, 0, std::max(picture->PixelHeight() - 1, 0));
    // Moved last, because the clamping above still reads the picture's size.
    pointer.picture_ = std::move(picture);
    return pointer;
}

MousePointer MousePointer::Custom(PicturePtr picture) {
    // Both values are read before the call: argument evaluation order is not fixed, and the move
    // could otherwise empty the pointer first.
    const int hx = picture ? picture->HotSpotX() : 0;
    const int hy = picture ? picture->HotSpotY() : 0;
    return Custom(std::move(picture), hx, hy);
}

PicturePtr MousePointer::Image() const {
    if (IsCustom()) {
        if (picture_->HotSpotX() == hot_x_ && picture_->HotSpotY() == hot_y_) return picture_;
        // The picture may be shared with other owners, so a differing hot spot is set on a copy
        // and theirs stays as it was.
        auto copy = std::make_shared<platform::Picture>(*picture_);
        copy->SetHotSpot(hot_x_, hot_y_);
        return copy;
    }
    if (kind_ == vbSizeWE) return SizeWEImage();
    // Every other standard kind is drawn as the arrow.
    return ArrowImage();
}

// The hot spot, not the corner, lands on x, y. The resize pointer has its hot spot at 9, 4, so
// painting at 100, 50 puts its top left corner at 91, 46.
void MousePointer::PaintAt(Surface& surface, int x, int y) const {
    const PicturePtr image = Image();
    surface.PaintPicture(*image, static_cast<float>(x - image->HotSpotX()),
                         static_cast<float>(y - image->HotSpotY()));
}

} // namespace dadaridoza::platform
