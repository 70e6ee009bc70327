#pragma once
// A level's end kept in the plain store while the app is in the background,
// as the text stored under tk_pending_level_end: the level_end event's
// parameters and the failed progression's environment and stage, as JSON.
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/AnalyticsService.h"

namespace kf {

struct PendingLevelEnd {
  EventParams params;
  std::string environment;
  std::string stage;
  bool operator==(const PendingLevelEnd&) const = default;
};

std::string PendingLevelEndText(const PendingLevelEnd& record);
// The record in `text`; none when it is damaged or keeps no parameter.
std::optional<PendingLevelEnd> ReadPendingLevelEnd(std::string_view text);

}  // namespace kf
