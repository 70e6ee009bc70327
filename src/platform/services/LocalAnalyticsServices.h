#pragma once
// Both analytics stand-ins of one data directory, made together for a launch.
#include <memory>

#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalSecondAnalyticsService.h"
#include "platform/storage/DataDirectory.h"

namespace kf {

struct LocalAnalyticsServices {
  std::unique_ptr<LocalAnalyticsService> analytics;
  std::unique_ptr<LocalSecondAnalyticsService> second;

  static LocalAnalyticsServices Open(const DataDirectory& directory);
};

}  // namespace kf
