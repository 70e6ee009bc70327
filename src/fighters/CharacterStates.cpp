// Jumping, pushes, landing and walking off edges, lying down, standing up,
// guarding, the return to idle, and the animator parameters through which
// every move is played.
#include <string>

#include "arena/BreakableObj.h"
#include "fighters/AnimationEvents.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/PlayerControl.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "progression/Config.h"

namespace kf {
namespace {

constexpr float kStandUpGrace = 0.5f;
// The landing slide is this multiple of the push that started the fall: 3 becomes 3.9, with no
// lift.
constexpr float kKnockDownLandingPush = 1.3f;
constexpr float kKnockDownShake = 0.3f;
// A fighter that loses the ground this high above it has walked off an edge.
constexpr float kLedgeHeight = 1;

// Wider than the airborne set used for blows: ATTACK counts too, so a fighter touching ground in
// mid-attack also lands.
constexpr StateMask kLandingStates =
    StatesOf({AnimStates::JUMP, AnimStates::AIR, AnimStates::ATTACK, AnimStates::JUMPATTACK});

}  // namespace

// ---- jump and push -----------------------------------------------------------------

void CharacterControl::Jump() {
  // A fighter carrying something throws it instead of jumping. Otherwise only the animator flag is
  // raised here; the launch itself happens in Jumping().
  if (_lifting) {
    LiftThrow();
    return;
  }
  if (!CantJump()) SetAnimBool("Jump", true);
}

void CharacterControl::Jumping() {
  // The request is used up either way, so a refused jump is not replayed later.
  SetAnimBool("Jump", false);
  // Tested again because the fighter's state may have changed since Jump() raised the flag.
  if (CantJump()) return;
  SetAnimBool("Col2Ground", false);
  SetAnimBool("JumpAttacking", false);
  // A stand-up still waiting on its timer must not come due in mid-jump.
  CancelStandUpInvoke();
  ShowDustEffectJump();
  PlayVoice("Jump");
  _state = AnimStates::JUMP;
  if (Rigidbody* body = _rigidbody.Get()) {
    // The fixed step is a factor of the force, so changing the physics step changes how high
    // fighters jump; AddForce() scales its pushes the same way.
    const float step = world().time().fixedDeltaTime;
    body->AddForce(vec3(0, _jumpForce * step * Config::FORCE_MULTIPLYER, 0), ForceMode::Force);
  }
}

// Pushes the body with force.x along the blow and force.y upward. With _attackDirection at -1, a
// force of (3, 2) points to y 2 and z -3 before scaling; with 0 there is no push along the street.
void CharacterControl::AddForce(vec2 force) {
  Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  const float scale = world().time().fixedDeltaTime * Config::FORCE_MULTIPLYER;
  // Stopping the body first makes each push replace the motion so far, falling included, so quick
  // blows do not add up.
  body->SetVelocity(vec3(0.0f));
  body->AddForce(vec3(0, force.y * scale, force.x * static_cast<float>(_attackDirection) * scale),
                 ForceMode::Force);
}

// ---- contacts ----------------------------------------------------------------------

void CharacterControl::OnContactBegin(const Contact& contact) {
  // Contacts count only for a fighter that is set up, running and alive; otherwise a body could
  // land or break props after its death.
  if (!setUp_ || _dontRun || _state == AnimStates::DEATH) return;
  if (contact.otherLayer == EnvironmentLayer) {
    if (InStates(_state, kLandingStates)) {
      Land();
    } else if (_state == AnimStates::KNOCKINGDOWN) {
      // The body slides on in the direction of the blow once it hits the ground; the push also
      // cancels what is left of the fall.
      AddForce(vec2(_knockDownForce * kKnockDownLandingPush, 0));
      KnockDown();
    }
  }
  if (contact.otherLayer == DestroyableObjectLayer) BumpIntoProp(contact);
}

// Landing on a prop breaks it; an idle enemy walking into one lifts it (if it
// may) or punches it.
void CharacterControl::BumpIntoProp(const Contact& contact) {
  BreakableObj* prop =
      contact.other ? contact.other->gameObject().GetComponent<BreakableObj>() : nullptr;
  if (!prop) return;
  if (_state == AnimStates::JUMP || _state == AnimStates::AIR) {
    prop->Breake(_direction);
  } else if (_state == AnimStates::KNOCKINGDOWN) {
    // MakeReaction() turned the victim to face its attacker, so it flies backwards and the prop
    // breaks away from its facing.
    prop->Breake(-_direction);
  } else if (_state == AnimStates::IDLE) {
    const EnemyControl* enemy = _enemyControl.Get();
    if (!enemy) return;
    // The coin is tossed only for an enemy that can lift; the others go straight to the punch.
    if (enemy->_canLift && world().random().CoinFlip())
      GrabCombo(false);
    else
      PunchCombo();
  }
}

// Tells the animator about the ground but leaves _state alone; the fighter counts as jumping or
// attacking until ToIDLE() settles it.
void CharacterControl::Land() {
  ShowDustEffectLand();
  PlayVoice("Land");
  SetAnimBool("Col2Ground", true);
  SetAnimBool("JumpAttacking", false);
}

void CharacterControl::OnContactEnd(const Contact& contact) {
  if (!setUp_ || _dontRun || _state == AnimStates::DEATH) return;
  if (contact.otherLayer != EnvironmentLayer) return;
  if (_state == AnimStates::KNOCKINGDOWN || _state == AnimStates::JUMP) {
    SetAnimBool("Col2Ground", false);
  } else if (_state == AnimStates::IDLE && DistanceToGround() > kLedgeHeight) {
    _state = AnimStates::AIR;
    SetAnimBool("Col2Ground", false);
  }
}

// ---- lying and standing up ---------------------------------------------------------

void CharacterControl::KnockDown() {
  // A second call while already lying would restart the stand-up timer and repeat the sounds and
  // the shake.
  if (_state == AnimStates::KNOCKDOWN) return;
  _iamGrabbed = false;
  _state = AnimStates::KNOCKDOWN;
  ShowDustEffectLand();
  PlaySFX("Drop");
  PlayVoice("Land");
  // Only the first wait: a ground blow on the lying fighter replaces it with a shorter one.
  StandUpInvoke(_standUpTime);
  SetAnimBool("Col2Ground", true);
  SetAnimBool("JumpAttacking", false);
  ShakeCamera(kKnockDownShake);
}

void CharacterControl::StandUpInvoke(float seconds) {
  // Cancelling first keeps a single stand-up pending, so the latest call decides when it comes.
  CancelInvoke(kStandUp);
  Invoke(kStandUp, seconds, [this] { StandUp(); });
}

void CharacterControl::CancelStandUpInvoke() { CancelInvoke(kStandUp); }

void CharacterControl::StandUp() {
  // The timer fires later, when the fighter may have left the lying state, so the state is tested
  // now and not when the timer starts.
  if (!Permits(FighterAction::StandUp, _state)) return;
  if (PlayerControl* player = _playerControl.Get()) player->MakeInaktive(kStandUpGrace);
  _state = AnimStates::STANDINGUP;
  // Stays on after the fighter is up; the next knock-down in MakeReaction() clears it.
  SetAnimBool("StandUp", true);
}

// ---- guard and idle ----------------------------------------------------------------

void CharacterControl::Defence(bool on) {
  // Only raising the guard can be refused. Lowering it always works but leaves _state untouched,
  // so the caller must choose the next state.
  if (on && CantDefence()) return;
  SetAnimBool("Defence", on);
  if (on) _state = AnimStates::DEFENCE;
}

void CharacterControl::ToIDLE() {
  if (_dontRun || !Permits(FighterAction::ToIdle, _state)) return;
  // A fighter with no health left never settles in idle: -3, for instance, is set to 0 and the
  // death check takes over.
  if (_currentHealth <= 0) {
    // Health lost by any means ends in the one death path, which tells the level.
    _currentHealth = 0;
    IsDeath();
    return;
  }
  SettleInIdle();
}

// Makes no checks of its own; ToIDLE() does them first. It undoes what a blow left behind: the
// grab mark, the knock-down flag and the hold on an enemy.
void CharacterControl::SettleInIdle() {
  _iamGrabbed = false;
  _state = AnimStates::IDLE;
  SetAnimBool("KnockingDown", false);
  SetAnimBool("JumpAttacking", false);
  // Only an enemy held by a blow is seeded again; an ordinary return to idle leaves its plans
  // alone.
  if (EnemyControl* enemy = _enemyControl.Get(); enemy && enemy->_dontMove) {
    enemy->_dontMove = false;
    enemy->Seed();
  }
}

// ---- the animator ------------------------------------------------------------------

Animator* CharacterControl::animator() const { return _animator.Get(); }
GameObject* CharacterControl::model() const { return _model.Get(); }

void CharacterControl::SetLocomotionAnimationStates() {
  // Includes the power-up multiplier, so setting the clips again during a power-up keeps the
  // raised speed: 1 plays at 1.2.
  SetAnimFloat("IdleSpeed", _idle._animationSpeed * _powerUpSpeedMultiplyer);
  SetAnimBool("IdleMirror", _idle._mirrorAnimation);
  PutClip("Idle", _idle._animation);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed * _powerUpSpeedMultiplyer);
  SetAnimBool("WalkMirror", _walk._mirrorAnimation);
  PutClip("Walk", _walk._animation);
}

// Plays a move through a named slot whose parameters share its name: "Attack" uses the float
// "AttackSpeed", the bool "AttackMirror" and the trigger "Attack". A new slot needs all three in
// the animator.
void CharacterControl::SetAnimationState(std::string_view slot, const AnimationO& animation) {
  Animator* animator = _animator.Get();
  if (!animator) return;
  const std::string name(slot);
  animator->SetFloat(name + "Speed", animation._animationSpeed * _powerUpSpeedMultiplyer);
  animator->SetBool(name + "Mirror", animation._mirrorAnimation);
  if (animation._animation.empty())
    Log::Error("[CharacterControl] " + std::string(DisplayName()) + ": a move for the slot \"" +
               name + "\" names no clip");
  else
    PutClip(slot, animation._animation);
  // Fired last, so the state starts with the speed, mirroring and clip set above. It also fires
  // when the move names no clip, after the error is logged.
  animator->SetTrigger(slot);
}

// Moves start many times a fight: the clip's path is built in a buffer that
// keeps its room, and the clip comes from the loaded ones.
void CharacterControl::PutClip(std::string_view slot, const std::string& clip) {
  Animator* animator = _animator.Get();
  if (!animator) return;
  clipPath_.assign("anim/clips/");
  clipPath_.append(clip);
  animator->SetClip(slot, AnimationAssets::LoadClip(clipPath_));
}

void CharacterControl::SetAnimTrigger(std::string_view name) {
  if (Animator* animator = _animator.Get()) animator->SetTrigger(name);
}

void CharacterControl::SetAnimBool(std::string_view name, bool value) {
  if (Animator* animator = _animator.Get()) animator->SetBool(name, value);
}

void CharacterControl::SetAnimFloat(std::string_view name, float value) {
  if (Animator* animator = _animator.Get()) animator->SetFloat(name, value);
}

void CharacterControl::SetAnimFloat(AnimatorFloat& parameter, float value) {
  if (Animator* animator = _animator.Get()) animator->SetFloat(parameter, value);
}

// Clears the requests that may still be waiting from an interrupted move. A trigger added for a
// new slot has to join this list, or a blow will not cancel it.
void CharacterControl::ResetTriggers() {
  if (Animator* animator = _animator.Get())
    for (std::string_view trigger :
         {"Attack", "Reaction", "Die", "PickUp", "Lift", "KnockDown", "Throw"})
      animator->ResetTrigger(trigger);
  SetAnimBool("JumpAttacking", false);
  SetAnimBool("Jump", false);
}

// ---- effects and sounds ------------------------------------------------------------

void CharacterControl::ShowHitEffect(float height) {
  if (AnimationEvents* events = _animationEvents.Get()) events->ShowHitEffect(height);
  // Plays in addition to the usual effect, at the blow's height above the fighter's root.
  if (GameObject* custom = _customHitEffect.Get())
    AnimationEvents::RestartEffect(*custom, transform().position() + vec3(0, height, 0));
}

void CharacterControl::ShowDefendEffect(float height) {
  if (AnimationEvents* events = _animationEvents.Get()) events->ShowDefendEffect(height);
}

void CharacterControl::ShowDustEffectLand() {
  if (AnimationEvents* events = _animationEvents.Get()) events->ShowDustEffectLand();
}

void CharacterControl::ShowDustEffectJump() {
  if (AnimationEvents* events = _animationEvents.Get()) events->ShowDustEffectJump();
}

}  // namespace kf
