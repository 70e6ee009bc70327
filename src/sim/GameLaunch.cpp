/*
 * Starts the game without a screen and steps it frame by frame to the main menu. The constructor
 * installs the clock and services, loads the first scene, runs one frame and then makes the
 * analytics manager. Step is the single place where the frame count, ads, wall clock and notes
 * move together, and RunToMenu repeats it up to a frame limit. Parts holds what the launch owns,
 * and the destructor drops it before clearing the state kept outside it.
 */
#include "sim/GameLaunch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "level/LevelScene.h"
#include "menu/MenuManager.h"
#include "menu/MenuScene.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/app/MainLoopQueue.h"
#include "platform/app/WallClock.h"
#include "platform/core/NumberText.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/services/NotificationService.h"
#include "progression/GlobalVariables.h"
#include "services/VAdsManager.h"
#include "services/VTrackingManager.h"
#include "sim/HeadlessAds.h"
#include "startup/FirstScene.h"
#include "startup/GiftMenu.h"
#include "startup/NoInternetDialog.h"
#include "startup/OfflineManager.h"
#include "startup/OfflineMenu.h"
#include "startup/RatePopup.h"

namespace kf {
namespace {

constexpr int kFramesPerSecond = 60;
// The second service answers from its own thread within milliseconds; a
// check still silent after this is taken as one that never answers.
constexpr auto kLongestCheck = std::chrono::seconds(2);

// A popup the launch reports when it comes into view.
struct WatchedPopup {
  const char* name;
  bool (*shown)(const World& world);
};

template <typename Popup>
bool Shows(const World& world) {
  return world.FindObjectOfType<Popup>() != nullptr;
}

// The position of a row is also its index in Parts::shown, whose size follows from this table, so
// a new popup needs only a new row.
constexpr WatchedPopup kWatchedPopups[] = {
    {"GiftMenu", &Shows<GiftMenu>},
    {"OfflineMenu", &Shows<OfflineMenu>},
    {"RatePopup", &Shows<RatePopup>},
    {"NoInternetDialog", &Shows<NoInternetDialog>},
};
constexpr std::size_t kWatchedCount = std::size(kWatchedPopups);

}  // namespace

// Polls on the calling thread and runs the queued main-loop work there, since the answer arrives
// through that queue. It sleeps only when nothing was pending. Running out of time is not
// reported: the launch goes on without the answer.
void AwaitDependencyCheck(VTrackingManager& manager) {
  const auto until = std::chrono::steady_clock::now() + kLongestCheck;
  while (!manager.dependencyCheckDone() && std::chrono::steady_clock::now() < until) {
    if (MainLoopQueue::Main().RunPending() == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Declared in the order they are needed; they go in the reverse one, the
// world before the ad service it listens to and the analytics manager.
struct GameLaunch::Parts {
  explicit Parts(const GameLaunchOptions& launchOptions)
      : options(launchOptions), world(launchOptions.seed), app(world, clock) {}

  // The settings are copied, but the services they point to are not, so those must outlive the
  // launch.
  GameLaunchOptions options;
  // Stands before the analytics manager and the world so that it is destroyed after them.
  std::optional<ScopedWallClock> usingClock;
  std::unique_ptr<VTrackingManager> tracking;
  std::optional<HeadlessAds> ads;
  World world;
  HeadlessClock clock{kFramesPerSecond};
  Application app;
  long frames = 0;
  std::string scene;
  bool shown[kWatchedCount] = {};
  std::vector<LaunchNote> notes;
  std::string problem;
};

GameLaunch::GameLaunch(const GameLaunchOptions& options)
    : parts_(std::make_unique<Parts>(options)) {
  Parts& parts = *parts_;
  // The clock, notifications and ads are in place before the scene loads, because that scene's
  // managers are made during the first Step below.
  if (options.wallClock) parts.usingClock.emplace(*options.wallClock);
  if (options.notifications) NotificationService::Use(options.notifications);
  if (options.ads)
    parts.ads.emplace(parts.world, *options.ads, HeadlessAds::Manager::ByTheFirstScene);
  RegisterFirstScene(parts.world, parts.ads ? parts.ads->services() : AdsServices{},
                     options.splashTemplate);
  RegisterMenuScene(parts.world);
  RegisterLevelScene(parts.world);
  parts.world.sceneLoader().loadSeconds = options.sceneLoadSeconds;
  parts.world.LoadScene(std::string(kFirstSceneName));
  Step();  // the first scene stands at the end of this frame, its managers made

  TrackingServices services;
  services.analytics = options.analytics;
  services.second = options.second;
  services.initAds = &VAdsManager::InitInstance;
  parts.tracking = std::make_unique<VTrackingManager>(std::move(services));
  // A problem noted here makes RunToMenu return null without running a frame.
  if (VTrackingManager::Instance != parts.tracking.get())
    parts.problem = "another analytics manager stands already: the launch's is not the game's";
  if (options.second) AwaitDependencyCheck(*parts.tracking);
}

// What lives in the process beyond the world ends with the app too.
GameLaunch::~GameLaunch() {
  // Read before the reset, since the options go with Parts. The service is withdrawn only if this
  // launch installed it, and only once the world that may use it is gone.
  const bool ownNotifications = parts_->options.notifications != nullptr;
  parts_.reset();
  if (ownNotifications) NotificationService::Use(nullptr);
  OfflineManager::ForgetInstance();
  GlobalVariables::Reset();
}

void GameLaunch::Step() {
  Parts& parts = *parts_;
  parts.app.Step();
  ++parts.frames;
  if (parts.ads) parts.ads->AfterFrame();
  if (parts.options.wallClock) parts.options.wallClock->Advance(parts.clock.frameSeconds());
  // On the frame of a scene change only the scene is noted. Popups are looked at again from the
  // next frame, and one in view then gets a note even if it was noted in the scene before.
  if (parts.world.activeScene() != parts.scene) {
    parts.scene = parts.world.activeScene();
    parts.notes.push_back({seconds(), "scene " + parts.scene});
    // The new scene's screens show as authored until its first frame sets them.
    std::fill(std::begin(parts.shown), std::end(parts.shown), false);
    return;
  }
  for (std::size_t i = 0; i < kWatchedCount; ++i) {
    // Notes only the change from hidden to shown: a popup open for 100 frames gives one note, and
    // one closed and opened again gives two.
    const bool shows = kWatchedPopups[i].shown(parts.world);
    if (shows && !parts.shown[i])
      parts.notes.push_back({seconds(), std::string("popup ") + kWatchedPopups[i].name});
    parts.shown[i] = shows;
  }
}

MenuManager* GameLaunch::RunToMenu() {
  Parts& parts = *parts_;
  // Problems stick, so after a failed start or a failed run a further call gives null at once.
  if (!parts.problem.empty()) return nullptr;
  // The default 30 s allow 1800 frames. These are simulated frames, so a fast machine gets through
  // them sooner.
  const long mostFrames = std::lround(parts.options.mostSecondsToMenu * kFramesPerSecond);
  for (long frame = 0; frame < mostFrames; ++frame) {
    // Read before the step, so that the loop runs one more frame after the scene has become the
    // menu and the menu has started when it is returned.
    const bool atMenu = parts.world.activeScene() == kMenuSceneName;
    Step();  // the menu starts before its first frame
    if (atMenu) break;
  }
  MenuManager* menu = parts.world.activeScene() == kMenuSceneName
                          ? parts.world.FindObjectOfType<MenuManager>()
                          : nullptr;
  if (!menu && parts.problem.empty())
    parts.problem = "no main menu after " + ShortestText(parts.options.mostSecondsToMenu) +
                    " s: the scene is still \"" + parts.world.activeScene() + "\"";
  return menu;
}

World& GameLaunch::world() { return parts_->world; }
Application& GameLaunch::app() { return parts_->app; }
VTrackingManager& GameLaunch::tracking() { return *parts_->tracking; }
// Points into Parts, so it is valid only as long as the launch.
HeadlessAds* GameLaunch::ads() { return parts_->ads ? &*parts_->ads : nullptr; }
const std::vector<LaunchNote>& GameLaunch::notes() const { return parts_->notes; }
// Counts frames rather than real time: 90 frames are 1.5 s. The cast keeps the division from
// dropping the fraction.
double GameLaunch::seconds() const {
  return static_cast<double>(parts_->frames) / kFramesPerSecond;
}
const std::string& GameLaunch::problem() const { return parts_->problem; }

}  // namespace kf
