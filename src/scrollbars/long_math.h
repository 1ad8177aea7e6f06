#pragma once
// Long arithmetic of the scroll code as the run time does it: a result outside 32 bits is an
// overflow (error 6), and a fraction becomes a Long with halves to the even neighbour.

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

// The run time's own conversion, without a Variant round trip (the fill's hot path).
inline std::int32_t CLng(double v) { return platform::RoundedLong(v); }

} // namespace dadaridoza
