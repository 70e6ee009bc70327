#pragma once
// The outside analytics service as the game uses it: custom events with text
// parameters, progression events, ad-revenue events, user attributes, and
// remote configuration (a text per key, and a notice when new values arrive).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kf {

// Parameter name to text value, in the order the names were first set.
using EventParams = std::vector<std::pair<std::string, std::string>>;

enum class ProgressionStatus { Started, Completed, Failed };
enum class AdRevenueKind { Interstitial, Rewarded, Banner };

std::string_view ProgressionStatusName(ProgressionStatus status);  // "started", …
std::string_view AdRevenueKindName(AdRevenueKind kind);            // "interstitial", …

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  virtual void Start() = 0;
  virtual void SendEvent(std::string_view name, const EventParams& params) = 0;
  virtual void SendProgression(ProgressionStatus status, std::string_view environment,
                               std::string_view stage) = 0;
  virtual void SendAdRevenue(AdRevenueKind kind, std::string_view platform,
                             std::string_view adUnitId, std::string_view placement,
                             double revenue) = 0;
  virtual void SetUserAttribute(std::string_view key, std::string_view value) = 0;
  virtual void SetUserAttribute(std::string_view key, std::int32_t value) = 0;
  virtual void SetUserAttribute(std::string_view key, bool value) = 0;

  // The remote text of `key`, or `fallback` when the service has none.
  virtual std::string RemoteText(std::string_view key, std::string_view fallback) = 0;
  // Called, possibly on another thread, whenever new remote values have
  // arrived. The handler must not run game code there (see MainLoopQueue).
  virtual void OnRemoteValuesArrived(std::function<void()> handler) = 0;
};

}  // namespace kf
