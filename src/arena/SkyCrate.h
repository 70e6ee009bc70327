#pragma once
// The crate the level drops from the sky at its crate ticks: created high
// above a random place of the street, tilted, filled from the level's crate
// record, and thrown straight down so that it hits what it falls on and breaks.
#include <vector>

namespace kf {

class GameObject;
class FighterScene;

// Handed unchanged to a dropped crate.
struct DropCrate {
  int _bananaChance = 0;
  std::vector<int> _weapons;
  int _spawnChance = 0;
};

struct SkyCrate {
  static constexpr float kHeight = 6;

  // Creates the "Crate" above the scene's street and lets it fall; null (with
  // an error line from the loader) when the template is missing.
  static GameObject* Drop(FighterScene& scene, const DropCrate& record, float damage);
};

}  // namespace kf
