// A level recorded while the autopilot plays it, and played again from the
// recording alone: the same game, down to the world's hash, in every build.
#include <gtest/gtest.h>

#include "level/GamePlayManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/services/AdMediationSettings.h"
#include "platform/storage/PlainStore.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "sim/HeadlessLevelRun.h"
#include "sim/InputRecording.h"
#include "sim/RecordedControls.h"

namespace kf::test {
namespace {

class LevelReplay : public testing::Test {
 protected:
  LevelReplay() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    DataFunctions::UseInMemoryStores();
  }
  ~LevelReplay() override { GlobalVariables::Reset(); }

  LogCapture log;
};

void ExpectSameGame(const HeadlessLevelResult& replay, const HeadlessLevelResult& recorded) {
  EXPECT_EQ(replay.result, recorded.result);
  EXPECT_EQ(replay.frames, recorded.frames);
  EXPECT_EQ(replay.gameSeconds, recorded.gameSeconds);
  EXPECT_EQ(replay.kills, recorded.kills);
  EXPECT_EQ(replay.damageDealt, recorded.damageDealt);
  EXPECT_EQ(replay.damageTaken, recorded.damageTaken);
  EXPECT_EQ(replay.ultimatesUsed, recorded.ultimatesUsed);
  EXPECT_EQ(replay.orangesCollected, recorded.orangesCollected);
  EXPECT_EQ(replay.balance, recorded.balance);
  EXPECT_EQ(replay.worldHash, recorded.worldHash);
}

// Level 1 on "Normal" with seed 1, as `kerbfist sim --level 1 --record FILE`
// plays it. The hash is the same in the sanitizer and the optimised build;
// when a change to the game moves it on purpose, write the new value here.
TEST_F(LevelReplay, ALevelRecordedWhileTheAutopilotPlaysReplaysToTheSameHashInEveryBuild) {
  HeadlessLevelOptions options;
  const AdMediationSettings ads = AdMediationSettings::Defaults();  // the sim's, without ads.json
  InputRecording recording;
  const HeadlessLevelResult recorded = RunHeadlessLevel(options, {}, &ads, &recording);
  ASSERT_EQ(recorded.result, "win") << recorded.error;
  EXPECT_EQ(recording.frameCount, recorded.frames + 1) << "the frame that builds the scene too";
  EXPECT_EQ(recording.endHash, recorded.worldHash);
  EXPECT_EQ(recording.header.level, 1);
  EXPECT_EQ(recording.header.skill, "average");

  // What the level left in the store is no part of the replay's start.
  DataFunctions::SaveData(Config::PP_Orange_Count, 9999);
  const HeadlessLevelResult replay = ReplayHeadlessLevel(recording, &ads);
  ExpectSameGame(replay, recorded);
  EXPECT_EQ(replay.worldHash, 0x24458562488c306full) << HashText(replay.worldHash);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(LevelReplay, TheStoresStartAsTheyWereWhenTheRecordingStarted) {
  DataFunctions::SaveData(Config::PP_Orange_Count, 250);
  DataFunctions::Plain().SetString("note", "kept");
  HeadlessLevelOptions options;
  options.maxSeconds = 2;
  InputRecording recording;
  const HeadlessLevelResult recorded = RunHeadlessLevel(options, {}, nullptr, &recording);
  DataFunctions::DeleteAll();
  DataFunctions::Plain().DeleteAll();
  DataFunctions::Plain().SetString("stray", "gone");
  const HeadlessLevelResult replay = ReplayHeadlessLevel(recording);
  ExpectSameGame(replay, recorded);
  EXPECT_GE(replay.balance, 250);
  EXPECT_EQ(DataFunctions::Plain().GetString("note"), "kept");
  EXPECT_FALSE(DataFunctions::Plain().HasKey("stray"));
}

// A recording whose controls were changed plays another game: the replay
// follows the recording, not an autopilot of its own.
TEST_F(LevelReplay, ChangedControlsPlayAnotherGame) {
  HeadlessLevelOptions options;
  options.maxSeconds = 20;
  InputRecording recording;
  const HeadlessLevelResult recorded = RunHeadlessLevel(options, {}, nullptr, &recording);
  // The longest walk of the recording, turned round.
  FrameRun* walk = nullptr;
  for (FrameRun& run : recording.runs)
    if (run.frame.input.axes != InputFrame{}.axes && (!walk || run.count > walk->count))
      walk = &run;
  ASSERT_NE(walk, nullptr);
  for (float& axis : walk->frame.input.axes) axis = -axis;
  const HeadlessLevelResult replay = ReplayHeadlessLevel(recording);
  EXPECT_NE(replay.worldHash, recorded.worldHash);
}

// What the window did besides the controls happens again before the same
// frames: the canvas's size reaches the camera, a click reaches its button.
TEST_F(LevelReplay, TheRecordedCanvasSizesAndClicksHappenBeforeTheirFrames) {
  // The pause the click opens would otherwise fall inside the weapon hint's
  // slow motion, whose end under a pause is logged as an error.
  DataFunctions::Plain().SetInt(GamePlayManager::PP_HintWeaponShown, 1);
  HeadlessLevelOptions options;
  options.maxSeconds = 1;
  InputRecording recording;
  std::string pauseButton;
  const auto findPause = [&pauseButton](long, World& world, GamePlayManager&) {
    for (Button* button : world.FindObjectsOfType<Button>())
      if (button->gameObject().name.find("Pause") != std::string::npos && button->interactable)
        pauseButton = ObjectPath(button->gameObject());
  };
  RunHeadlessLevel(options, findPause, nullptr, &recording);
  ASSERT_FALSE(pauseButton.empty());
  recording.events = {{3, RecordedEvent::Kind::Screen, 1024, 768, ""},
                      {30, RecordedEvent::Kind::Click, 0, 0, pauseButton}};
  struct Seen {
    int width = 0;
    int clicks = 0;
  };
  std::vector<Seen> seen;  // after each frame of play, the frame that built the scene not counted
  int clicks = 0;
  ReplayHeadlessLevel(recording, nullptr, [&](long, World& world, GamePlayManager&) {
    if (seen.empty())  // hear the button from the first frame of play on
      for (Button* button : world.FindObjectsOfType<Button>())
        if (ObjectPath(button->gameObject()) == pauseButton)
          button->AddListener("Test", [&clicks] { ++clicks; });
    seen.push_back({Camera::Main(world)->pixelWidth, clicks});
  });
  ASSERT_GE(seen.size(), 40u);
  EXPECT_NE(seen[0].width, 1024);  // after frame 2
  EXPECT_EQ(seen[1].width, 1024);  // after frame 3
  EXPECT_EQ(seen[27].clicks, 0);   // after frame 29
  EXPECT_EQ(seen[28].clicks, 1);   // after frame 30
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace kf::test
