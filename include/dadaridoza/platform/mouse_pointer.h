#pragma once
// The mouse pointer of a window: one of the standard pointers or a custom one made from a
// picture, with the point of the picture that is the pointer's hot spot.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <memory>

#include "dadaridoza/platform/picture.h"

namespace dadaridoza::platform {

class Surface;

// Values of the MousePointer property.
inline constexpr std::int16_t vbDefault = 0;
inline constexpr std::int16_t vbArrow = 1;
inline constexpr std::int16_t vbCrosshair = 2;
inline constexpr std::int16_t vbIbeam = 3;
inline constexpr std::int16_t vbSizeNESW = 6;
inline constexpr std::int16_t vbSizeNS = 7;
inline constexpr std::int16_t vbSizeNWSE = 8;
inline constexpr std::int16_t vbSizeWE = 9;
inline constexpr std::int16_t vbHourglass = 11;
inline constexpr std::int16_t vbSizeAll = 15;
inline constexpr std::int16_t vbCustom = 99;

class MousePointer {
  public:
    // The default pointer (the arrow).
    MousePointer() = default;
    // A standard pointer; vbCustom without a picture is the default pointer. Values that are
    // no pointer are failure 380.
    static MousePointer Standard(std::int16_t kind);
    // A custom pointer from a picture; the hot spot is clamped into the picture. A null
    // picture gives the default pointer.
    static MousePointer Custom(PicturePtr picture, int hot_x, int hot_y);
    // A custom pointer with the picture's own hot spot (from a cursor file, else 0, 0).
    static MousePointer Custom(PicturePtr picture);

    std::int16_t Kind() const noexcept { return kind_; }
    bool IsDefault() const noexcept { return kind_ == vbDefault || kind_ == vbArrow; }
    bool IsCustom() const noexcept { return kind_ == vbCustom && picture_ != nullptr; }
    const PicturePtr& Picture() const noexcept { return picture_; }
    int HotSpotX() const noexcept { return hot_x_; }
    int HotSpotY() const noexcept { return hot_y_; }

    // The image shown for this pointer: the custom picture, or our own drawing of a standard
    // pointer, with the hot spot in HotSpotX/HotSpotY of the result.
    PicturePtr Image() const;

    // Paints the pointer onto a surface with its hot spot at (x, y), e.g. into a screenshot.
    void PaintAt(Surface& surface, int x, int y) const;

    friend bool operator==(const MousePointer& a, const MousePointer& b) noexcept {
        return a.kind_ == b.kind_ && a.picture_ == b.picture_ && a.hot_x_ == b.hot_x_ &&
               a.hot_y_ == b.hot_y_;
    }

  private:
    std::int16_t kind_ = vbDefault;
    PicturePtr picture_;
    int hot_x_ = 0;
    int hot_y_ = 0;
};

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
