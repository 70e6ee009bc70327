#pragma once
// The one fighter component of the game: the player's fighter and every enemy
// carry it, beside a PlayerControl or an EnemyControl on the same root. It owns
// the fighter's state, health, facing, body and animator, and every operation a
// fighter can perform; the controllers, the animation events and the state
// hooks call it.
//
// A fighter object is a root with a Rigidbody, a BoxCollider on its layer and
// the two components; below it a model child carries the Animator and the
// AnimationEvents receiver. The root never rotates; the model turns to show the
// facing (yaw 0 faces +z, 180 faces −z). World axes: x depth across the street,
// y height, z along it.
//
// The implementation is split by idea: CharacterControl.cpp (fields, set-up,
// the frame), CharacterLocomotion.cpp (ground, walking, turning, root motion,
// shadow, bounds), CharacterStates.cpp (jump, push, contacts, lying, standing
// up, guard, idle, animator parameters), CharacterPowerUp.cpp (power-up and
// ultimate hooks), CharacterAttacks.cpp (choosing and starting moves, the
// attack sequence), CharacterCombos.cpp (button combos), CharacterHits.cpp
// (hit box and hit check), CharacterReactions.cpp (guard, dodge, block and the
// blow itself), CharacterHealth.cpp (health and death), CharacterFeedback.cpp
// (sounds, camera, haptics and floating numbers through the level's pieces),
// CharacterGrabs.cpp (grabs), CharacterLifts.cpp (lifting and throwing props)
// and CharacterWeapons.cpp (picking up, swinging, throwing and dropping
// weapons).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/AnimStates.h"
#include "fighters/CharacterGates.h"
#include "fighters/MoveRecords.h"
#include "platform/anim/AnimatorFloat.h"
#include "platform/core/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RepeatedRaycast.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class Animator;
class AnimationEvents;
class BoxCollider;
class BreakableObj;
class ClipOverrides;
class EnemyControl;
class FighterScene;
class Fields;
class Flicker;
class PlayerControl;
class Rigidbody;
class Weapons;
struct Contact;
struct RaycastHit;

// The move-set fields (`_idle`, `_walk`, `_punches`, … `_groundGrabs`) come
// from the fighter's move file, which its template names under "_moves".
class CharacterControl : public Component, public MoveSet {
 public:
  using Component::Component;
  ~CharacterControl() override;

  // ---- authored and run-time fields, in the game's order -----------------------
  bool _dontRun = false;
  bool _stayInStage = false;
  cinsiyet _cinsiyet = cinsiyet::Male;
  float _rotSpeed = 10;
  float _speed = 2.5f;
  float _jumpForce = 4;
  float _hitZdistance = 1.5f;
  float _standUpTime = 0;
  bool _test = false;
  int _punchInd = 0;
  int _kickInd = 0;
  bool _comboStarts = false;
  Handle<GameObject> LeftHandWeaponHolder;
  Handle<GameObject> RightHandWeaponHolder;
  int _bothtHandWeapon = 0;
  int _leftHandWeapon = 0;
  int _rightHandWeapon = 0;
  std::vector<Handle<Weapons>> _holdedWeaopons;
  std::vector<Handle<Weapons>> _weaponsInRange;
  // Whether the last Update kept `_weaponsInRange` (the fighter was ready).
  bool weaponsInRangeKept_ = false;
  // What `_weaponsInRange` was last worked out from: the street's changes and
  // its lying weapons' placement changes, where the fighter stood, and how far
  // it may move from there before any weapon could cross the edge of its reach.
  struct WeaponsInRangeKey {
    bool known = false;
    std::uint32_t street = 0, lying = 0;
    bool operator==(const WeaponsInRangeKey&) const = default;
  };
  struct WeaponsInRangeWorkedOut {
    WeaponsInRangeKey key;
    vec3 here{0.0f};
    float leeway = 0;
  };
  WeaponsInRangeWorkedOut weaponsInRange_;
  Handle<Weapons> _pickedWeapon;
  Handle<Weapons> _usedWeapon;
  Handle<Weapons> _throwedWeapon;
  int _switchHandInd = 0;
  GrabSetRef _currentGrab;
  int _grabbedDirection = 0;
  bool _iamGrabbed = false;
  bool _grabbed = false;
  bool _waitingGrabReaction = false;
  bool _groundGrab = false;
  bool _flyingGrab = false;
  int _standingGrabCount = 0;
  Handle<CharacterControl> _enemyCharacterControl;
  Handle<BreakableObj> _liftedObj;
  bool _lifting = false;
  Handle<GameObject> _ShadowTransform;  // the blob shadow object
  float _blobShadowSize = 1;
  float _distanceScale = 2;
  bool _followTerrainRotation = false;
  float _rayDist = 10;
  float _yoffset = 0.1f;
  Handle<GameObject> _customHitEffect;
  Handle<GameObject> HitEffect;
  Handle<GameObject> DefendEffect;
  Handle<GameObject> DustEffectJump;
  Handle<GameObject> DustEffectLand;
  float _maximumHealth = 0;
  float _currentHealth = 0;
  float _punchDamage = 0;
  float _kickDamage = 0;
  float _grabDamage = 0;
  float _weaponDamageMuliplyer = 0;
  AnimStates _state = AnimStates::IDLE;
  int _direction = 1;
  int _attackDirection = 0;
  float _knockDownForce = 0;
  const AttackO* _currentAttackObject = nullptr;  // inside one of this fighter's move sets
  float _currentDamage = 0;
  bool _attackLock = false;
  bool _flyingAttack = false;
  bool _backAttack = false;
  int _comboInd = 0;
  float _wallCheckDist = 0.75f;
  float _powerUpSpeedMultiplyer = 1;
  Handle<GameObject> powerUpEffectLeft;
  Handle<GameObject> powerUpEffectRight;
  float _powerUpAttackValue = 0.13f;
  float _powerUpHitValue = 0.3f;
  Transform* _myTransform = nullptr;  // the root: this component's own transform
  Handle<AnimationEvents> _animationEvents;
  Handle<PlayerControl> _playerControl;
  Handle<EnemyControl> _enemyControl;
  Handle<FighterScene> _gamePlayManager;  // the level, or what stands in for it
  Handle<Flicker> _flicker;
  std::string _femalePrefix;
  int EnemyLayer = -1;
  int DestroyableObjectLayer = -1;
  int EnvironmentLayer = -1;
  float _rot = 0;
  LayerMask HitLayerMask;
  std::vector<Handle<BoxCollider>> _hitBefore;

  // Every sound and voice this fighter asks for, and every music change, passes
  // here on its way to the level's sound and music players; tools and tests
  // listen without a player in the scene.
  std::function<void(std::string_view sound)> soundRequested;
  std::function<void(std::string_view music)> musicRequested;

  // ---- set-up and the frame ----------------------------------------------------
  void ReadFields(const Fields& fields);
  // Set-up, run by the controller's own set-up. False (with an error line) when
  // the fighter cannot be assembled; it then stays inert.
  bool AwakeProc();
  bool isSetUp() const { return setUp_; }

  void Update() override;
  void LateUpdate() override;
  void OnContactBegin(const Contact& contact) override;
  void OnContactEnd(const Contact& contact) override;

  // ---- locomotion and facing ---------------------------------------------------
  void Movement(vec3 axis);
  void WalkAnimation(float value);
  void LookatDirection();
  void ChangeDirection();
  float DistanceToGround();
  void ShadowFollow();
  void SetShadowPosition(Transform& shadow, const RaycastHit& ground);
  void SetShadowScale(Transform& shadow, float height);
  void SetShadowRotation(Transform& shadow, vec3 normal);

  // ---- jumping, lying, standing, guarding, idle --------------------------------
  void Jump();
  void Jumping();
  void KnockDown();
  void StandUp();
  void StandUpInvoke(float seconds);
  void CancelStandUpInvoke();
  void Defence(bool on);
  void ToIDLE();
  // Every arrival in IDLE ends here, the return to idle's and a state hook's
  // alike (a landing sets IDLE through its hook): an enemy that waited for the
  // end of its action fights on.
  void SettleInIdle();
  // A push along the direction of the last blow: x along z, y up.
  void AddForce(vec2 force);

  // ---- the animator ------------------------------------------------------------
  void SetLocomotionAnimationStates();
  void SetAnimationState(std::string_view slot, const AnimationO& animation);
  void SetAnimTrigger(std::string_view name);
  void SetAnimBool(std::string_view name, bool value);
  void SetAnimFloat(std::string_view name, float value);
  // The walk's "Speed", set every frame an enemy moves.
  void SetAnimSpeed(float value) { SetAnimFloat(speedParameter_, value); }
  void ResetTriggers();
  Animator* animator() const;
  GameObject* model() const;

  // ---- gates (true = refused) --------------------------------------------------
  bool CantMove() const { return Refused(FighterAction::Move); }
  bool CantRotate() const { return Refused(FighterAction::Rotate); }
  bool CantAttack() const { return Refused(FighterAction::Attack); }
  bool CantCombo() const { return Refused(FighterAction::Combo); }
  bool CantJump();
  bool CantGrab() const { return Refused(FighterAction::Grab); }
  bool CantDefence() const { return Refused(FighterAction::Defence); }
  bool CantEskiv() const { return Refused(FighterAction::Eskiv); }

  // ---- effects, sounds ---------------------------------------------------------
  void ShowHitEffect(float height);
  void ShowDefendEffect(float height);
  void ShowDustEffectLand();
  void ShowDustEffectJump();
  void PlaySFX(std::string_view sound);
  // The fighter's own voice: the voice prefix then the sound's name.
  void PlayVoice(std::string_view sound);
  void PlayMusic(std::string_view music);
  void ShakeCamera(float amount);
  // A short push (positive) or pull (negative) of the camera.
  void PushCamera(float amount);
  // The camera's short hit-stop.
  void StopTime(float seconds);
  void ShowFloatingDamage(float value);
  void HapticPulse(bool strong);

  // ---- power-up and ultimate (the player's fighter) ----------------------------
  void PoweringUpStart();
  void PowerUpStart();
  void PoweringUpEnd();
  void UltimateStart();
  void UltimateEnd();
  void PowerUpEnd();

  // ---- attacks and combos -------------------------------------------------------
  void PunchCombo();
  void KickCombo();
  void PowerPunchCombo();
  void FlyingPunchCombo();
  void FlyingKickCombo();
  void BackPunchCombo();
  void BackKickCombo();
  // Starts the button combo the sequence of presses names ("112"); false if none starts.
  bool CheckCombo(std::string_view sequence);
  // True if the ultimate attack started.
  bool UltimateCombo();
  void PrepeareAttack(AttackSet& set);
  // Performs one move. The record is the fighter's own (or shared) move: a
  // power attack writes its mirror flag into it.
  void MakeAttack(AttackO& move);
  void CancelCombo() { _comboInd = 0; }
  void EndPowerPunchEffect();
  // A fighter lies within reach in front.
  bool GroundFight();
  // The move's committed part is over (also the clip event of that name).
  void AttackLock();

  // ---- hits, reactions, health -------------------------------------------------
  // The colliders of opponents and props in an unrotated box reaching size.x
  // ahead with half-height size.y. The list is reused by the next query.
  const std::vector<BoxCollider*>& DrawHitBox(vec2 size);
  void Check4Hit();
  bool CanReact(const AttackO& move) const;
  // This fighter takes the blow; the caller has set `_attackDirection`.
  void MakeReaction(const AttackO& move, float damage, Weapons* weapon, bool cantEskiv,
                    bool slowMotionEffect);
  void SetHealth(float change);
  // Takes `damage` from the health and reports what it took to the level
  // (taken by the player, dealt to an enemy): at most the health there was.
  // Every loss of health in a fight comes through here.
  float LoseHealth(float damage);
  void SetUIHealth();
  // Whether the health is 0; the first time, the fighter dies.
  bool IsDeath();
  // A revive starts the fighter afresh: the moves, combo and grab its death
  // cut short leave nothing behind.
  void ForgetTheFightCutShort();
  bool IsPlayer() const;

  // ---- grabs -------------------------------------------------------------------
  // The grab button; `flying` when the stick tapped toward the facing first.
  void GrabCombo(bool flying);
  void Grab();
  void GrabAttack();
  // The opponent standing right in front, level with this fighter, or null.
  CharacterControl* GrabFight();
  void GrabEmpty();
  void Grabbing(CharacterControl& partner);
  void GrabbingAttack();
  void GrabCheck();
  void GrabHit();
  void GrabReaction();
  void Escape();
  void ReleaseMe();
  void ReleaseEnemy();
  void SetRelease();
  // The step of the grab in progress. Kept per grabber, not in the shared
  // grab set, so that two fighters grabbing with one set count separately.
  int _grabStep = 0;

  // ---- lifting props -------------------------------------------------------------
  // The prop standing right in front, or null.
  BreakableObj* LiftObject();
  void Lift(BreakableObj& prop);
  void Lifting();
  void Lifted();
  void LiftThrow();
  void LiftThrowed();
  void LiftDrop();

  // ---- weapons -------------------------------------------------------------------
  // Keeps `_weaponsInRange`; only looked at while `ReadyToPickUp()`.
  void CheckWeaponInRange();
  // Idle, not lifting, and a hand free: a punch now may pick a weapon up.
  bool ReadyToPickUp() const;
  // Picks up a weapon in range or swings (or throws) a held one; false if neither.
  bool WeaponAction();
  bool CanPickWeapon();
  // `handValue`: −1 left, 0 both hands, 1 right (the animator's "PickHand").
  void PickWeapon(Weapons& weapon, float handValue);
  void SetWeaponValues(Weapons& weapon);
  void WeaponPicked();
  void ParentWeaponToHand();
  void UseWeapon();
  void ThrowWeapon(Weapons& weapon);
  void WeaponThrowed();
  void DropWeapon();
  // Equips the start weapons the template names.
  void AlreadyHasWeapon();
  void ReserveFightRoom();

  // The fighter's name in log lines: its controller's name, else its object's.
  std::string_view DisplayName() const;

  // Delayed-call names.
  static constexpr std::string_view kStandUp = "StandUp";
  static constexpr std::string_view kCancelCombo = "CancelCombo";
  static constexpr std::string_view kEndPowerPunchEffect = "EndPowerPunchEffect";
  static constexpr std::string_view kEscape = "Escape";

 private:
  bool Refused(FighterAction action) const;
  GateConditions Conditions() const;
  bool TakeSceneParts();
  bool CreateEffects();
  void SetUpAsPlayer(PlayerControl& player);
  void SetUpAsEnemy(EnemyControl& enemy);
  void FirstFrame();
  void ApplyRootMotion();
  void ClampToBounds();
  void Land();
  void BumpIntoProp(const Contact& contact);
  void RestoreCamera();
  void ZoomOutForPowerUp();
  void SetPowerUpHandEffects(bool on);

  // Attacks: the shared start of the seven attack operations, the chains, and
  // the part of a move that waits (attacks in the air, the ultimate).
  enum class Limb { Punch, Kick };
  bool BeginAttack(Limb limb);
  void SpecialAttack(Limb limb, const AttackSetRef& set, std::string_view field, float damageFactor,
                     bool flying);
  AttackSet* GrabFinisherSet(Limb limb);
  AttackSet* ChainSet(Limb limb);
  Sequence AttackInTheAir(AttackO* move);
  Sequence ComboStarting(int combo);
  float UltimateDamage() const;
  // Reactions.
  void Block(const AttackO& move);
  void Dodge(const AttackO& move);
  using ReactionClips = std::vector<AnimationO> ReactionSet::*;
  void PlayReactionClip(const AttackO& move, AttackType type, bool powered);
  void PlayRandom(std::string_view slot, const std::vector<AnimationO>& clips,
                  std::string_view field);
  void PlayRandom(std::string_view slot, const ReactionSet& reactions, ReactionClips clips);
  bool PlayerPoweredUp() const;
  void GainRage(float amount);
  // A pop on the HUD over this (enemy) fighter, on the side it faces.
  void ShowInfo(std::string_view text);
  int EskivFreq() const;
  // The animator's clip by name, through a reused path buffer.
  void PutClip(std::string_view slot, const std::string& clip);
  // Grabs: the move at the step counter (null when none), and a grab clip
  // played unmirrored at its own rate, whatever the speed multiplier.
  const GrabAnimations* CurrentGrabMove() const;
  void PlayGrabClip(std::string_view slot, const std::string& clip, float speed);
  bool LevelKeepsCamera() const;
  // Weapons: a held weapon's blow connected; its wear.
  void WearWeapon(Weapons& weapon);
  void CreateStartWeapon(int index, Hand hand);
  void SetCarryLayer(bool carrying);

  std::vector<BoxCollider*> hitBox_;
  AttackO weaponMove_;  // the swing in progress, built from the weapon's move
  std::string clipPath_;
  bool deathReported_ = false;
  // An enemy has been within the street's reach (see ClampToBounds).
  bool cameWithinReach_ = false;
  // The rays down to the ground and to the shadow, cast again only when the
  // fighter moved or the street under it changed.
  RepeatedRaycast groundRay_;
  RepeatedRaycast shadowRay_;
  // The parameters set every frame, their places in the animator kept.
  void SetAnimFloat(AnimatorFloat& parameter, float value);
  AnimatorFloat groundDistParameter_{"GroundDist"};
  AnimatorFloat speedParameter_{"Speed"};

  bool setUp_ = false;
  bool firstFrameDone_ = false;
  Handle<Animator> _animator;
  Handle<GameObject> _model;
  Handle<Rigidbody> _rigidbody;
};

}  // namespace kf
