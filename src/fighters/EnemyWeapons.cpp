// Enemies that may pick up weapons go for one lying nearer than the player.
// A weapon is claimed by one enemy at a time; the claim lasts until the enemy
// picks it up, gives it up (the player came nearer), or searches again.
#include "arena/StreetWeapons.h"
#include "arena/Weapons.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterScene.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace kf {

void EnemyControl::WeaponChecker() {
  if (!_canPickWeapon) return;
  _canPickableWeapons.clear();
  ReleaseClaim();
  CharacterControl* fighter = _characterControl.Get();
  CharacterControl* player = Player();
  FighterScene* scene = fighter ? fighter->_gamePlayManager.Get() : nullptr;
  if (!player || !scene || fighter->_holdedWeaopons.size() > 1) return;

  const vec3 position = transform().position();
  const float playerDistance = glm::distance(position, player->transform().position());
  const bool holdsOne = fighter->_holdedWeaopons.size() == 1;
  for (const Handle<Weapons>& candidate :
       scene->streetWeapons().Lying())  // a held one is not for it
    if (const Weapons* weapon = candidate.Get();
        weapon && MayPick(*weapon, holdsOne, playerDistance))
      _canPickableWeapons.push_back(candidate);

  Weapons* nearest = nullptr;
  float nearestDistance = 0;
  for (const Handle<Weapons>& candidate : _canPickableWeapons) {
    Weapons* weapon = candidate.Get();
    const float distance = glm::distance(position, weapon->transform().position());
    if (!nearest || distance < nearestDistance) {  // the earliest among equals
      nearest = weapon;
      nearestDistance = distance;
    }
  }
  if (!nearest) return;
  _gonnaPickWeapon = nearest;
  nearest->_enemyWantsToPick = true;
  claimedAt_ = world().time().time;
}

bool EnemyControl::MayPick(const Weapons& weapon, bool holdsOne, float playerDistance) const {
  if (weapon._picked() || weapon._enemyWantsToPick || weapon._enemyCantPick ||
      gaveUpOn_.Is(&weapon))
    return false;
  if (glm::distance(transform().position(), weapon.transform().position()) >= playerDistance)
    return false;
  if (!holdsOne) return true;
  // A second weapon only beside a one-handed one, and only a one-handed one.
  const Weapons* held = _characterControl->_holdedWeaopons.front().Get();
  const bool heldTwoHanded =
      held && (held->_animationHand == Hand::Both || held->holdedHand == Hand::Both);
  return weapon._animationHand != Hand::Both && !heldTwoHanded;
}

void EnemyControl::ReleaseClaim() {
  if (Weapons* weapon = _gonnaPickWeapon.Get()) weapon->_enemyWantsToPick = false;
  _gonnaPickWeapon = nullptr;
}

bool EnemyControl::ClaimedWeaponLying() const {
  const Weapons* weapon = _gonnaPickWeapon.Get();
  return weapon && !weapon->_picked() && !weapon->_throwed;
}

}  // namespace kf
