#pragma once
// Writes the level layouts from a few design rules and a seed: the 96 street
// maps ("Levels/Level1" to "Levels/Level96") and the three tutorial levels
// ("Levels/Tutorial1" to "Levels/Tutorial3"). The same seed always gives the
// same files, byte for byte; content/Levels/README.md tells the rules.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kf {

// The seed of the committed maps.
constexpr std::uint64_t kLevelContentSeed = 9;

// File path inside the content folder ("Levels/Level1.json") → its JSON text.
std::map<std::string, std::string> GenerateLevelContent(std::uint64_t seed);

// The enemy templates the layouts name.
const std::vector<std::string>& LevelEnemyTemplates();

}  // namespace kf
