#pragma once
// What makes a fighter an enemy: its base stats, its name on the HUD and the
// percentages and switches that make one thug cautious and another
// aggressive. For now it holds the data, what the fighter's set-up and
// return to idle use (SetValues, Seed and the combat pause) and its answers
// to a blow (guard, counter-attack after a dodge, dropping a planned jump
// attack); the per-frame decisions (UpdateProc) arrive with the enemy AI.
#include <string>
#include <vector>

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
  void UpdateProc() {}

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
};

}  // namespace kf
