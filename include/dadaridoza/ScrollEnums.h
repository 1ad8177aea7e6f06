#pragma once
// The colour schemes of the scroll bars and their parts, and which way an arrow button points.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>

namespace dadaridoza {

enum cScrollColorStyle : std::int32_t {
    cXPScrollBlue = 0,
    cXPScrollSilver = 1,
    cXPScrollOlive = 2,
    cScrollCustom = 99,
};

// Not part of the public enumerations: tells the shared arrow button code which of the four
// buttons it is painting.
enum class ScrollArrowDirection : std::uint8_t { Up, Down, Left, Right };

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
