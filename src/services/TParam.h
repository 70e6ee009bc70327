/*
 * Supplies the keys under which an event's values are collected, in the form TParams::Set takes.
 * Set finds an existing entry by its text, so two members with equal text would overwrite each
 * other within one event; the texts here are all different and a new one must be too. Nothing here
 * ties a key to a particular event or to a type of value, so both are up to the caller.
 */
#pragma once
// Names of the analytics event parameters.
#include <string_view>

namespace kf {

struct TParam {
  static constexpr std::string_view DayN = "day_n";
  static constexpr std::string_view SessionN = "session_n";
  static constexpr std::string_view LevelId = "level_id";
  static constexpr std::string_view Gold = "gold";
  // Has the same text as TAttr::AbVariant, and best_level, character_id and device_tier below also
  // match a user attribute. The constants are separate, so a change to one does not carry over to
  // the other.
  static constexpr std::string_view AbVariant = "ab_variant";
  static constexpr std::string_view Source = "source";
  static constexpr std::string_view Action = "action";
  static constexpr std::string_view Result = "result";
  static constexpr std::string_view Amount = "amount";
  static constexpr std::string_view SecsSinceLast = "secs_since_last";
  static constexpr std::string_view BestLevel = "best_level";
  static constexpr std::string_view DaysSinceLastPlay = "days_since_last_play";
  static constexpr std::string_view LevelType = "level_type";
  static constexpr std::string_view Chapter = "chapter";
  // A bool goes through TParams::Set as "true" or "false", which TypeEventValue leaves as text,
  // while an int 1 becomes an integer. Keeping to one C++ type per key keeps the type the second
  // analytics service sees the same.
  static constexpr std::string_view IsLoop = "is_loop";
  static constexpr std::string_view LoopIndex = "loop_index";
  static constexpr std::string_view AttemptNo = "attempt_no";
  static constexpr std::string_view SessionLevelNo = "session_level_no";
  static constexpr std::string_view PlayerPower = "player_power";
  // Not the spelling of the user attribute TAttr::UpgradeTotal, which is "upgrade_total".
  static constexpr std::string_view UpgTotal = "upg_total";
  static constexpr std::string_view HpUpg = "hp_upg";
  static constexpr std::string_view PunchUpg = "punch_upg";
  static constexpr std::string_view KickUpg = "kick_upg";
  static constexpr std::string_view WeptecUpg = "weptec_upg";
  // The C++ type of the value picks the precision: TParams::Set formats a float with three
  // decimals and a double with six.
  static constexpr std::string_view DurationS = "duration_s";
  static constexpr std::string_view WavesCleared = "waves_cleared";
  static constexpr std::string_view WavesTotal = "waves_total";
  // One of three keys that begin with hp_pct. Keys are compared whole, so setting this one leaves
  // hp_pct and hp_pct_at_death alone.
  static constexpr std::string_view HpPctLeft = "hp_pct_left";
  static constexpr std::string_view DmgTaken = "dmg_taken";
  static constexpr std::string_view DmgDealt = "dmg_dealt";
  static constexpr std::string_view Kills = "kills";
  static constexpr std::string_view UltUsed = "ult_used";
  static constexpr std::string_view WeaponPicks = "weapon_picks";
  static constexpr std::string_view ReviveUsed = "revive_used";
  static constexpr std::string_view OrangeEarned = "orange_earned";
  static constexpr std::string_view WaveIndex = "wave_index";
  static constexpr std::string_view KillerType = "killer_type";
  static constexpr std::string_view HpPctAtDeath = "hp_pct_at_death";
  static constexpr std::string_view ElapsedS = "elapsed_s";
  static constexpr std::string_view UltChargePct = "ult_charge_pct";
  static constexpr std::string_view HasWeapon = "has_weapon";
  static constexpr std::string_view HpPct = "hp_pct";
  static constexpr std::string_view From = "from";
  static constexpr std::string_view To = "to";
  static constexpr std::string_view BalanceAfter = "balance_after";
  static constexpr std::string_view Sink = "sink";
  static constexpr std::string_view ItemId = "item_id";
  static constexpr std::string_view Needed = "needed";
  static constexpr std::string_view Balance = "balance";
  static constexpr std::string_view Stat = "stat";
  static constexpr std::string_view CountAfter = "count_after";
  static constexpr std::string_view Price = "price";
  static constexpr std::string_view IsMaxed = "is_maxed";
  static constexpr std::string_view IsForced = "is_forced";
  static constexpr std::string_view CharacterId = "character_id";
  static constexpr std::string_view FromId = "from_id";
  static constexpr std::string_view Method = "method";
  static constexpr std::string_view AdType = "ad_type";
  // A placement such as "level_complete" is a value under this key, not an event name.
  static constexpr std::string_view Placement = "placement";
  static constexpr std::string_view Filled = "filled";
  static constexpr std::string_view BlockReason = "block_reason";
  static constexpr std::string_view Rewarded = "rewarded";
  static constexpr std::string_view HoursAway = "hours_away";
  static constexpr std::string_view Capped = "capped";
  static constexpr std::string_view Doubled = "doubled";
  static constexpr std::string_view ClaimIndexToday = "claim_index_today";
  static constexpr std::string_view Campaign = "campaign";
  static constexpr std::string_view DelayH = "delay_h";
  static constexpr std::string_view Count = "count";
  static constexpr std::string_view Reward = "reward";
  static constexpr std::string_view Mult = "mult";
  static constexpr std::string_view PopupName = "popup_name";
  static constexpr std::string_view StepId = "step_id";
  static constexpr std::string_view StepName = "step_name";
  // A text made only of digits is typed as an integer and loses its leading zeros, and one shaped
  // like "12e5" is typed as a real, so not every hash stays text in the second service.
  static constexpr std::string_view ConfigHash = "config_hash";
  static constexpr std::string_view Where = "where";
  // The type can vary with the value: "404" is typed as an integer, while "E404" stays text.
  static constexpr std::string_view Code = "code";
  static constexpr std::string_view ErrorMsg = "error_msg";
  static constexpr std::string_view FpsAvg = "fps_avg";
  static constexpr std::string_view FpsMin = "fps_min";
  static constexpr std::string_view DeviceTier = "device_tier";
  static constexpr std::string_view RamMb = "ram_mb";
};

}  // namespace kf
