#pragma once
// The second outside analytics service: events with typed parameters, user
// properties, a collection switch, and a start-up dependency check that
// finishes on a thread of its own.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kf {

struct TypedParam {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

class SecondAnalyticsService {
 public:
  virtual ~SecondAnalyticsService() = default;

  // The status the check reports when the service can be used.
  static constexpr std::string_view kAvailable = "available";

  // Starts the check; `done` is called once with the status, possibly on
  // another thread (it must hand its work to the main loop).
  virtual void CheckDependencies(std::function<void(std::string status)> done) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(std::string_view name, const std::vector<TypedParam>& params) = 0;
  virtual void SetUserProperty(std::string_view key, std::string_view value) = 0;
};

}  // namespace kf
