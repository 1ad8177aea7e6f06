#pragma once
// Coordinate rounding shared by the drawing code: fractional pixels go to the nearest integer,
// halves to even; values far outside any surface are clamped so that no arithmetic overflows.

#include <cmath>
#include <cstdint>

namespace dadaridoza::platform {

inline constexpr std::int64_t kCoordLimit = std::int64_t{1} << 30;

inline std::int64_t RoundCoord(double value) noexcept {
    if (std::isnan(value)) return 0;
    if (value > static_cast<double>(kCoordLimit)) return kCoordLimit;
    if (value < -static_cast<double>(kCoordLimit)) return -kCoordLimit;
    return static_cast<std::int64_t>(std::nearbyint(value));
}

inline int ClampCoord(std::int64_t value) noexcept {
    if (value > kCoordLimit) return static_cast<int>(kCoordLimit);
    if (value < -kCoordLimit) return static_cast<int>(-kCoordLimit);
    return static_cast<int>(value);
}

} // namespace dadaridoza::platform
