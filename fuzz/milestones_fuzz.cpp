// Feeds arbitrary text to the milestone list's parser, as a remote value may
// be anything: every entry it keeps is a level above 0 and a fighter id of 0
// or more, no level or fighter twice, in level order, and it never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "platform/core/Log.h"
#include "progression/CharacterMilestones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::Log::SetStderrEnabled(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto milestones = kf::CharacterMilestones::Parse(text);
  std::set<int> levels, fighters;
  int previous = 0;
  for (const auto& milestone : milestones) {
    if (milestone.level <= previous || milestone.characterId < 0) std::abort();
    if (!levels.insert(milestone.level).second || !fighters.insert(milestone.characterId).second)
      std::abort();
    previous = milestone.level;
  }
  return 0;
}
