#pragma once
// The analytics service's stand-in: every event, progression event, ad-revenue
// event and user attribute it receives becomes one JSON line of
// analytics/events.jsonl in the data directory (with a time stamp, the kind,
// the name and the values as received); remote values come from
// remote_config.json beside it (RemoteConfigFile).
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/services/AnalyticsService.h"
#include "platform/services/JsonLineText.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/services/RemoteConfigFile.h"

namespace kf {

class LocalAnalyticsService final : public AnalyticsService {
 public:
  LocalAnalyticsService(std::filesystem::path eventsFile, std::filesystem::path remoteConfigFile,
                        std::uintmax_t capBytes = JsonLinesFile::kDefaultCapBytes);

  void Start() override;
  void SendEvent(std::string_view name, const EventParams& params) override;
  void SendProgression(ProgressionStatus status, std::string_view environment,
                       std::string_view stage) override;
  void SendAdRevenue(AdRevenueKind kind, std::string_view platform, std::string_view adUnitId,
                     std::string_view placement, double revenue) override;
  void SetUserAttribute(std::string_view key, std::string_view value) override;
  void SetUserAttribute(std::string_view key, std::int32_t value) override;
  void SetUserAttribute(std::string_view key, bool value) override;
  std::string RemoteText(std::string_view key, std::string_view fallback) override;
  void OnRemoteValuesArrived(std::function<void()> handler) override;

  RemoteConfigFile& remoteConfig() { return remote_; }

 private:
  JsonLinesFile events_;
  JsonLineText line_;  // kept, so an event in a running level allocates nothing
  RemoteConfigFile remote_;
};

}  // namespace kf
