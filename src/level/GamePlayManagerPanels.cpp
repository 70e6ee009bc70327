// The two outcome panels of a level, filled and opened by the level manager.
// Until the in-level menu switches the screens, opening a panel shows its object.
#include "level/GamePlayManager.h"
#include "screens/GameOverScript.h"
#include "screens/LevelCompletedScript.h"

namespace kf {

void GamePlayManager::FillGameOverPanel() {
  GameOverScript* panel = _gameOverScript.Get();
  if (!panel) return;
  panel->FillValues(_levelCompletePercent, _collectedOranges, _totalOranges, _secondChanceUsed,
                    _levelOrangeCount / 2);
  panel->gameObject().SetActive(true);
}

void GamePlayManager::FillLevelCompletedPanel(int reward, int bonus, int total, bool win) {
  LevelCompletedScript* panel = _levelCompletedScript.Get();
  if (!panel) return;
  if (win) panel->CheckNextLevelExists(_currentLevel);
  panel->FillValues(reward, bonus, total);
}

void GamePlayManager::OpenLevelCompletedPanel() {
  if (LevelCompletedScript* panel = _levelCompletedScript.Get())
    panel->gameObject().SetActive(true);
}

}  // namespace kf
