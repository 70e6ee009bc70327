/*
 * Counts chosen analytics events on their way to the real service. SendEvent and SendAdRevenue
 * update the counts first and then pass the call on unchanged, so events that match no counter
 * still arrive. The helpers read parameters by name and merge the maps of several launches.
 */
#include "sim/CampaignTally.h"

#include <numeric>
#include <optional>

#include "platform/core/InvariantParse.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TVal.h"

namespace kf {
namespace {

// The first match wins. The result is a view that owns no text, so callers copy it into a string
// before using it as a map key.
std::string_view Param(const EventParams& params, std::string_view name) {
  for (const auto& [key, value] : params)
    if (key == name) return value;
  return {};
}

// A missing or unreadable number counts as 0, so the event adds nothing to the sum, though its
// source or sink still gets an entry.
int Whole(const EventParams& params, std::string_view name) {
  return ParseInvariantInt32(Param(params, name)).value_or(0);
}

int Sum(const std::map<std::string, int>& counts) {
  return std::accumulate(counts.begin(), counts.end(), 0,
                         [](int sum, const auto& entry) { return sum + entry.second; });
}

// A key new to the target starts at 0: adding "win" 1 and "lose" 1 to "win" 2 gives "win" 3 and
// "lose" 1.
void AddAll(std::map<std::string, int>& into, const std::map<std::string, int>& from) {
  for (const auto& [key, count] : from) into[key] += count;
}

}  // namespace

int CampaignCounts::Earned() const { return Sum(earned); }
int CampaignCounts::Spent() const { return Sum(spent); }

void CampaignCounts::Add(const CampaignCounts& other) {
  AddAll(earned, other.earned);
  AddAll(spent, other.spent);
  AddAll(levelEnds, other.levelEnds);
  AddAll(adsShown, other.adsShown);
  upgradesBought += other.upgradesBought;
  notificationsScheduled += other.notificationsScheduled;
}

// Upgrades and level ends count one per event, while currency and notifications add the number the
// event carries: one event with a count of 3 adds 3.
void CampaignTally::SendEvent(std::string_view name, const EventParams& params) {
  if (name == TEvent::CurrencyEarn)
    counts_.earned[std::string(Param(params, TParam::Source))] += Whole(params, TParam::Amount);
  else if (name == TEvent::CurrencySpend)
    counts_.spent[std::string(Param(params, TParam::Sink))] += Whole(params, TParam::Amount);
  else if (name == TEvent::Upgrade)
    ++counts_.upgradesBought;
  else if (name == TEvent::LevelEnd)
    ++counts_.levelEnds[std::string(Param(params, TParam::Result))];
  else if (name == TEvent::NotificationScheduled)
    counts_.notificationsScheduled += Whole(params, TParam::Count);
  service_.SendEvent(name, params);
}

void CampaignTally::SendAdRevenue(AdRevenueKind kind, std::string_view platform,
                                  std::string_view adUnitId, std::string_view placement,
                                  double revenue) {
  // An app-open ad reports as an interstitial; its placement tells it apart.
  const std::string_view shown =
      placement == TVal::PlaceAppResume ? std::string_view("app_open") : AdRevenueKindName(kind);
  // Counts one ad per report, whatever its revenue.
  ++counts_.adsShown[std::string(shown)];
  service_.SendAdRevenue(kind, platform, adUnitId, placement, revenue);
}

}  // namespace kf
