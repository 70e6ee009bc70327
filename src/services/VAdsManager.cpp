/*
 * Starts the mediation service, loads ads, answers show requests and spaces out retries. InitAds
 * checks the service and its settings; OnServiceInitialized then sets isInited, without which
 * loads do nothing, and sets up each format. An interstitial or rewarded request either hands a
 * loaded ad to the service and leaves its callback in a member for a later notice, or reports why
 * none showed. Failed loads come back through ScheduleRetry, and a granted reward through the flag
 * that Update reads.
 */
#include "services/VAdsManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/app/MainLoopQueue.h"
#include "platform/app/WallClock.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "services/TVal.h"
#include "services/VGlobalConfig.h"
#include "services/VTrackingManager.h"
#include "services/VeltoUtils.h"

namespace kf {

VAdsManager* VAdsManager::Instance = nullptr;

namespace {

using namespace std::chrono_literals;

// The shipped cooldowns, for a launch without the analytics manager.
constexpr std::int32_t kDefaultStartCooldown = 80;
constexpr std::int32_t kDefaultCooldown = 45;
constexpr std::int32_t kLongestRetryPower = 6;  // 64 s
constexpr std::string_view kNoAdToast = "No ad available!";

// Read at each request, so a value changed in the analytics manager counts from the next
// interstitial.
std::int32_t InterStartCooldown() {
  const VTrackingManager* tracking = VTrackingManager::Instance;
  return tracking ? tracking->inter_ads_start_cooldown : kDefaultStartCooldown;
}

std::int32_t InterCooldown() {
  const VTrackingManager* tracking = VTrackingManager::Instance;
  return tracking ? tracking->inter_ads_cooldown : kDefaultCooldown;
}

const std::string& AdUnitOf(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return VGlobalConfig::ADS_INTER_ID;
    case AdFormat::Rewarded:
      return VGlobalConfig::ADS_RV_ID;
    case AdFormat::AppOpen:
      break;
  }
  return VGlobalConfig::ADS_OAA;
}

std::string_view RetryNameOf(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return VAdsManager::kRetryInterstitial;
    case AdFormat::Rewarded:
      return VAdsManager::kRetryRewarded;
    case AdFormat::AppOpen:
      break;
  }
  return VAdsManager::kRetryAppOpen;
}

// Cuts the fraction instead of rounding, so 79.9 is logged as "79" and does not look like a
// cooldown of 80 already reached.
std::string WholeSeconds(double seconds) {
  return std::to_string(static_cast<long long>(std::trunc(seconds)));
}

}  // namespace

VAdsManager::VAdsManager(GameObject& owner, AdsServices services)
    : Component(owner), services_(std::move(services)) {
  if (!Instance) Instance = this;
  // Room taken once here lets later notices copy their texts into takenAd_ without allocating, as
  // long as they fit.
  takenAd_.adUnitId.reserve(AdNoticeRing::kTextRoom);
  takenAd_.networkName.reserve(AdNoticeRing::kTextRoom);
}

// Notices are stopped here as well as in OnDestroy, because the registered handlers hold a raw
// pointer to this manager. Instance is cleared only by the manager that holds it, so a second one
// going away leaves the first reachable.
VAdsManager::~VAdsManager() {
  StopNotices();
  if (Instance == this) Instance = nullptr;
}

VAdsManager& VAdsManager::Create(World& world, AdsServices services) {
  GameObject& object = world.CreateObject("VAdsManager");
  return object.AddComponent<VAdsManager>(std::move(services));
}

void VAdsManager::Awake() {
  world().DontDestroyOnLoad(gameObject());
  isInited = false;
  isFirstOpen = true;
}

void VAdsManager::OnDestroy() { StopNotices(); }

float VAdsManager::RetryDelay(std::int32_t failures) {
  // The clamp bounds the shift as well as the delay: a third failure gives 1 << 3, 8 seconds, and
  // a sixth or later one 64.
  return static_cast<float>(1 << std::clamp(failures, 1, kLongestRetryPower));
}

VAdsManager::TimePoint VAdsManager::Now() const {
  return services_.now ? services_.now() : WallClock::Current().SystemNow();
}

double VAdsManager::SecondsSince(TimePoint then) const {
  return std::chrono::duration<double>(Now() - then).count();
}

// The view points into AdsLocation, so it must be used before the placement is set again or reset.
std::optional<std::string_view> VAdsManager::Location() const {
  if (!AdsLocation) return std::nullopt;
  return std::string_view(*AdsLocation);
}

void VAdsManager::InitAds() {
  if (started_) {
    Log::Error("[VAdsManager] InitAds called again — the ads run already");
    return;
  }
  // Set before the checks below, so a start that fails them is not tried again in this launch.
  started_ = true;
  openAppTime = Now();
  // A day back is 86400 seconds, far beyond the default cooldown of 45, so at first only the start
  // cooldown holds an interstitial.
  lastTimeViewAds = openAppTime - 24h;
  if (!services_.mediation) {
    Log::Error("[VAdsManager] no ad mediation service — ads stay off this launch");
    return;
  }
  if (const std::string wrong = VGlobalConfig::Misconfigured(); !wrong.empty()) {
    Log::Error("[VAdsManager] ad configuration not in its form: " + wrong +
               " — ads stay off this launch");
    return;
  }
  MainLoopQueue* queue = services_.mainLoop ? services_.mainLoop : &MainLoopQueue::Main();
  // The service may answer late and on another thread, so the answer is posted to the main loop,
  // and the handle is looked up only when that job runs; a manager gone by then is passed over.
  const Handle<VAdsManager> self(this);
  services_.mediation->SetSdkKey(VGlobalConfig::ADS_SDK_KEY);
  services_.mediation->Initialize([queue, self] {
    queue->Post([self] {
      if (VAdsManager* manager = self.Get()) manager->OnServiceInitialized();
    });
  });
}

void VAdsManager::InitInstance() {
  if (!Instance) {
    Log::Error("[VAdsManager] no ad manager to start — ads stay off this launch");
    return;
  }
  Instance->InitAds();
}

// The app-open ad first: a player who leaves right after the launch comes back to it.
void VAdsManager::OnServiceInitialized() {
  // Must come before the SetUp calls: Load returns at once while this is false, and the first
  // loads would be lost.
  isInited = true;
  Log::Info(
      "[VAdsManager] ad mediation service ready — loading the app-open ad, the "
      "interstitial and the rewarded video");
  SetUp(AdFormat::AppOpen);
  SetUp(AdFormat::Interstitial);
  SetUp(AdFormat::Rewarded);
}

bool VAdsManager::IsReady(AdFormat format) const {
  return isInited && services_.mediation && services_.mediation->IsReady(format, AdUnitOf(format));
}

void VAdsManager::Load(AdFormat format) {
  if (!isInited || !services_.mediation) return;
  services_.mediation->Load(format, AdUnitOf(format));
}

void VAdsManager::LoadInterstitial() { Load(AdFormat::Interstitial); }
void VAdsManager::LoadRewardedAd() { Load(AdFormat::Rewarded); }
void VAdsManager::LoadOAA() { Load(AdFormat::AppOpen); }

void VAdsManager::ScheduleRetry(AdFormat format) {
  std::int32_t& failures = FailuresOf(format);
  // Stops counting at the largest value, where one more would overflow; the count returns to zero
  // when an ad of the format loads.
  if (failures < INT32_MAX) ++failures;
  Invoke(RetryNameOf(format), RetryDelay(failures), [this, format] { Load(format); });
}

bool VAdsManager::isRvReady() const { return IsReady(AdFormat::Rewarded); }

// The callback and placement are stored first, because the notices that use them arrive after this
// call has returned.
void VAdsManager::ShowInterAds(std::string_view adLocation, AdCallback callbackInter) {
  closeInterCallback = std::move(callbackInter);
  AdsLocation = std::string(adLocation);
  const double fromOpen = SecondsSince(openAppTime);
  const double fromLast = SecondsSince(lastTimeViewAds);
  const std::int32_t startCooldown = InterStartCooldown();
  // Both tests are strict: with the defaults, 80 seconds after the start is still too early and 81
  // is enough, provided more than 45 have passed since the last ad. A granted reward also restarts
  // that second count.
  if (fromOpen > startCooldown && fromLast > InterCooldown()) {
    if (IsReady(AdFormat::Interstitial)) {
      TrackAdFilled(TVal::Inter, adLocation);
      services_.mediation->Show(AdFormat::Interstitial, VGlobalConfig::ADS_INTER_ID);
      return;  // the callback waits for the close
    }
    TrackAdBlocked(TVal::Inter, adLocation, TVal::BlockNotReady);
    LoadInterstitial();
  } else {
    TrackAdBlocked(TVal::Inter, adLocation,
                   fromOpen <= startCooldown ? TVal::BlockStartCooldown : TVal::BlockCooldown);
    Log::Info("[VAdsManager] Inter gate: deltaFromOpen=" + WholeSeconds(fromOpen) +
              "s, deltaFromLast=" + WholeSeconds(fromLast) + "s");
  }
  // The member is emptied before the callback runs, so a callback that asks for another
  // interstitial can store its own without losing it.
  const AdCallback now = std::exchange(closeInterCallback, AdCallback());
  now.Run("interstitial close callback");
}

// The callback is kept only when a video is handed to the service; otherwise it is dropped unrun.
// The filled opportunity is reported by the Displayed notice, not here.
void VAdsManager::ShowRewardAds(AdCallback rewardCallback, std::string_view location) {
  AdsLocation = std::string(location);
  if (IsReady(AdFormat::Rewarded)) {
    rewardAdsRewardedCallback = std::move(rewardCallback);
    services_.mediation->Show(AdFormat::Rewarded, VGlobalConfig::ADS_RV_ID);
    return;
  }
  Log::Info("[VAdsManager] No rewarded video available for " + std::string(location) +
            " — nothing to show");
  TrackAdBlocked(TVal::Rv, location, TVal::BlockNoFill);
  VeltoUtils::showToastOnUiThread(kNoAdToast);
}

// The first call only clears the flag, so it neither shows nor reports anything.
void VAdsManager::ShowAdIfReady() {
  if (isFirstOpen) {
    isFirstOpen = false;
    return;
  }
  // The ad must be loaded and its Loaded notice must have named the AdMob network; failing either,
  // the attempt is reported as not ready and a load is requested.
  if (IsReady(AdFormat::AppOpen) && isAdmobOAA) {
    TrackAdFilled(TVal::Oaa, TVal::PlaceAppResume);
    services_.mediation->Show(AdFormat::AppOpen, VGlobalConfig::ADS_OAA);
    return;
  }
  TrackAdBlocked(TVal::Oaa, TVal::PlaceAppResume, TVal::BlockNotReady);
  LoadOAA();
}

void VAdsManager::OnApplicationPause(bool paused) {
  if (!paused) ShowAdIfReady();
}

// The reward reaches the game here, on the frame after its notice, once.
void VAdsManager::Update() {
  if (!isHaveRewardAds) return;
  // The flag and the callback are both taken before the reward runs, so a reward that requests
  // another video does not have its new callback wiped.
  isHaveRewardAds = false;
  const AdCallback reward = std::exchange(rewardAdsRewardedCallback, AdCallback());
  reward.Run("reward callback");
}

}  // namespace kf
