#pragma once
// What makes a fighter an enemy: its base stats, its name on the HUD and the
// percentages and switches that make one thug cautious and another
// aggressive; and, each frame, the enemy's own decision: wait until it sees
// the player, walk to a spot beside the player (or to a weapon lying nearer
// than the player), and from there attack after a random pause. It also
// guards, dodges and counters when the fighter asks.
//
// Every enemy decides on its own; the pacing comes from each one's pause after
// a decision, its random standing distance, and the rules of CantCombo.
//
// The implementation is split by idea: EnemyControl.cpp (data, set-up, the
// pause, the frame), EnemyCombat.cpp (attack decisions and answers to the
// player's blows and grabs), EnemyMovement.cpp (facing, the spot, walking) and
// EnemyWeapons.cpp (choosing and claiming a lying weapon).
#include <string>
#include <vector>

#include "fighters/AnimStates.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class CharacterControl;
class Fields;
class Weapons;

class EnemyControl : public Component {
 public:
  using Component::Component;

  bool _boss = false;
  float _health = 10;
  float _punchPower = 2;
  float _kickPower = 2;
  float _weaponTecnique = 0.5f;
  std::string _name;
  float _seeDistance = 5;
  vec2 _combatRate{1, 3};
  int _attackFreq = 50;
  int _comboAttackFreq = 0;
  int _grabFreq = 10;
  int _flyingGrabFreq = 0;
  int _defenceFreq = 10;
  int _eskivFreq = 10;
  int _avoidGrabFreq = 10;
  int _jumpAttackFreq = 0;
  int _flyingAttackFreq = 0;
  bool _canPickWeapon = false;
  bool _canLift = false;
  bool _canAttackWhilePlayerInAir = false;
  bool _canPickBanana = false;
  vec3 destinationPos{0.0f};
  float _stopDistance = 1;
  float _moveSpeed = 0;
  bool _combatLock = false;
  bool _iSaw = false;
  bool _jumpingAtackInProgress = false;
  Handle<Weapons> _gonnaPickWeapon;
  bool _dontMove = false;
  int _orangeCount = 0;
  std::vector<int> _orangeCounts;
  Handle<CharacterControl> _characterControl;
  Handle<CharacterControl> _playerCharacterControl;
  std::vector<Handle<Weapons>> _canPickableWeapons;

  void ReadFields(const Fields& fields);

  // Set-up, run by the level once the enemy knows its target: the fighter's
  // own set-up, then Seed.
  bool AwakeProc();
  // Copies the stats into the fighter (the level runs it after writing them).
  void SetValues();
  // A new standing distance, walking speed and pause.
  void Seed();
  void CombatLock();
  void CombatUnLock() { _combatLock = false; }
  // The per-frame decision, run by the fighter's frame.
  void UpdateProc();
  // Attacks from the spot (or goes on with a grab); false when it did nothing.
  bool Combat();
  // Faces the player and walks toward the spot or a claimed weapon.
  void Movement();
  // Looks for a lying weapon nearer than the player and claims the nearest.
  void WeaponChecker();
  // True when no attack may start now: the draw failed, the pause runs, the
  // player is in grace time or busy (see PlayerStateForbidsAttack).
  bool CantCombo();

  // A player's blow is about to land: by chance (at most `_defenceFreq`) the
  // guard goes up for half a second.
  void Defence();
  void DefenceOff();
  // After a dodge: strike back a moment later.
  void AttackAfterEskiv();
  void Attack();
  // The enemy was hit: a planned jump attack, pause or counter is dropped.
  void CancelJumpingAttackInvoke();
  // The player grabs this enemy: resist by chance (first and second grab in a
  // row) or always (third and later).
  void AvoidGrab();
  void AvoidGrabbing();
  void JumpingAttack();

  static constexpr std::string_view kCombatUnLock = "CombatUnLock";
  static constexpr std::string_view kJumpingAttack = "JumpingAttack";
  static constexpr std::string_view kCombatLock = "CombatLock";
  static constexpr std::string_view kDefenceOff = "DefenceOff";
  static constexpr std::string_view kAttack = "Attack";

 private:
  CharacterControl* Player() const;
  bool HoldsWornOutWeapon() const;
  bool StartsJumpOrFlyingAttack();
  void StartAttack();
  void StartButtonCombo();
  void PunchOrKick();
  void RaiseGuardForAWhile();
  // Gives up the claimed weapon, if any: it becomes free for other enemies.
  void ReleaseClaim();
  bool ClaimedWeaponLying() const;
  bool MayPick(const Weapons& weapon, bool holdsOne, float playerDistance) const;
  // A claimed weapon not reached in a while is given up for good: something
  // may stand in the way, and walking at it for ever would stall the fight.
  double claimedAt_ = 0;
  Handle<Weapons> gaveUpOn_;
};

// Whether the player's state keeps an enemy from starting an attack: while
// the player attacks, picks up, grabs or is being knocked down, and while it
// is in the air unless the enemy may attack it there. A player who guards,
// is grabbed, lies or stands up may be attacked.
bool PlayerStateForbidsAttack(AnimStates playerState, bool canAttackWhilePlayerInAir);

}  // namespace kf
