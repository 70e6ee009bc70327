#pragma once
// A street with fighters in a few lines: the game's test street (ground top at
// y = 0) with a level manager, and fighters built from the game's own
// templates and set up as the level does it. Sounds the fighters ask for are
// written down. AddFeedback puts the level scene's feedback pieces in (camera
// rig with shake and hit-stop, sound and music players, the floating number)
// and a haptics recorder in place of the phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "arena/ArenaComponents.h"
#include "arena/CamFollow.h"
#include "arena/CamShake.h"
#include "arena/CamSlowMotionDelay.h"
#include "audio/AudioComponents.h"
#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterComponents.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/anim/Animator.h"
#include "platform/app/EngineComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/services/SystemBridge.h"
#include "platform/ui/Camera.h"
#include "progression/DataFunctions.h"
#include "support/Simulate.h"

namespace kf::test {

class FighterStreet : public ::testing::Test {
 protected:
  FighterStreet() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    RegisterEngineComponents();
    RegisterFighterComponents();
    RegisterArenaComponents();
    RegisterAudioComponents();
    DataFunctions::UseInMemoryStores();
    if (Resources::Resolve("streets/TestStreet"))
      Instantiate(world, "streets/TestStreet");
    else
      AddBox("Ground", {0, -0.5f, 10}, {6, 1, 60});
    level = world.FindObjectOfType<GamePlayManager>();
    if (!level) level = &world.CreateObject("Level").AddComponent<GamePlayManager>();
  }

  ~FighterStreet() override { SystemBridge::Use(nullptr); }

  // The phone's haptic pulses, counted.
  struct HapticsRecorder final : SystemBridge {
    int strong = 0;
    int light = 0;
    void ShowToast(std::string_view) override {}
    void HapticStrong() override { ++strong; }
    void HapticLight() override { ++light; }
    void RequestReview() override {}
  };

  // The level scene's camera rig (follow, hit-stop, and a shaking child that
  // carries the main camera), its sound and music players, wired into the
  // level manager; the phone's haptics are recorded.
  void AddFeedback() {
    GameObject& rig = world.CreateObject("CameraRig");
    camFollow = &rig.AddComponent<CamFollow>();
    hitStop = &rig.AddComponent<CamSlowMotionDelay>();
    GameObject& shaker = world.CreateObject("Shake", &rig.transform());
    camShake = &shaker.AddComponent<CamShake>();
    world.CreateObject("Main Camera", &shaker.transform()).AddComponent<Camera>();
    makeNoise = &world.CreateObject("Sound").AddComponent<MakeNoise>();
    makeNoise->AudioList = LoadAudioList("audio/Effects");
    music = &world.CreateObject("Music").AddComponent<GiveMeTheMusic>();
    music->AudioList = LoadAudioList("audio/Music");
    level->_camFollow = camFollow;
    level->_camSlowMotionDelay = hitStop;
    level->_camShake = camShake;
    level->_makeNoise = makeNoise;
    level->_giveMeTheMusic = music;
    SystemBridge::Use(&haptics);
  }
  // Sources of the sound player now playing the named effect.
  int Playing(std::string_view effect) const {
    int count = 0;
    for (const auto& source : makeNoise->_sources)
      if (source->isPlaying() && source->gameObject().name == effect) ++count;
    return count;
  }

  GameObject& AddBox(std::string name, vec3 center, vec3 size,
                     std::string_view layer = "Environment") {
    GameObject& box = world.CreateObject(std::move(name));
    box.SetLayer(Layers::NameToLayer(layer));
    box.transform().SetPosition(center);
    box.AddComponent<BoxCollider>().SetSize(size);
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
  bool Heard(std::string_view sound) const {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
  }

  static Animator& AnimatorOf(CharacterControl& fighter) { return *fighter.animator(); }
  static Rigidbody& BodyOf(CharacterControl& fighter) { return *fighter.GetComponent<Rigidbody>(); }
  static vec3 Position(CharacterControl& fighter) { return fighter.transform().position(); }

  LogCapture log;  // keeps the run quiet and lets tests read error lines
  World world;
  GamePlayManager* level = nullptr;
  std::vector<std::string> sounds;
  CamFollow* camFollow = nullptr;
  CamShake* camShake = nullptr;
  CamSlowMotionDelay* hitStop = nullptr;
  MakeNoise* makeNoise = nullptr;
  GiveMeTheMusic* music = nullptr;
  HapticsRecorder haptics;
};

}  // namespace kf::test
