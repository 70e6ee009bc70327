#pragma once
// A level's layout, as the designer authored it: its waves of enemies, the
// weapons enemies may be handed, the crates that drop from the sky, the
// playable strip, the breakable props and the weapons lying in the street.
// It lives on the layout object a level creates from "Levels/Level<map>" or
// "Levels/Tutorial<index>"; the level reads it and fills the waves' run-time
// lists.
//
//   { "name": "Level1", "components": [ { "type": "LevelDesignScript",
//       "_level": 1, "_specialBossScene": false, "_up": -3, "_down": 3, "_startPoint": -4,
//       "_dropPercent": 20, "_dropCratefreqSecond": 6,
//       "_dropCrate": { "_bananaChance": 30, "_weapons": [1, 2], "_spawnChance": 40 },
//       "_giveWeapons": [ { "_weapon": 1, "_percent": 20 } ],
//       "_props": [ { "_position": [1.5, 0, 8] } ], "_lyingWeapons": [ { "_weapon": 2, "_position":
//       [-1, 0, 12] } ],
//       "_waves": [ { "_maxSpawnEnemyCount": 2, "_endPoint": 20,
//                     "stillEnemies": [ { "_enemy": "enemies/Thug1", "_position": [1, 0, 15] } ],
//                     "waweEnemies": ["enemies/Thug1"], "bossEnemies": [] } ] } ] }
#include <string>
#include <vector>

#include "arena/SkyCrate.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class EnemyControl;
class Fields;

struct StillEnemy {
  std::string _enemy;  // enemy template by resource path
  vec3 _position{0.0f};
};

struct Wave {
  int _maxSpawnEnemyCount = 1;
  std::vector<StillEnemy> stillEnemies;
  std::vector<std::string> waweEnemies;  // templates entering from the screen edges
  std::vector<std::string> bossEnemies;
  // Run-time: the created enemies not yet in play (still enemies stay until they die).
  std::vector<Handle<EnemyControl>> _stillEnemies;
  std::vector<Handle<EnemyControl>> _waveEnemies;
  std::vector<Handle<EnemyControl>> _bossEnemies;
  float _endPoint = 0;

  // A wave with nothing in it is cleared as soon as it starts.
  bool HasEnemies() const {
    return !stillEnemies.empty() || !waweEnemies.empty() || !bossEnemies.empty();
  }
  // The trickle cap; below 1 it counts as 1, so the wave can always go on.
  int SpawnCap() const { return _maxSpawnEnemyCount < 1 ? 1 : _maxSpawnEnemyCount; }
};

struct GiveWeapon {
  int _weapon = 0;   // weapon index
  int _percent = 0;  // 0 to 100
};

// A breakable prop standing in the street from the start.
struct PropSpot {
  vec3 _position{0.0f};
};

// A weapon lying in the street from the start.
struct LyingWeapon {
  int _weapon = 1;  // 1 to 7
  vec3 _position{0.0f};
};

class LevelDesignScript : public Component {
 public:
  using Component::Component;

  int _level = 0;
  bool _specialBossScene = false;
  std::vector<GiveWeapon> _giveWeapons;
  int _dropPercent = 0;
  float _dropCratefreqSecond = 1;
  float _dropCreateDamage = 6;
  DropCrate _dropCrate;
  float _down = 0;
  float _up = 0;
  float _startPoint = 0;
  std::vector<Wave> _waves;
  // Where the level's breakable props stand, and the weapons lying about.
  std::vector<PropSpot> _props;
  std::vector<LyingWeapon> _lyingWeapons;

  // The file the layout came from ("Levels/Level1.json"), for messages.
  std::string _source;

  void ReadFields(const Fields& fields);

  // Seconds between crate ticks; 0 or below counts as 1, so crates never
  // tick every frame.
  float CratePeriod() const { return _dropCratefreqSecond > 0 ? _dropCratefreqSecond : 1.0f; }
  int EnemyCount() const;
};

// Reports, each as an error line with the file and field, what would keep a
// level from being played to its end or names content that does not exist:
// no waves or no enemies at all, a wave without enemies, a trickle cap below 1,
// a crate period of 0 or below while crates drop, an enemy template not in
// `knownEnemies`, a weapon index outside 1 to 7 or a chance outside 0 to 100.
// Answers the problems found (empty: the layout is sound).
std::vector<std::string> CheckLevelLayout(const LevelDesignScript& layout,
                                          const std::vector<std::string>& knownEnemies);

// The same check on the game's load path: the known enemies are the named
// templates that load, and those whose file is there but broken (the loader
// has told what is wrong in it).
std::vector<std::string> CheckLoadedLevelLayout(const LevelDesignScript& layout);

void RegisterLevelDesignScript();

}  // namespace kf
