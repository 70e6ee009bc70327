#pragma once
// The ad the window's ad service is showing, as a phone would show it: from
// the moment the game asks the service to show an ad until the service says
// it closed (or could not be shown), a full-screen card stands over the game,
// naming the kind of ad and the seconds left, and takes the player's taps and
// keys. It stands between the game's ad manager and the service and passes
// every call and notice through unchanged, so a rewarded video still pays
// only when the service says it was watched. The service's notices may come
// on a thread of its own.
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/AdMediationService.h"
#include "platform/services/AdMediationSettings.h"

namespace kf {

class AdOnScreen final : public AdMediationService {
 public:
  // `settings`: how long the service keeps each kind of ad on screen;
  // `now`: seconds of the clock the countdown follows.
  AdOnScreen(AdMediationService& service, const AdMediationSettings& settings,
             std::function<double()> now);

  void SetSdkKey(std::string_view key) override { service_.SetSdkKey(key); }
  void Initialize(std::function<void()> done) override { service_.Initialize(std::move(done)); }
  void SetNotices(AdFormat format, AdNoticeHandler handler) override;
  void Load(AdFormat format, std::string_view adUnitId) override {
    service_.Load(format, adUnitId);
  }
  bool IsReady(AdFormat format, std::string_view adUnitId) override {
    return service_.IsReady(format, adUnitId);
  }
  void Show(AdFormat format, std::string_view adUnitId) override;

  // An ad is on screen: the service was asked to show it and has not closed it.
  bool Showing();
  // The card's text while an ad shows; empty when none does. The text is
  // kept and only written again when the whole seconds left change.
  std::string_view CardText();

 private:
  void Closed(AdFormat format);
  double ShowSeconds(AdFormat format) const;

  AdMediationService& service_;
  AdMediationSettings settings_;
  std::function<double()> now_;

  std::mutex mutex_;  // what is showing: set by Show, ended by the service's notice
  std::optional<AdFormat> showing_;
  double shownAt_ = 0;

  // The main loop's own: the card's text, and the ad and seconds left it shows.
  std::string card_;
  int cardSeconds_ = 0;
  std::optional<AdFormat> cardFormat_;
};

}  // namespace kf
