/*
 * Turns the two analytics enums into the fixed lower-case words written to event lines. A value
 * outside an enum leaves its switch and gets the word of the last return, so a caller never
 * receives empty text.
 */
#include "platform/services/AnalyticsService.h"

namespace kf {

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Started:
      return "started";
    case ProgressionStatus::Completed:
      return "completed";
    case ProgressionStatus::Failed:
      return "failed";
  }
  return "failed";
}

std::string_view AdRevenueKindName(AdRevenueKind kind) {
  switch (kind) {
    case AdRevenueKind::Interstitial:
      return "interstitial";
    case AdRevenueKind::Rewarded:
      return "rewarded";
    case AdRevenueKind::Banner:
      return "banner";
  }
  return "interstitial";
}

}  // namespace kf
