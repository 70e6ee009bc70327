/*
 * Creates both local analytics services on the paths of one data directory and returns them in a
 * struct that owns them; neither is started here.
 */
#include "platform/services/LocalAnalyticsServices.h"

namespace kf {

LocalAnalyticsServices LocalAnalyticsServices::Open(const DataDirectory& directory) {
  LocalAnalyticsServices services;
  services.analytics =
      std::make_unique<LocalAnalyticsService>(directory.EventsFile(), directory.RemoteConfigFile());
  services.second = std::make_unique<LocalSecondAnalyticsService>(
      directory.SecondEventsFile(), directory.SecondServiceSettingsFile());
  return services;
}

}  // namespace kf
