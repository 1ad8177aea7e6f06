#pragma once
// The enumerations of the list's painting: the colour scheme of the whole control and the
// look of its cells. Plain 32-bit enumerations: a value outside the members is stored and
// painted (with the custom header colours, no hover strip, no empty field, black border).
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>

namespace dadaridoza {

enum cColorStyle : std::int32_t {
    cXPBlue = 0,
    cXPSilver = 1,
    cXPOlive = 2,
    cCustom = 99,
};

enum cListViewStyle : std::int32_t {
    cDefault = 0,
    cCheckBoxes = 1,
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
