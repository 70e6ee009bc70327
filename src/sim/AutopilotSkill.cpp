#include "sim/AutopilotSkill.h"

#include <array>
#include <string>

#include "platform/core/Log.h"

namespace kf {
namespace {

// A beginner looks late, hesitates, rarely guards and mashes plain blows; an
// expert reacts fast, presses on, guards most blows and mixes in specials.
constexpr std::array<AutopilotSkill, 3> kPresets = {{
    {AutopilotSkill::PresetNames[0], 0.6f, 0.3f, 35, 5, 5},
    {AutopilotSkill::PresetNames[1], 0.25f, 0.12f, 70, 45, 35},
    {AutopilotSkill::PresetNames[2], 0.12f, 0.06f, 90, 80, 60},
}};

const AutopilotSkill* FindPreset(std::string_view name) {
  for (const AutopilotSkill& preset : kPresets)
    if (preset.name == name) return &preset;
  return nullptr;
}

}  // namespace

AutopilotSkill AutopilotSkill::FromName(std::string_view name) {
  if (const AutopilotSkill* preset = FindPreset(name)) return *preset;
  Log::Error("[AutopilotSkill] unknown skill \"" + std::string(name) +
             "\" — playing \"average\" (presets: \"novice\", \"average\", \"expert\")");
  return *FindPreset("average");
}

bool AutopilotSkill::IsPreset(std::string_view name) { return FindPreset(name) != nullptr; }

}  // namespace kf
