// The milestone after a win: the fighter this level rewards is unlocked and
// its banner shown, or else the teaser counts the levels left to the next
// fighter still to earn. The tutorial's levels reward no fighter.
#include <algorithm>
#include <string>

#include "level/GamePlayManager.h"
#include "platform/core/Log.h"
#include "progression/CharacterMilestones.h"
#include "progression/GlobalVariables.h"
#include "screens/MilestoneBannerUI.h"
#include "services/TVal.h"

namespace kf {

void GamePlayManager::TryMilestoneUnlock() {
  if (GlobalVariables::_tutorial) return;
  int id = -1;
  if (CharacterMilestones::TryGetMilestoneCharacter(_currentLevel, id) &&
      !CharacterMilestones::IsUnlocked(id)) {
    const std::string name(CharacterMilestones::GetCharacterName(id));
    CharacterMilestones::Unlock(id);
    CharacterMilestones::LogUnlockEvent(_currentLevel, id, TVal::SourceWin);
    Log::Info("[GamePlayManager] Milestone: unlocked character " + name + " (id " +
              std::to_string(id) + ") at level " + std::to_string(_currentLevel));
    MilestoneBannerUI::ShowUnlockBanner(world(), name);
    return;
  }
  // The opened level has already moved past this one, so the levels won
  // count it; a replay of a lower level counts from the highest won.
  const int won = std::max(CharacterMilestones::GetMaxWonLevel(), _currentLevel);
  int level = -1;
  if (CharacterMilestones::TryGetNextMilestone(won, level, id))
    MilestoneBannerUI::ShowTeaser(world(), level - won, CharacterMilestones::GetCharacterName(id));
}

}  // namespace kf
