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

// The notices of one format. A handler left empty is not called.
struct AdNotices {
  std::function<void(const AdInfo&)> loaded;
  std::function<void(const AdInfo&)> loadFailed;
  std::function<void(const AdInfo&)> displayed;
  std::function<void(const AdInfo&)> displayFailed;
  std::function<void(const AdInfo&)> clicked;
  std::function<void(const AdInfo&)> hidden;
  std::function<void(const AdInfo&)> revenuePaid;
  std::function<void(const AdInfo&)> rewardReceived;  // rewarded videos only
};

class AdMediationService {
 public:
  virtual ~AdMediationService() = default;

  virtual void SetSdkKey(std::string_view key) = 0;
  // `done` is called once when the service is ready, possibly on another thread.
  virtual void Initialize(std::function<void()> done) = 0;
  // Replaces the format's handlers; empty notices stop them (a listener that goes away).
  virtual void SetNotices(AdFormat format, AdNotices notices) = 0;
  virtual void Load(AdFormat format, std::string_view adUnitId) = 0;
  virtual bool IsReady(AdFormat format, std::string_view adUnitId) = 0;
  virtual void Show(AdFormat format, std::string_view adUnitId) = 0;
};

}  // namespace kf
