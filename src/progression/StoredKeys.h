#pragma once
// How per-fighter and per-difficulty keys of the protected store are composed.
#include <string>
#include <string_view>

namespace kf {

struct StoredKeys {
  // "CH" then the id: whether the fighter is owned.
  static std::string CharacterOwned(int characterId);
  // The id then the count field (".ChHUC", …): 7 and 17 give "7.ChHUC" and "17.ChHUC".
  static std::string UpgradeCount(int characterId, std::string_view countField);
  // "CityLVL" then the difficulty's prefix. An index outside 0..3 is clamped,
  // with an error line, so that no other key is ever composed.
  static std::string OpenedLevel(int difficulty);
};

}  // namespace kf
