// The mediation service's notices, per format. The handler only hands each
// notice to the main loop, where the manager acts on it, so that no game code
// runs on the service's thread and an interstitial's close callback runs
// between frames like every other callback. The notice itself waits in the
// manager's ring; the main loop's job only says that one came, and is small
// enough to be held without an allocation.
#include <utility>

#include "platform/app/MainLoopQueue.h"
#include "services/TVal.h"
#include "services/VAdsManager.h"
#include "services/VTrackingManager.h"

namespace kf {

namespace {

constexpr std::string_view kAdMobNetwork = "AdMob";

void ReportImpression(std::string_view adType, std::optional<std::string_view> placement,
                      const AdInfo& info) {
  if (VTrackingManager* tracking = VTrackingManager::Instance)
    tracking->TrackAdImpression(adType, placement, info.adUnitId, info.networkName, info.revenue);
}

}  // namespace

std::int32_t& VAdsManager::FailuresOf(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return retryAttemptInter;
    case AdFormat::Rewarded:
      return rewardedRetryAttempt;
    case AdFormat::AppOpen:
      break;
  }
  return retryAttemptOAA;
}

// The handler holds no more than the manager and the format, so that setting
// a format up allocates nothing either. It may reach the manager from the
// service's thread: StopNotices, before the manager goes, waits for a running
// handler and stops the rest.
void VAdsManager::SetUp(AdFormat format) {
  services_.mediation->SetNotices(format, [this, format](AdNotice notice, const AdInfo& info) {
    HandOver(format, notice, info);
  });
  Load(format);
}

// On the service's thread: touches only the ring, the queue and the manager's
// handle, none of which changes after the manager is made.
void VAdsManager::HandOver(AdFormat format, AdNotice notice, const AdInfo& info) {
  notices_.Push(format, notice, info);
  MainLoopQueue* queue = services_.mainLoop ? services_.mainLoop : &MainLoopQueue::Main();
  queue->Post([self = Handle<VAdsManager>(this)] {
    if (VAdsManager* manager = self.Get()) manager->TakeNotice();
  });
}

void VAdsManager::TakeNotice() {
  AdFormat format = AdFormat::Interstitial;
  AdNotice notice = AdNotice::Loaded;
  if (notices_.Pop(format, notice, takenAd_)) OnNotice(format, notice, takenAd_);
}

void VAdsManager::StopNotices() {
  if (!isInited || !services_.mediation) return;
  for (AdFormat format : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded})
    services_.mediation->SetNotices(format, {});
}

// Loads and failures are the same for every format; the rest is its own.
void VAdsManager::OnNotice(AdFormat format, AdNotice notice, const AdInfo& info) {
  if (notice == AdNotice::LoadFailed) return ScheduleRetry(format);
  if (notice == AdNotice::Loaded) FailuresOf(format) = 0;
  if (notice == AdNotice::DisplayFailed) return Load(format);
  switch (format) {
    case AdFormat::Interstitial:
      return OnInterstitialNotice(notice, info);
    case AdFormat::Rewarded:
      return OnRewardedNotice(notice, info);
    case AdFormat::AppOpen:
      return OnAppOpenNotice(notice, info);
  }
}

void VAdsManager::OnInterstitialNotice(AdNotice notice, const AdInfo& info) {
  switch (notice) {
    case AdNotice::Hidden: {
      TrackAdComplete(TVal::Inter, Location(), false);
      lastTimeViewAds = Now();
      const AdCallback closed = std::exchange(closeInterCallback, AdCallback());
      closed.Run("interstitial close callback");
      LoadInterstitial();
      return;
    }
    case AdNotice::Clicked:
      return TrackAdClick(TVal::Inter, Location());
    case AdNotice::RevenuePaid:
      return ReportImpression(TVal::Inter, Location(), info);
    default:
      return;
  }
}

void VAdsManager::OnRewardedNotice(AdNotice notice, const AdInfo& info) {
  switch (notice) {
    case AdNotice::Displayed:
      return TrackAdFilled(TVal::Rv, Location());
    case AdNotice::Clicked:
      return TrackAdClick(TVal::Rv, Location());
    case AdNotice::RewardReceived:
      lastTimeViewAds = Now();
      isHaveRewardAds = true;
      TrackAdComplete(TVal::Rv, Location(), true);
      if (VTrackingManager* tracking = VTrackingManager::Instance) tracking->OnRewardedWatched();
      AdsLocation.reset();
      return;
    case AdNotice::RevenuePaid:
      return ReportImpression(TVal::Rv, Location(), info);
    case AdNotice::Hidden:
      return LoadRewardedAd();
    default:
      return;
  }
}

void VAdsManager::OnAppOpenNotice(AdNotice notice, const AdInfo& info) {
  switch (notice) {
    case AdNotice::Loaded:
      isAdmobOAA = info.networkName.find(kAdMobNetwork) != std::string::npos;
      return;
    case AdNotice::Hidden:
      TrackAdComplete(TVal::Oaa, TVal::PlaceAppResume, false);
      return LoadOAA();
    case AdNotice::RevenuePaid:
      return ReportImpression(TVal::Oaa, TVal::PlaceAppResume, info);
    default:
      return;
  }
}

}  // namespace kf
