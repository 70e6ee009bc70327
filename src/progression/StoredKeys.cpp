/*
 * Joins the key pieces of Config into full keys; KeyCatalog recognises the same forms, so a change
 * of form belongs in both.
 */
#include "progression/StoredKeys.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "progression/Config.h"

namespace kf {

std::string StoredKeys::CharacterOwned(int characterId) {
  return std::string(Config::PP_Character) + std::to_string(characterId);
}

std::string StoredKeys::UpgradeCount(int characterId, std::string_view countField) {
  return std::to_string(characterId) + std::string(countField);
}

std::string StoredKeys::OpenedLevel(int difficulty) {
  const int last = static_cast<int>(Config::LevelDiffucultyPrefix.size()) - 1;
  // Keeps the table index valid: -1 gives Easy's CityLVL and 9 gives Insane's CityLVLi.
  const int index = std::clamp(difficulty, 0, last);
  if (index != difficulty)
    Log::Error("[StoredKeys] difficulty out of range (" + std::to_string(difficulty) +
               ") — using " + std::to_string(index));
  return std::string(Config::PP_CityLevel_Index) +
         std::string(Config::LevelDiffucultyPrefix[index]);
}

}  // namespace kf
