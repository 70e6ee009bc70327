// The mediation service's notices, per format. Each handler only hands its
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
  const auto handOver = [queue, self, format](Notice notice) {
    return [queue, self, format, notice](const AdInfo& info) {
      queue->Post([self, format, notice, info] {
        if (VAdsManager* manager = self.Get()) manager->OnNotice(format, notice, info);
      });
    };
  };
  AdNotices notices;
  notices.loaded = handOver(Notice::Loaded);
  notices.loadFailed = handOver(Notice::LoadFailed);
  notices.displayed = handOver(Notice::Displayed);
  notices.displayFailed = handOver(Notice::DisplayFailed);
  notices.clicked = handOver(Notice::Clicked);
  notices.hidden = handOver(Notice::Hidden);
  notices.revenuePaid = handOver(Notice::RevenuePaid);
  if (format == AdFormat::Rewarded) notices.rewardReceived = handOver(Notice::RewardReceived);
  services_.mediation->SetNotices(format, std::move(notices));
  Load(format);
}

void VAdsManager::StopNotices() {
  if (!isInited || !services_.mediation) return;
  for (AdFormat format : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded})
    services_.mediation->SetNotices(format, AdNotices());
}

// Loads and failures are the same for every format; the rest is its own.
void VAdsManager::OnNotice(AdFormat format, Notice notice, const AdInfo& info) {
  if (notice == Notice::LoadFailed) return ScheduleRetry(format);
  if (notice == Notice::Loaded) FailuresOf(format) = 0;
  if (notice == Notice::DisplayFailed) return Load(format);
  switch (format) {
    case AdFormat::Interstitial:
      return OnInterstitialNotice(notice, info);
    case AdFormat::Rewarded:
      return OnRewardedNotice(notice, info);
    case AdFormat::AppOpen:
      return OnAppOpenNotice(notice, info);
  }
}

void VAdsManager::OnInterstitialNotice(Notice notice, const AdInfo& info) {
  switch (notice) {
    case Notice::Hidden: {
      TrackAdComplete(TVal::Inter, Location(), false);
      lastTimeViewAds = Now();
      const AdCallback closed = std::exchange(closeInterCallback, AdCallback());
      closed.Run("interstitial close callback");
      LoadInterstitial();
      return;
    }
    case Notice::Clicked:
      return TrackAdClick(TVal::Inter, Location());
    case Notice::RevenuePaid:
      return ReportImpression(TVal::Inter, Location(), info);
    default:
      return;
  }
}

void VAdsManager::OnRewardedNotice(Notice notice, const AdInfo& info) {
  switch (notice) {
    case Notice::Displayed:
      return TrackAdFilled(TVal::Rv, Location());
    case Notice::Clicked:
      return TrackAdClick(TVal::Rv, Location());
    case Notice::RewardReceived:
      lastTimeViewAds = Now();
      isHaveRewardAds = true;
      TrackAdComplete(TVal::Rv, Location(), true);
      if (VTrackingManager* tracking = VTrackingManager::Instance) tracking->OnRewardedWatched();
      AdsLocation.reset();
      return;
    case Notice::RevenuePaid:
      return ReportImpression(TVal::Rv, Location(), info);
    case Notice::Hidden:
      return LoadRewardedAd();
    default:
      return;
  }
}

void VAdsManager::OnAppOpenNotice(Notice notice, const AdInfo& info) {
  switch (notice) {
    case Notice::Loaded:
      isAdmobOAA = info.networkName.find(kAdMobNetwork) != std::string::npos;
      return;
    case Notice::Hidden:
      TrackAdComplete(TVal::Oaa, TVal::PlaceAppResume, false);
      return LoadOAA();
    case Notice::RevenuePaid:
      return ReportImpression(TVal::Oaa, TVal::PlaceAppResume, info);
    default:
      return;
  }
}

}  // namespace kf
