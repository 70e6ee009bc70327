#pragma once
// The outside ad mediation service: started with an SDK key, it loads,
// reports and shows interstitials, rewarded videos and app-open ads by ad unit
// id. Like a real one it answers through notices that may come on a thread of
// its own; whoever listens hands them to the main loop.
#include <functional>
#include <string>
#include <string_view>

namespace kf {

enum class AdFormat { Interstitial, Rewarded, AppOpen };

std::string_view AdFormatName(AdFormat format);  // "interstitial", "rewarded", "app_open"

// What a notice tells about the ad it concerns.
struct AdInfo {
  std::string adUnitId;
  std::string networkName;  // the network that filled it; empty before a fill
  double revenue = 0;       // of this impression, in USD
};

enum class AdNotice {
  Loaded,
  LoadFailed,
  Displayed,
  DisplayFailed,
  Clicked,
  Hidden,
  RevenuePaid,
  RewardReceived  // rewarded videos only
};

std::string_view AdNoticeName(AdNotice notice);  // "loaded", "load failed", …

// Hears every notice of one format.
using AdNoticeHandler = std::function<void(AdNotice notice, const AdInfo& ad)>;

class AdMediationService {
 public:
  virtual ~AdMediationService() = default;

  virtual void SetSdkKey(std::string_view key) = 0;
  // `done` is called once when the service is ready, possibly on another thread.
  virtual void Initialize(std::function<void()> done) = 0;
  // Replaces the format's handler; an empty one stops its notices (a listener
  // that goes away), and none is called after this returns.
  virtual void SetNotices(AdFormat format, AdNoticeHandler handler) = 0;
  virtual void Load(AdFormat format, std::string_view adUnitId) = 0;
  virtual bool IsReady(AdFormat format, std::string_view adUnitId) = 0;
  virtual void Show(AdFormat format, std::string_view adUnitId) = 0;
};

}  // namespace kf
