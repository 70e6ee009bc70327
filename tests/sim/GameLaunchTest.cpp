// The game started headless as a phone starts it: the first scene with its
// long-lived managers, the splash, and the main menu.
#include <gtest/gtest.h>

#include <chrono>

#include "level/GamePlayManager.h"
#include "menu/MenuManager.h"
#include "platform/app/InternetReachability.h"
#include "platform/app/WallClock.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/services/AdMediationSettings.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "services/VAdsManager.h"
#include "services/VTrackingManager.h"
#include "sim/GameLaunch.h"
#include "startup/GiftManager.h"
#include "startup/PNManager.h"
#include "support/FakeAnalyticsServices.h"

namespace kf::test {
namespace {

// Runs whole launches on a fake analytics service, in-memory stores and a clock set by hand. A
// test adjusts the options, builds a GameLaunch from them and calls RunToMenu, which gives null
// and a problem text when the menu is not reached. What happened is then read from the launch's
// timed notes, its world and its tracking manager, or from the stores. The options hold pointers
// to the fixture's service and clock, which outlive the launches made in a test's body.
class GameLaunchTest : public testing::Test {
 protected:
  GameLaunchTest() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    DataFunctions::UseInMemoryStores();
    options.analytics = &analytics;
    options.wallClock = &clock;
  }

  // Seconds of frames when the launch first showed `scene`, or -1.
  static double SecondsOf(const GameLaunch& launch, const std::string& scene) {
    // The first match wins, so a scene shown again later does not change the answer.
    for (const LaunchNote& note : launch.notes())
      if (note.what == "scene " + scene) return note.seconds;
    return -1;
  }
  static void ExpectEachManagerOnce(World& world, const std::string& where) {
    // Exactly one is asked for, so this catches both a manager lost in a scene change and a second
    // one made when a scene loads again.
    EXPECT_EQ(world.FindObjectsOfType<VAdsManager>().size(), 1u) << where;
    EXPECT_EQ(world.FindObjectsOfType<GiftManager>().size(), 1u) << where;
    EXPECT_EQ(world.FindObjectsOfType<PNManager>().size(), 1u) << where;
  }

  LogCapture log;
  FakeAnalyticsService analytics;
  SetWallClock clock{
      UtcTime(std::chrono::sys_days(std::chrono::year(2026) / std::chrono::December / 24))};
  GameLaunchOptions options;
};

TEST_F(GameLaunchTest, TheSplashLeadsToTheMenuAndEachManagerLivesThroughALevelAndBack) {
  GameLaunch launch(options);
  ASSERT_NE(launch.RunToMenu(), nullptr) << launch.problem();
  EXPECT_GE(SecondsOf(launch, "Splash"), 0);
  // A menu that was never noted would count as -1 and fail here too.
  EXPECT_GT(SecondsOf(launch, "Menu"), SecondsOf(launch, "Splash"));
  EXPECT_EQ(VTrackingManager::Instance, &launch.tracking());
  ExpectEachManagerOnce(launch.world(), "menu");
  // A first launch goes straight on to its first battle.
  for (int frame = 0; frame < 300 && !launch.world().FindObjectOfType<GamePlayManager>(); ++frame)
    launch.Step();
  // The loop above gives up after 300 frames, so this is where a battle that never began is
  // reported.
  ASSERT_EQ(launch.world().activeScene(), "Level");
  ExpectEachManagerOnce(launch.world(), "level");
  launch.world().LoadScene("Menu");
  // The new scene is looked for after a frame has run, not straight after the request.
  launch.Step();
  ASSERT_EQ(launch.world().activeScene(), "Menu");
  ExpectEachManagerOnce(launch.world(), "back at the menu");
  EXPECT_EQ(VTrackingManager::Instance, &launch.tracking());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(GameLaunchTest, TheDependencyCheckStartsTheAdsOfTheFirstScene) {
  FakeSecondAnalyticsService second;
  // The dependency check is answered without waiting, so tracking can be ready by the time the
  // menu stands.
  second.answerAtOnce = true;
  // The settings and the second service are declared before the launch, so they are destroyed
  // after it and its pointers to them stay good.
  const AdMediationSettings ads;
  options.second = &second;
  options.ads = &ads;
  GameLaunch launch(options);
  ASSERT_NE(launch.RunToMenu(), nullptr) << launch.problem();
  EXPECT_TRUE(launch.tracking().isInited);
  ASSERT_NE(VAdsManager::Instance, nullptr);
  EXPECT_TRUE(VAdsManager::Instance->isInited) << "the ad service has started";
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(GameLaunchTest, TheWallClockGoesOnWithTheFrames) {
  // Read before the launch is built, so that time passing in its constructor would count as well.
  const UtcTime started = clock.UtcNow();
  GameLaunch launch(options);
  ASSERT_NE(launch.RunToMenu(), nullptr) << launch.problem();
  const double wallSeconds = std::chrono::duration<double>(clock.UtcNow() - started).count();
  EXPECT_NEAR(wallSeconds, launch.seconds(), 1e-3);
}

TEST_F(GameLaunchTest, TheTimedSplashStaysItsTimeOrUntilTheMenuHasLoaded) {
  struct Case {
    float loadSeconds;
    double menuAfter;
  };
  // The menu follows after the longer of two seconds and the load: 0.5 s of loading still gives 2
  // s, while 3 s of loading gives 3 s.
  for (const Case& c : {Case{0.5f, 2.0}, Case{3.0f, 3.0}}) {
    options.splashTemplate = kTimedSplashTemplate;
    options.sceneLoadSeconds = c.loadSeconds;
    GameLaunch launch(options);
    ASSERT_NE(launch.RunToMenu(), nullptr) << launch.problem();
    EXPECT_NEAR(SecondsOf(launch, "Menu") - SecondsOf(launch, "Splash"), c.menuAfter, 0.05)
        << "a load of " << c.loadSeconds << " s";
  }
}

// Every launch counts its levels afresh and switches sound, music and
// vibration on only where the player has not chosen.
TEST_F(GameLaunchTest, EachLaunchStartsItsLevelCountAtZeroAndKeepsTheChosenSwitches) {
  struct Case {
    int storedMusic;  // -1: never chosen
    int music;
  };
  for (const Case& c : {Case{-1, 1}, Case{0, 0}, Case{1, 1}}) {
    // The stores are emptied for each case but not between its two launches, so the second launch
    // meets the switches as the first one left them.
    DataFunctions::UseInMemoryStores();
    if (c.storedMusic >= 0) DataFunctions::SaveData(Config::PP_Music, c.storedMusic);
    for (int launchNumber = 1; launchNumber <= 2; ++launchNumber) {
      // Put back before each launch, so the zero found afterwards must come from that launch's own
      // reset.
      DataFunctions::SaveData(Config::PP_FinishedLevelCountBythisSession, 3);
      GameLaunch launch(options);
      ASSERT_NE(launch.RunToMenu(), nullptr) << launch.problem();
      // The fallback of -1 tells a missing key from a stored 0.
      EXPECT_EQ(DataFunctions::GetIntData(Config::PP_FinishedLevelCountBythisSession, -1), 0);
      EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Sound, -1), 1);
      EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Haptic, -1), 1);
      EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Music, -1), c.music)
          << "launch " << launchNumber << ", music stored " << c.storedMusic;
    }
  }
}

TEST_F(GameLaunchTest, TheNotesNameThePopupsShownSuchAsTheNoInternetDialogOffline) {
  // This setting is shared by the whole process, so it is made before the launch and reset after
  // it for the sake of later tests.
  InternetReachability::UseFixed(NetworkReachability::NotReachable);
  GameLaunch launch(options);
  // Set between building the launch and running it, because the tracking manager belongs to the
  // launch.
  launch.tracking().enable_require_internet = true;
  ASSERT_NE(launch.RunToMenu(), nullptr) << launch.problem();
  InternetReachability::Reset();
  std::vector<std::string> notes;
  for (const LaunchNote& note : launch.notes()) notes.push_back(note.what);
  // The whole list is compared, so an extra popup or a different order fails as well.
  EXPECT_EQ(notes,
            (std::vector<std::string>{"scene Splash", "scene Menu", "popup NoInternetDialog"}));
}

TEST_F(GameLaunchTest, AnAnalyticsManagerStandingAlreadyStopsTheLaunchByName) {
  // It has to stand before the launch is built, for the launch to find the place taken.
  const VTrackingManager stray;
  GameLaunch launch(options);
  EXPECT_EQ(launch.RunToMenu(), nullptr);
  EXPECT_EQ(launch.problem(),
            "another analytics manager stands already: the launch's is not the game's");
}

TEST_F(GameLaunchTest, AMenuThatDoesNotComeInTimeIsNamed) {
  // The load outlasts the limit by three seconds, so time runs out while the splash is still the
  // active scene.
  options.sceneLoadSeconds = 5;
  options.mostSecondsToMenu = 2;
  GameLaunch launch(options);
  EXPECT_EQ(launch.RunToMenu(), nullptr);
  EXPECT_EQ(launch.problem(), "no main menu after 2 s: the scene is still \"Splash\"");
}

}  // namespace
}  // namespace kf::test
