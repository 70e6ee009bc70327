// The mediation service's notices, per format. The handler only hands each
// notice to the main loop, where the manager acts on it, so that no game code
// runs on the service's thread and an interstitial's close callback runs
// between frames like every other callback.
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

void VAdsManager::SetUp(AdFormat format) {
  MainLoopQueue* queue = services_.mainLoop ? services_.mainLoop : &MainLoopQueue::Main();
  const Handle<VAdsManager> self(this);
  services_.mediation->SetNotices(format,
                                  [queue, self, format](AdNotice notice, const AdInfo& info) {
                                    queue->Post([self, format, notice, info] {
                                      if (VAdsManager* manager = self.Get())
                                        manager->OnNotice(format, notice, info);
                                    });
                                  });
  Load(format);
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
