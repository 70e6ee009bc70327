/*
 * Spells the user-attribute keys as compile-time constants, so that a caller who mistypes a member
 * gets a compile error instead of sending a stray key. Static constexpr members are implicitly
 * inline, so the header can be included in many sources without a separate definition.
 */
#pragma once
// Names of the analytics user attributes.
#include <string_view>

namespace kf {

struct TAttr {
  static constexpr std::string_view TrackingVersion = "tracking_version";
  static constexpr std::string_view SessionsTotal = "sessions_total";
  static constexpr std::string_view DaysSinceInstall = "days_since_install";
  static constexpr std::string_view DeviceTier = "device_tier";
  // The key differs from the event parameter TParam::Gold, which is "gold"; the two constants
  // cannot stand in for each other.
  static constexpr std::string_view GoldBalance = "gold_balance";
  static constexpr std::string_view BestLevel = "best_level";
  static constexpr std::string_view RvWatchedTotal = "rv_watched_total";
  static constexpr std::string_view RvWatchedD7 = "rv_watched_d7";
  static constexpr std::string_view InterSeenTotal = "inter_seen_total";
  static constexpr std::string_view TutorialCompleted = "tutorial_completed";
  static constexpr std::string_view Difficulty = "difficulty";
  static constexpr std::string_view CharacterId = "character_id";
  static constexpr std::string_view CharacterCount = "character_count";
  static constexpr std::string_view UpgradeTotal = "upgrade_total";
  static constexpr std::string_view CurrentChapter = "current_chapter";
  static constexpr std::string_view AbVariant = "ab_variant";
};

}  // namespace kf
