#pragma once
// The second analytics service's stand-in: typed events and user properties
// become JSON lines of analytics/events2.jsonl (integers as JSON integers,
// reals as JSON reals). Its dependency check finishes on a thread of its own
// with "available", unless analytics/second_service.json in the data
// directory names another status, {"dependency_status": "missing_update"},
// to try a launch without the second service and without ads.
#include <filesystem>
#include <string>
#include <thread>

#include "platform/services/JsonLineText.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/services/SecondAnalyticsService.h"

namespace kf {

class LocalSecondAnalyticsService final : public SecondAnalyticsService {
 public:
  LocalSecondAnalyticsService(std::filesystem::path eventsFile, std::filesystem::path settingsFile,
                              std::uintmax_t capBytes = JsonLinesFile::kDefaultCapBytes);
  ~LocalSecondAnalyticsService() override;
  LocalSecondAnalyticsService(const LocalSecondAnalyticsService&) = delete;
  LocalSecondAnalyticsService& operator=(const LocalSecondAnalyticsService&) = delete;

  void CheckDependencies(std::function<void(std::string status)> done) override;
  void SetCollectionEnabled(bool enabled) override;
  void LogEvent(std::string_view name, const std::vector<TypedParam>& params) override;
  void SetUserProperty(std::string_view key, std::string_view value) override;

  // The status the settings file asks for ("available" without one); read on
  // the main loop, with an error line for a settings file that is unreadable.
  std::string ConfiguredStatus() const;

 private:
  JsonLinesFile events_;
  JsonLineText line_;  // kept, so an event in a running level allocates nothing
  std::filesystem::path settingsFile_;
  bool collecting_ = false;
  std::thread check_;
};

}  // namespace kf
