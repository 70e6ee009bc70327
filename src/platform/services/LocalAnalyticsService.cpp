/*
 * Turns each analytics call into one JSON line and answers remote text from a local file. Every
 * sending method follows the same path: Start on the shared line builder, the fields in their
 * written order, Finish, then Append to the events file. The builder is one member reused by all
 * of them, so the view from Finish must be written before another line starts, and two threads
 * must not send at the same time.
 */
#include "platform/services/LocalAnalyticsService.h"

namespace kf {

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path eventsFile,
                                             std::filesystem::path remoteConfigFile,
                                             std::uintmax_t capBytes)
    : events_(std::move(eventsFile), capBytes), remote_(std::move(remoteConfigFile)) {}

// Marks the start of a session in the file with a line that holds just the time stamp and the
// kind. The other methods do not depend on it having been called.
void LocalAnalyticsService::Start() { events_.Append(line_.Start("start").Finish()); }

// Append's result is not used: an event that cannot be written is dropped and the caller goes on.
void LocalAnalyticsService::SendEvent(std::string_view name, const EventParams& params) {
  events_.Append(line_.Start("event").Text("name", name).Params(params).Finish());
}

void LocalAnalyticsService::SendProgression(ProgressionStatus status, std::string_view environment,
                                            std::string_view stage) {
  // The status word takes the "name" field, so a completed stage reads as kind "progression" with
  // name "completed".
  events_.Append(line_.Start("progression")
                     .Text("name", ProgressionStatusName(status))
                     .Text("environment", environment)
                     .Text("stage", stage)
                     .Finish());
}

void LocalAnalyticsService::SendAdRevenue(AdRevenueKind kind, std::string_view platform,
                                          std::string_view adUnitId, std::string_view placement,
                                          double revenue) {
  events_.Append(line_.Start("ad_revenue")
                     .Text("name", AdRevenueKindName(kind))
                     .Text("platform", platform)
                     .Text("ad_unit_id", adUnitId)
                     .Text("placement", placement)
                     .Real("revenue", revenue)
                     .Finish());
}

void LocalAnalyticsService::SetUserAttribute(std::string_view key, std::string_view value) {
  events_.Append(line_.Start("user_attribute").Text("name", key).Text("value", value).Finish());
}

// The overloads share one line shape and differ in the JSON type of the value: 5 is written as a
// bare number, true as a bare word, and text in quotes.
void LocalAnalyticsService::SetUserAttribute(std::string_view key, std::int32_t value) {
  events_.Append(line_.Start("user_attribute").Text("name", key).Whole("value", value).Finish());
}

void LocalAnalyticsService::SetUserAttribute(std::string_view key, bool value) {
  events_.Append(line_.Start("user_attribute").Text("name", key).Truth("value", value).Finish());
}

std::string LocalAnalyticsService::RemoteText(std::string_view key, std::string_view fallback) {
  // A key that is present with an empty text still counts as a value; the fallback is used only
  // when there is none.
  auto value = remote_.Value(key);
  return value ? *value : std::string(fallback);
}

// Passes the handler on to the remote file's watcher, which then decides when it runs.
void LocalAnalyticsService::OnRemoteValuesArrived(std::function<void()> handler) {
  remote_.Watch(std::move(handler));
}

}  // namespace kf
