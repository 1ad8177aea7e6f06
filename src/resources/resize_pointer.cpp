// The pixels of the column-resize pointer, worked out once from its shape.
#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/picture.h"
#include "resources/resize_pointer.h"

namespace dadaridoza::resources {

namespace {

using Grid = std::array<PointerPixel, kResizePointerSize * kResizePointerSize>;

// Writes at y * 32 + x without a range check, so x and y must both lie in 0 to 31.
void setBlack(Grid& g, int x, int y) { g[y * kResizePointerSize + x] = PointerPixel::Black; }

// Works in layers: clear the grid, set the black shape, then derive the white outline from it. A
// new black part must be added before the snapshot is taken, or it gets no outline.
Grid makePointer() {
    Grid g{};
    g.fill(PointerPixel::Transparent);
    for (int y = 9; y <= 21; ++y) {
        setBlack(g, 15, y);
        setBlack(g, 16, y);
    }
    for (int x = 8; x <= 23; ++x) setBlack(g, x, 15);
    // The heads widen from the shaft's ends: two pixels above and below it, then one a row further
    // out. The right head is the left one mirrored, x becoming 31 - x, so {9, 14} pairs with {22,
    // 14}.
    static constexpr int kLeftHead[][2] = {{10, 13}, {9, 14}, {10, 14}, {9, 16}, {10, 16}, {10, 17}};
    static constexpr int kRightHead[][2] = {{21, 13}, {21, 14}, {22, 14}, {21, 16}, {22, 16}, {21, 17}};
    for (const auto& p : kLeftHead) setBlack(g, p[0], p[1]);
    for (const auto& p : kRightHead) setBlack(g, p[0], p[1]);

    // A one-pixel white outline: every other pixel with a black neighbour on one of its sides.
    const Grid black = g;
    // The range test comes first, so a neighbour outside the grid counts as not black and is never
    // looked up.
    auto isBlack = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kResizePointerSize && y < kResizePointerSize &&
               black[y * kResizePointerSize + x] == PointerPixel::Black;
    };
    for (int y = 0; y < kResizePointerSize; ++y) {
        for (int x = 0; x < kResizePointerSize; ++x) {
            if (isBlack(x, y)) continue;
            // Diagonal neighbours do not count: (14, 9) turns white because of (15, 9), while (14,
            // 8) stays transparent here.
            if (isBlack(x - 1, y) || isBlack(x + 1, y) || isBlack(x, y - 1) || isBlack(x, y + 1))
                g[y * kResizePointerSize + x] = PointerPixel::White;
        }
    }
    // Caps above and below the bar.
    for (int x = 14; x <= 17; ++x) {
        // The outline pass has already whitened columns 15 and 16 of these rows. The loop adds the
        // corners at 14 and 17, which touch the bar only diagonally.
        g[8 * kResizePointerSize + x] = PointerPixel::White;
        g[22 * kResizePointerSize + x] = PointerPixel::White;
    }
    return g;
}

} // namespace

const std::array<PointerPixel, kResizePointerSize * kResizePointerSize>& ResizePointerPixels() {
    // Built on the first call and kept; later calls return the same grid.
    static const Grid grid = makePointer();
    return grid;
}

std::shared_ptr<platform::Picture> ResizePointer() {
    const auto& src = ResizePointerPixels();
    std::vector<std::uint32_t> px(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        // The top byte is the opacity: FF for the black and white pixels, 0 for the ground.
        switch (src[i]) {
        case PointerPixel::Black: px[i] = 0xFF000000u; break;
        case PointerPixel::White: px[i] = 0xFFFFFFFFu; break;
        case PointerPixel::Transparent: px[i] = 0x00000000u; break;
        }
    }
    auto picture = platform::Picture::Create(kResizePointerSize, kResizePointerSize,
                                             std::move(px), platform::vbPicTypeIcon);
    picture->SetHotSpot(kResizePointerHotX, kResizePointerHotY);
    return picture;
}

} // namespace dadaridoza::resources
