#pragma once
// The fighter states. The numbers are stored in a fighter's `_state`, set by
// animation hooks authored with them and tested in bit masks by every gate, so
// they never change.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace kf {

enum class AnimStates : int {
  IDLE = 0,
  JUMP = 1,
  AIR = 2,
  HIT = 3,
  KNOCKINGDOWN = 4,
  KNOCKDOWN = 5,
  STANDINGUP = 6,
  ATTACK = 7,
  JUMPATTACK = 8,
  PICK = 9,
  GRAB = 10,
  GRABBED = 11,
  DEFENCE = 12,
  DEATH = 13,
  LIFT = 14,
  POWERINGUP = 15,
};

inline constexpr int kAnimStatesCount = 16;

// A set of states: bit n stands for state n.
using StateMask = std::uint32_t;

// A number outside the table belongs to no set.
constexpr StateMask StateBit(AnimStates state) {
  const int number = static_cast<int>(state);
  return number >= 0 && number < 16 ? StateMask{1} << number : StateMask{0};
}

constexpr StateMask StatesOf(std::initializer_list<AnimStates> states) {
  StateMask mask = 0;
  for (AnimStates state : states) mask |= StateBit(state);
  return mask;
}

inline constexpr StateMask kAllStates = (StateMask{1} << kAnimStatesCount) - 1;

constexpr bool InStates(AnimStates state, StateMask mask) { return (StateBit(state) & mask) != 0; }

inline constexpr std::array<std::string_view, kAnimStatesCount> kAnimStatesNames = {
    "IDLE",       "JUMP",   "AIR",        "HIT",       "KNOCKINGDOWN", "KNOCKDOWN",
    "STANDINGUP", "ATTACK", "JUMPATTACK", "PICK",      "GRAB",         "GRABBED",
    "DEFENCE",    "DEATH",  "LIFT",       "POWERINGUP"};

// "IDLE" … "POWERINGUP"; "?" for a number outside the table.
constexpr std::string_view AnimStatesName(AnimStates state) {
  const int number = static_cast<int>(state);
  return number >= 0 && number < kAnimStatesCount ? kAnimStatesNames[static_cast<size_t>(number)]
                                                  : std::string_view("?");
}
// The state of a name or of a number 0 to 15 written as text ("KNOCKDOWN", "5").
std::optional<AnimStates> AnimStatesFromName(std::string_view name);

}  // namespace kf
