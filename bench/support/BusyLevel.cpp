#include "support/BusyLevel.h"

#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesignScript.h"
#include "level/LevelScene.h"
#include "platform/core/Log.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "sim/Autopilot.h"
#include "support/CountingAllocator.h"

namespace kf::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const char* const kThugs[] = {"enemies/Thug1", "enemies/Thug2", "enemies/Thug3", "enemies/Thug4"};

// Still enemies stand in the street from the start, so all of them are in
// play in the first wave.
void AddBusyLayout(World& world, bool crates, int enemies, float spacing) {
  LevelDesignScript& layout = world.CreateObject("BusyLayout").AddComponent<LevelDesignScript>();
  layout._level = 1;
  layout._up = -2.5f;
  layout._down = 2.5f;
  layout._startPoint = -4;
  // Each crate is a new object for good, so with crates the street never
  // settles: their frames count as making objects.
  if (crates) {
    layout._dropPercent = 50;
    layout._dropCratefreqSecond = 4;
    layout._dropCrate = {30, {1, 2}, 40};
  }
  layout._giveWeapons = {{1, 30}, {6, 20}};
  for (int i = 0; i < 6; ++i)
    layout._props.push_back({{i % 2 == 0 ? 1.5f : -1.5f, 0, 4.0f + 4.0f * static_cast<float>(i)}});
  for (int i = 0; i < 4; ++i)
    layout._lyingWeapons.push_back({1 + i, {0.5f, 0, 6.0f + 5.0f * static_cast<float>(i)}});
  Wave wave;
  wave._maxSpawnEnemyCount = enemies;
  wave._endPoint = 40;
  for (int i = 0; i < enemies; ++i) {
    const vec3 at(-2.0f + static_cast<float>(i % 5), 0, 3.0f + spacing * static_cast<float>(i));
    wave.stillEnemies.push_back({kThugs[i % 4], at});
  }
  layout._waves.push_back(std::move(wave));
}

}  // namespace

BusyLevel::BusyLevel(bool crates, int enemies, float spacing) {
  Log::SetStderrEnabled(false);
  DataFunctions::UseInMemoryStores();
  GlobalVariables::Reset();
  RegisterLevelScene(world);
  AddBusyLayout(world, crates, enemies, spacing);
  level = BuildLevelScene(world);
  if (!level || !level->levelReady()) return;
  CharacterControl& player = *level->PlayerFighter();
  world.CreateObject("Autopilot").AddComponent<Autopilot>().TakeControls(player);
  world.Frame(kFrame);
  for (const Handle<EnemyControl>& enemy : level->_activeEnemies)
    fighters.push_back(enemy->GetComponent<CharacterControl>());
  fighters.push_back(&player);
  // Health enough that no blow, throw or ultimate ends anyone between two heals.
  for (CharacterControl* fighter : fighters)
    fighter->_maximumHealth = fighter->_currentHealth = 1e5f;
}

void BusyLevel::Frame() {
  for (CharacterControl* fighter : fighters)
    if (fighter->_currentHealth < fighter->_maximumHealth * 0.5f)
      fighter->_currentHealth = fighter->_maximumHealth;
  world.Frame(kFrame);
}

void BusyLevel::SteadyFrame() {
  bench::WatchAllocations(true);
  Frame();
  bench::WatchAllocations(false);
}

}  // namespace kf::bench
