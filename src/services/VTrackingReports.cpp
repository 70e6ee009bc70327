// Sending: events with the player context, user attributes, ad impressions.
#include <string>

#include "platform/core/Log.h"
#include "services/EventValueTyping.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/TVal.h"
#include "services/VTrackingManager.h"

namespace kf {
namespace {

// Counted in characters, not bytes, so the text sent can be longer than 64 bytes.
constexpr std::size_t kErrorMessageLength = 64;

bool Holds(const EventParams& params, std::string_view name) {
  for (const auto& entry : params)
    if (entry.first == name) return true;
  return false;
}

// Never replaces an entry, which is what lets a caller's own value win over the context.
void AddIfAbsent(EventParams& params, std::string_view name, std::string value) {
  if (!Holds(params, name)) params.emplace_back(std::string(name), std::move(value));
}

// The first `count` characters (UTF-8 sequences kept whole).
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  // `at` always rests on the start of a sequence: bytes of the form 10xxxxxx continue the previous
  // character and are skipped with it. For "né!" and a count of 2 it goes 0, 1, 3, so the result
  // is the three bytes of "né".
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size() && characters < count; ++characters) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

// Any type other than rewarded or banner is reported as an interstitial, unknown ones included.
AdRevenueKind RevenueKindOf(std::string_view adType) {
  if (adType == TVal::Rv) return AdRevenueKind::Rewarded;
  if (adType == TVal::Banner) return AdRevenueKind::Banner;
  return AdRevenueKind::Interstitial;
}

}  // namespace

// Calling this twice is harmless, as the second call finds every name present. A kept level end
// relies on that: it is stamped before it is stored, so sending it at the next launch does not put
// that launch's level or gold over the old ones.
void VTrackingManager::AddContext(EventParams& params) const {
  AddIfAbsent(params, TParam::DayN, std::to_string(_dayN));
  AddIfAbsent(params, TParam::SessionN, std::to_string(_sessionN));
  AddIfAbsent(params, TParam::LevelId, std::to_string(_contextLevelId));
  AddIfAbsent(params, TParam::Gold, std::to_string(_contextGold));
  AddIfAbsent(params, TParam::AbVariant, _abVariant);
}

void VTrackingManager::Track(std::string_view eventName) {
  EventParams none;
  Track(eventName, none);
}

// A null builder still sends the event, with the context alone.
void VTrackingManager::Track(std::string_view eventName, TParams* p) {
  if (!p) return Track(eventName);
  Track(eventName, p->Build());
}

// An empty name is refused before the dictionary or the counter is touched. Until isInited is set
// the second service misses the event for good, since nothing is queued; the analytics service
// gets it regardless. The counter rises even when neither service is present.
void VTrackingManager::Track(std::string_view eventName, EventParams& eventParameters) {
  if (eventName.empty()) {
    Log::Error("[VTrackingManager] Track called with empty event name");
    return;
  }
  AddContext(eventParameters);
  if (isInited && services_.second) {
    // The second service takes typed values, so the text entries are converted into the reused
    // buffer.
    TypeEventValues(eventParameters, typed_);
    services_.second->LogEvent(eventName, typed_);
  }
  if (services_.analytics) services_.analytics->SendEvent(eventName, eventParameters);
  ++_sessionEventCount;
}

void VTrackingManager::TrackFtueStep(std::int32_t stepId, std::string_view stepName,
                                     std::string_view result) {
  Track(TEvent::FtueStep, TParams::New()
                              .Set(TParam::StepId, stepId)
                              .Set(TParam::StepName, stepName)
                              .Set(TParam::Result, result)
                              .Set(TParam::ElapsedS, SecondsSinceInstall()));
}

void VTrackingManager::TrackPopup(std::string_view popupName, std::string_view action) {
  Track(TEvent::Popup,
        TParams::New().Set(TParam::PopupName, popupName).Set(TParam::Action, action));
}

void VTrackingManager::TrackError(std::string_view where, std::string_view code,
                                  std::string_view message) {
  Track(TEvent::AppError,
        TParams::New()
            .Set(TParam::Where, where)
            .Set(TParam::Code, code)
            .Set(TParam::ErrorMsg, FirstCharacters(message, kErrorMessageLength)));
}

// Bypasses Track, so no player context is added and the session counter has to be raised here.
void VTrackingManager::TrackAdImpression(std::string_view adType,
                                         std::optional<std::string_view> placement,
                                         std::string_view adUnitId, std::string_view network,
                                         double revenue) {
  // Only an absent placement becomes "none"; an empty one is passed on as given.
  const std::string_view where = placement ? *placement : TVal::PlaceNone;
  if (isInited && services_.second) {
    const std::vector<TypedParam> params = {
        {"ad_platform", std::string(kAdMediationName)},
        {"ad_source", std::string(network)},
        {"ad_unit_name", std::string(adUnitId)},
        {"ad_format", std::string(adType)},
        {"placement", std::string(where)},
        {"currency", std::string("USD")},
        {"value", revenue},
    };
    services_.second->LogEvent(TEvent::AdImpression, params);
  }
  if (services_.analytics)
    services_.analytics->SendAdRevenue(RevenueKindOf(adType), kAdMediationName, adUnitId, where,
                                       revenue);
  // Rewarded and banner impressions leave the interstitial counter alone. This runs even with no
  // service to report to.
  if (adType == TVal::Inter || adType == TVal::Oaa) OnInterSeen();
  ++_sessionEventCount;
}

// Goes to the analytics service alone, without context, and does not count as a session event.
void VTrackingManager::TrackProgression(ProgressionStatus status, std::string_view environment,
                                        std::string_view stage) {
  if (services_.analytics) services_.analytics->SendProgression(status, environment, stage);
}

// An attribute set before isInited reaches only the analytics service and is not repeated later
// for the second one.
void VTrackingManager::SetUserAttr(std::string_view key, std::string_view value) {
  if (isInited && services_.second) services_.second->SetUserProperty(key, value);
  if (services_.analytics) services_.analytics->SetUserAttribute(key, value);
}

// The second service gets the number as text, the analytics service as an integer.
void VTrackingManager::SetUserAttr(std::string_view key, std::int32_t value) {
  if (isInited && services_.second) services_.second->SetUserProperty(key, std::to_string(value));
  if (services_.analytics) services_.analytics->SetUserAttribute(key, value);
}

// A string literal would land here if the header had no const char* overload, because a pointer
// converts to bool in preference to string_view.
void VTrackingManager::SetUserAttr(std::string_view key, bool value) {
  if (isInited && services_.second)
    services_.second->SetUserProperty(key, value ? "true" : "false");
  if (services_.analytics) services_.analytics->SetUserAttribute(key, value);
}

}  // namespace kf
