/*
 * Plays one launch from process start to the return to the menu and fills a record of it.
 * RunCampaignLaunch sets the clock, notifications and event counting up around a GameLaunch, and
 * LaunchPlay drives that game through the tutorial or the planned levels. A failure ends the play
 * with its text in the record, while saving and counting still follow. The game is torn down
 * before the counts and the balance are read, so the order of scopes matters.
 */
#include "sim/CampaignLaunch.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "level/GamePlayManager.h"
#include "level/LevelScene.h"
#include "menu/MenuManager.h"
#include "menu/MenuScene.h"
#include "platform/app/WallClock.h"
#include "platform/scene/World.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/storage/PlainStore.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "sim/GameLaunch.h"
#include "sim/MenuCampaign.h"
#include "sim/MenuPresses.h"
#include "sim/MenuRewardsClaim.h"
#include "sim/TutorialRun.h"
#include "startup/OfflineManager.h"

namespace kf {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
// A scene change behind the fade takes about a second; ten is plenty.
constexpr long kSceneChangeFrames = 10 * kFramesPerSecond;

// Holds references only: the launch, the options and the record must outlive it, and so must the
// steppers it hands out, which capture this.
class LaunchPlay {
 public:
  LaunchPlay(GameLaunch& launch, const CampaignLaunchOptions& options, CampaignLaunchRecord& record)
      : launch_(launch), world_(launch.world()), options_(options), record_(record) {}

  void Run() {
    MenuManager* menu = launch_.RunToMenu();
    if (!menu) {
      Fail(launch_.problem());
      return;
    }
    const bool played = menu->TutorialMode() ? PlayTutorial(*menu) : PlayLevels();
    if (!played) return;
    // Waited for after both kinds of play, because a tutorial left early or a last level can still
    // have its scene change ahead.
    if (!BackInTheMenu()) {
      Fail("the launch did not come back to the main menu");
      return;
    }
    ClaimRewards();
  }

 private:
  void Step() { launch_.Step(); }
  std::function<void()> Stepper() {
    return [this] { Step(); };
  }

  void ClaimRewards() {
    MenuRewardsClaim claim;
    ClaimMenuRewards(world_, Stepper(), claim);
    record_.giftVideos += claim.giftVideos;
    record_.offlineClaims += claim.offlineClaims;
  }

  // The menu standing and started (it starts before its first frame).
  MenuManager* BackInTheMenu() {
    for (long frame = 0; frame < kSceneChangeFrames; ++frame) {
      if (world_.activeScene() == kMenuSceneName) {
        Step();
        return world_.FindObjectOfType<MenuManager>();
      }
      Step();
    }
    return nullptr;
  }

  // Unlike BackInTheMenu, this runs no further frame once the manager is found. The scene name
  // alone is not enough: frames go on until the manager exists too.
  GamePlayManager* InTheLevel() {
    for (long frame = 0; frame < kSceneChangeFrames; ++frame) {
      if (world_.activeScene() == kLevelSceneName)
        if (GamePlayManager* level = world_.FindObjectOfType<GamePlayManager>()) return level;
      Step();
    }
    return nullptr;
  }

  // The first launch's menu starts tutorial 1 by itself; a later launch
  // still in the tutorial takes its rewards and presses play.
  bool PlayTutorial(MenuManager& menu) {
    record_.tutorial = true;
    if (!menu._isFirstLaunchAutoStart) {
      ClaimRewards();
      if (!PressShownButton(world_, "PlayGame"))
        return Fail("the menu's play button does not answer");
    }
    GamePlayManager* level = InTheLevel();
    if (!level) return Fail("the tutorial's level scene did not come");
    TutorialRunOptions tutorial;
    tutorial.skill = options_.play.skill;
    tutorial.seed = options_.play.seed;
    tutorial.maxSecondsPerLevel = options_.play.maxSeconds;
    TutorialRunResult result;
    PlayTutorialLevels(world_, Stepper(), level, tutorial, result);
    if (result.error.empty()) return true;
    // Lost too often: the player leaves for the menu and comes back another time.
    if (!result.steps.empty() && result.steps.back().result != "win" && LeaveTheLevel())
      return true;
    // Reached when no step was played, when the last step was a win, or when no button led out of
    // the lost level.
    return Fail("tutorial: " + result.error);
  }

  // Tries a menu button already in view first and opens the pause menu only when that does not
  // answer. It just presses; Run waits for the menu scene to arrive.
  bool LeaveTheLevel() {
    if (PressShownButton(world_, "GoToMenu")) return true;
    return PressShownButton(world_, "PauseMenu") && PressShownButton(world_, "GoToMenu");
  }

  // The opened level, again and again: a lost one is tried once more.
  bool PlayLevels() {
    MenuCampaignOptions menuOptions;
    menuOptions.play = options_.play;
    menuOptions.fighterId = options_.fighterId;
    menuOptions.buyUpgrades = true;
    // PlayLevelFromMenu is given the world and the app rather than Stepper(), so its level frames
    // bypass GameLaunch::Step, which moves the wall clock. This observer moves it instead; the
    // tutorial needs none, as it plays through Stepper().
    const LevelFrameObserver clock = [this](long, World&, GamePlayManager&) {
      if (options_.wallClock) options_.wallClock->Advance(kFrameSeconds);
    };
    for (int played = 0; played < record_.plan.levelsToPlay; ++played) {
      // RunToMenu has left the first round standing in the menu; later rounds must first wait out
      // the change from the level scene.
      MenuManager* menu = played == 0 ? world_.FindObjectOfType<MenuManager>() : BackInTheMenu();
      if (!menu) return Fail("the launch did not come back to the main menu");
      // Together with the claim at the end of Run, a launch of three levels claims four times,
      // which is why the record's claim counts are added up rather than set.
      ClaimRewards();
      MenuLevelRun run;
      if (auto problem = PlayLevelFromMenu(world_, launch_.app(), *menu, menuOptions, NextLevel(),
                                           launch_.ads(), run, clock))
        return Fail(*problem);
    }
    return true;
  }

  // The difficulty's opened level (the last one once all are won).
  int NextLevel() const {
    const int opened = DataFunctions::GetOpenedLevel(options_.play.difficulty);
    return std::clamp(opened, 1, Config::CityTotalLevel);
  }

  // Returns false so that a caller can record the problem and give up in one statement.
  bool Fail(const std::string& problem) {
    record_.problem = problem;
    return false;
  }

  GameLaunch& launch_;
  World& world_;
  const CampaignLaunchOptions& options_;
  CampaignLaunchRecord& record_;
};

// The latest reminder already shown by `moment`, when the player taps one.
std::optional<int> TappedReminder(const LocalNotificationService& notifications,
                                  const CampaignLaunchPlan& plan, LocalTime moment) {
  if (!plan.tapsAReminder) return std::nullopt;
  // With reminders due at 09:00, 13:00 and 18:00 and a launch at 14:00, the one of 13:00 is taken.
  // Of two with the same time the first listed stays, as the comparison is strict.
  std::optional<int> tapped;
  LocalTime latest{};
  for (const ScheduledNotification& shown : notifications.Scheduled())
    if (shown.notification.fireTime <= moment &&
        (!tapped || shown.notification.fireTime > latest)) {
      tapped = shown.id;
      latest = shown.notification.fireTime;
    }
  return tapped;
}

}  // namespace

CampaignLaunchRecord RunCampaignLaunch(const CampaignLaunchPlan& plan, UtcTime moment,
                                       const CampaignLaunchOptions& options) {
  CampaignLaunchRecord record;
  record.plan = plan;
  record.started = moment;
  if (options.wallClock) options.wallClock->Set(moment);
  OfflineManager::ForgetInstance();  // a new process knows no reward yet
  // Lives outside the block below because the game sends events through it until it is torn down,
  // and its counts are read only after that.
  std::optional<CampaignTally> tally;
  if (options.analytics) tally.emplace(*options.analytics);
  {
    // A new process reads the phone's notifications anew.
    std::optional<LocalNotificationService> notifications;
    // Without a directory no reminder can open the game, and the launch keeps the notification
    // service already in use.
    if (options.dataDirectory) {
      notifications.emplace(*options.dataDirectory, std::nullopt);
      const WallClock& clock = options.wallClock ? *options.wallClock : WallClock::Current();
      record.openedFrom = TappedReminder(*notifications, plan, clock.ToLocal(moment));
      // Set before the GameLaunch is built, so that the game can find what opened it from its
      // first frame.
      if (record.openedFrom) notifications->SetOpenedFrom(record.openedFrom);
    }
    GameLaunchOptions launchOptions;
    launchOptions.notifications = notifications ? &*notifications : nullptr;
    launchOptions.seed = options.play.seed;
    launchOptions.analytics = tally ? &*tally : nullptr;
    launchOptions.second = options.second;
    launchOptions.ads = options.ads;
    launchOptions.wallClock = options.wallClock;
    // Declared after the notifications so that it goes first: its destructor withdraws the service
    // from use while the object still exists.
    GameLaunch launch(launchOptions);
    LaunchPlay(launch, options, record).Run();
  }
  DataFunctions::Plain().Save();  // as the app going to the background saves
  if (tally) record.counts = tally->counts();
  record.levelsPlayed = 0;
  // Ends of "win" 2 and "lose" 1 give three levels played and two won. Without an analytics
  // service there is no tally, and both stay 0 whatever was played.
  for (const auto& [result, count] : record.counts.levelEnds) record.levelsPlayed += count;
  const auto won = record.counts.levelEnds.find("win");
  record.levelsWon = won == record.counts.levelEnds.end() ? 0 : won->second;
  record.levelReached = DataFunctions::GetOpenedLevel(options.play.difficulty);
  record.balance = DataFunctions::GetIntData(Config::PP_Orange_Count, 0);
  // Without a wall clock of its own the launch takes no calendar time and ends at the moment it
  // started.
  record.ended = options.wallClock ? options.wallClock->UtcNow() : moment;
  return record;
}

}  // namespace kf
