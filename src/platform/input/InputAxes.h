#pragma once
// The stick's two named axes, each with a value in [-1, 1] and 0 at rest.
#include <array>
#include <string_view>

namespace kf {

inline constexpr std::string_view kUpDownAxis = "Keyboard Up-Down";  // depth across the street
inline constexpr std::string_view kLeftRightAxis = "Keyboard Left-Right";  // along the street

inline constexpr std::array<std::string_view, 2> kAxisNames = {kUpDownAxis, kLeftRightAxis};
inline constexpr int kAxisCount = static_cast<int>(kAxisNames.size());

// The axis's place in kAxisNames, or -1 for a name the controls do not have.
constexpr int AxisIndex(std::string_view name) {
  for (int i = 0; i < kAxisCount; ++i)
    if (kAxisNames[i] == name) return i;
  return -1;
}

}  // namespace kf
