#pragma once
// The 13 x 13 check boxes of the cells: unchecked and checked, each in an enabled and a
// disabled form.

#include <array>
#include <cstdint>
#include <memory>

namespace dadaridoza::platform {
class Picture;
}

namespace dadaridoza::resources {

inline constexpr int kCheckBoxSize = 13;

using CheckBoxPixels = std::array<std::uint32_t, kCheckBoxSize * kCheckBoxSize>;

// Row by row, colours &HBBGGRR.
const CheckBoxPixels& CheckBoxImage(bool checked, bool disabled);

// The box as a 24-bit picture (a fresh picture per call).
std::shared_ptr<platform::Picture> CheckBox(bool checked, bool disabled);

} // namespace dadaridoza::resources
