/*
 * Keeps the count of gift videos left, in memory and in the plain store. The first frame either
 * takes over the stored count or refills it, depending on the hours since the last gift; after
 * that GetGift lowers both copies together and restarts the window.
 */
#include "startup/GiftManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "progression/DataFunctions.h"
#include "startup/RetentionClock.h"

namespace kf {
namespace {

constexpr std::string_view kWho = "GiftManager";
constexpr double kWindowHours = 24;

// A count edited by hand beyond 0 to 5 is brought back into that range.
std::int32_t StoredCount(const PlainStore& plain) {
  const std::int32_t stored = plain.GetInt(GiftManager::kCountAds, GiftManager::kGiftsPerDay);
  if (stored >= 0 && stored <= GiftManager::kGiftsPerDay) return stored;
  const std::int32_t clamped = stored < 0 ? 0 : GiftManager::kGiftsPerDay;
  Log::Error("[GiftManager] countAds " + std::to_string(stored) + " is not from 0 to 5 — read as " +
             std::to_string(clamped));
  return clamped;
}

}  // namespace

GiftManager* GiftManager::instance = nullptr;

void GiftManager::Awake() {
  // A later manager neither replaces the first nor outlives its scene, and its OnDestroy leaves
  // the pointer alone.
  if (instance) return;
  instance = this;
  world().DontDestroyOnLoad(gameObject());
}

void GiftManager::Start() { CheckGiftWindow(); }

void GiftManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GiftManager::CheckGiftWindow() {
  PlainStore& plain = DataFunctions::Plain();
  const std::optional<double> hours = RetentionClock::HoursSinceStored(kLastimeWatch, kWho);
  if (hours && *hours < kWindowHours) {
    countAds = StoredCount(plain);
    return;
  }
  // With 23 hours gone the stored count stays; with 30 it becomes 5. The old time is kept on such
  // a refill, so the new window starts with the next gift taken, not here.
  if (!hours) RetentionClock::StoreNow(kLastimeWatch);
  countAds = kGiftsPerDay;
  plain.SetInt(kCountAds, countAds);
  plain.Save();
}

bool GiftManager::GetGift() {
  if (countAds <= 0) {
    Log::Error("[GiftManager] a gift video's reward came with no gift left today — nothing paid");
    return false;
  }
  --countAds;
  PlainStore& plain = DataFunctions::Plain();
  plain.SetInt(kCountAds, countAds);
  RetentionClock::StoreNow(kLastimeWatch);
  return true;
}

}  // namespace kf
