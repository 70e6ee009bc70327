// How a level ends: the player's death and the game-over panel with its one
// revive, or the last wave cleared and the win with its reward, the doubling
// and the chapter bonus; and every moment the balance is written to the store.
#include "level/GamePlayManager.h"

namespace kf {

void GamePlayManager::PlayerDie() { ++_tkDeaths; }

}  // namespace kf
