#include "platform/services/LocalSecondAnalyticsService.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

namespace kf {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kStatusKey = "dependency_status";

std::string Dump(const Json& line) {
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Line(std::string_view kind) {
  return Json{{"t", UtcTimeStampNow()}, {"kind", std::string(kind)}};
}

}  // namespace

LocalSecondAnalyticsService::LocalSecondAnalyticsService(std::filesystem::path eventsFile,
                                                         std::filesystem::path settingsFile,
                                                         std::uintmax_t capBytes)
    : events_(std::move(eventsFile), capBytes), settingsFile_(std::move(settingsFile)) {}

LocalSecondAnalyticsService::~LocalSecondAnalyticsService() {
  if (check_.joinable()) check_.join();
}

std::string LocalSecondAnalyticsService::ConfiguredStatus() const {
  std::error_code error;
  if (!std::filesystem::exists(settingsFile_, error)) return std::string(kAvailable);
  std::ifstream in(settingsFile_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const Json settings = Json::parse(text.str(), nullptr, false);
  if (settings.is_object() && settings.contains(kStatusKey) && settings[kStatusKey].is_string())
    return settings[kStatusKey].get<std::string>();
  Log::Error("[LocalSecondAnalyticsService] " + settingsFile_.string() +
             " holds no text \"dependency_status\" — the check reports available");
  return std::string(kAvailable);
}

// The settings are read here, on the main loop; only the answer travels.
void LocalSecondAnalyticsService::CheckDependencies(std::function<void(std::string status)> done) {
  if (check_.joinable()) check_.join();
  check_ = std::thread([status = ConfiguredStatus(), done = std::move(done)] { done(status); });
}

void LocalSecondAnalyticsService::SetCollectionEnabled(bool enabled) {
  collecting_ = enabled;
  Json line = Line("collection");
  line["enabled"] = enabled;
  events_.Append(Dump(line));
}

// Like the real service, nothing is kept while collection is off.
void LocalSecondAnalyticsService::LogEvent(std::string_view name,
                                           const std::vector<TypedParam>& params) {
  if (!collecting_) return;
  Json line = Line("event");
  line["name"] = std::string(name);
  Json values = Json::object();
  for (const TypedParam& param : params)
    std::visit([&](const auto& value) { values[param.name] = value; }, param.value);
  line["params"] = std::move(values);
  events_.Append(Dump(line));
}

void LocalSecondAnalyticsService::SetUserProperty(std::string_view key, std::string_view value) {
  if (!collecting_) return;
  Json line = Line("user_property");
  line["name"] = std::string(key);
  line["value"] = std::string(value);
  events_.Append(Dump(line));
}

}  // namespace kf
