// The ad manager's four reports, static so that any screen may send one (the
// in-level menus report their own level gates).
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/TVal.h"
#include "services/VAdsManager.h"
#include "services/VTrackingManager.h"

namespace kf {

namespace {

// Sends one event for filled and blocked chances alike, told apart by the filled value and the
// reason. A held interstitial, for example, goes out as "inter", "false" and "cooldown". Without
// an analytics manager it returns before any parameter is built.
void TrackOpportunity(std::string_view adType, std::optional<std::string_view> placement,
                      bool filled, std::string_view reason) {
  VTrackingManager* tracking = VTrackingManager::Instance;
  if (!tracking) return;
  // The builder is a temporary that lives until the whole Track call ends, so the reference handed
  // along the chain stays valid throughout.
  tracking->Track(TEvent::AdOpportunity, TParams::New()
                                             .Set(TParam::AdType, adType)
                                             .Set(TParam::Placement, placement.value_or(""))
                                             .Set(TParam::Filled, filled)
                                             .Set(TParam::BlockReason, reason));
}

}  // namespace

void VAdsManager::TrackAdBlocked(std::string_view adType, std::optional<std::string_view> placement,
                                 std::string_view reason) {
  TrackOpportunity(adType, placement, false, reason);
}

void VAdsManager::TrackAdFilled(std::string_view adType,
                                std::optional<std::string_view> placement) {
  // The reason is sent even when nothing was blocked, so both kinds of opportunity carry the same
  // parameters.
  TrackOpportunity(adType, placement, true, TVal::BlockNone);
}

// The rewarded value separates a video that granted its reward from an interstitial or app-open ad
// that merely closed; those two pass false.
void VAdsManager::TrackAdComplete(std::string_view adType,
                                  std::optional<std::string_view> placement, bool rewarded) {
  VTrackingManager* tracking = VTrackingManager::Instance;
  if (!tracking) return;
  tracking->Track(TEvent::AdComplete,
                  TParams::New()
                      .Set(TParam::AdType, adType)
                      .Set(TParam::Placement, placement.value_or(TVal::PlaceNone))
                      .Set(TParam::Rewarded, rewarded));
}

// Sent from the interstitial and rewarded notices, so it must be called while AdsLocation still
// holds the placement of the ad that was clicked.
void VAdsManager::TrackAdClick(std::string_view adType, std::optional<std::string_view> placement) {
  VTrackingManager* tracking = VTrackingManager::Instance;
  if (!tracking) return;
  tracking->Track(TEvent::AdClick,
                  TParams::New()
                      .Set(TParam::AdType, adType)
                      .Set(TParam::Placement, placement.value_or(TVal::PlaceNone)));
}

}  // namespace kf
