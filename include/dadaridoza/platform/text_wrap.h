#pragma once
// Word wrap for text drawn on a surface (text.cpp).
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <string>
#include <string_view>
#include <vector>

namespace dadaridoza::platform {

class Surface;

// The lines of the text in the surface's font, none wider than maxWidth pixels: breaks at
// spaces (the space at a break is dropped), and at CR, LF and CR LF. A word wider than
// maxWidth stays whole on a line of its own. maxWidth below 1 breaks only at line breaks.
std::vector<std::string> WrapText(const Surface& surface, std::string_view text, int maxWidth);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
