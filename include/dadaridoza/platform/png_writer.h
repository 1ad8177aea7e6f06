#pragma once
// Writes surfaces and pictures as PNG files: for tests, screenshots of the headless host and
// for looking at what a control paints.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dadaridoza::platform {

class Surface;
class Picture;

// PNG bytes of width x height pixels 0xAARRGGBB; `keep_alpha` writes RGBA, otherwise RGB.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint32_t> pixels,
                                    bool keep_alpha = false);

// Writes the surface (opaque RGB) or the picture (RGBA) to a file; failure 75 when the file
// cannot be written.
void WritePng(const Surface& surface, const std::string& path);
void WritePng(const Picture& picture, const std::string& path);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
