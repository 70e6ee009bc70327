// Weapons in the fighter's hands: which lying weapons are within reach, the
// pick-up into a free hand, the swing with the weapon's own moves and its
// wear, the throw, the drop, and the weapons a fighter starts with.
//
// A fighter holds one one-handed weapon per hand, or one two-handed weapon
// (held `Both`, in the right-hand holder). A weapon swung from the other hand
// than its moves are made for plays them mirrored, to the other side.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "arena/StreetWeapons.h"
#include "arena/ThrowPhysics.h"
#include "arena/WeaponNames.h"
#include "arena/Weapons.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterScene.h"
#include "fighters/RandomPick.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

constexpr float kPickHandLeft = -1;
constexpr float kPickHandBoth = 0;
constexpr float kPickHandRight = 1;
// One weapon per hand, or one in both.
constexpr std::size_t kMostHeldWeapons = 2;
// More weapons than lie within a fighter's reach in a busy street.
constexpr std::size_t kExpectedWeaponsInReach = 16;
// "anim/clips/" and a clip's name, with room to spare over the longest name.
constexpr std::size_t kLongestClipPath = 64;

// How far a fighter may move before a weapon `distance` away could cross the
// edge of its reach: the gap, less room for the rounding of three distances
// worked out in floats (the weapon's then and now, and the fighter's move),
// each off by well under a millionth of its length.
float LeewayToReachEdge(float distance, float reach) {
  constexpr float kRoundingRoom = 1e-3f;
  constexpr float kRoundingPerMetre = 1e-5f;
  return std::abs(distance - reach) - kRoundingRoom - kRoundingPerMetre * distance;
}

bool Holds(const std::vector<Handle<Weapons>>& list, const Weapons& weapon) {
  return std::any_of(list.begin(), list.end(),
                     [&weapon](const Handle<Weapons>& held) { return held.Is(&weapon); });
}

void Remove(std::vector<Handle<Weapons>>& list, const Weapons& weapon) {
  std::erase_if(list, [&weapon](const Handle<Weapons>& held) { return held.Is(&weapon); });
}

// Which hands hold a weapon.
struct HandsInUse {
  bool left = false, right = false, both = false;
  bool Empty() const { return !left && !right && !both; }
  bool Full() const { return both || (left && right); }
};

HandsInUse HandsHolding(const std::vector<Handle<Weapons>>& held) {
  HandsInUse hands;
  for (const Handle<Weapons>& listed : held)
    if (const Weapons* weapon = listed.Get()) {
      hands.left |= weapon->holdedHand == Hand::Left;
      hands.right |= weapon->holdedHand == Hand::Right;
      hands.both |= weapon->holdedHand == Hand::Both;
    }
  return hands;
}

AttackDirection OtherSide(AttackDirection direction) {
  if (direction == AttackDirection::Left) return AttackDirection::Right;
  if (direction == AttackDirection::Right) return AttackDirection::Left;
  return direction;
}

}  // namespace

// ---- within reach ------------------------------------------------------------------

// A listed weapon leaves the list when it is out of reach or held, unless it
// is away from the street's free weapons (in flight); one that comes within
// reach joins the end. Only the weapons lying in the street can come within
// reach, so only those are looked at.
//
// And only when the answer could differ: while no weapon was made, picked, let
// go, thrown, landed, gone or moved, the fighter alone decides, and a fighter
// that moved less than the nearest weapon was from the edge of its reach
// (most frames of an idle fighter, which the physics only nudges) finds every
// weapon on the same side of its edge as before, so the list stands as it is.
void CharacterControl::CheckWeaponInRange() {
  FighterScene* scene = _gamePlayManager.Get();
  if (!scene) {
    std::erase_if(_weaponsInRange, [](const Handle<Weapons>& weapon) { return !weapon; });
    return;
  }
  StreetWeapons& street = scene->streetWeapons();
  const vec3 here = transform().position();
  const WeaponsInRangeKey key{true, street.changes(), street.LyingPlacementChanges()};
  if (key == weaponsInRange_.key &&
      glm::distance(here, weaponsInRange_.here) < weaponsInRange_.leeway)
    return;
  std::erase_if(_weaponsInRange, [](const Handle<Weapons>& weapon) { return !weapon; });
  // A held weapon is never within reach; its place in a hand is not worked out.
  const auto inReach = [&here](const Weapons& weapon) {
    return !weapon._picked() &&
           glm::distance(weapon.transform().position(), here) < weapon._pickUpRange;
  };
  std::erase_if(_weaponsInRange, [&](const Handle<Weapons>& listed) {
    const Weapons& weapon = *listed.Get();
    return street.IsAvailable(weapon) && !inReach(weapon);
  });
  float leeway = std::numeric_limits<float>::infinity();
  for (const Handle<Weapons>& listed : street.Lying()) {
    const Weapons* weapon = listed.Get();
    if (!weapon || weapon->_picked()) continue;
    const float distance = glm::distance(weapon->transform().position(), here);
    leeway = std::min(leeway, LeewayToReachEdge(distance, weapon->_pickUpRange));
    if (distance < weapon->_pickUpRange && !Holds(_weaponsInRange, *weapon))
      _weaponsInRange.push_back(listed);
  }
  weaponsInRange_ = {key, here, leeway};
}

bool CharacterControl::WeaponAction() {
  if (CanPickWeapon()) return true;
  if (_holdedWeaopons.empty()) return false;
  UseWeapon();
  return true;
}

// ---- picking up --------------------------------------------------------------------

bool CharacterControl::ReadyToPickUp() const {
  return _state == AnimStates::IDLE && !_lifting && !HandsHolding(_holdedWeaopons).Full();
}

bool CharacterControl::CanPickWeapon() {
  if (!ReadyToPickUp()) return false;
  // Came free since the last Update: what lies in reach now, not before.
  if (!weaponsInRangeKept_) CheckWeaponInRange();
  if (_weaponsInRange.empty()) return false;
  const EnemyControl* ai = _enemyControl.Get();
  const vec3 here = transform().position();
  Weapons* nearest = nullptr;
  float nearestDistance = 0;
  for (const Handle<Weapons>& listed : _weaponsInRange) {
    Weapons* weapon = listed.Get();
    if (!weapon || weapon->_picked()) continue;
    // Enemies leave alone what is not for them and what another enemy claimed.
    if (ai &&
        (weapon->_enemyCantPick || (weapon->_enemyWantsToPick && !ai->_gonnaPickWeapon.Is(weapon))))
      continue;
    const float distance = glm::distance(weapon->transform().position(), here);
    if (!nearest || distance < nearestDistance) {
      nearest = weapon;
      nearestDistance = distance;
    }
  }
  if (!nearest) return false;

  const HandsInUse hands = HandsHolding(_holdedWeaopons);
  float handValue = 0;
  if (nearest->_animationHand == Hand::Both) {
    if (!hands.Empty()) return false;
    nearest->holdedHand = Hand::Both;
    handValue = kPickHandBoth;
  } else if (hands.Empty() || (hands.left && !hands.right && !hands.both)) {
    nearest->holdedHand = Hand::Right;
    handValue = kPickHandRight;
  } else if (hands.right && !hands.left && !hands.both) {
    nearest->holdedHand = Hand::Left;
    handValue = kPickHandLeft;
  } else {
    return false;
  }
  _holdedWeaopons.emplace_back(nearest);
  PickWeapon(*nearest, handValue);
  return true;
}

void CharacterControl::PickWeapon(Weapons& weapon, float handValue) {
  // Out of reach at once: the list is not kept up while the pick-up plays.
  Remove(_weaponsInRange, weapon);
  SetWeaponValues(weapon);
  _pickedWeapon = &weapon;
  _state = AnimStates::PICK;
  _attackLock = true;
  SetAnimFloat("PickHand", handValue);
  SetAnimTrigger("PickUp");
}

void CharacterControl::SetWeaponValues(Weapons& weapon) {
  if (Rigidbody* body = weapon._myRigidBody.Get()) {
    body->SetVelocity(vec3(0.0f));
    body->SetAngularVelocity(vec3(0.0f));
    body->SetKinematic(true);
  }
  weapon._picked(true);
  weapon.DefaultMaterial();
  weapon._currentDamage = weapon._damage * _weaponDamageMuliplyer;
}

// Clip event: the hand closes on the weapon.
void CharacterControl::WeaponPicked() {
  if (IsPlayer()) {
    PlaySFX("Pick");
    if (FighterScene* scene = _gamePlayManager.Get()) scene->ReportWeaponPicked();
  }
  ParentWeaponToHand();
  _pickedWeapon = nullptr;
  _attackLock = false;
}

void CharacterControl::ParentWeaponToHand() {
  Weapons* weapon = _pickedWeapon.Get();
  if (!weapon) return;
  GameObject* hand =
      (weapon->holdedHand == Hand::Left ? LeftHandWeaponHolder : RightHandWeaponHolder).Get();
  if (!hand) {
    Log::Error("[CharacterControl] " + std::string(DisplayName()) + ": no " +
               (weapon->holdedHand == Hand::Left ? "left" : "right") +
               " hand holder — the weapon stays where it is");
    return;
  }
  Transform& held = weapon->transform();
  held.SetParent(&hand->transform(), false);
  held.SetLocalPosition(vec3(0.0f));
  held.SetLocalRotation(quat(1, 0, 0, 0));
}

// ---- swinging, wear, throwing ----------------------------------------------------------

void CharacterControl::UseWeapon() {
  Weapons* weapon = nullptr;
  if (_holdedWeaopons.size() >= 2) {
    _switchHandInd = std::clamp(_switchHandInd, 0, 1);
    weapon = _holdedWeaopons[static_cast<std::size_t>(_switchHandInd)].Get();
    _switchHandInd = 1 - _switchHandInd;
  } else {
    weapon = _holdedWeaopons.front().Get();
  }
  if (!weapon) {
    std::erase_if(_holdedWeaopons, [](const Handle<Weapons>& held) { return !held; });
    return;
  }
  if (weapon->_useCount <= 0) {
    ThrowWeapon(*weapon);
    return;
  }
  if (GameObject* effect = weapon->_attackEffect.Get()) {
    effect->SetActive(false);
    effect->SetActive(true);
  }
  const int pick = RandomIndex(world().random(), weapon->_weaponAttacks.size(),
                               weapon->gameObject().name, "_weaponAttacks");
  if (pick < 0) return;
  // A fresh move each swing: the weapon's own stays as authored.
  const AttackO& authored = weapon->_weaponAttacks[static_cast<std::size_t>(pick)];
  weaponMove_ = AttackO{};
  weaponMove_.Attack = authored.Attack;
  weaponMove_._attackType = authored._attackType;
  weaponMove_._attackDirection = authored._attackDirection;
  weaponMove_._poweredAttack = authored._poweredAttack;
  weaponMove_._knockDown = authored._knockDown;
  weaponMove_._hitPosition = authored._hitPosition;
  weaponMove_._customReactions = authored._customReactions;
  weaponMove_.CollSize = authored.CollSize;
  weaponMove_._attackStyle = AttackStyle::NormalAttack;
  weaponMove_._isUltimate = false;
  if (weapon->holdedHand != weapon->_animationHand) {
    weaponMove_.Attack._mirrorAnimation = !weaponMove_.Attack._mirrorAnimation;
    weaponMove_._attackDirection = OtherSide(weaponMove_._attackDirection);
  }
  _currentDamage = weapon->_currentDamage;
  MakeAttack(weaponMove_);
  _usedWeapon = weapon;
}

// A swing with the weapon connected.
void CharacterControl::WearWeapon(Weapons& weapon) {
  const int before = weapon._useCount;
  --weapon._useCount;
  if (before == 1 && weapon._broken) {
    weapon.BrokeWeapon();
    PlaySFX(weapon._breakSound);
  }
}

void CharacterControl::ThrowWeapon(Weapons& weapon) {
  weapon._currentDamage =
      weapon._throwDamage * _weaponDamageMuliplyer * (_powerUpSpeedMultiplyer > 1 ? 2.0f : 1.0f);
  _throwedWeapon = &weapon;
  _state = AnimStates::ATTACK;
  _attackLock = true;
  AnimationO throwing = weapon._throwAttack.Attack;
  if (weapon.holdedHand != weapon._animationHand)
    throwing._mirrorAnimation = !throwing._mirrorAnimation;
  SetAnimationState("Attack", throwing);
}

// Clip event: the weapon leaves the hand.
void CharacterControl::WeaponThrowed() {
  _attackLock = false;
  Weapons* weapon = _throwedWeapon.Get();
  if (!weapon) return;
  Remove(_holdedWeaopons, *weapon);
  weapon->transform().SetParent(nullptr);
  if (FighterScene* scene = _gamePlayManager.Get()) scene->streetWeapons().TakeOutOfReach(*weapon);
  weapon->Throw(_direction, HitLayerMask);
  _throwedWeapon = nullptr;
}

// A heavy hit, a grab or death: every held weapon falls.
void CharacterControl::DropWeapon() {
  for (const Handle<Weapons>& listed : _holdedWeaopons)
    if (Weapons* weapon = listed.Get()) weapon->Drop();
  _holdedWeaopons.clear();
  // A pick-up or a throw under way has nothing left to finish.
  _pickedWeapon = nullptr;
  _throwedWeapon = nullptr;
  _usedWeapon = nullptr;
  _switchHandInd = 0;
}

// ---- start weapons ---------------------------------------------------------------------

// Weapons are picked, held and thrown and blows land all fight long: the lists,
// the hit box and the hands get their room at set-up, so none of it allocates
// in a fight.
void CharacterControl::ReserveFightRoom() {
  clipPath_.reserve(kLongestClipPath);
  _holdedWeaopons.reserve(kMostHeldWeapons);
  ThrowPhysics::ReserveHitLists(hitBox_, _hitBefore);
  _weaponsInRange.reserve(kExpectedWeaponsInReach);
  for (const Handle<GameObject>& holder : {LeftHandWeaponHolder, RightHandWeaponHolder})
    if (GameObject* hand = holder.Get())
      hand->transform().ReserveChildren(static_cast<std::size_t>(hand->transform().childCount()) +
                                        kMostHeldWeapons);
}

void CharacterControl::AlreadyHasWeapon() {
  if (_bothtHandWeapon != WeaponNames::kNone) {
    CreateStartWeapon(_bothtHandWeapon, Hand::Both);
    return;
  }
  if (_leftHandWeapon != WeaponNames::kNone) CreateStartWeapon(_leftHandWeapon, Hand::Left);
  if (_rightHandWeapon != WeaponNames::kNone) CreateStartWeapon(_rightHandWeapon, Hand::Right);
}

void CharacterControl::CreateStartWeapon(int index, Hand hand) {
  GameObject* object = WeaponNames::Create(world(), index, transform().position(),
                                           "the start weapons of " + std::string(DisplayName()));
  if (!object) return;
  Weapons* weapon = object->GetComponent<Weapons>();
  if (!weapon) {
    Log::Error("[CharacterControl] " + std::string(DisplayName()) + ": \"" +
               std::string(WeaponNames::ResourcePath(index)) + "\" is not a weapon — not equipped");
    world().Destroy(*object);
    return;
  }
  weapon->holdedHand = hand;
  _holdedWeaopons.emplace_back(weapon);
  SetWeaponValues(*weapon);
  _pickedWeapon = weapon;
  ParentWeaponToHand();
  _pickedWeapon = nullptr;
}

}  // namespace kf
