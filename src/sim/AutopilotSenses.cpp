// What the autopilot sees when it looks at the fight: the enemies on the
// street, the blows they start, the weapons, props and bananas lying about,
// its own health and the rage meter. Everything is read from the scene as a
// player reads the screen; nothing is changed.
#include <cmath>
#include <limits>

#include "arena/BreakableObj.h"
#include "arena/PowerUpScript.h"
#include "arena/Weapons.h"
#include "fighters/AnimStates.h"
#include "fighters/CharacterControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "sim/Autopilot.h"

namespace kf {
namespace {

// The part of the street a player sees on the screen around its fighter.
constexpr vec3 kViewHalfExtents{8, 4, 40};
// A blow is worth guarding against when it starts this close, along the
// street and in depth.
constexpr float kBlowReachAlong = 2.6f;
constexpr float kBlowReachAcross = 0.7f;
// An enemy this close at the back can be hit with a rear attack.
constexpr float kRearReachAlong = 1.3f;
constexpr float kRearReachAcross = 0.4f;
// Weapons, props and bananas farther than this are not worth the walk.
constexpr float kFetchDistance = 7;
// Depth counts more than distance along the street: walking across is slow
// and enemies out of line cannot be hit.
float Separation(vec3 from, vec3 to) {
  return std::abs(to.z - from.z) + 1.5f * std::abs(to.x - from.x);
}

// The nearest of the things looked at, by separation, within a distance.
struct Nearest {
  vec3 here;
  float distance = std::numeric_limits<float>::max();
  // True when `there` is nearer than everything before it (it becomes the nearest).
  bool Nearer(vec3 there) {
    const float separation = Separation(here, there);
    if (separation >= distance) return false;
    distance = separation;
    return true;
  }
};

bool StillFighting(const CharacterControl& fighter) {
  return fighter.isSetUp() && fighter._state != AnimStates::DEATH && fighter._currentHealth > 0;
}

}  // namespace

void Autopilot::Look() {
  sight_ = Sight{};
  CharacterControl* me = fighter_.Get();
  if (!me) return;
  sight_.healthShare = me->_maximumHealth > 0 ? me->_currentHealth / me->_maximumHealth : 0;
  sight_.holdsWeapon = !me->_holdedWeaopons.empty();
  sight_.lifting = me->_lifting;
  sight_.ultimateReady = UltimateArmed();
  LookAtEnemies(*me);
  LookAtWeapons(*me);
  LookAtProps(*me);
  LookAtBananas(*me);
}

void Autopilot::LookAtEnemies(const CharacterControl& me) {
  const vec3 here = me.transform().position();
  world().physics().OverlapBox(here, kViewHalfExtents, LayerMask::GetMask({"Enemy"}), seen_);
  Nearest nearest{here};
  for (BoxCollider* collider : seen_) {
    CharacterControl* enemy = collider->gameObject().GetComponent<CharacterControl>();
    if (!enemy || enemy == &me || enemy->IsPlayer() || !StillFighting(*enemy)) continue;
    ++sight_.enemiesLeft;
    const vec3 there = enemy->transform().position();
    if (nearest.Nearer(there)) {
      sight_.target = enemy;
      sight_.targetPosition = there;
    }
    if (!sight_.attacker && BlowComing(me, *enemy)) {
      sight_.attacker = enemy;
      sight_.attackerMove = enemy->_currentAttackObject;
    }
    const float along = (there.z - here.z) * static_cast<float>(me._direction);
    if (along < 0 && -along < kRearReachAlong && std::abs(there.x - here.x) < kRearReachAcross)
      sight_.behind = enemy;
  }
}

bool Autopilot::BlowComing(const CharacterControl& me, const CharacterControl& enemy) const {
  if (enemy._state != AnimStates::ATTACK && enemy._state != AnimStates::JUMPATTACK) return false;
  if (!enemy._attackLock) return false;  // its hit check is over
  const vec3 here = me.transform().position();
  const vec3 there = enemy.transform().position();
  const float toMe = here.z - there.z;
  const bool facingMe = (toMe >= 0) == (enemy._direction > 0);
  return facingMe && std::abs(toMe) < kBlowReachAlong &&
         std::abs(here.x - there.x) < kBlowReachAcross;
}

void Autopilot::LookAtWeapons(const CharacterControl& me) {
  const GamePlayManager* level = level_.Get();
  if (!level) return;
  const vec3 here = me.transform().position();
  Nearest nearest{here, kFetchDistance};
  for (const Handle<Weapons>& handle : level->streetWeapons().Available()) {
    Weapons* weapon = handle.Get();
    if (!weapon || !weapon->gameObject().activeInHierarchy() || weapon->_picked() ||
        weapon->_throwed || weaponErrand_.GaveUp(*weapon))
      continue;
    const vec3 there = weapon->transform().position();
    if (nearest.Nearer(there)) {
      sight_.weapon = weapon;
      sight_.weaponPosition = there;
    }
  }
}

void Autopilot::LookAtProps(const CharacterControl& me) {
  const vec3 here = me.transform().position();
  world().physics().OverlapBox(here, vec3(kFetchDistance, 2, kFetchDistance),
                               LayerMask::GetMask({"DestroyableObject"}), seen_);
  Nearest nearest{here};
  for (BoxCollider* collider : seen_) {
    BreakableObj* prop = collider->gameObject().GetComponent<BreakableObj>();
    if (!prop || prop->isBroken() || prop->_lifted() || prop->_throwed ||
        (propConsidered_.Is(prop) && !propWanted_))
      continue;
    const vec3 there = prop->transform().position();
    if (nearest.Nearer(there)) {
      sight_.prop = prop;
      sight_.propPosition = there;
    }
  }
}

void Autopilot::LookAtBananas(const CharacterControl& me) {
  const GamePlayManager* level = level_.Get();
  if (!level) return;
  const vec3 here = me.transform().position();
  Nearest nearest{here, kFetchDistance};
  for (const Handle<GameObject>& handle : level->_bananaTransform) {
    GameObject* banana = handle.Get();
    if (!banana || !banana->activeInHierarchy() || bananaErrand_.GaveUp(*banana)) continue;
    const vec3 there = banana->transform().position();
    if (nearest.Nearer(there)) {
      sight_.banana = banana;
      sight_.bananaPosition = there;
    }
  }
}

// The ultimate is armed when the rage meter's button is (the player's own
// flag outlives an emptied meter); a scene without the meter never arms it.
bool Autopilot::UltimateArmed() const {
  const GamePlayManager* level = level_.Get();
  const CharacterControl* me = fighter_.Get();
  const PowerUpScript* meter = level ? level->_powerUpScript.Get() : nullptr;
  const Button* button = meter ? meter->ultimateButton.Get() : nullptr;
  if (!button || !button->interactable || !me) return false;
  const PlayerControl* player = me->_playerControl.Get();
  return player && player->_powerUpCharacter;
}

}  // namespace kf
