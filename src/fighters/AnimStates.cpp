/*
 * Reads a fighter state from text, trying the exact, case-sensitive names first and a decimal
 * number second.
 */
#include "fighters/AnimStates.h"

#include <charconv>

namespace kf {

std::optional<AnimStates> AnimStatesFromName(std::string_view name) {
  for (int number = 0; number < kAnimStatesCount; ++number)
    if (kAnimStatesNames[static_cast<size_t>(number)] == name)
      return static_cast<AnimStates>(number);
  int number = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The number must fill the whole text: "5" gives KNOCKDOWN, "5x" and "16" give nothing.
  if (error == std::errc() && end == name.data() + name.size() && number >= 0 &&
      number < kAnimStatesCount)
    return static_cast<AnimStates>(number);
  return std::nullopt;
}

}  // namespace kf
