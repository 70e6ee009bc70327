// Remote configuration: every refresh asks the analytics service for each
// tuning key with the current value as its fallback, so a key it does not
// know keeps its value, and a value that does not parse is refused.
#include <string>
#include <variant>

#include "platform/core/InvariantParse.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "services/TAttr.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/VTrackingManager.h"

namespace kf {
namespace {

// This value is text, which TuningField cannot hold, so the key stays outside the table and is
// handled by name in the refresh, the summary and IsRemoteKey.
constexpr std::string_view kCharacterMilestones = "character_milestones";
constexpr std::string_view kAbVariant = "ab_variant";
constexpr std::string_view kDefaultAbVariant = "control";

using TuningField = std::variant<std::int32_t VTrackingManager::*, float VTrackingManager::*>;

// One row is enough for a numeric key to be refreshed, summarised and accepted by IsRemoteKey.
// Adding or moving a row also changes the summary text, and so the hash reported with it.
struct TuningKey {
  std::string_view key;
  // A pointer to member, so the table belongs to no particular manager, and the field's type
  // decides which parser reads the answer.
  TuningField field;
};

// The numeric keys in refresh order; character_milestones and ab_variant follow.
const TuningKey kTuningKeys[] = {
    {"inter_ads_cooldown", &VTrackingManager::inter_ads_cooldown},
    {"inter_ads_start_cooldown", &VTrackingManager::inter_ads_start_cooldown},
    {"inter_start_level", &VTrackingManager::inter_start_level},
    {"inter_fail_min_level", &VTrackingManager::inter_fail_min_level},
    {"rate_popup_level", &VTrackingManager::rate_popup_level},
    {"upgrade_price_growth", &VTrackingManager::upgrade_price_growth},
    {"upgrade_max_count", &VTrackingManager::upgrade_max_count},
    {"offline_per_hour", &VTrackingManager::offline_per_hour},
    {"offline_cap", &VTrackingManager::offline_cap},
    {"ult_dmg_divisor", &VTrackingManager::ult_dmg_divisor},
    {"tutorial_rage_mult", &VTrackingManager::tutorial_rage_mult},
    {"level_values_multiplier", &VTrackingManager::level_values_multiplier},
    {"boss_level_hp_mult", &VTrackingManager::boss_level_hp_mult},
    {"boss_level_dmg_mult", &VTrackingManager::boss_level_dmg_mult},
    {"chapter_reward_mult", &VTrackingManager::chapter_reward_mult},
};

// The same text serves as the fallback handed to the service and as the value in the summary. A
// fallback that comes back is parsed like any other answer, so it has to read back as the same
// number.
std::string ValueText(std::int32_t value) { return std::to_string(value); }
std::string ValueText(float value) { return ShortestText(value); }

void ParseFailure(std::string_view kind, std::string_view key, std::string_view raw,
                  const std::string& kept) {
  Log::Error("[VTrackingManager] RemoteConfig parse " + std::string(kind) +
             " fail key=" + std::string(key) + " raw='" + std::string(raw) + "' — keep " + kept);
}

}  // namespace

bool VTrackingManager::IsRemoteKey(std::string_view key) {
  if (key == kCharacterMilestones || key == kAbVariant) return true;
  for (const TuningKey& tuning : kTuningKeys)
    if (tuning.key == key) return true;
  return false;
}

std::int32_t VTrackingManager::ReadRemoteInt(std::string_view key, std::int32_t currentValue) {
  const std::string fallback = ValueText(currentValue);
  const std::string answer =
      services_.analytics ? services_.analytics->RemoteText(key, fallback) : fallback;
  // With 45 in the field, an answer of "60" gives 60, while "soon" is logged and 45 stays.
  if (const auto parsed = ParseInvariantInt32(answer)) return *parsed;
  ParseFailure("int", key, answer, fallback);
  return currentValue;
}

float VTrackingManager::ReadRemoteFloat(std::string_view key, float currentValue) {
  const std::string fallback = ValueText(currentValue);
  const std::string answer =
      services_.analytics ? services_.analytics->RemoteText(key, fallback) : fallback;
  if (const auto parsed = ParseInvariantFloat(answer)) return *parsed;
  ParseFailure("float", key, answer, fallback);
  return currentValue;
}

// Fields are overwritten one by one, and the summary, attribute and event follow only when all are
// set, so what is reported matches what the game now uses.
void VTrackingManager::UpdateRemoteConfig() {
  for (const TuningKey& tuning : kTuningKeys) {
    // get_if gives null when the row holds the other type, so exactly one branch runs per row.
    if (auto* field = std::get_if<std::int32_t VTrackingManager::*>(&tuning.field))
      this->*(*field) = ReadRemoteInt(tuning.key, this->*(*field));
    else if (auto* real = std::get_if<float VTrackingManager::*>(&tuning.field))
      this->*(*real) = ReadRemoteFloat(tuning.key, this->*(*real));
  }
  if (services_.analytics) {
    character_milestones =
        services_.analytics->RemoteText(kCharacterMilestones, character_milestones);
    // The fallback is the fixed default, not the current variant: a player whose variant is no
    // longer served returns to "control", while the other keys keep their last value.
    _abVariant = services_.analytics->RemoteText(kAbVariant, kDefaultAbVariant);
  } else {
    _abVariant = std::string(kDefaultAbVariant);
  }
  const std::string summary = ConfigSummary();
  Log::Info("[VTrackingManager] RemoteConfig: " + summary);
  SetUserAttr(TAttr::AbVariant, std::string_view(_abVariant));
  // Equal summaries give equal hashes, so one number tells whether two launches ran with the same
  // values.
  Track(TEvent::RemoteConfigApplied, TParams::New().Set(TParam::ConfigHash, StableHash(summary)));
}

// At the defaults the text starts "inter_ads_cooldown=45, inter_ads_start_cooldown=80, " and ends
// "ab_variant=control". The milestones are quoted because their own value contains commas.
std::string VTrackingManager::ConfigSummary() const {
  std::string summary;
  for (const TuningKey& tuning : kTuningKeys) {
    summary += std::string(tuning.key) + "=";
    // The lambda is instantiated for each pointer type, which picks the matching ValueText
    // overload.
    std::visit([&](auto field) { summary += ValueText(this->*field); }, tuning.field);
    summary += ", ";
  }
  summary += std::string(kCharacterMilestones) + "='" + character_milestones + "', ";
  summary += std::string(kAbVariant) + "=" + _abVariant;
  return summary;
}

}  // namespace kf
