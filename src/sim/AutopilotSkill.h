#pragma once
// How well the autopilot plays: a few named settings that model a kind of
// player, so that designers can watch a level through a beginner's hands or a
// seasoned player's.
#include <array>
#include <string_view>

namespace kf {

struct AutopilotSkill {
  std::string_view name = "average";
  // Seconds between two looks at the fight: what changes in between is
  // noticed only at the next look, so this is the player's reaction time.
  float reactionDelay = 0.25f;
  // Up to this many seconds more, drawn anew for every look.
  float reactionJitter = 0.12f;
  // Percent chance, at each look with an enemy in reach, of attacking it
  // rather than waiting for an opening.
  int aggression = 70;
  // Percent chance of raising the guard against a blow seen coming.
  int guardRate = 45;
  // Percent chance that an attack is a button combo, a grab, a power or a
  // flying attack rather than a plain chain of blows.
  int comboUse = 35;

  // The presets' names, from the least skilled.
  static constexpr std::array<std::string_view, 3> PresetNames = {"novice", "average", "expert"};

  // The preset "novice", "average" or "expert". An unknown name is logged at
  // error level and plays as "average".
  static AutopilotSkill FromName(std::string_view name);
  // Whether `name` names a preset.
  static bool IsPreset(std::string_view name);
};

}  // namespace kf
