#pragma once
// Analytics services that keep what they receive in memory, for tests that
// look at what was sent or decide when the services answer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsService.h"
#include "platform/services/SecondAnalyticsService.h"

namespace kf::test {

struct SentEvent {
  std::string name;
  EventParams params;

  // The value of a parameter; nullopt when the event does not carry it.
  std::optional<std::string> Param(std::string_view key) const {
    for (const auto& [name_, value] : params)
      if (name_ == key) return value;
    return std::nullopt;
  }
};

struct SentAttribute {
  std::string key;
  std::string value;
  std::string type;  // "text", "int" or "bool"
};

class FakeAnalyticsService final : public AnalyticsService {
 public:
  struct Progression {
    ProgressionStatus status;
    std::string environment, stage;
  };
  struct AdRevenue {
    AdRevenueKind kind;
    std::string platform, adUnitId, placement;
    double revenue;
  };

  std::vector<SentEvent> events;
  std::vector<Progression> progressions;
  std::vector<AdRevenue> adRevenues;
  std::vector<SentAttribute> attributes;
  std::vector<std::pair<std::string, std::string>> remote;  // what the service knows
  std::function<void()> remoteValuesArrived;
  bool started = false;

  void Start() override { started = true; }
  void SendEvent(std::string_view name, const EventParams& params) override {
    events.push_back({std::string(name), params});
  }
  void SendProgression(ProgressionStatus status, std::string_view environment,
                       std::string_view stage) override {
    progressions.push_back({status, std::string(environment), std::string(stage)});
  }
  void SendAdRevenue(AdRevenueKind kind, std::string_view platform, std::string_view adUnitId,
                     std::string_view placement, double revenue) override {
    adRevenues.push_back(
        {kind, std::string(platform), std::string(adUnitId), std::string(placement), revenue});
  }
  void SetUserAttribute(std::string_view key, std::string_view value) override {
    attributes.push_back({std::string(key), std::string(value), "text"});
  }
  void SetUserAttribute(std::string_view key, std::int32_t value) override {
    attributes.push_back({std::string(key), std::to_string(value), "int"});
  }
  void SetUserAttribute(std::string_view key, bool value) override {
    attributes.push_back({std::string(key), value ? "true" : "false", "bool"});
  }
  std::string RemoteText(std::string_view key, std::string_view fallback) override {
    for (const auto& [known, value] : remote)
      if (known == key) return value;
    return std::string(fallback);
  }
  void OnRemoteValuesArrived(std::function<void()> handler) override {
    remoteValuesArrived = std::move(handler);
  }

  std::vector<const SentEvent*> Named(std::string_view name) const {
    std::vector<const SentEvent*> found;
    for (const SentEvent& event : events)
      if (event.name == name) found.push_back(&event);
    return found;
  }
  // The value of `param` in every event named `name`, in the order sent; an
  // event without it reads "<absent>".
  std::vector<std::string> ParamOfEach(std::string_view name, std::string_view param) const {
    std::vector<std::string> values;
    for (const SentEvent* event : Named(name))
      values.push_back(event->Param(param).value_or("<absent>"));
    return values;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const SentEvent& event : events) names.push_back(event.name);
    return names;
  }
  // The last value pushed for an attribute.
  std::optional<SentAttribute> Attribute(std::string_view key) const {
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it)
      if (it->key == key) return *it;
    return std::nullopt;
  }
};

class FakeSecondAnalyticsService final : public SecondAnalyticsService {
 public:
  struct Logged {
    std::string name;
    std::vector<TypedParam> params;
  };

  std::vector<Logged> events;
  std::vector<std::pair<std::string, std::string>> properties;
  std::optional<bool> collection;
  std::function<void(std::string)> pendingCheck;
  bool answerAtOnce = false;  // the check passes within the call, else at CompleteCheck

  void CheckDependencies(std::function<void(std::string status)> done) override {
    if (answerAtOnce)
      done(std::string(kAvailable));
    else
      pendingCheck = std::move(done);
  }
  // The check reports, as the real one does, from wherever the test calls it.
  void CompleteCheck(std::string status = std::string(kAvailable)) {
    if (auto done = std::move(pendingCheck)) done(std::move(status));
  }
  void SetCollectionEnabled(bool enabled) override { collection = enabled; }
  void LogEvent(std::string_view name, const std::vector<TypedParam>& params) override {
    events.push_back({std::string(name), params});
  }
  void SetUserProperty(std::string_view key, std::string_view value) override {
    properties.emplace_back(std::string(key), std::string(value));
  }
};

}  // namespace kf::test
