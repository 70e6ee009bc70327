#pragma once
// The level scene as the main menu loads it, with its screens and menus, the
// analytics manager on fake services, an ad manager on a fake mediation
// service once StartAds runs, a "Menu" scene that counts its loads, the back
// key worked by code and every sound started written down.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "level/GamePlayManager.h"
#include "level/LevelScene.h"
#include "platform/app/MainLoopQueue.h"
#include "platform/audio/AudioBackEnd.h"
#include "platform/audio/SilentAudioBackEnd.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ProgrammaticInput.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "screens/GamePlayMenu.h"
#include "services/VAdsManager.h"
#include "services/VTrackingManager.h"
#include "support/FakeAdMediation.h"
#include "support/FakeAnalyticsServices.h"
#include "support/Simulate.h"

namespace kf::test {

// Plays nothing, and keeps the names of the clips it was asked to start.
class ListeningAudio final : public AudioBackEnd {
 public:
  VoiceId Start(const VoiceRequest& request, const Time& now) override {
    if (request.clip) started.push_back(request.clip->name);
    return silent_.Start(request, now);
  }
  void SetVolume(VoiceId voice, float volume) override { silent_.SetVolume(voice, volume); }
  void SetLoop(VoiceId voice, bool loop, const Time& now) override {
    silent_.SetLoop(voice, loop, now);
  }
  void Stop(VoiceId voice) override { silent_.Stop(voice); }
  bool IsPlaying(VoiceId voice, const Time& now) const override {
    return silent_.IsPlaying(voice, now);
  }
  float Position(VoiceId voice, const Time& now) const override {
    return silent_.Position(voice, now);
  }
  float Gain(VoiceId voice) const override { return silent_.Gain(voice); }
  int Count(std::string_view clip) const {
    return static_cast<int>(std::count(started.begin(), started.end(), clip));
  }

  std::vector<std::string> started;

 private:
  SilentAudioBackEnd silent_;
};

class InLevelMenuFixture : public ::testing::Test {
 public:  // the case tables of the tests reach in too
  InLevelMenuFixture() {
    Log::SetStderrEnabled(false);
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    DataFunctions::UseInMemoryStores();
    // The weapon hint, once ever, would slow the first seconds of the level.
    DataFunctions::Plain().SetInt(GamePlayManager::PP_HintWeaponShown, 1);
    GlobalVariables::Reset();
    UseAudioBackEnd(&audio);
    TrackingServices services;
    services.analytics = &analytics;
    services.mainLoop = &queue;
    services.systemMemoryMb = [] { return 4096; };
    tracking = std::make_unique<VTrackingManager>(std::move(services));
    RegisterLevelScene(world);
    world.RegisterScene(std::string(GamePlayMenu::kMenuScene), [this](World&) { ++menuLoads; });
  }
  ~InLevelMenuFixture() override {
    UseAudioBackEnd(nullptr);
    GlobalVariables::Reset();
  }

  // Level `number` (or tutorial `tutorial` with that index stored) standing
  // and started, with a key source for the back key.
  GamePlayManager& Load(int number, int tutorial = 0) {
    GlobalVariables::_level = number;
    if (tutorial > 0) {
      GlobalVariables::_tutorial = true;
      DataFunctions::SaveData(Config::PP_Tutorial_Index, tutorial);
    }
    EXPECT_TRUE(world.LoadScene(std::string(kLevelSceneName)));
    Frames(world, 2);
    return Level();
  }
  GamePlayManager& Level() {
    GamePlayManager* level = world.FindObjectOfType<GamePlayManager>();
    if (!level) {
      ADD_FAILURE() << "no level";
      level = &world.CreateObject("Stand-in").AddComponent<GamePlayManager>();
    }
    return *level;
  }
  GamePlayMenu& Menu() { return *Level()._gamePlayMenu.Get(); }
  bool Shown(int menu) { return Menu().MenuIsAlreadyOpen(menu); }
  // A tap on the shown button wired to `handler`; false when none is shown or it cannot be pressed.
  bool Press(std::string_view handler) {
    for (Button* button : world.FindObjectsOfType<Button>())
      if (button->onClick == handler && button->Click()) return true;
    return false;
  }
  void PressBackKey() {
    if (!keys) keys = &world.FindObjectOfType<Input>()->AddSource<ProgrammaticInput>(world.time());
    keys->Tap(KeyCode::Escape);
    Frames(world, 1);
  }
  // The player falls and the game-over panel opens.
  void Die() {
    Level().PlayerDie();
    Simulate(world, GamePlayManager::kGameOverDelay + 0.1f);
    ASSERT_TRUE(Level().gameOverShown);
  }
  // The ad manager of the first scene, started, with a rewarded video loaded.
  VAdsManager& StartAds() {
    AdsServices services;
    services.mediation = &mediation;
    services.mainLoop = &queue;
    VAdsManager& ads = VAdsManager::Create(world, std::move(services));
    ads.InitAds();
    mediation.initialized();
    queue.RunPending();
    mediation.ready[AdFormat::Rewarded] = true;
    mediation.Notify(AdFormat::Rewarded, AdNotice::Loaded, {"", "AppLovin", 0});
    Step(1);
    return ads;
  }
  // The player watches the video to its end; the reward reaches the game on the next frame.
  void WatchToTheEnd() {
    for (AdNotice notice : {AdNotice::Displayed, AdNotice::RewardReceived, AdNotice::Hidden})
      mediation.Notify(AdFormat::Rewarded, notice);
    Step(2);
  }
  // Frames with the outside services' notices handed to the main loop first.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      queue.RunPending();
      world.Frame(kFrame);
    }
  }
  // Every interstitial chance reported, as placement and reason.
  std::vector<std::pair<std::string, std::string>> InterOpportunities() const {
    std::vector<std::pair<std::string, std::string>> found;
    for (const SentEvent* event : analytics.Named("ad_opportunity"))
      if (event->Param("ad_type") == "inter")
        found.emplace_back(*event->Param("placement"), *event->Param("block_reason"));
    return found;
  }
  std::vector<std::string> LevelEndResults() const {
    std::vector<std::string> results;
    for (const SentEvent* end : analytics.Named("level_end"))
      results.push_back(end->Param("result").value_or("?"));
    return results;
  }

  ListeningAudio audio;
  FakeAnalyticsService analytics;
  FakeAdMediation mediation;  // outlives the world, whose ad manager calls it to the end
  MainLoopQueue queue;
  std::unique_ptr<VTrackingManager> tracking;
  World world;
  ProgrammaticInput* keys = nullptr;
  int menuLoads = 0;
};

}  // namespace kf::test
