#pragma once
// The one gateway for the game's analytics: every event and user attribute
// goes through here to the two outside services, stamped with a small player
// context (days since install, launch number, level, orange balance, A/B
// variant) whose counters live in the plain store; remote tuning values reach
// the game as this manager's fields, named like their remote keys.
//
// The manager lives for the whole launch, made once by the application (or a
// tool) with the services it reaches; made without services it only holds
// the built-in tuning values, as tests and tools want. It runs on the main
// loop only: the services' notices from other threads (the second service's
// dependency check, new remote values) come to it through the main loop's
// queue, so a refresh is never seen half applied and nothing is locked.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsService.h"
#include "platform/services/SecondAnalyticsService.h"
#include "services/RvD7Record.h"

namespace kf {

class MainLoopQueue;
class TParams;

// What the manager reaches outside the game; each piece may be left out.
struct TrackingServices {
  AnalyticsService* analytics = nullptr;
  SecondAnalyticsService* second = nullptr;
  MainLoopQueue* mainLoop = nullptr;  // MainLoopQueue::Main() when left out
  // The clock; the game's wall clock when left out (tests set the day and time).
  std::function<std::chrono::system_clock::time_point()> now;
  // System memory in MB as the engine reports it; the machine's when left out.
  std::function<int()> systemMemoryMb;
  // Starts the ad manager once the second service is usable.
  std::function<void()> initAds;
};

class VTrackingManager {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Tuning values only: no services, no start-up, no counters touched.
  VTrackingManager();
  // The start-up sequence of a launch, with these services.
  explicit VTrackingManager(TrackingServices services);
  ~VTrackingManager();
  VTrackingManager(const VTrackingManager&) = delete;
  VTrackingManager& operator=(const VTrackingManager&) = delete;

  // The first manager made becomes Instance and stays it while it lives.
  static VTrackingManager* Instance;

  static constexpr int TRACKING_VERSION = 2;
  static constexpr std::string_view PP_InstallEpochDay = "tk_install_day";
  static constexpr std::string_view PP_SessionsTotal = "tk_sessions_total";
  static constexpr std::string_view PP_LastPlayDay = "tk_last_play_day";
  static constexpr std::string_view PP_RvWatchedTotal = "tk_rv_total";
  static constexpr std::string_view PP_RvD7 = "tk_rv_d7";
  static constexpr std::string_view PP_InterSeenTotal = "tk_inter_total";
  static constexpr std::string_view PP_AttemptPrefix = "tk_attempt_";
  // A level's end kept while the app is in the background (see KeepPendingLevelEnd).
  static constexpr std::string_view PP_PendingLevelEnd = "tk_pending_level_end";
  static constexpr std::string_view kBestLevel = "best_level";
  // ad_platform of every ad-impression report: the local ad mediation's name.
  static constexpr std::string_view kAdMediationName = "localmediation";

  // True once the second service passed its dependency check; everything for
  // that service waits for it.
  bool isInited = false;
  // Shows the no-internet dialog while offline; configuration of the manager,
  // not remote-configurable.
  bool enable_require_internet = false;

  // Remote tuning values, in refresh order, at their built-in defaults.
  std::int32_t inter_ads_cooldown = 45;
  std::int32_t inter_ads_start_cooldown = 80;
  std::int32_t inter_start_level = 4;
  std::int32_t inter_fail_min_level = 10;
  std::int32_t rate_popup_level = 6;
  float upgrade_price_growth = 0.15f;
  std::int32_t upgrade_max_count = 40;
  std::int32_t offline_per_hour = 50;
  std::int32_t offline_cap = 1000;
  float ult_dmg_divisor = 6.0f;
  float tutorial_rage_mult = 3.0f;
  float level_values_multiplier = 0.06f;
  float boss_level_hp_mult = 1.3f;
  float boss_level_dmg_mult = 1.5f;
  float chapter_reward_mult = 3.0f;
  std::string character_milestones = "5:1,10:2,20:4,35:7,50:5";

  std::int32_t DayN() const { return _dayN; }
  std::int32_t SessionN() const { return _sessionN; }
  const std::string& AbVariant() const { return _abVariant; }
  std::int32_t SessionEventCount() const { return _sessionEventCount; }
  std::int32_t ContextLevelId() const { return _contextLevelId; }
  std::int32_t ContextGold() const { return _contextGold; }
  // The second service's dependency check has reported (either way).
  bool dependencyCheckDone() const { return dependencyCheckDone_; }

  // ---- reporting (VTrackingReports.cpp) ----
  void Track(std::string_view eventName);
  void Track(std::string_view eventName, TParams* p);
  void Track(std::string_view eventName, TParams& p) { Track(eventName, &p); }
  // The core send; the context parameters are added into the caller's dictionary.
  void Track(std::string_view eventName, EventParams& eventParameters);
  void TrackFtueStep(std::int32_t stepId, std::string_view stepName, std::string_view result);
  void TrackPopup(std::string_view popupName, std::string_view action);
  void TrackError(std::string_view where, std::string_view code, std::string_view message);
  // An absent placement is "none".
  void TrackAdImpression(std::string_view adType, std::optional<std::string_view> placement,
                         std::string_view adUnitId, std::string_view network, double revenue);
  // The analytics service's progression event (level start and end).
  void TrackProgression(ProgressionStatus status, std::string_view environment,
                        std::string_view stage);
  // Adds the player context to a dictionary, as Track does (a caller's value wins).
  void AddContext(EventParams& params) const;
  // A level_end (with the player context of now) and its failed progression,
  // kept in the plain store and sent at the next launch unless dropped first:
  // an attempt left in the background on its game-over panel is lost only if
  // the player never comes back to it.
  void KeepPendingLevelEnd(EventParams params, std::string_view environment,
                           std::string_view stage);
  void DropPendingLevelEnd();
  void SetUserAttr(std::string_view key, std::string_view value);
  void SetUserAttr(std::string_view key, const char* value) {
    SetUserAttr(key, std::string_view(value ? value : ""));
  }
  void SetUserAttr(std::string_view key, std::int32_t value);
  void SetUserAttr(std::string_view key, bool value);

  // ---- player context and counters (VTrackingContext.cpp) ----
  void SetContextLevel(std::int32_t levelId) { _contextLevelId = levelId; }
  void SetContextGold(std::int32_t gold);
  std::int32_t NextSessionLevelNo() { return ++_sessionLevelNo; }
  std::int32_t BumpAttempt(std::int32_t levelId);
  std::int32_t GetAttempt(std::int32_t levelId) const;
  void ClearAttempt(std::int32_t levelId);
  void OnRewardedWatched();
  void OnInterSeen();
  void MarkNotificationOpen() { _pendingNotificationOpen = true; }
  std::string_view GetDeviceTier() const;
  std::int32_t GetRamMb() const;
  std::int32_t SecondsSinceInstall() const;
  static std::int32_t EpochDay(TimePoint utc);
  // 31-hash over the UTF-16 code units of `s` (given in UTF-8), bit 31 cleared.
  static std::int32_t StableHash(std::string_view s);
  std::int64_t GetRvD7Count() const;
  void BumpRvD7();
  RvD7Map ParseRvD7(std::int32_t today) const;
  // The engine's application-pause notice: a return after 30 s or more is a warm app_open.
  void OnApplicationPause(bool paused);

  // ---- remote configuration (VTrackingRemote.cpp) ----
  void UpdateRemoteConfig();
  std::int32_t ReadRemoteInt(std::string_view key, std::int32_t currentValue);
  float ReadRemoteFloat(std::string_view key, float currentValue);
  // key=value, … of every tuning value in refresh order, as the refresh logs it.
  std::string ConfigSummary() const;
  // One of the remote keys above (a designer's try names one of these).
  static bool IsRemoteKey(std::string_view key);

 private:
  void StartUp();
  void InitContext();
  void TrackDayFirstSession(std::int32_t today);
  void PushStartUpAttributes();
  void SendPendingLevelEnd();
  void LaunchDependencyCheck();
  void OnDependencyCheck(const std::string& status);
  void ListenForRemoteValues();
  // A job for the main loop that is dropped when this manager is gone.
  std::function<void()> OnMainLoop(std::function<void(VTrackingManager&)> job);
  TimePoint Now() const;
  std::int32_t Today() const { return EpochDay(Now()); }

  TrackingServices services_;
  std::int32_t _dayN = 0;
  std::int32_t _sessionN = 0;
  std::int32_t _contextLevelId = 0;
  std::int32_t _contextGold = 0;
  std::string _abVariant = "control";
  std::optional<TimePoint> _lastPauseTime;
  bool _pendingNotificationOpen = false;
  std::int32_t _sessionEventCount = 0;
  std::int32_t _sessionLevelNo = 0;
  TimePoint launchStarted_;
  bool dependencyCheckDone_ = false;
  std::vector<TypedParam> typed_;  // reused for every second-service event
  // Shared with the jobs this manager hands to the main loop; cleared when it goes.
  std::shared_ptr<VTrackingManager*> self_;
};

}  // namespace kf
