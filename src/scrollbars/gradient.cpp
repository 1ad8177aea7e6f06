// The two-colour track blend of the scroll bars.
#include "scrollbars/gradient.h"

#include <cmath>
#include <vector>

namespace dadaridoza {

namespace {

// A blend longer than this is treated like a buffer that cannot be had: nothing is drawn.
// No surface comes near it, and it keeps a corrupt rectangle from asking for gigabytes.
constexpr std::int64_t kLongestBlend = std::int64_t{1} << 24;

std::uint8_t ToByte(float v) noexcept {
    const float r = std::nearbyint(v); // the default rounding mode sends halves to even
    if (!(r >= 0.0f)) return 0;
    if (r > 255.0f) return 255;
    return static_cast<std::uint8_t>(r);
}

} // namespace

void DrawGradient(platform::Surface& hDC, const platform::RECT& rc, std::int32_t Color1,
                  std::int32_t Color2, std::int32_t Direction) noexcept {
    try {
        if (Direction != 0 && Direction != 1) return;
        const std::int64_t W = std::int64_t{rc.Right} - rc.Left;
        const std::int64_t H = std::int64_t{rc.Bottom} - rc.Top;
        const bool across = Direction == 0;
        const std::int64_t side = across ? W : H;
        if (side <= 0) return;
        if (side > kLongestBlend || W > kLongestBlend || H > kLongestBlend) return;

        const auto u1 = static_cast<std::uint32_t>(Color1);
        const auto u2 = static_cast<std::uint32_t>(Color2);
        const int R1 = u1 & 0xFF, G1 = (u1 >> 8) & 0xFF, B1 = (u1 >> 16) & 0xFF;
        const int R2 = u2 & 0xFF, G2 = (u2 >> 8) & 0xFF, B2 = (u2 >> 16) & 0xFF;

        // Along y each bitmap row holds four consecutive steps, so the step is a quarter row.
        const double divisor = static_cast<double>(side);
        const auto stepOf = [&](int c1, int c2) {
            return across ? static_cast<float>((c2 - c1) / divisor)
                          : static_cast<float>((c2 - c1) / divisor / 4.0);
        };
        const float dr = stepOf(R1, R2), dg = stepOf(G1, G2), db = stepOf(B1, B2);

        const std::int64_t pixels = across ? W : 4 * H;
        // One DIB row is padded to four bytes; the 4-pixel rows of 12 bytes need no padding.
        const std::int64_t bytes = across ? ((3 * W + 3) & ~std::int64_t{3}) : 12 * H;
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(bytes), 0);

        float r = static_cast<float>(R1), g = static_cast<float>(G1), b = static_cast<float>(B1);
        for (std::int64_t i = 0; i < pixels; ++i) {
            const auto at = static_cast<std::size_t>(3 * i);
            bits[at] = ToByte(b);
            bits[at + 1] = ToByte(g);
            bits[at + 2] = ToByte(r);
            r += dr;
            g += dg;
            b += db;
        }

        platform::BITMAPINFOHEADER info;
        info.biWidth = across ? static_cast<std::int32_t>(W) : 4;
        info.biHeight = across ? 1 : static_cast<std::int32_t>(H); // positive: bottom-up rows
        info.biBitCount = 24;
        info.biSizeImage = static_cast<std::uint32_t>(bytes);
        // A rectangle empty across the blend still builds the bitmap but covers no pixels.
        if (W <= 0 || H <= 0) return;
        hDC.StretchDIBits(rc.Left, rc.Top, static_cast<int>(W), static_cast<int>(H), 0, 0,
                          info.biWidth, across ? 1 : info.biHeight, bits, info);
    } catch (...) {
        // Drawing a track blend never reports: whatever failed, the track stays as it was.
    }
}

} // namespace dadaridoza
