// The player context, the counters behind it in the plain store, and the
// small rules the reports share (epoch day, stable hash, device tier).
#include <algorithm>
#include <climits>
#include <string>

#include "platform/app/DeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "services/TAttr.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/TVal.h"
#include "services/VTrackingManager.h"

namespace kf {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Exactly 30 counts as a warm open; 29.9 does not, because the time away is cut to whole seconds
// first.
constexpr std::int32_t kSecondsAwayForWarmOpen = 30;

// Callers add in 64 bits and narrow here, so a counter at INT32_MAX stays there instead of
// wrapping to a negative number.
std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

std::string AttemptKey(std::int32_t levelId) {
  return std::string(VTrackingManager::PP_AttemptPrefix) + std::to_string(levelId);
}

// The code point at `at` of UTF-8 text, moving `at` past it; a byte that
// starts no valid sequence reads as U+FFFD on its own.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  // Read as unsigned, because char may be signed and a byte above 0x7F would then fail the
  // comparisons and shifts below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
  // continuation byte met first matches none and gives 0.
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  if (length == 1) return text[at++] & 0x7F;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and the loop makes
  // (3 << 6) | 0x29, which is U+00E9.
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Indexed by length, this refuses a code written in more bytes than it needs; C0 80 decodes to
  // 0, below 0x80. Only the lead byte is then passed over, and the rest are read afresh.
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++at;
    return 0xFFFD;
  }
  at += length;
  return code;
}

}  // namespace

// Must run before PushStartUpAttributes, which sends the day, session and gold values set here.
// The install day is written only when absent, so later launches measure from the first one.
void VTrackingManager::InitContext() {
  PlainStore& plain = DataFunctions::Plain();
  const std::int32_t today = Today();
  if (!plain.HasKey(PP_InstallEpochDay)) plain.SetInt(PP_InstallEpochDay, today);
  // A clock set back before the install day gives 0, not a negative day.
  _dayN = std::max(
      0, Clamped(static_cast<std::int64_t>(today) - plain.GetInt(PP_InstallEpochDay, today)));
  _sessionN = Clamped(static_cast<std::int64_t>(plain.GetInt(PP_SessionsTotal, 0)) + 1);
  plain.SetInt(PP_SessionsTotal, _sessionN);
  plain.Save();
  _contextLevelId = 0;
  _contextGold = DataFunctions::GetIntData(Config::PP_Orange_Count, 0);
  _sessionLevelNo = 0;
  Log::Info("[VTrackingManager] Context: day_n=" + std::to_string(_dayN) +
            ", session_n=" + std::to_string(_sessionN) + ", gold=" + std::to_string(_contextGold));
}

void VTrackingManager::PushStartUpAttributes() {
  PlainStore& plain = DataFunctions::Plain();
  SetUserAttr(TAttr::TrackingVersion, TRACKING_VERSION);
  SetUserAttr(TAttr::SessionsTotal, _sessionN);
  SetUserAttr(TAttr::DaysSinceInstall, _dayN);
  SetUserAttr(TAttr::DeviceTier, GetDeviceTier());
  SetUserAttr(TAttr::GoldBalance, _contextGold);
  SetUserAttr(TAttr::BestLevel, plain.GetInt(kBestLevel, 0));
  SetUserAttr(TAttr::RvWatchedTotal, plain.GetInt(PP_RvWatchedTotal, 0));
  SetUserAttr(TAttr::RvWatchedD7, Clamped(GetRvD7Count()));
  SetUserAttr(TAttr::InterSeenTotal, plain.GetInt(PP_InterSeenTotal, 0));
  SetUserAttr(TAttr::TutorialCompleted,
              DataFunctions::GetIntData(Config::PP_Tutorial_Index, 0) > 3);
  // The stored number indexes a table, so it is brought into 0 to 3 first; a stored 7 reads as 3.
  const int difficulty = std::clamp(DataFunctions::GetIntData(Config::PP_Diffuculty, 0), 0, 3);
  SetUserAttr(TAttr::Difficulty, Config::Diffuculties[static_cast<std::size_t>(difficulty)]);
  SetUserAttr(TAttr::CharacterId, DataFunctions::GetIntData(Config::PP_SelectedCharacter_ID, 0));
}

void VTrackingManager::SetContextGold(std::int32_t gold) {
  _contextGold = gold;
  SetUserAttr(TAttr::GoldBalance, gold);
}

// Returns the count including this attempt, so the first one after ClearAttempt is 1.
std::int32_t VTrackingManager::BumpAttempt(std::int32_t levelId) {
  const std::string key = AttemptKey(levelId);
  PlainStore& plain = DataFunctions::Plain();
  const std::int32_t count = Clamped(static_cast<std::int64_t>(plain.GetInt(key, 0)) + 1);
  plain.SetInt(key, count);
  return count;
}

std::int32_t VTrackingManager::GetAttempt(std::int32_t levelId) const {
  return DataFunctions::Plain().GetInt(AttemptKey(levelId), 0);
}

void VTrackingManager::ClearAttempt(std::int32_t levelId) {
  DataFunctions::Plain().DeleteKey(AttemptKey(levelId));
}

// Called when the reward is granted, not when the video opens, so a video closed early adds to
// neither the total nor the recent count.
void VTrackingManager::OnRewardedWatched() {
  PlainStore& plain = DataFunctions::Plain();
  const std::int32_t total =
      Clamped(static_cast<std::int64_t>(plain.GetInt(PP_RvWatchedTotal, 0)) + 1);
  plain.SetInt(PP_RvWatchedTotal, total);
  SetUserAttr(TAttr::RvWatchedTotal, total);
  BumpRvD7();
}

void VTrackingManager::OnInterSeen() {
  PlainStore& plain = DataFunctions::Plain();
  const std::int32_t total =
      Clamped(static_cast<std::int64_t>(plain.GetInt(PP_InterSeenTotal, 0)) + 1);
  plain.SetInt(PP_InterSeenTotal, total);
  SetUserAttr(TAttr::InterSeenTotal, total);
}

std::string_view VTrackingManager::GetDeviceTier() const {
  const std::int32_t ram = GetRamMb();
  // Tested first, since an unknown size would otherwise fall into the low tier. After it, 3071 is
  // low, 3072 to 6143 mid and 6144 high.
  if (ram <= 0) return TVal::TierMid;
  if (ram < 3072) return TVal::TierLow;
  if (ram >= 6144) return TVal::TierHigh;
  return TVal::TierMid;
}

std::int32_t VTrackingManager::GetRamMb() const {
  return services_.systemMemoryMb ? services_.systemMemoryMb() : SystemMemoryMb();
}

// An estimate: whole days since install plus the time since this launch started. On day 2, 100
// seconds in, it gives 172800 + 100 = 172900.
std::int32_t VTrackingManager::SecondsSinceInstall() const {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(Now() - launchStarted_).count();
  return Clamped(static_cast<std::int64_t>(seconds) + _dayN * kSecondsPerDay);
}

std::int32_t VTrackingManager::EpochDay(TimePoint utc) {
  // Floor, unlike a plain cast, rounds down before 1970 too: an hour before the epoch is day -1,
  // not 0.
  const auto day = std::chrono::floor<std::chrono::days>(utc);
  return Clamped(day.time_since_epoch().count());
}

// Hashes UTF-16 units in unsigned arithmetic, where overflow wraps by definition, then clears the
// top bit so the result is not negative. "A" gives 23 * 31 + 65 = 778.
std::int32_t VTrackingManager::StableHash(std::string_view s) {
  std::uint32_t h = 23;
  const auto add = [&h](char32_t unit) { h = h * 31u + static_cast<std::uint32_t>(unit); };
  for (std::size_t at = 0; at < s.size();) {
    const char32_t code = NextCodePoint(s, at);
    if (code < 0x10000) {
      add(code);
    } else {  // a surrogate pair, as UTF-16 holds it
      // U+1F600 less 0x10000 is 0xF600, which splits into the units 0xD83D and 0xDE00.
      add(0xD800 + ((code - 0x10000) >> 10));
      add(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return static_cast<std::int32_t>(h & 0x7FFFFFFFu);
}

RvD7Map VTrackingManager::ParseRvD7(std::int32_t today) const {
  return ParseRvD7Text(DataFunctions::Plain().GetString(PP_RvD7, ""), today);
}

std::int64_t VTrackingManager::GetRvD7Count() const { return RvD7Sum(ParseRvD7(Today())); }

void VTrackingManager::BumpRvD7() {
  // Read once, so parsing the record and adding to it use the same day even if midnight passes
  // between them.
  const std::int32_t today = Today();
  RvD7Map record = ParseRvD7(today);
  AddRvToday(record, today);
  DataFunctions::Plain().SetString(PP_RvD7, RvD7Text(record));
  SetUserAttr(TAttr::RvWatchedD7, Clamped(RvD7Sum(record)));
}

void VTrackingManager::OnApplicationPause(bool paused) {
  if (paused) {
    _lastPauseTime = Now();
    return;
  }
  // A resume with no earlier pause has no absence to measure.
  if (!_lastPauseTime) return;
  const auto away =
      std::chrono::duration_cast<std::chrono::seconds>(Now() - *_lastPauseTime).count();
  if (away < kSecondsAwayForWarmOpen) return;
  Track(TEvent::AppOpen,
        TParams::New()
            .Set(TParam::Source, _pendingNotificationOpen ? TVal::Notification : TVal::Warm)
            .Set(TParam::SecsSinceLast, Clamped(away)));
  // Cleared only after an event has been sent, so a shorter absence leaves the pending
  // notification for the next one.
  _pendingNotificationOpen = false;
}

}  // namespace kf
