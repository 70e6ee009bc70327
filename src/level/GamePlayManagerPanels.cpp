// The outcome panels of a level: the level manager fills them, and the
// in-level menu opens them and takes the player back to play.
#include "level/GamePlayManager.h"
#include "platform/core/Log.h"
#include "screens/GameOverScript.h"
#include "screens/GamePlayMenu.h"
#include "screens/LevelCompletedScript.h"

namespace kf {
namespace {

// Logs the missing menu and returns null, so each caller skips its panel and the rest of the level
// flow carries on.
GamePlayMenu* Menu(const Handle<GamePlayMenu>& menu, std::string_view wanted) {
  GamePlayMenu* found = menu.Get();
  if (!found)
    Log::Error("[GamePlayManager] no GamePlayMenu in the scene — " + std::string(wanted) +
               " cannot be shown");
  return found;
}

}  // namespace

void GamePlayManager::FillGameOverPanel() {
  if (GameOverScript* panel = _gameOverScript.Get())
    panel->FillValues(_levelCompletePercent, _collectedOranges, _totalOranges, _secondChanceUsed,
                      _levelOrangeCount / 2);
}

// A doubled win fills the panel twice: with a reward of 30, LevelCompLeted passes 30, 0, 30 and
// DoubleOranges then passes 30, 30, 60.
void GamePlayManager::FillLevelCompletedPanel(int reward, int bonus, int total, bool win) {
  LevelCompletedScript* panel = _levelCompletedScript.Get();
  if (!panel) return;
  // DoubleOranges passes false, so the check for a next level is not repeated when only the
  // numbers change.
  if (win) panel->CheckNextLevelExists(_currentLevel);
  panel->FillValues(reward, bonus, total);
}

void GamePlayManager::OpenGameOverMenu() {
  if (GamePlayMenu* menu = Menu(_gamePlayMenu, "the game-over panel")) menu->GameOverMenu();
}

void GamePlayManager::OpenLevelCompletedMenu() {
  if (GamePlayMenu* menu = Menu(_gamePlayMenu, "the level-complete panel"))
    menu->LevelCompletedMenu();
}

// RevivePlayer calls this once the player is reset; without a menu the revive still goes on.
void GamePlayManager::BackToPlay() {
  if (GamePlayMenu* menu = Menu(_gamePlayMenu, "the play screen")) menu->HUDMenu();
}

}  // namespace kf
