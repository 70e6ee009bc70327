#pragma once
// A street with fighters in a few lines: the game's test street (ground top at
// y = 0) with a level manager, and fighters built from the game's own
// templates and set up as the level does it. Sounds the fighters ask for are
// written down.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterComponents.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/anim/Animator.h"
#include "platform/app/EngineComponents.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "progression/DataFunctions.h"
#include "support/Simulate.h"

namespace kf::test {

class FighterStreet : public ::testing::Test {
 protected:
  FighterStreet() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    RegisterEngineComponents();
    RegisterFighterComponents();
    DataFunctions::UseInMemoryStores();
    if (Resources::Resolve("streets/TestStreet")) Instantiate(world, "streets/TestStreet");
    else AddBox("Ground", {0, -0.5f, 10}, {6, 1, 60});
    level = world.FindObjectOfType<GamePlayManager>();
    if (!level) level = &world.CreateObject("Level").AddComponent<GamePlayManager>();
  }

  GameObject& AddBox(std::string name, vec3 center, vec3 size, std::string_view layer = "Environment") {
    GameObject& box = world.CreateObject(std::move(name));
    box.layer = Layers::NameToLayer(layer);
    box.transform().SetPosition(center);
    box.AddComponent<BoxCollider>().size = size;
    return box;
  }

  CharacterControl& Spawn(std::string_view resource, vec3 position) {
    GameObject* object = Instantiate(world, resource, position, quat(1, 0, 0, 0));
    EXPECT_NE(object, nullptr) << resource;
    CharacterControl& fighter = *object->GetComponent<CharacterControl>();
    fighter.soundRequested = [this](std::string_view sound) { sounds.emplace_back(sound); };
    return fighter;
  }
  CharacterControl& SpawnPlayer(vec3 position = {0, 0, 0}) {
    CharacterControl& fighter = Spawn("fighters/Lumberjack", position);
    EXPECT_TRUE(fighter.GetComponent<PlayerControl>()->AwakeProc());
    return fighter;
  }
  CharacterControl& SpawnEnemy(vec3 position = {0, 0, 5}, float health = 10) {
    CharacterControl& fighter = Spawn("enemies/Thug", position);
    EnemyControl& enemy = *fighter.GetComponent<EnemyControl>();
    EXPECT_TRUE(enemy.AwakeProc());
    enemy._health = health;
    enemy.SetValues();
    return fighter;
  }

  void Frames(int count) { kf::test::Frames(world, count); }
  void Simulate(float seconds) { kf::test::Simulate(world, seconds); }
  // Steps frames until `done` holds, at most `seconds`; true if it did.
  template <typename Done>
  bool RunUntil(Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      world.Frame(kFrame);
    }
    return done();
  }
  bool Heard(std::string_view sound) const { return std::find(sounds.begin(), sounds.end(), sound) != sounds.end(); }

  static Animator& AnimatorOf(CharacterControl& fighter) { return *fighter.animator(); }
  static Rigidbody& BodyOf(CharacterControl& fighter) { return *fighter.GetComponent<Rigidbody>(); }
  static vec3 Position(CharacterControl& fighter) { return fighter.transform().position(); }

  LogCapture log;  // keeps the run quiet and lets tests read error lines
  World world;
  GamePlayManager* level = nullptr;
  std::vector<std::string> sounds;
};

}  // namespace kf::test
