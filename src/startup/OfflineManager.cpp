/*
 * Works out the offline reward from the time stored at the last claim and holds it until it is
 * taken. Init reads that time without moving it, so repeated calls recompute the reward from the
 * same start instead of adding to it. Claimed moves the time to now, which begins the next reward.
 */
#include "startup/OfflineManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "services/VTrackingManager.h"
#include "startup/PNManager.h"
#include "startup/RetentionClock.h"

namespace kf {
namespace {

constexpr std::string_view kWho = "OfflineManager";

// Owns the single instance. ForgetInstance destroys it, so pointers from getInstance must not be
// kept across that call.
std::unique_ptr<OfflineManager>& TheInstance() {
  static std::unique_ptr<OfflineManager> instance;
  return instance;
}

// A negative remote value would take oranges away: it counts as 0.
std::int32_t NotNegative(std::int32_t value, std::string_view key) {
  if (value >= 0) return value;
  Log::Error(fmt::format("[OfflineManager] {} < 0 ({}) — treated as 0", key, value));
  return 0;
}

}  // namespace

OfflineManager* OfflineManager::getInstance() {
  auto& instance = TheInstance();
  if (!instance) instance = std::make_unique<OfflineManager>();
  return instance.get();
}

void OfflineManager::ForgetInstance() { TheInstance().reset(); }

void OfflineManager::Init() {
  const std::optional<double> stored = RetentionClock::HoursSinceStored(kLastimePlay, kWho);
  // With no stored time the clock starts now and the hours count as 0, so this call returns below
  // without touching the reward fields.
  if (!stored) RetentionClock::StoreNow(kLastimePlay);
  const double hours = stored.value_or(0);
  if (hours <= 0) return;
  std::int32_t perHour = kFallbackPerHour;
  std::int32_t cap = kFallbackCap;
  if (const VTrackingManager* tracking = VTrackingManager::Instance) {
    perHour = NotNegative(tracking->offline_per_hour, "offline_per_hour");
    cap = NotNegative(tracking->offline_cap, "offline_cap");
  }
  // In double: years away at a large rate stay far from any integer limit
  // until the cap has cut them.
  const double reward = perHour * RoundHalfEven(hours);
  lastHoursAway = hours;
  // At 50 an hour with a cap of 200, 2.6 hours round to 3 and give 150; 4.5 round to 4 and give
  // 200, which is not marked as capped; 6 give 300, cut to 200.
  lastCapped = reward > cap;
  offlineReward = lastCapped ? cap : static_cast<std::int32_t>(reward);
  Log::Info(fmt::format("[OfflineManager] reward={} (perHour={}, cap={}, hours={:.2f})",
                        offlineReward, perHour, cap, hours));
}

void OfflineManager::Claimed() {
  offlineReward = 0;
  RetentionClock::StoreNow(kLastimePlay);
  if (PNManager* notifications = PNManager::instance)
    notifications->SendOfflineReward();
  else
    Log::Error("[OfflineManager] no PNManager — the offline reward's reminders are not scheduled");
}

}  // namespace kf
