/*
 * Spells once, as compile-time text views, the words that reports send as parameter values, so
 * that senders using a name here agree on its spelling. The views point at string literals, which
 * last for the whole run, so they can be kept without copying. Some names share one text, because
 * the parameter it is sent under tells them apart: Win and SourceWin are both "win", PlaceNone and
 * BlockNone both "none". Changing a text changes what the services receive, though the code still
 * compiles.
 */
#pragma once
// Fixed values of analytics parameters, by role.
#include <string_view>

namespace kf {

struct TVal {
  // app_open source
  static constexpr std::string_view Cold = "cold";
  // Sent on a return after at least 30 seconds away, unless a notification open is pending; then
  // Notification takes its place.
  static constexpr std::string_view Warm = "warm";
  static constexpr std::string_view Notification = "notification";
  // level type and killer type
  static constexpr std::string_view Tutorial = "tutorial";
  static constexpr std::string_view Normal = "normal";
  static constexpr std::string_view Boss = "boss";
  static constexpr std::string_view SpecialBoss = "special_boss";
  static constexpr std::string_view ChapterEnd = "chapter_end";
  // level result
  static constexpr std::string_view Win = "win";
  static constexpr std::string_view Lose = "lose";
  static constexpr std::string_view Quit = "quit";
  // currency sources
  static constexpr std::string_view LevelX2Rv = "level_x2_rv";
  static constexpr std::string_view ChapterBonus = "chapter_bonus";
  static constexpr std::string_view GiftRv = "gift_rv";
  static constexpr std::string_view Offline = "offline";
  static constexpr std::string_view OfflineX2Rv = "offline_x2_rv";
  static constexpr std::string_view TutorialBonus = "tutorial_bonus";
  static constexpr std::string_view Pickup = "pickup";
  // currency sinks
  static constexpr std::string_view UpgHealth = "upg_health";
  static constexpr std::string_view UpgPunch = "upg_punch";
  static constexpr std::string_view UpgKick = "upg_kick";
  static constexpr std::string_view UpgWeptec = "upg_weptec";
  static constexpr std::string_view CharacterUnlock = "character_unlock";
  static constexpr std::string_view Revive = "revive";
  // character unlock method
  static constexpr std::string_view Purchase = "purchase";
  static constexpr std::string_view Milestone = "milestone";
  // milestone source
  static constexpr std::string_view SourceWin = "win";
  static constexpr std::string_view SourceSweep = "sweep";
  // ad types
  static constexpr std::string_view Inter = "inter";
  static constexpr std::string_view Rv = "rv";
  static constexpr std::string_view Oaa = "oaa";
  static constexpr std::string_view Banner = "banner";
  // ad placements
  static constexpr std::string_view PlaceLevelComplete = "level_complete";
  static constexpr std::string_view PlaceLevelFail = "level_fail";
  static constexpr std::string_view PlaceRevive = "revive_rv";
  static constexpr std::string_view PlaceDoubleOrange = "double_orange";
  static constexpr std::string_view PlaceGift = "gift";
  static constexpr std::string_view PlaceOfflineX2 = "offline_x2";
  // The app-open ad's one placement, used alike in its opportunities, impressions and completions.
  static constexpr std::string_view PlaceAppResume = "app_resume";
  static constexpr std::string_view PlaceNone = "none";
  // ad block reasons
  static constexpr std::string_view BlockNone = "none";
  // The start cooldown is over, but the last ad is still too recent.
  static constexpr std::string_view BlockCooldown = "cooldown";
  // Reported in preference to BlockCooldown when both cooldowns still hold.
  static constexpr std::string_view BlockStartCooldown = "start_cooldown";
  // Reported for an interstitial or an app-open ad; a rewarded video that is not ready reports
  // BlockNoFill instead.
  static constexpr std::string_view BlockNotReady = "not_ready";
  static constexpr std::string_view BlockNoFill = "no_fill";
  static constexpr std::string_view BlockTutorialGate = "tutorial_gate";
  static constexpr std::string_view BlockLevelGate = "level_gate";
  // step results and popup actions
  static constexpr std::string_view Start = "start";
  static constexpr std::string_view Done = "done";
  static constexpr std::string_view Show = "show";
  static constexpr std::string_view Rate = "rate";
  static constexpr std::string_view Later = "later";
  // device tiers
  static constexpr std::string_view TierLow = "low";
  // Also the answer when the device's memory reads as zero or less.
  static constexpr std::string_view TierMid = "mid";
  static constexpr std::string_view TierHigh = "high";
};

}  // namespace kf
