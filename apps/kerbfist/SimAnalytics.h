#pragma once
// The analytics of a sim run, as a launch of the game has them: the local
// services of the data directory, the analytics manager, and the designer's
// remote values (--remote KEY=VALUE) applied before any level starts.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/LocalAnalyticsServices.h"
#include "platform/storage/DataDirectory.h"

namespace kf {

class VTrackingManager;

using RemoteValue = std::pair<std::string, std::string>;

// "KEY=VALUE" for a remote tuning key, or what is wrong with it.
std::optional<std::string> ReadRemoteValue(std::string_view text, std::vector<RemoteValue>& into);

class SimAnalytics {
 public:
  SimAnalytics(const DataDirectory& directory, const std::vector<RemoteValue>& remote);
  ~SimAnalytics();
  SimAnalytics(const SimAnalytics&) = delete;
  SimAnalytics& operator=(const SimAnalytics&) = delete;

  VTrackingManager& manager() { return *manager_; }

 private:
  LocalAnalyticsServices services_;
  std::unique_ptr<VTrackingManager> manager_;
};

}  // namespace kf
