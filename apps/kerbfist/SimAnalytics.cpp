#include "SimAnalytics.h"

#include <chrono>
#include <thread>

#include "platform/app/MainLoopQueue.h"
#include "services/VTrackingManager.h"

namespace kf {

namespace {

// The second service's check answers from its own thread; a run waits for it
// (briefly), so that every level's events reach both services in every run.
constexpr auto kLongestCheck = std::chrono::seconds(2);

void AwaitDependencyCheck(VTrackingManager& manager) {
  const auto until = std::chrono::steady_clock::now() + kLongestCheck;
  while (!manager.dependencyCheckDone() && std::chrono::steady_clock::now() < until) {
    if (MainLoopQueue::Main().RunPending() == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

std::optional<std::string> ReadRemoteValue(std::string_view text, std::vector<RemoteValue>& into) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0)
    return "--remote '" + std::string(text) + "' is not KEY=VALUE";
  const std::string key(text.substr(0, equals));
  if (!VTrackingManager::IsRemoteKey(key))
    return "--remote '" + std::string(text) + "': " + key + " is no remote tuning key";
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
