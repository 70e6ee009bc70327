#pragma once
// The game's ads: interstitials after a level, rewarded videos for a reward
// (a revive, doubled oranges, the gift, the doubled offline reward) and an
// app-open ad on a return to the game. The manager lives on a long-lived
// object of the first scene and is reached through Instance. It touches the
// mediation service only once the analytics manager has started it
// (InitAds); from then on it keeps one ad of each format loaded, retrying
// failed loads ever more slowly, decides when an interstitial may show, and
// reports every opportunity, completion, click and impression.
//
// Everything here runs on the main loop: the service's notices, which may
// come on another thread, are handed over through the main loop's queue. A
// reward is delivered by the manager's own frame after its notice, once.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/services/AdMediationService.h"
#include "services/AdCallback.h"
#include "services/AdNoticeRing.h"

namespace kf {

class MainLoopQueue;
class World;

// What the manager reaches outside the game; each piece may be left out.
struct AdsServices {
  AdMediationService* mediation = nullptr;  // none: every request ends unfilled
  MainLoopQueue* mainLoop = nullptr;        // MainLoopQueue::Main() when left out
  // The local clock of the cooldowns; the game's wall clock when left out.
  std::function<std::chrono::system_clock::time_point()> now;
};

class VAdsManager : public Component {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  explicit VAdsManager(GameObject& owner, AdsServices services = {});
  ~VAdsManager() override;

  // The first manager made becomes Instance and stays it while it lives.
  static VAdsManager* Instance;
  // The first scene's long-lived object "VAdsManager" carrying a manager.
  static VAdsManager& Create(World& world, AdsServices services);

  // Names of the delayed loads after a failed one.
  static constexpr std::string_view kRetryInterstitial = "LoadInterstitial";
  static constexpr std::string_view kRetryRewarded = "LoadRewardedAd";
  static constexpr std::string_view kRetryAppOpen = "LoadOAA";
  // Seconds before the next load after `failures` consecutive failed ones: 2, 4, … 64.
  static float RetryDelay(std::int32_t failures);

  bool isInited = false;
  // Placement of the interstitial or rewarded video requested or showing;
  // empty once a reward is granted.
  std::optional<std::string> AdsLocation;
  std::int32_t rewardedRetryAttempt = 0;
  std::int32_t retryAttemptInter = 0;
  std::int32_t retryAttemptOAA = 0;
  AdCallback rewardAdsRewardedCallback;
  AdCallback closeInterCallback;
  // A reward was granted and waits for the next frame.
  bool isHaveRewardAds = false;
  // Until InitAds both lie a century back, so that no cooldown holds
  // whatever the clock (a headless run's starts at the epoch).
  static constexpr TimePoint kLongAgo = TimePoint() - std::chrono::hours(24 * 365 * 100);
  TimePoint openAppTime = kLongAgo;
  TimePoint lastTimeViewAds = kLongAgo;
  bool isFirstOpen = true;
  bool isAdmobOAA = false;

  // Starts the mediation service; the analytics manager calls it once.
  void InitAds();
  // InitAds of Instance: what a launch gives the analytics manager to call
  // once its dependency check has passed (TrackingServices::initAds).
  static void InitInstance();
  // An interstitial if the cooldowns allow one and one is loaded; the
  // callback runs when it closes, or within this call when none shows.
  void ShowInterAds(std::string_view adLocation, AdCallback callbackInter = {});
  // A rewarded video; the callback runs on the frame after the reward, once,
  // and never when no reward is granted.
  void ShowRewardAds(AdCallback rewardCallback, std::string_view location);
  bool isRvReady() const;
  void LoadInterstitial();
  void LoadRewardedAd();
  void LoadOAA();
  // The app-open attempt at a return to the foreground.
  void ShowAdIfReady();

  // Reports to the analytics manager; nothing when it is absent. An absent
  // placement is sent as the empty text (opportunities) or "none" (the rest).
  static void TrackAdBlocked(std::string_view adType, std::optional<std::string_view> placement,
                             std::string_view reason);
  static void TrackAdFilled(std::string_view adType, std::optional<std::string_view> placement);
  static void TrackAdComplete(std::string_view adType, std::optional<std::string_view> placement,
                              bool rewarded);
  static void TrackAdClick(std::string_view adType, std::optional<std::string_view> placement);

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  // ---- set-up and loads (VAdsManager.cpp) ----
  void OnServiceInitialized();
  void Load(AdFormat format);
  // A failed load: the next one after the delay of the failures so far.
  void ScheduleRetry(AdFormat format);
  bool IsReady(AdFormat format) const;
  TimePoint Now() const;
  double SecondsSince(TimePoint then) const;
  std::optional<std::string_view> Location() const;

  // ---- notices (VAdsNotices.cpp) ----
  // Registers the format's handler (which hands each notice to the main loop)
  // and asks for its first load.
  void SetUp(AdFormat format);
  // A notice from the service, into the ring, and a job for the main loop to take it.
  void HandOver(AdFormat format, AdNotice notice, const AdInfo& info);
  // On the main loop: the oldest notice the service has sent.
  void TakeNotice();
  void OnNotice(AdFormat format, AdNotice notice, const AdInfo& info);
  void OnInterstitialNotice(AdNotice notice, const AdInfo& info);
  void OnRewardedNotice(AdNotice notice, const AdInfo& info);
  void OnAppOpenNotice(AdNotice notice, const AdInfo& info);
  // Counter of consecutive failed loads of the format.
  std::int32_t& FailuresOf(AdFormat format);
  // The service stops calling this manager (it is going away).
  void StopNotices();

  AdsServices services_;
  bool started_ = false;
  AdNoticeRing notices_;  // filled on the service's thread, emptied by TakeNotice
  AdInfo takenAd_;        // the ad of the notice being acted on, in room kept for it
};

}  // namespace kf
