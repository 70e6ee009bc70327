#pragma once
// One start of the game headless, as a phone starts it: a world of its own,
// the first scene (the ad, gift and notification managers and the splash),
// the launch's analytics manager made just after that scene stands (so that
// the notification manager's first frame finds it, and its dependency check
// finds the ad manager), then frames of 1/60 s through the splash to the main
// menu. Each frame moves the launch's wall clock on by its seconds, so a
// simulated calendar sees the time the game spends.
//
//   GameLaunch launch(options);
//   MenuManager* menu = launch.RunToMenu();   // null: launch.problem() says why
//   ... press the menu's buttons, launch.Step() frame by frame, or play a
//   level with PlayLoadedLevel(launch.world(), launch.app(), ...) ...
//
// Ending the launch (its destruction) ends the app: the world, the analytics
// manager and the ad service go, and the stores stay for the next launch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "startup/FirstScene.h"

namespace kf {

class AnalyticsService;
class Application;
class HeadlessAds;
class MenuManager;
class NotificationService;
class SecondAnalyticsService;
class SetWallClock;
class VTrackingManager;
class World;
struct AdMediationSettings;

struct GameLaunchOptions {
  std::uint64_t seed = 1;
  // The outside services of the launch's analytics manager; none: it sends
  // nothing and holds the shipped tuning.
  AnalyticsService* analytics = nullptr;
  SecondAnalyticsService* second = nullptr;
  // The simulated ad service's settings; none: no ads.
  const AdMediationSettings* ads = nullptr;
  // The wall clock the game reads during the launch, moved on with each
  // frame; none: the clock in use, left as it is.
  SetWallClock* wallClock = nullptr;
  // The phone's notification service during the launch; none: the one in use.
  NotificationService* notifications = nullptr;
  // The first scene's splash: the animated one, or kTimedSplashTemplate.
  std::string_view splashTemplate = kSplashTemplate;
  // Real seconds each background scene load takes (none on a headless machine).
  float sceneLoadSeconds = 0;
  double mostSecondsToMenu = 30;
};

// Something the launch saw happen, at its seconds of frames.
struct LaunchNote {
  double seconds = 0;
  std::string what;  // "scene Menu", "popup GiftMenu", …
};

class GameLaunch {
 public:
  explicit GameLaunch(const GameLaunchOptions& options);
  ~GameLaunch();
  GameLaunch(const GameLaunch&) = delete;
  GameLaunch& operator=(const GameLaunch&) = delete;

  // Frames until the main menu has started; the menu, or null when it did
  // not come within the options' seconds or the launch could not be the
  // game's (problem() says which).
  MenuManager* RunToMenu();
  // One frame: the outside services' notices, the world, the ad service's
  // notices due by then and the wall clock; what it shows goes into notes().
  void Step();

  World& world();
  Application& app();
  VTrackingManager& tracking();
  HeadlessAds* ads();  // null without ads
  const std::vector<LaunchNote>& notes() const;
  // Real seconds of frames since the launch began.
  double seconds() const;
  const std::string& problem() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Waits (a little, on the machine's clock) for the second analytics service's
// start-up check to answer and runs its answer on the main loop, so that a
// headless run sees the same services ready in every run.
void AwaitDependencyCheck(VTrackingManager& manager);

}  // namespace kf
