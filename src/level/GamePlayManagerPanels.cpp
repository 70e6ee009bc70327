// The two outcome panels of a level, filled by the level manager.
#include "level/GamePlayManager.h"

namespace kf {

void GamePlayManager::FillGameOverPanel() {}

void GamePlayManager::FillLevelCompletedPanel(int, int, int, bool) {}

}  // namespace kf
