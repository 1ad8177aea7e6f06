#pragma once
// Long arithmetic of the scroll code as the run time does it: a result outside 32 bits is an
// overflow (error 6), and a fraction becomes a Long with halves to the even neighbour.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

inline std::int32_t CheckedLong(std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        platform::RaiseError(platform::err::Overflow);
    return static_cast<std::int32_t>(v);
}

inline std::int32_t CLng(double v) {
    if (!std::isfinite(v)) platform::RaiseError(platform::err::Overflow);
    return CheckedLong(
        static_cast<std::int64_t>(std::clamp(platform::RoundHalfEven(v), -9.0e18, 9.0e18)));
}

} // namespace dadaridoza
