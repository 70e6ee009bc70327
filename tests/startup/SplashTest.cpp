// The first scene of a launch: the splash writes the launch's settings, loads
// the menu behind its animation and lets it in; the managers live on.
#include <gtest/gtest.h>

#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "progression/Config.h"
#include "startup/FirstScene.h"
#include "startup/SplashScene.h"
#include "startup/StartupFixture.h"
#include "startup/VSplashScreen.h"
#include "support/FakeAdMediation.h"

namespace kf::test {
namespace {

class Splash : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    world = std::make_unique<World>();
    world->RegisterScene("Menu", [](World& into) { into.CreateObject("MenuManager"); });
  }
  // Seconds of frames at 60 a second until the menu is the scene, at most `limit`.
  double SecondsUntilMenu(double limit = 10) {
    int frames = 0;
    while (world->activeScene() != "Menu" && frames < limit * 60) {
      world->Frame(1.0f / 60);
      ++frames;
    }
    return frames / 60.0;
  }
  void LaunchFirstScene() {
    StartTracking();
    RegisterFirstScene(*world);
    world->LoadScene(std::string(kFirstSceneName));
  }
};

TEST_F(Splash, ALaunchSwitchesSoundMusicAndVibrationOnOnlyWhenUnchosenAndCountsLevelsAfresh) {
  struct Case {
    int storedMusic;  // -1: never chosen
    int expectedMusic;
  };
  for (const Case& c : {Case{-1, 1}, Case{0, 0}, Case{1, 1}}) {
    DataFunctions::UseInMemoryStores();
    if (c.storedMusic >= 0) DataFunctions::SaveData(Config::PP_Music, c.storedMusic);
    DataFunctions::SaveData(Config::PP_FinishedLevelCountBythisSession, 4);
    world = std::make_unique<World>();
    world->RegisterScene("Menu", [](World& into) {
      // What the menu reads first is already there.
      EXPECT_TRUE(DataFunctions::HasData(Config::PP_Sound) &&
                  DataFunctions::HasData(Config::PP_Haptic));
      into.CreateObject("MenuManager");
    });
    LaunchFirstScene();
    Frames(2);  // the scene stands after the first, the splash starts in the second
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Sound, -1), 1);
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Haptic, -1), 1);
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Music, -1), c.expectedMusic);
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_FinishedLevelCountBythisSession, -1), 0);
    SecondsUntilMenu();
  }
}

TEST_F(Splash, TheAnimationLoadsTheMenuAndLetsItInAfterItsWayOutWithTheManagersKept) {
  LaunchFirstScene();
  const double seconds = SecondsUntilMenu();
  EXPECT_EQ(world->activeScene(), "Menu");
  // The load starts half-way through the intro; the way out lasts half a second.
  EXPECT_NEAR(seconds, 1.0, 0.1);
  ASSERT_NE(GiftManager::instance, nullptr);
  ASSERT_NE(PNManager::instance, nullptr);
  EXPECT_EQ(GiftManager::instance->gameObject().name, kManagersObject);
  EXPECT_EQ(world->FindObjectOfType<SplashScene>(), nullptr);
}

TEST_F(Splash, EachLongLivedManagerStandsOnceAfterTheSplashAndThroughALevelAndBack) {
  world->RegisterScene("Level", [](World& into) { into.CreateObject("GamePlayManager"); });
  LaunchFirstScene();
  SecondsUntilMenu();
  const VTrackingManager* analyticsManager = VTrackingManager::Instance;
  ASSERT_NE(analyticsManager, nullptr);
  for (const char* scene : {"Menu", "Level", "Menu"}) {
    world->LoadScene(scene);
    Frames(1);
    ASSERT_EQ(world->activeScene(), scene);
    EXPECT_EQ(world->FindObjectsOfType<VAdsManager>().size(), 1u) << scene;
    EXPECT_EQ(world->FindObjectsOfType<GiftManager>().size(), 1u) << scene;
    EXPECT_EQ(world->FindObjectsOfType<PNManager>().size(), 1u) << scene;
    EXPECT_EQ(world->FindObjectOfType<VAdsManager>(), VAdsManager::Instance) << scene;
    EXPECT_EQ(VTrackingManager::Instance, analyticsManager) << scene;
  }
}

// The check's answer comes from another thread at no set time: before the
// first scene stands or after, it starts the ads once.
TEST_F(Splash, TheDependencyCheckStartsTheAdsWhetherItPassesBeforeOrAfterTheFirstSceneStands) {
  for (const bool passesFirst : {true, false}) {
    world = std::make_unique<World>();
    world->RegisterScene("Menu", [](World& into) { into.CreateObject("MenuManager"); });
    FakeAdMediation mediation;
    StartTracking();
    if (passesFirst) CompleteCheck();
    AdsServices ads;
    ads.mediation = &mediation;
    ads.mainLoop = &queue;
    RegisterFirstScene(*world, ads);
    world->LoadScene(std::string(kFirstSceneName));
    Frames(1);
    ASSERT_NE(VAdsManager::Instance, nullptr);
    if (!passesFirst) {
      EXPECT_FALSE(mediation.initialized) << "no ads before the check has passed";
      CompleteCheck();
    }
    EXPECT_TRUE(mediation.initialized) << passesFirst;
    world.reset();
  }
}

TEST_F(Splash, TheWayOutWaitsForASlowLoad) {
  world->sceneLoader().loadSeconds = 3;
  LaunchFirstScene();
  EXPECT_NEAR(SecondsUntilMenu(), 0.5 + 3 + 0.5, 0.1);
}

TEST_F(Splash, TheTimedSplashStaysItsTimeOrUntilTheLoadIsReady) {
  struct Case {
    float loadSeconds;
    double shownAfter;
  };
  for (const Case& c : {Case{0.5f, 2.0}, Case{3.0f, 3.0}}) {
    world = std::make_unique<World>();
    world->RegisterScene("Menu", [](World& into) { into.CreateObject("MenuManager"); });
    world->sceneLoader().loadSeconds = c.loadSeconds;
    VSplashScreen& splash = world->CreateObject("Splash").AddComponent<VSplashScreen>();
    splash.startSceneName = "Menu";
    splash.loadingTime = 2;
    EXPECT_NEAR(SecondsUntilMenu(), c.shownAfter, 0.05) << c.loadSeconds;
  }
}

}  // namespace
}  // namespace kf::test
