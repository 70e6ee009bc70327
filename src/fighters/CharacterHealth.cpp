// Health and death: health stays between 0 and the maximum; at 0 the fighter
// dies once, stops everything it had scheduled, and tells the level.
#include <algorithm>
#include <string>

#include "arena/Flicker.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterScene.h"
#include "fighters/PlayerControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace kf {
namespace {

constexpr float kPlayerDeathHitStop = 0.2f;
constexpr float kEnemyDeathHitStop = 0.1f;
// A dead enemy blinks out after this long.
constexpr float kDeadEnemyBlinkDelay = 1.5f;

}  // namespace

void CharacterControl::SetHealth(float change) {
  // The change is signed, so damage comes in negative. The inner max keeps the upper bound from
  // falling below the lower one, which std::clamp requires.
  _currentHealth = std::clamp(_currentHealth + change, 0.0f, std::max(_maximumHealth, 0.0f));
  if (_enemyControl)
    if (FighterScene* scene = _gamePlayManager.Get()) scene->CountComboHit(_direction);
  SetUIHealth();
}

float CharacterControl::LoseHealth(float damage) {
  const float before = _currentHealth;
  SetHealth(-damage);
  // Measured from the health itself, so overkill is not reported: a blow of 20 on a fighter with 5
  // left counts as 5. A negative damage, which heals, counts as 0.
  const float lost = std::max(before - _currentHealth, 0.0f);
  if (FighterScene* level = _gamePlayManager.Get()) {
    if (IsPlayer())
      level->ReportDamageTaken(lost);
    else
      level->ReportDamageDealt(lost);
  }
  return lost;
}

void CharacterControl::SetUIHealth() {
  FighterScene* scene = _gamePlayManager.Get();
  if (!scene) return;
  if (IsPlayer())
    scene->ShowPlayerHealth(_maximumHealth, _currentHealth);
  else if (const EnemyControl* enemy = _enemyControl.Get())
    scene->ShowEnemyStatus(_maximumHealth, _currentHealth, enemy->_name, gameObject());
}

// More than a query: the first call at zero health carries out the whole death, and later calls
// only answer true. Callers such as GrabHit therefore ask right after taking health, and find the
// state already DEATH when they go on.
bool CharacterControl::IsDeath() {
  // The exact comparison works because the clamp in SetHealth lands on 0 itself.
  if (_currentHealth != 0) return false;
  if (deathReported_ && _state == AnimStates::DEATH)
    return true;  // died before: nothing happens twice
  deathReported_ = true;

  // Clears the fighter's own schedule before the death clip and sounds start, so nothing planned
  // while alive plays over them.
  StopAllSequences();
  CancelInvoke();
  DropWeapon();

  if (!_reactions) {
    Log::Error("[CharacterControl] " + std::string(DisplayName()) +
               ": no '_reactions' — dies without a clip");
  } else {
    Animator* animator = _animator.Get();
    // The clip is chosen from how the fighter was when health ran out, so this flag and _state
    // must be read before the end of the method overwrites both.
    const bool lying = animator && animator->GetBool("KnockingDown");
    if (_state == AnimStates::STANDINGUP)
      PlayRandom("Die", *_reactions, &ReactionSet::_diesStandingUp);
    else if (lying)
      PlayRandom("Die", *_reactions, &ReactionSet::_diesGround);
    else
      PlayRandom("Die", *_reactions, &ReactionSet::_diesStand);
  }
  SetAnimBool("Death", true);
  PlaySFX("HeavyHit");

  FighterScene* level = _gamePlayManager.Get();
  if (PlayerControl* player = _playerControl.Get()) {
    player->_inactive = true;
    PlayVoice("PlayerDeath");
    StopTime(kPlayerDeathHitStop);
    if (level) level->PlayerDie();
  } else if (EnemyControl* enemy = _enemyControl.Get()) {
    ShowInfo("Defeated");
    if (enemy->_boss)
      PlaySFX("BossDeath");
    else
      PlayVoice("EnemyDeath");
    if (Flicker* flicker = _flicker.Get()) flicker->StartFlicker(kDeadEnemyBlinkDelay);
    StopTime(kEnemyDeathHitStop);
    if (level) level->EnemyDie(*enemy);
  }

  _state = AnimStates::DEATH;
  SetAnimBool("KnockingDown", false);
  CancelStandUpInvoke();
  SetAnimBool("StandUp", false);
  return true;
}

// The death stopped the timed sequences that would have cleared these.
void CharacterControl::ForgetTheFightCutShort() {
  _comboStarts = false;
  _comboInd = 0;
  _attackLock = false;
  _flyingAttack = false;
  _backAttack = false;
  _currentAttackObject = nullptr;
  _hitBefore.clear();
  _iamGrabbed = false;
  _grabbed = false;
  _waitingGrabReaction = false;
  _groundGrab = false;
  _flyingGrab = false;
  _standingGrabCount = 0;
  _enemyCharacterControl = {};
  _currentGrab = nullptr;
  SetAnimBool("Grab", false);
  // Without this, a fighter whose state is still DEATH would be taken for one already reported,
  // and its next death would be skipped.
  deathReported_ = false;
}

}  // namespace kf
