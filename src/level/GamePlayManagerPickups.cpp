// The level's side of pickups: the orange pool, the heal pickups lying in the
// street, and the count of weapons the player picked up.
#include <algorithm>

#include "arena/ArenaLevel.h"
#include "arena/Orange.h"
#include "fighters/CharacterControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/scene/World.h"
#include "screens/HUDScript.h"

namespace kf {
namespace {

constexpr std::string_view kPickSound = "Pick";

}  // namespace

void GamePlayManager::PickOrange(Orange& orange) {
  // An orange still in the pool leaves it here, so TakeOrange cannot hand out one already picked
  // up.
  std::erase_if(_oranges, [&orange](const Handle<Orange>& pooled) { return pooled.Is(&orange); });
  _collectedOranges += orange._orangeCount;
  // The balance grows at pickup, so LevelCompLeted reports the collected oranges as reward without
  // adding them again.
  _totalOranges += orange._orangeCount;
  if (HUDScript* hud = _hUDScript.Get()) hud->ChangeCollectedOrangeText(_collectedOranges);
  ArenaLevel::PlaySound(this, kPickSound);
}

void GamePlayManager::BananaSpawned(Transform& banana) {
  _bananaTransform.emplace_back(&banana.gameObject());
}

void GamePlayManager::PickBanana(float percent, Transform& banana) {
  // With a maximum of 200 and 25 percent, SetHealth receives 50.
  if (CharacterControl* player = PlayerFighter())
    player->SetHealth(player->_maximumHealth * percent / 100);
  ArenaLevel::PlaySound(this, kPickSound);
  std::erase_if(_bananaTransform, [&banana](const Handle<GameObject>& lying) {
    return lying.Is(&banana.gameObject());
  });
}

// Takes from the front, discarding handles whose orange is gone. Null means the pool ran dry, and
// DropEnemyOranges then gives up on that enemy's remaining oranges.
Orange* GamePlayManager::TakeOrange() {
  while (!_oranges.empty()) {
    Orange* orange = _oranges.front().Get();
    _oranges.erase(_oranges.begin());
    if (orange) return orange;
  }
  return nullptr;
}

CharacterControl* GamePlayManager::PlayerFighter() {
  // The scene is searched only while the cached handle is empty, so a missing player is looked for
  // again on the next call.
  if (CharacterControl* cached = playerFighter_.Get()) return cached;
  if (const PlayerControl* player = world().FindObjectOfType<PlayerControl>())
    playerFighter_ = player->GetComponent<CharacterControl>();
  return playerFighter_.Get();
}

}  // namespace kf
