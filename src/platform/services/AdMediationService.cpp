/*
 * Turns ad formats and notices into fixed texts; the views point to string literals, so they stay
 * valid for the whole run.
 */
#include "platform/services/AdMediationService.h"

namespace kf {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    // Leaves the switch for the final return, so that every path gives a text.
    case AdFormat::AppOpen:
      break;
  }
  return "app_open";
}

std::string_view AdNoticeName(AdNotice notice) {
  switch (notice) {
    case AdNotice::Loaded:
      return "loaded";
    case AdNotice::LoadFailed:
      return "load failed";
    case AdNotice::Displayed:
      return "displayed";
    case AdNotice::DisplayFailed:
      return "display failed";
    case AdNotice::Clicked:
      return "clicked";
    case AdNotice::Hidden:
      return "hidden";
    case AdNotice::RevenuePaid:
      return "revenue";
    case AdNotice::RewardReceived:
      break;
  }
  return "reward";
}

}  // namespace kf
