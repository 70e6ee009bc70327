#pragma once
// A level scene in a few lines: the arena street with the camera rig, the
// sound and music players, a "PlayerSpawnPos", and a layout written in the
// test and placed in the scene before the level manager builds the level.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arena/ArenaStreet.h"
#include "level/EnemyLeveler.h"
#include "level/LevelDesignScript.h"
#include "platform/storage/PlainStore.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "services/VTrackingManager.h"

namespace kf::test {

class GamePlayManagerStreet : public ArenaStreet {
 protected:
  GamePlayManagerStreet() {
    RegisterEnemyLeveler();
    RegisterLevelDesignScript();
    GlobalVariables::Reset();
    AddFeedback();
    spawnPos = &world.CreateObject(std::string(GamePlayManager::kPlayerSpawnPos));
    spawnPos->transform().SetPosition({0.5f, 0, 2});
    level->_playerSpawnPos = spawnPos;
    // The street has no hint pointer: the weapon hint, shown once ever, counts
    // as shown here; its own tests forget it.
    DataFunctions::Plain().SetInt(GamePlayManager::PP_HintWeaponShown, 1);
  }
  ~GamePlayManagerStreet() override { GlobalVariables::Reset(); }

  // A layout already in the scene, used instead of the level's map.
  LevelDesignScript& Layout(int levelNumber = 1) {
    LevelDesignScript& layout = world.CreateObject("Layout").AddComponent<LevelDesignScript>();
    layout._level = levelNumber;
    layout._up = -3;
    layout._down = 3;
    layout._startPoint = -5;
    return layout;
  }
  static Wave MakeWave(int cap, std::vector<std::string> waveEnemies,
                       std::vector<std::string> bosses = {}, std::vector<StillEnemy> still = {},
                       float endPoint = 30) {
    Wave wave;
    wave._maxSpawnEnemyCount = cap;
    wave.waweEnemies = std::move(waveEnemies);
    wave.bossEnemies = std::move(bosses);
    wave.stillEnemies = std::move(still);
    wave._endPoint = endPoint;
    return wave;
  }

  // The wave's enemies in play, not yet in play, and the run-time lists' sizes.
  Wave& CurrentWave() { return *level->CurrentWave(); }
  int Active() const { return static_cast<int>(level->_activeEnemies.size()); }
  // An enemy in play falls: it blinks out and tells the level.
  void Kill(EnemyControl& enemy) {
    enemy.gameObject().SetActive(false);
    level->EnemyDie(enemy);
  }
  void KillAllActive() {
    while (!level->_activeEnemies.empty()) Kill(*level->_activeEnemies.front().Get());
  }
  // The music player is playing one of the named track's clips.
  bool MusicIs(std::string_view track) const {
    for (const AudioClips& clips : music->AudioList)
      if (clips.name == track)
        return std::find(clips.clip.begin(), clips.clip.end(), music->_currentClip) !=
               clips.clip.end();
    return false;
  }

  GameObject* spawnPos = nullptr;
  // The launch's analytics manager with the shipped tuning values and no
  // services; a test that listens to the reports replaces it.
  std::unique_ptr<VTrackingManager> shippedTracking = std::make_unique<VTrackingManager>();
};

}  // namespace kf::test
