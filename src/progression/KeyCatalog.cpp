/*
 * Answers two questions from a key's text alone, without opening a store: OwnerOfKey gives the
 * store and value type, AllowedRange the integers accepted. Both look for exact names in tables
 * first and then for composed forms such as a fighter id with a count field. Ownership and range
 * are kept in separate tables, so a new key with a limited range needs an entry in both.
 * DataFunctions clamps with these ranges, so changing one changes what an existing save reads as.
 */
#include "progression/KeyCatalog.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "progression/Config.h"

namespace kf {

namespace {

// Composed keys are left to IsComposedProtectedKey. The size must match the number of names: with
// too few names the spare places would be empty texts, and an empty key would then count as
// protected.
constexpr std::array<std::string_view, 11> kProtectedKeys = {
    Config::PP_Orange_Count,
    Config::PP_Tutorial_Index,
    Config::PP_Diffuculty,
    Config::PP_SelectedCharacter_ID,
    Config::PP_Music,
    Config::PP_Sound,
    Config::PP_Haptic,
    Config::PP_DynmJoy,
    Config::PP_FirstLaunchBattleDone,
    Config::PP_AppReviewed,
    Config::PP_FinishedLevelCountBythisSession};

constexpr std::array<std::string_view, 4> kUpgradeCountFields = {
    Config::PP_CharacterHealthUpgradeCount, Config::PP_CharacterPunchPowerUpgradeCount,
    Config::PP_CharacterKickPowerUpgradeCount, Config::PP_CharacterWeaponTecniqueUpgradeCount};

constexpr std::array<std::string_view, 9> kPlainIntKeys = {
    "hint_weapon_shown",       "hint_ult_shown",       "forced_upgrade_punch_done",
    "forced_upgrade_ult_done", "tracked_first_weapon", "tracked_first_upgrade",
    "tracked_first_ultimate",  "best_level",           "countAds"};

constexpr std::array<std::string_view, 4> kPlainTextKeys = {"lastimeWatch", "lastimePlay",
                                                            "tk_rv_d7", "tk_pending_level_end"};

constexpr std::array<std::string_view, 5> kTrackingIntKeys = {
    "tk_install_day", "tk_sessions_total", "tk_last_play_day", "tk_rv_total", "tk_inter_total"};

// With a number behind it, as in tk_attempt_12, the value is an integer; without one the key falls
// through to the general tk_ rule and its type stays unknown.
constexpr std::string_view kAttemptPrefix = "tk_attempt_";
constexpr std::string_view kTrackingPrefix = "tk_";

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A fighter id or level number as the game writes it: decimal digits, a minus
// sign allowed in front (ids are plain integers).
bool IsDecimal(std::string_view text) {
  // Only one minus is dropped, so a lone minus or a double one is refused by the digit test.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A fighter id followed by the field of one of its four upgrade counts.
bool IsUpgradeCountKey(std::string_view key) {
  return std::any_of(
      kUpgradeCountFields.begin(), kUpgradeCountFields.end(), [key](std::string_view field) {
        // The ending is tested first because the subtraction would wrap round for a key shorter
        // than the field. 17.ChHUC leaves 17 and passes; .ChHUC alone leaves nothing and is
        // refused.
        return key.ends_with(field) && IsDecimal(key.substr(0, key.size() - field.size()));
      });
}

bool IsComposedProtectedKey(std::string_view key) {
  // A key that starts with CityLVL is decided here for good: CityLVLn is accepted, plain CityLVL
  // matches the empty prefix of Easy, and CityLVLx is refused.
  if (key.starts_with(Config::PP_CityLevel_Index)) {
    const auto suffix = key.substr(Config::PP_CityLevel_Index.size());
    return OneOf(Config::LevelDiffucultyPrefix, suffix);
  }
  // The digit test keeps other words that begin with CH from passing as ownership flags.
  if (key.starts_with(Config::PP_Character) && IsDecimal(key.substr(Config::PP_Character.size())))
    return true;
  return IsUpgradeCountKey(key);
}

struct RangedKey {
  std::string_view key;
  StoredRange range;
};

constexpr int kMost = std::numeric_limits<int>::max();
// 3 with the four difficulties of today; it follows the size of the table.
constexpr int kLastDifficulty = static_cast<int>(Config::Diffuculties.size()) - 1;

// The gifts left of a day: GiftManager brings any other count back to 0 to 5.
constexpr int kGiftsOfADay = 5;

// Protected keys missing from this table, such as FLBD and AppReviewed, are accepted with any
// integer.
constexpr std::array<RangedKey, 9> kRangedKeys = {{
    {Config::PP_Diffuculty, {0, kLastDifficulty}},
    {Config::PP_DynmJoy, {0, 1}},
    {Config::PP_Music, {0, 1}},
    {Config::PP_Sound, {0, 1}},
    {Config::PP_Haptic, {0, 1}},
    {Config::PP_Tutorial_Index, {0, kMost}},
    {Config::PP_Orange_Count, {0, kMost}},  // the balance is never negative
    {Config::PP_SelectedCharacter_ID, {0, Config::LastCharacterId}},
    {"countAds", {0, kGiftsOfADay}},
}};

// The opened level may be one past the last level: completing the last one raises it.
constexpr StoredRange kOpenedLevelRange = {0, Config::CityTotalLevel + 1};
// The cap of upgrades is a remote value, so only the bottom of a count is fixed.
constexpr StoredRange kUpgradeCountRange = {0, kMost};

}  // namespace

// Nothing means no limit, not an unknown key: CH7 has an owner but no range. ReadInRange relies on
// this when it falls back to the default StoredRange.
std::optional<StoredRange> AllowedRange(std::string_view key) {
  for (const RangedKey& ranged : kRangedKeys)
    if (ranged.key == key) return ranged.range;
  if (key.starts_with(Config::PP_CityLevel_Index) &&
      OneOf(Config::LevelDiffucultyPrefix, key.substr(Config::PP_CityLevel_Index.size())))
    return kOpenedLevelRange;
  if (IsUpgradeCountKey(key)) return kUpgradeCountRange;
  return std::nullopt;
}

// Only the upper end can be open. A range without a lower limit prints the smallest int as its
// start.
std::string RangeText(const StoredRange& range) {
  if (range.high == kMost) return std::to_string(range.low) + " or more";
  return std::to_string(range.low) + " to " + std::to_string(range.high);
}

// The order matters for names starting with tk_: the listed integers, the attempt counters and the
// listed texts must be tried before the bare prefix, which would otherwise claim them all without
// a type. A key that matches nothing gets the defaults of KeyOwner, an unknown store and no type.
KeyOwner OwnerOfKey(std::string_view key) {
  if (OneOf(kProtectedKeys, key) || IsComposedProtectedKey(key))
    return {KeyStore::Protected, StoredType::Int};
  if (OneOf(kPlainIntKeys, key) || OneOf(kTrackingIntKeys, key))
    return {KeyStore::Plain, StoredType::Int};
  if (key.starts_with(kAttemptPrefix) && IsDecimal(key.substr(kAttemptPrefix.size())))
    return {KeyStore::Plain, StoredType::Int};
  if (OneOf(kPlainTextKeys, key)) return {KeyStore::Plain, StoredType::Text};
  if (key.starts_with(kTrackingPrefix)) return {KeyStore::Plain, std::nullopt};
  return {};
}

// Without a default case, a compiler that checks switches over enums can point out a store added
// later and not named here.
std::string_view KeyStoreName(KeyStore store) {
  switch (store) {
    case KeyStore::Protected:
      return "protected";
    case KeyStore::Plain:
      return "plain";
    case KeyStore::Unknown:
      break;
  }
  return "unknown";
}

}  // namespace kf
