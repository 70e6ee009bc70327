#include "SimAnalytics.h"

#include "services/VTrackingManager.h"
#include "sim/GameLaunch.h"

namespace kf {

std::optional<std::string> ReadRemoteValue(std::string_view text, std::vector<RemoteValue>& into) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0)
    return "--remote '" + std::string(text) + "' is not KEY=VALUE";
  const std::string key(text.substr(0, equals));
  if (!VTrackingManager::IsRemoteKey(key))
    return "--remote '" + std::string(text) + "': " + key + " is no remote tuning key";
  // Two values for one key leave the run's tuning a guess of which was meant.
  for (const auto& [earlierKey, earlierValue] : into)
    if (earlierKey == key)
      return "--remote " + key + " is given twice ('" + earlierValue + "' and '" +
             std::string(text.substr(equals + 1)) + "')";
  into.emplace_back(key, std::string(text.substr(equals + 1)));
  return std::nullopt;
}

SimAnalytics::SimAnalytics(const DataDirectory& directory, const std::vector<RemoteValue>& remote)
    : services_(LocalAnalyticsServices::Open(directory)) {
  TrackingServices services;
  services.analytics = services_.analytics.get();
  services.second = services_.second.get();
  manager_ = std::make_unique<VTrackingManager>(std::move(services));
  AwaitDependencyCheck(*manager_);
  if (remote.empty()) return;
  for (const auto& [key, value] : remote)
    services_.analytics->remoteConfig().SetOverride(key, value);
  manager_->UpdateRemoteConfig();  // a refused value logs its error line and keeps the old one
}

SimAnalytics::~SimAnalytics() = default;

}  // namespace kf
