// A fighter taking a blow: the guard, the dodge, the block, and the blow
// itself with its damage, push, sounds and reaction clip.
#include <string>

#include "arena/Weapons.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterScene.h"
#include "fighters/PlayerControl.h"
#include "fighters/RandomPick.h"
#include "fighters/ReactionFields.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "progression/UpgradeEconomy.h"

namespace kf {
namespace {

// Both grace values go to MakeInaktive() when a blow lands on the player; a powered blow buys
// twice the grace of a plain one.
constexpr float kPlainHitGrace = 0.75f;
constexpr float kPoweredHitGrace = 1.5f;
constexpr float kPowerAttackShake = 0.25f;
constexpr float kPowerAttackCameraPush = 1;
constexpr float kKnockDownHitStop = 0.2f;
// A ground blow on a lying fighter gets it up this soon.
constexpr float kGroundBlowStandUp = 0.2f;
constexpr float kAirborneLift = 0.5f;  // the upward push of a knock-down is halved in the air

// Bounds of a random push, in the units AddForce() takes before it scales them. kKnockDownLift is
// the one upward range; the others push along the street.
struct PushRange {
  float low, high;
};
constexpr PushRange kKnockDownPush{2.5f, 3.25f};
constexpr PushRange kKnockDownLift{2, 3};
constexpr PushRange kPoweredPush{0.5f, 1.5f};
constexpr PushRange kBlockPush{1.5f, 2};
constexpr PushRange kDodgePush{2, 2.5f};

// A blow that lands in one of these states becomes a knock-down, however weak the move.
constexpr StateMask kAirborne =
    StatesOf({AnimStates::JUMP, AnimStates::AIR, AnimStates::JUMPATTACK});

}  // namespace

// Settles one blow in three stages. The guard or a dodge may end it early with only a push;
// otherwise effects, grace, rage and damage are applied; last comes a knock-down or a reaction
// clip. The caller must have set _attackDirection first, because the facing test, the turn and
// each push read it.
void CharacterControl::MakeReaction(const AttackO& move, float damage, Weapons* weapon,
                                    bool cantEskiv, bool slowMotionEffect) {
  PlayerControl* player = _playerControl.Get();
  EnemyControl* enemy = _enemyControl.Get();
  // Tested before anything is touched, so a blow during the player's grace neither interrupts a
  // move nor drops a lifted object.
  if (player && player->_inactive) return;
  if (_lifting) LiftDrop();
  if (enemy) {
    // Holds the enemy until SettleInIdle() clears the flag and seeds it again.
    enemy->_dontMove = true;
    enemy->CancelJumpingAttackInvoke();
  }
  // A trigger still waiting from an interrupted move could otherwise start that move on top of the
  // reaction.
  ResetTriggers();
  SetAnimFloat("Speed", 0);

  AttackType type = move._attackType;
  bool powered = move._poweredAttack;
  bool knock = move._knockDown;
  // _attackDirection is the way the blow pushes, so a fighter facing its attacker looks the
  // opposite way: pushed toward 1 while facing -1 is a frontal blow, pushed toward 1 while facing
  // 1 is one from behind.
  const bool facesAttacker = _attackDirection != _direction;
  bool heavy = false;
  float lift = _flyingAttack ? kAirborneLift : 1.0f;
  Random& random = world().random();

  if (_state == AnimStates::DEFENCE) {
    if (facesAttacker && player) {
      // A guarding player sidesteps every plain blow and blocks the rest.
      if (type != AttackType::GroundAttack && !cantEskiv && !_flyingAttack) {
        Defence(false);
        // Defence(false) only clears the animator flag and leaves _state at DEFENCE, so each path
        // that ends the guard sets the state itself.
        _state = AnimStates::HIT;
        Dodge(move);
        return;
      }
      // A weapon blow that could not be sidestepped is still blocked without damage, but it ends
      // the guard; a bare-handed one leaves it up.
      if (weapon) {
        Defence(false);
        _state = AnimStates::HIT;
      }
      Block(move);
      return;
    }
    if (facesAttacker) {
      if (!powered && !knock) {
        Block(move);
        return;
      }
      // A powered or knock-down blow breaks an enemy's guard, for half damage.
      Defence(false);
      _state = AnimStates::HIT;
      if (type == AttackType::JumpAttack) type = AttackType::FaceAttack;
      // The blow drops one grade: a knock-down becomes a powered hit and a merely powered hit
      // becomes a plain one. The flag has to be copied before knock is cleared. A knock-down of
      // damage 10 thus lands as a powered hit of 5, unless the attack was a flying one, which
      // still floors the enemy.
      powered = knock;
      knock = false;
      damage *= 0.5f;
      heavy = _flyingAttack;
    } else {
      // A guard does not cover the back: the blow lands at full damage and keeps its knock-down.
      Defence(false);
      _state = AnimStates::HIT;
      heavy = _flyingAttack || knock;
    }
  } else {
    // The random draw comes after the cheaper tests, so blows that can't be dodged use up no
    // random number.
    if (type != AttackType::GroundAttack && !cantEskiv && facesAttacker &&
        random.Chance(EskivFreq()) && !CantEskiv()) {
      Dodge(move);
      if (enemy) enemy->AttackAfterEskiv();
      return;
    }
    // Being caught in the air floors the fighter, with half the lift: a draw of 2 to 3 becomes 1
    // to 1.5.
    if (InStates(_state, kAirborne)) {
      heavy = true;
      lift = kAirborneLift;
    } else {
      heavy = _flyingAttack || knock;
    }
  }

  // The blow lands.
  if (weapon && !weapon->_hitSound.empty()) PlaySFX(weapon->_hitSound);
  ShowHitEffect(move._hitPosition);
  if (player) {
    _standingGrabCount = 0;
    // Given before the damage, and by the blow's powered flag alone: a knock-down that is not also
    // powered gives the shorter grace.
    player->MakeInaktive(powered ? kPoweredHitGrace : kPlainHitGrace);
  } else if (!PlayerPoweredUp()) {
    if (const float gain = UpgradeEconomy::GetRageGainMult(); gain > 0)
      GainRage(gain * _powerUpAttackValue);
  }
  // A powered-up victim, whose speed multiplier is above 1, takes half: 10 becomes 5, and the
  // floating number then shows 50.
  const float taken = _powerUpSpeedMultiplyer > 1 ? damage * 0.5f : damage;
  LoseHealth(taken);
  ShowFloatingDamage(taken * 10);
  // Has to follow LoseHealth(). A dead fighter gets no push, turn or reaction clip from here on.
  if (IsDeath()) return;

  if (move._attackStyle == AttackStyle::PowerAttack && enemy) {
    ShakeCamera(kPowerAttackShake);
    PushCamera(kPowerAttackCameraPush);
  }
  if (heavy || powered) {
    // Turns the victim toward the attacker. The pushes below use _attackDirection, not _direction,
    // so they still drive it away from the blow.
    ChangeDirection();
    DropWeapon();
    PlaySFX("HeavyHit");
    if (player) HapticPulse(true);
    if (heavy) {
      // This state makes the next ground contact call KnockDown(); the fighter is not lying yet.
      _state = AnimStates::KNOCKINGDOWN;
      if (enemy) {
        ShowInfo("Knockdown!!");
        PlayVoice("EnemyKO");
        if (slowMotionEffect) StopTime(kKnockDownHitStop);
      } else {
        PlayVoice("PlayerKO");
      }
      SetAnimBool("KnockingDown", true);
      // StandUp() leaves this flag on, so it is cleared before the fighter goes down again.
      SetAnimBool("StandUp", false);
      SetAnimTrigger("KnockDown");
      // Kept in a member because OnContactBegin() pushes the body again with it on landing.
      _knockDownForce = random.Range(kKnockDownPush.low, kKnockDownPush.high);
      const float up = lift * random.Range(kKnockDownLift.low, kKnockDownLift.high);
      AddForce(vec2(_knockDownForce, up));
      return;
    }
    PlayVoice("Hurt");
    AddForce(vec2(random.Range(kPoweredPush.low, kPoweredPush.high), 0));
    if (enemy) ShowInfo("Powered!");
  } else {
    PlayVoice("Hurt");
    PlaySFX("NormalHit");
    if (player) HapticPulse(false);
  }
  // A lying fighter stays in KNOCKDOWN, since PlayReactionClip() reads the state to choose the
  // ground clips and the early stand-up.
  if (_state != AnimStates::KNOCKDOWN) _state = AnimStates::HIT;
  PlayReactionClip(move, type, powered);
}

// The reaction clip: the move's own reactions if it has any, else the
// fighter's reaction for the kind, side and weight of the blow.
void CharacterControl::PlayReactionClip(const AttackO& move, AttackType type, bool powered) {
  // Custom reactions return before the stand-up below, so with them a ground blow leaves the
  // running timer alone.
  if (!move._customReactions.empty()) {
    PlayRandom("Reaction", move._customReactions, "_customReactions");
    return;
  }
  const bool lying = _state == AnimStates::KNOCKDOWN;
  // Replaces the longer wait started by KnockDown(). It comes before the check for a reaction set,
  // so a fighter without one still gets up early.
  if (type == AttackType::GroundAttack && lying) StandUpInvoke(kGroundBlowStandUp);
  if (!_reactions) {
    Log::Error("[CharacterControl] " + std::string(DisplayName()) +
               ": no '_reactions' — the blow plays no reaction");
    return;
  }
  const bool right = move._attackDirection == AttackDirection::Right;
  if (!right && move._attackDirection != AttackDirection::Left) return;  // no side, no clip
  // A pointer to one of ReactionSet's clip lists; the switch only selects the list, and
  // PlayRandom() draws a clip from it. A powered leg blow from the right selects _rightLegHeavy.
  ReactionClips clips = nullptr;
  switch (type) {
    case AttackType::FaceAttack:
      clips = right ? (powered ? &ReactionSet::_rightFaceHeavy : &ReactionSet::_rightFaceWeak)
                    : (powered ? &ReactionSet::_leftFaceHeavy : &ReactionSet::_leftFaceWeak);
      break;
    case AttackType::BoddyAttack:
      clips = right ? (powered ? &ReactionSet::_rightBodyHeavy : &ReactionSet::_rightBodyWeak)
                    : (powered ? &ReactionSet::_leftBodyHeavy : &ReactionSet::_leftBodyWeak);
      break;
    case AttackType::LegAttack:
      clips = right ? (powered ? &ReactionSet::_rightLegHeavy : &ReactionSet::_rightLegWeak)
                    : (powered ? &ReactionSet::_leftLegHeavy : &ReactionSet::_leftLegWeak);
      break;
    case AttackType::JumpAttack:
      // Jump attacks use the heavy face clips whether or not the blow is powered.
      clips = right ? &ReactionSet::_rightFaceHeavy : &ReactionSet::_leftFaceHeavy;
      break;
    case AttackType::GroundAttack:
      if (lying)
        clips = &ReactionSet::_ground;
      else
        clips = world().random().CoinFlip() ? &ReactionSet::_rightBodyHeavy
                                            : &ReactionSet::_leftBodyHeavy;
      break;
  }
  if (clips) PlayRandom("Reaction", *_reactions, clips);
}

// Costs no health, only a push along the blow. It does not touch _state, so the guard stays up
// unless the caller has ended it.
void CharacterControl::Block(const AttackO& move) {
  PlaySFX("DefendHit");
  ShowDefendEffect(move._hitPosition);
  AddForce(vec2(world().random().Range(kBlockPush.low, kBlockPush.high), 0));
  SetUIHealth();
}

// Plays an evasion through the "Attack" slot, not "Reaction". Without a matching clip, such as a
// face blow with no side, the voice, the push and the attack lock still follow.
void CharacterControl::Dodge(const AttackO& move) {
  ReactionClips clips = nullptr;
  switch (move._attackType) {
    case AttackType::FaceAttack:
    case AttackType::JumpAttack:
      if (move._attackDirection == AttackDirection::Right)
        clips = &ReactionSet::_rightFaceEskiv;
      else if (move._attackDirection == AttackDirection::Left)
        clips = &ReactionSet::_leftFaceEskiv;
      break;
    case AttackType::BoddyAttack:
      clips = &ReactionSet::_bodyEskiv;
      break;
    case AttackType::LegAttack:
      clips = &ReactionSet::_lowEskiv;
      break;
    case AttackType::GroundAttack:
      break;  // ground blows are never dodged
  }
  if (clips && _reactions) PlayRandom("Attack", *_reactions, clips);
  PlayVoice("Jump");
  AddForce(vec2(world().random().Range(kDodgePush.low, kDodgePush.high), 0));
  _attackLock = true;
}

void CharacterControl::PlayRandom(std::string_view slot, const ReactionSet& reactions,
                                  ReactionClips clips) {
  // The name serves only to identify the list when the draw reports a problem; a list that is not
  // in the table shows as "?".
  std::string_view field = "?";
  for (const ReactionField& entry : kReactionFields)
    if (entry.array == clips) field = entry.name;
  PlayRandom(slot, reactions.*clips, field);
}

void CharacterControl::PlayRandom(std::string_view slot, const std::vector<AnimationO>& clips,
                                  std::string_view field) {
  const int pick = RandomIndex(world().random(), clips.size(), DisplayName(), field);
  // A negative index means nothing could be drawn, and the animator is left as it is.
  if (pick >= 0) SetAnimationState(slot, clips[static_cast<std::size_t>(pick)]);
}

int CharacterControl::EskivFreq() const {
  if (const PlayerControl* player = _playerControl.Get()) return player->_eskivFreq;
  if (const EnemyControl* enemy = _enemyControl.Get()) return enemy->_eskivFreq;
  return 0;
}

// For the player this is its own flag; for an enemy it is that of the player it targets. With no
// player to be found the answer is false, so MakeReaction() goes on granting rage.
bool CharacterControl::PlayerPoweredUp() const {
  const PlayerControl* player = _playerControl.Get();
  if (!player)
    if (const EnemyControl* enemy = _enemyControl.Get())
      if (const CharacterControl* target = enemy->_playerCharacterControl.Get())
        player = target->_playerControl.Get();
  return player && player->_poweredUp;
}

void CharacterControl::ShowInfo(std::string_view text) {
  if (FighterScene* scene = _gamePlayManager.Get()) scene->ShowInfo(text, _direction);
}

void CharacterControl::GainRage(float amount) {
  if (FighterScene* scene = _gamePlayManager.Get()) scene->GainRage(amount);
}

}  // namespace kf
