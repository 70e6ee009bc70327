// Grabs: seizing the opponent in front, the scripted sequence of grab moves
// pressed one by one, the partner's chance to resist or break free, and the
// release. The grabber counts the moves of its own grab in `_grabStep`: the
// grab sets are shared by every fighter of a template, so a counter inside a
// set would be pushed on by a second grab running with the same set.
#include <cmath>
#include <string>

#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterScene.h"
#include "fighters/PlayerControl.h"
#include "fighters/RandomPick.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progression/UpgradeEconomy.h"

namespace kf {
namespace {

// The reach of the look for a partner: a thin box one unit ahead.
constexpr vec3 kGrabBoxOffset{0, 1, 1};
constexpr vec3 kGrabBoxHalfExtents{0.1f, 1.7f, 0.3f};
// A partner more than this above or below the grabber is out of reach.
constexpr float kGrabHeightDifference = 0.5f;
// A guarding partner slips out of the grab this soon.
constexpr float kGuardBreakRelease = 0.25f;
// A partner escaping a ground grab lies this long before standing up.
constexpr float kGroundEscapeStandUp = 0.75f;
constexpr float kGrabHitShake = 0.1f;
constexpr float kKnockOutHitStop = 0.2f;
constexpr float kReleaseGrace = 0.5f;
// The player's grabs in a row without a landed blow that the partner only
// resists by chance; later ones it always resists.
constexpr int kGrabsResistedByChance = 2;

constexpr StateMask kCannotBeGrabbed =
    StatesOf({AnimStates::JUMP, AnimStates::AIR, AnimStates::KNOCKINGDOWN, AnimStates::STANDINGUP,
              AnimStates::JUMPATTACK, AnimStates::GRABBED, AnimStates::DEATH});

}  // namespace

// ---- the grab button -------------------------------------------------------------

void CharacterControl::GrabCombo(bool flying) {
  if (_grabbed) {
    GrabAttack();
    return;
  }
  if (CantGrab()) return;
  if (_lifting) {
    LiftThrow();
    return;
  }
  _flyingGrab = flying;
  Grab();
}

void CharacterControl::GrabAttack() {
  SetAnimFloat("Speed", 0);
  GrabbingAttack();
}

void CharacterControl::Grab() {
  if (CharacterControl* partner = GrabFight()) {
    SetAnimFloat("Speed", 0);
    if (IsPlayer() && partner->_iamGrabbed && !_attackLock)
      GrabEmpty();
    else
      Grabbing(*partner);
    return;
  }
  if (BreakableObj* prop = LiftObject()) {
    SetAnimFloat("Speed", 0);
    Lift(*prop);
    return;
  }
  if (IsPlayer() && !_attackLock) GrabEmpty();
}

CharacterControl* CharacterControl::GrabFight() {
  const vec3 root = transform().position();
  const vec3 center = root + vec3(kGrabBoxOffset.x, kGrabBoxOffset.y,
                                  kGrabBoxOffset.z * static_cast<float>(_direction));
  world().physics().OverlapBox(center, kGrabBoxHalfExtents, HitLayerMask, hitBox_);
  for (BoxCollider* collider : hitBox_) {
    GameObject& other = collider->gameObject();
    if (other.layer() == DestroyableObjectLayer) continue;
    CharacterControl* fighter = other.GetComponent<CharacterControl>();
    if (!fighter || fighter == this) continue;
    if (std::abs(fighter->transform().position().y - root.y) < kGrabHeightDifference)
      return fighter;
  }
  return nullptr;
}

// A grab at nothing: the grabbing clip, without a state of its own.
void CharacterControl::GrabEmpty() {
  if (_state != AnimStates::IDLE) return;
  _attackLock = true;
  PlayGrabClip("Attack", _grabEmpty._animation,
               _grabEmpty._animationSpeed * _powerUpSpeedMultiplyer);
}

// ---- seizing the partner ----------------------------------------------------------

void CharacterControl::Grabbing(CharacterControl& partner) {
  if (_grabbed || InStates(partner._state, kCannotBeGrabbed)) return;
  partner.LiftDrop();

  if (IsPlayer()) {
    if (FighterScene* scene = _gamePlayManager.Get(); scene && !LevelKeepsCamera())
      scene->FrameCamera(CameraShot::Close);
    if (EnemyControl* ai = partner._enemyControl.Get()) {
      if (_standingGrabCount < kGrabsResistedByChance) {
        ++_standingGrabCount;
        ai->AvoidGrab();
      } else {
        ai->AvoidGrabbing();
      }
    }
  } else {
    _standingGrabCount = 0;
  }

  _grabbedDirection = _direction;
  partner.CancelStandUpInvoke();
  partner.SetAnimBool("StandUp", false);
  const AnimStates partnerState = partner._state;
  _enemyCharacterControl = &partner;
  partner._iamGrabbed = true;

  const std::vector<GrabSetRef>* sets = &_standingGrabs;
  std::string_view field = "_standingGrabs";
  if (partnerState == AnimStates::KNOCKDOWN) {
    sets = &_groundGrabs;
    field = "_groundGrabs";
    _groundGrab = true;
  } else {
    _groundGrab = false;
    partner.SetAnimBool("KnockingDown", false);
    if (_flyingGrab) {
      sets = &_flyingGrabs;
      field = "_flyingGrabs";
    }
  }
  const int pick = RandomIndex(world().random(), sets->size(), DisplayName(), field);
  _currentGrab = pick >= 0 ? (*sets)[static_cast<std::size_t>(pick)] : nullptr;
  _grabStep = 0;
  if (!CurrentGrabMove()) {
    // Nothing to play: the partner is let go at once, as if never seized.
    if (pick >= 0)
      Log::Error("[CharacterControl] " + std::string(DisplayName()) + ": a grab set of '" +
                 std::string(field) + "' has no moves — the grab is dropped");
    partner._iamGrabbed = false;
    _enemyCharacterControl = nullptr;
    if (IsPlayer() && !LevelKeepsCamera()) RestoreCamera();
    return;
  }

  if (partner._state == AnimStates::ATTACK) {
    // The partner struck back: a miss.
    GrabEmpty();
    if (IsPlayer() && !LevelKeepsCamera()) RestoreCamera();
    return;
  }
  if (partner._state == AnimStates::DEFENCE) {
    // The guard holds the grab off: the first move swings, and the partner
    // slips away with its guard down.
    CancelInvoke(kEscape);
    Invoke(kEscape, kGuardBreakRelease, [this] { Escape(); });
    const GrabAnimations& first = *CurrentGrabMove();
    PlayGrabClip("Attack", first.Attack, first._animSpeed);
    return;
  }

  _grabbed = true;
  _waitingGrabReaction = false;
  _state = AnimStates::GRAB;
  partner._state = AnimStates::GRABBED;
  SetAnimBool("Grab", true);
  partner.SetAnimBool("Grab", true);
  if (GameObject* mine = model(); mine && partner.model()) {
    const vec3 toPartner = partner.model()->transform().position() - mine->transform().position();
    if (toPartner.x != 0 || toPartner.z != 0) {
      _rot = glm::degrees(std::atan2(toPartner.x, toPartner.z));
      mine->transform().SetRotation(EulerRotation(vec3(0, _rot, 0)));
    }
  }
  partner._attackDirection = _direction;
  partner.ChangeDirection();
  partner.DropWeapon();
  partner.SetUIHealth();
  GrabbingAttack();
}

// ---- the moves of the grab ---------------------------------------------------------

const GrabAnimations* CharacterControl::CurrentGrabMove() const {
  const GrabSet* set = _currentGrab.get();
  if (!set || _grabStep < 0 || _grabStep >= static_cast<int>(set->_grabbCombos.size()))
    return nullptr;
  return &set->_grabbCombos[static_cast<std::size_t>(_grabStep)];
}

void CharacterControl::PlayGrabClip(std::string_view slot, const std::string& clip, float speed) {
  const std::string name(slot);
  SetAnimFloat(name + "Speed", speed);
  SetAnimBool(name + "Mirror", false);
  PutClip(slot, clip);
  SetAnimTrigger(slot);
}

void CharacterControl::GrabbingAttack() {
  if (_waitingGrabReaction) return;
  const GrabAnimations* move = CurrentGrabMove();
  CharacterControl* partner = _enemyCharacterControl.Get();
  if (!move || !partner) return;
  CancelInvoke(kEscape);
  _waitingGrabReaction = true;
  _groundGrab = move->_grounded;
  partner->SetAnimBool("KnockingDown", _groundGrab);
  PlayGrabClip("Attack", move->Attack, move->_animSpeed);
  if (!move->AttackIdle.empty()) PutClip("GrabIdle", move->AttackIdle);
  partner->PlayGrabClip("Reaction", move->Reaction, move->_animSpeed);
  if (!move->ReactionIdle.empty()) partner->PutClip("GrabIdle", move->ReactionIdle);
}

// The blow of a grab move. Only a held partner is hurt: a clip that goes on
// after the hold ended (a guard that broke the grab) hurts no one. Grab blows
// show no number and ignore the speed multipliers; the health they take is
// reported as a blow's is.
void CharacterControl::GrabHit() {
  CharacterControl* partner = _enemyCharacterControl.Get();
  const GrabAnimations* move = CurrentGrabMove();
  if (!_grabbed || !partner || !move) return;
  if (IsPlayer() && !PlayerPoweredUp())
    if (const float gain = UpgradeEconomy::GetRageGainMult(); gain > 0)
      GainRage(gain * _powerUpAttackValue);
  partner->ShowHitEffect(move->_hitPosition);
  PlaySFX("HeavyHit");
  partner->LoseHealth(_grabDamage);
  ShakeCamera(kGrabHitShake);
  if (partner->IsDeath()) {
    CancelInvoke(kEscape);
    SetRelease();
    return;
  }
  const bool lastMove = _grabStep + 1 == static_cast<int>(_currentGrab->_grabbCombos.size());
  if (!lastMove) {
    partner->PlayVoice("Hurt");
  } else if (partner->IsPlayer()) {
    partner->PlayVoice("PlayerKO");
  } else {
    partner->PlayVoice("EnemyKO");
    StopTime(kKnockOutHitStop);
  }
}

// The end of a grab move: the next press must come within the set's release
// time, or the partner breaks free.
void CharacterControl::GrabReaction() {
  CharacterControl* partner = _enemyCharacterControl.Get();
  if (!_grabbed || !partner || partner->_state == AnimStates::DEATH || !_currentGrab) return;
  _waitingGrabReaction = false;
  ++_grabStep;
  if (CurrentGrabMove()) {
    CancelInvoke(kEscape);
    Invoke(kEscape, _currentGrab->_releaseTime, [this] { Escape(); });
  } else {
    SetRelease();
  }
}

// ---- the end of the grab ------------------------------------------------------------

void CharacterControl::Escape() {
  ReleaseMe();
  ReleaseEnemy();
  SetRelease();
  PlaySFX("Whoosh");
  PlayVoice("Jump");
}

void CharacterControl::ReleaseMe() {
  if (const GrabAnimations* move = CurrentGrabMove())
    PlayGrabClip("Attack", move->AttackRelease, _currentGrab->_releaseAnimSpeed);
}

void CharacterControl::ReleaseEnemy() {
  CharacterControl* partner = _enemyCharacterControl.Get();
  const GrabAnimations* move = CurrentGrabMove();
  if (!partner || !move) return;
  partner->SetAnimBool("Defence", false);
  partner->PlayGrabClip("Reaction", move->ReactionRelease, _currentGrab->_releaseAnimSpeed);
}

void CharacterControl::SetRelease() {
  const int moves = _currentGrab ? static_cast<int>(_currentGrab->_grabbCombos.size()) : 0;
  CharacterControl* partner = _enemyCharacterControl.Get();
  if (partner) {
    partner->SetAnimBool("Grab", false);
    // Let go is let go: the partner may be seized again at once.
    partner->_iamGrabbed = false;
    if (partner->_state != AnimStates::DEATH) {
      if (_groundGrab) {
        partner->_state = AnimStates::KNOCKDOWN;
        partner->StandUpInvoke(_grabStep < moves ? kGroundEscapeStandUp : partner->_standUpTime);
      } else {
        partner->_state = AnimStates::HIT;
      }
    } else if (_grabStep < moves - 1) {
      if (const GrabAnimations* move = CurrentGrabMove(); move && !move->AttackKO.empty())
        PlayGrabClip("Attack", move->AttackKO, _currentGrab->_releaseAnimSpeed);
    }
  }
  _attackLock = true;
  _state = AnimStates::ATTACK;
  SetAnimBool("Grab", false);
  _grabbed = false;
  _waitingGrabReaction = false;
  if (PlayerControl* player = _playerControl.Get()) {
    player->MakeInaktive(kReleaseGrace);
    if (!LevelKeepsCamera()) RestoreCamera();
  }
}

bool CharacterControl::LevelKeepsCamera() const {
  const FighterScene* scene = _gamePlayManager.Get();
  return scene && scene->SpecialBossScene();
}

// Every frame of a hold: a hold broken from either side ends the grab; else
// the partner is kept in front of the grabber.
void CharacterControl::GrabCheck() {
  if (!_grabbed || _state == AnimStates::GRABBED) return;
  CharacterControl* partner = _enemyCharacterControl.Get();
  if (!partner) {
    CancelInvoke(kEscape);
    SetRelease();
    return;
  }
  if (partner->_state == AnimStates::DEATH) return;
  if (partner->_state != AnimStates::GRABBED || _state != AnimStates::GRAB) {
    CancelInvoke(kEscape);
    if (_state != AnimStates::JUMP && _state != AnimStates::ATTACK) ReleaseMe();
    if (partner->_state != AnimStates::KNOCKINGDOWN) ReleaseEnemy();
    SetRelease();
    return;
  }
  GameObject* mine = model();
  GameObject* theirs = partner->model();
  if (!mine || !theirs || !_currentGrab) return;
  const vec3 here = mine->transform().position();
  const float height = theirs->transform().position().y;
  theirs->transform().SetPosition(
      vec3(here.x, height,
           here.z + _currentGrab->_grapPosition * static_cast<float>(_grabbedDirection)));
}

}  // namespace kf
