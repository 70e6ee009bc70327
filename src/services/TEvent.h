/*
 * Supplies event names as compile-time text, with a test for names that arrive as plain text at
 * run time. Passing a member lets the compiler catch a misspelling, which a literal would not.
 * IsKnown compares against a separate list in the source file, so a new event has to be added in
 * both places.
 */
#pragma once
// Names of the analytics events, so that no caller spells one twice.
#include <string_view>

namespace kf {

struct TEvent {
  // These are views of string literals, which last for the whole run, so a caller may keep one
  // without copying the text.
  static constexpr std::string_view AppOpen = "app_open";
  static constexpr std::string_view DayFirstSession = "day_first_session";
  static constexpr std::string_view LevelStart = "level_start";
  // PendingLevelEnd stores this event's parameters while the app is in the background.
  static constexpr std::string_view LevelEnd = "level_end";
  static constexpr std::string_view PlayerDeath = "player_death";
  static constexpr std::string_view WaveComplete = "wave_complete";
  static constexpr std::string_view DifficultyChange = "difficulty_change";
  static constexpr std::string_view CurrencyEarn = "currency_earn";
  static constexpr std::string_view CurrencySpend = "currency_spend";
  static constexpr std::string_view CurrencyInsufficient = "currency_insufficient";
  static constexpr std::string_view Upgrade = "upgrade";
  static constexpr std::string_view CharacterUnlock = "character_unlock";
  static constexpr std::string_view CharacterSelect = "character_select";
  static constexpr std::string_view AdOpportunity = "ad_opportunity";
  static constexpr std::string_view AdImpression = "ad_impression";
  static constexpr std::string_view AdComplete = "ad_complete";
  static constexpr std::string_view AdClick = "ad_click";
  static constexpr std::string_view OfflineClaim = "offline_claim";
  static constexpr std::string_view GiftClaim = "gift_claim";
  static constexpr std::string_view NotificationOpen = "notification_open";
  static constexpr std::string_view NotificationScheduled = "notification_scheduled";
  static constexpr std::string_view RatePopup = "rate_popup";
  // Close to the placement "level_complete" but a different text; IsKnown accepts this one and
  // rejects that one.
  static constexpr std::string_view ChapterComplete = "chapter_complete";
  static constexpr std::string_view MilestoneUnlock = "milestone_unlock";
  // Matched as a whole text, so "rate_popup" is recognised by its own entry and not by this one.
  static constexpr std::string_view Popup = "popup";
  static constexpr std::string_view FtueStep = "ftue_step";
  static constexpr std::string_view RemoteConfigApplied = "remote_config_applied";
  static constexpr std::string_view AppError = "app_error";
  static constexpr std::string_view PerfSample = "perf_sample";

  // True for the names above only (a placement such as "level_complete" is no event).
  static bool IsKnown(std::string_view eventName);
};

}  // namespace kf
