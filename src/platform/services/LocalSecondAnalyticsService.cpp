/*
 * Records analytics calls as lines of an events file and answers the dependency check from a
 * settings file. Each recording call builds its line in the shared line_ and hands it to events_
 * at once, so these calls belong on one thread. Collection starts switched off, and events and
 * user properties are dropped until SetCollectionEnabled(true). Only the check's callback runs on
 * another thread.
 */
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

}  // namespace

LocalSecondAnalyticsService::LocalSecondAnalyticsService(std::filesystem::path eventsFile,
                                                         std::filesystem::path settingsFile,
                                                         std::uintmax_t capBytes)
    : events_(std::move(eventsFile), capBytes), settingsFile_(std::move(settingsFile)) {}

LocalSecondAnalyticsService::~LocalSecondAnalyticsService() {
  // Destroying a std::thread that is still joinable ends the program, so this waits until the
  // callback has returned.
  if (check_.joinable()) check_.join();
}

std::string LocalSecondAnalyticsService::ConfiguredStatus() const {
  std::error_code error;
  if (!std::filesystem::exists(settingsFile_, error)) return std::string(kAvailable);
  std::ifstream in(settingsFile_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, broken text gives a discarded value, which is not an object and so falls
  // through to the error line.
  const Json settings = Json::parse(text.str(), nullptr, false);
  if (settings.is_object() && settings.contains(kStatusKey) && settings[kStatusKey].is_string())
    return settings[kStatusKey].get<std::string>();
  Log::Error("[LocalSecondAnalyticsService] " + settingsFile_.string() +
             " holds no text \"dependency_status\" — the check reports available");
  return std::string(kAvailable);
}

// The settings are read here, on the main loop; only the answer travels.
void LocalSecondAnalyticsService::CheckDependencies(std::function<void(std::string status)> done) {
  // Assigning over a joinable thread would end the program, so a second check first waits for the
  // earlier callback.
  if (check_.joinable()) check_.join();
  // The capture calls ConfiguredStatus on the caller's thread before the new one starts, so the
  // new thread never reads this object.
  check_ = std::thread([status = ConfiguredStatus(), done = std::move(done)] { done(status); });
}

void LocalSecondAnalyticsService::SetCollectionEnabled(bool enabled) {
  collecting_ = enabled;
  // Written whatever the state, so switching off leaves a line too.
  events_.Append(line_.Start("collection").Truth("enabled", enabled).Finish());
}

// Like the real service, nothing is kept while collection is off.
void LocalSecondAnalyticsService::LogEvent(std::string_view name,
                                           const std::vector<TypedParam>& params) {
  if (!collecting_) return;
  events_.Append(line_.Start("event").Text("name", name).Params(params).Finish());
}

void LocalSecondAnalyticsService::SetUserProperty(std::string_view key, std::string_view value) {
  if (!collecting_) return;
  events_.Append(line_.Start("user_property").Text("name", key).Text("value", value).Finish());
}

}  // namespace kf
