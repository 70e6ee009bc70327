#include "platform/services/AdMediationService.h"

namespace kf {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      break;
  }
  return "app_open";
}

}  // namespace kf
