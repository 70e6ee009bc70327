#include "platform/services/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

namespace kf {
namespace {

using Json = nlohmann::ordered_json;

Json Line(std::string_view kind) {
  return Json{{"t", UtcTimeStampNow()}, {"kind", std::string(kind)}};
}

// Invalid UTF-8 in a name or value is written replaced, never refused.
std::string Dump(const Json& line) {
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path eventsFile,
                                             std::filesystem::path remoteConfigFile,
                                             std::uintmax_t capBytes)
    : events_(std::move(eventsFile), capBytes), remote_(std::move(remoteConfigFile)) {}

void LocalAnalyticsService::Start() { events_.Append(Dump(Line("start"))); }

void LocalAnalyticsService::SendEvent(std::string_view name, const EventParams& params) {
  Json line = Line("event");
  line["name"] = std::string(name);
  Json values = Json::object();
  for (const auto& [key, value] : params) values[key] = value;
  line["params"] = std::move(values);
  events_.Append(Dump(line));
}

void LocalAnalyticsService::SendProgression(ProgressionStatus status, std::string_view environment,
                                            std::string_view stage) {
  Json line = Line("progression");
  line["name"] = std::string(ProgressionStatusName(status));
  line["environment"] = std::string(environment);
  line["stage"] = std::string(stage);
  events_.Append(Dump(line));
}

void LocalAnalyticsService::SendAdRevenue(AdRevenueKind kind, std::string_view platform,
                                          std::string_view adUnitId, std::string_view placement,
                                          double revenue) {
  Json line = Line("ad_revenue");
  line["name"] = std::string(AdRevenueKindName(kind));
  line["platform"] = std::string(platform);
  line["ad_unit_id"] = std::string(adUnitId);
  line["placement"] = std::string(placement);
  line["revenue"] = revenue;
  events_.Append(Dump(line));
}

void LocalAnalyticsService::SetUserAttribute(std::string_view key, std::string_view value) {
  Json line = Line("user_attribute");
  line["name"] = std::string(key);
  line["value"] = std::string(value);
  events_.Append(Dump(line));
}

void LocalAnalyticsService::SetUserAttribute(std::string_view key, std::int32_t value) {
  Json line = Line("user_attribute");
  line["name"] = std::string(key);
  line["value"] = value;
  events_.Append(Dump(line));
}

void LocalAnalyticsService::SetUserAttribute(std::string_view key, bool value) {
  Json line = Line("user_attribute");
  line["name"] = std::string(key);
  line["value"] = value;
  events_.Append(Dump(line));
}

std::string LocalAnalyticsService::RemoteText(std::string_view key, std::string_view fallback) {
  auto value = remote_.Value(key);
  return value ? *value : std::string(fallback);
}

void LocalAnalyticsService::OnRemoteValuesArrived(std::function<void()> handler) {
  remote_.Watch(std::move(handler));
}

}  // namespace kf
