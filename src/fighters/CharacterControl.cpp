// The fighter's authored fields, its set-up, its first frame and the order of
// its per-frame work.
#include "fighters/CharacterControl.h"

#include <array>
#include <memory>

#include "arena/Flicker.h"
#include "fighters/AnimationEvents.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterScene.h"
#include "fighters/MoveLibrary.h"
#include "fighters/PlayerControl.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipOverrides.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "progression/Config.h"

namespace kf {
namespace {

// The effects every fighter shows, by resource name.
constexpr std::array<std::string_view, 4> kEffectResources = {"HitEffect", "DefendEffect",
                                                              "DustEffectJump", "DustEffectLand"};
constexpr std::string_view kShadowResource = "Shadow";
constexpr std::string_view kPowerUpEffectResource = "PowerUpEffect";
// The hand effects are modelled twenty times the size of a hand holder.
constexpr float kPowerUpEffectScaleDivisor = 20;

// A key the template leaves out changes nothing, so the handle keeps whatever it held before.
void ReadObject(const Fields& fields, std::string_view key, Handle<GameObject>& out) {
  if (fields.Has(key)) out = fields.ObjectAt(key);
}

// Only direct children are searched, and the first with an Animator wins. An Animator on the root
// itself or deeper in the tree is not found.
GameObject* FindModel(Transform& root) {
  for (Transform* child : root.children())
    if (child->gameObject().GetComponent<Animator>()) return &child->gameObject();
  return nullptr;
}

}  // namespace

CharacterControl::~CharacterControl() = default;

void CharacterControl::ReadFields(const Fields& fields) {
  std::string moves;
  // The assignment replaces only the MoveSet base of this fighter, as one whole; the fields
  // CharacterControl adds keep their values and are read one by one below.
  if (fields.Read("_moves", moves)) static_cast<MoveSet&>(*this) = *MoveLibrary::MoveSetAt(moves);
  fields.Read("_dontRun", _dontRun);
  fields.Read("_stayInStage", _stayInStage);
  fields.ReadEnum("_cinsiyet", "cinsiyet", kCinsiyetNames, _cinsiyet);
  fields.Read("_rotSpeed", _rotSpeed);
  fields.Read("_speed", _speed);
  fields.Read("_jumpForce", _jumpForce);
  fields.Read("_hitZdistance", _hitZdistance);
  fields.Read("_standUpTime", _standUpTime);
  fields.Read("_test", _test);
  fields.Read("_punchInd", _punchInd);
  fields.Read("_kickInd", _kickInd);
  ReadObject(fields, "LeftHandWeaponHolder", LeftHandWeaponHolder);
  ReadObject(fields, "RightHandWeaponHolder", RightHandWeaponHolder);
  fields.Read("_bothtHandWeapon", _bothtHandWeapon);
  fields.Read("_leftHandWeapon", _leftHandWeapon);
  fields.Read("_rightHandWeapon", _rightHandWeapon);
  fields.Read("_blobShadowSize", _blobShadowSize);
  fields.Read("_distanceScale", _distanceScale);
  fields.Read("_followTerrainRotation", _followTerrainRotation);
  fields.Read("_rayDist", _rayDist);
  fields.Read("_yoffset", _yoffset);
  ReadObject(fields, "_customHitEffect", _customHitEffect);
  fields.Read("_wallCheckDist", _wallCheckDist);
  fields.Read("_powerUpAttackValue", _powerUpAttackValue);
  fields.Read("_powerUpHitValue", _powerUpHitValue);
}

// The enemy's name comes first, then the player's, then the object's; an empty controller name
// falls through to the next. The result is a view of a string owned elsewhere, so use it at once
// rather than store it.
std::string_view CharacterControl::DisplayName() const {
  if (EnemyControl* enemy = _enemyControl.Get(); enemy && !enemy->_name.empty())
    return enemy->_name;
  if (PlayerControl* player = _playerControl.Get(); player && !player->_name.empty())
    return player->_name;
  return gameObject().name;
}

// ---- set-up ------------------------------------------------------------------------

bool CharacterControl::AwakeProc() {
  // A repeated call does nothing and reports success, so effects and weapons are not made twice.
  if (setUp_) return true;
  // The parts are checked before any effect is created, so a root without a body or model leaves
  // no effects behind. A false return leaves setUp_ unset, and Update and LateUpdate then do
  // nothing.
  if (!TakeSceneParts() || !CreateEffects()) return false;
  _femalePrefix = _cinsiyet == cinsiyet::Female ? "F" : "";

  PlayerControl* player = GetComponent<PlayerControl>();
  EnemyControl* enemy = GetComponent<EnemyControl>();
  // Both set-ups write EnemyLayer, _direction and _rot, so with two controllers the second would
  // overwrite the side the first had chosen.
  if (player && enemy) {
    Log::Error("[CharacterControl] " + gameObject().name +
               ": has both a PlayerControl and an EnemyControl — not set up");
    return false;
  }
  // With neither controller the error is only logged: set-up carries on, and Update later finds no
  // controller to run.
  if (player)
    SetUpAsPlayer(*player);
  else if (enemy)
    SetUpAsEnemy(*enemy);
  else
    Log::Error("[CharacterControl] " + gameObject().name +
               ": no PlayerControl or EnemyControl beside it — it fights for no one");

  DestroyableObjectLayer = Layers::NameToLayer("DestroyableObject");
  EnvironmentLayer = Layers::NameToLayer("Environment");
  // The mask needs EnemyLayer, which is chosen in SetUpAsPlayer or SetUpAsEnemy, so it has to be
  // built after them.
  HitLayerMask = LayerMask::Of(EnemyLayer) | LayerMask::Of(DestroyableObjectLayer);
  ReserveFightRoom();
  AlreadyHasWeapon();
  setUp_ = true;
  return true;
}

// The body, the model and its controller are required and fail the set-up; the animation events
// and the level are only reported when absent, and the flicker is not even reported.
bool CharacterControl::TakeSceneParts() {
  _myTransform = &transform();
  _rigidbody = GetComponent<Rigidbody>();
  GameObject* model = FindModel(transform());
  if (!_rigidbody || !model) {
    Log::Error("[CharacterControl] " + gameObject().name +
               ": needs a Rigidbody on its root and a model child with an Animator — not set up");
    return false;
  }
  Animator* animator = model->GetComponent<Animator>();
  if (!animator->controller()) {
    Log::Error("[CharacterControl] " + gameObject().name +
               ": the model's Animator has no controller — not set up");
    return false;
  }
  _model = model;
  _animator = animator;
  // Each fighter gets a new ClipOverrides around its model's controller, which is why the
  // controller is checked for first.
  animator->PushOverrides(std::make_shared<ClipOverrides>(animator->sharedController()));
  _animationEvents = model->GetComponent<AnimationEvents>();
  _flicker = GetComponent<Flicker>();
  if (!_animationEvents)
    Log::Error("[CharacterControl] " + gameObject().name +
               ": no AnimationEvents on the model — clip events and effects are skipped");
  // A level assigned before set-up is kept; the scene is searched only when the handle is empty.
  if (!_gamePlayManager) _gamePlayManager = world().FindObjectOfType<FighterScene>();
  if (!_gamePlayManager)
    Log::Error("[CharacterControl] " + gameObject().name +
               ": no level in the scene — bounds and level calls are skipped");
  return true;
}

// Every effect comes from the game's content and must exist; a fighter
// missing one is not set up at all, and what was made for it goes again.
bool CharacterControl::CreateEffects() {
  // Holds each effect made so far, so that a later failure can destroy them all.
  std::vector<GameObject*> made;
  auto make = [&](std::string_view resource) -> GameObject* {
    GameObject* effect = Instantiate(world(), resource, vec3(0.0f), quat(1, 0, 0, 0));
    if (effect)
      made.push_back(effect);
    else
      Log::Error("[CharacterControl] " + gameObject().name + ": the effect \"" +
                 std::string(resource) + "\" is missing — not set up");
    return effect;
  };
  // Returns false itself, so a failing step can clean up and leave in one statement.
  auto undo = [&] {
    for (GameObject* effect : made) world().Destroy(*effect);
    return false;
  };

  GameObject* shadow = make(kShadowResource);
  if (!shadow) return undo();
  std::array<GameObject*, kEffectResources.size()> effects{};
  for (std::size_t i = 0; i < kEffectResources.size(); ++i)
    if (!(effects[i] = make(kEffectResources[i]))) return undo();
  // Only a player gets hand effects. The component is looked up directly because _playerControl is
  // not filled until SetUpAsPlayer runs. Both entries end up set or both null, so testing hands[0]
  // below is enough.
  std::array<GameObject*, 2> hands{};
  if (GetComponent<PlayerControl>())
    for (GameObject*& hand : hands)
      if (!(hand = make(kPowerUpEffectResource))) return undo();

  // The fighter's handles are written only from here on, when every effect exists, so none can
  // point at an effect that undo destroyed. The shadow stays active while the others start hidden.
  _ShadowTransform = shadow;
  for (GameObject* effect : effects) effect->SetActive(false);
  // The indices follow the order of kEffectResources; reordering that array means changing these
  // four lines too.
  HitEffect = effects[0];
  DefendEffect = effects[1];
  DustEffectJump = effects[2];
  DustEffectLand = effects[3];
  if (GameObject* custom = _customHitEffect.Get()) custom->SetActive(false);
  if (hands[0]) {
    const std::array<Handle<GameObject>*, 2> holders = {&LeftHandWeaponHolder,
                                                        &RightHandWeaponHolder};
    for (std::size_t i = 0; i < hands.size(); ++i) {
      if (GameObject* holder = holders[i]->Get()) {
        hands[i]->transform().SetParent(&holder->transform(), false);
        hands[i]->transform().SetLocalPosition(vec3(0.0f));
        // The holder's x scale sets all three axes: a holder scaled 2 gives an effect scaled 0.1.
        hands[i]->transform().SetLocalScale(
            vec3(holder->transform().localScale().x / kPowerUpEffectScaleDivisor));
      } else {
        Log::Error("[CharacterControl] " + gameObject().name + ": no " +
                   (i == 0 ? "left" : "right") + " hand holder for the power-up effect");
      }
      hands[i]->SetActive(false);
    }
    powerUpEffectLeft = hands[0];
    powerUpEffectRight = hands[1];
  }
  return true;
}

// SetValues runs before the player's values are read. With punch and kick power both 30, a kick
// does 15, a punch 10 and a grab their mean, 12.5. Health starts full.
void CharacterControl::SetUpAsPlayer(PlayerControl& player) {
  _playerControl = &player;
  EnemyLayer = Layers::NameToLayer("Enemy");
  player.SetValues();
  _kickDamage = player._kickPowerU * 0.5f;
  _punchDamage = player._punchPowerU / 3;
  _grabDamage = (player._punchPowerU / 3 + player._kickPowerU * 0.5f) * 0.5f;
  _currentHealth = _maximumHealth = player._healthU;
  _weaponDamageMuliplyer = player._weaponTecniqueU;
  _direction = 1;
  _rot = 0;
}

// Health and damage are not touched here. A name already given is kept; otherwise one is drawn
// from the list matching _cinsiyet.
void CharacterControl::SetUpAsEnemy(EnemyControl& enemy) {
  _enemyControl = &enemy;
  EnemyLayer = Layers::NameToLayer("Player");
  if (enemy._name.empty()) {
    Random& random = world().random();
    const bool female = _cinsiyet == cinsiyet::Female;
    const int count =
        static_cast<int>(female ? Config::FemaleNames.size() : Config::MaleNames.size());
    // The draw indexes the list directly, so it relies on Range staying below count.
    const auto index = static_cast<std::size_t>(random.Range(0, count));
    enemy._name = female ? Config::FemaleNames[index] : Config::MaleNames[index];
  }
  // Direction and yaw must agree: −1 goes with 180, as the player's 1 goes with 0.
  _direction = -1;
  _rot = 180;
}

// ---- the frame ---------------------------------------------------------------------

void CharacterControl::FirstFrame() {
  firstFrameDone_ = true;
  _powerUpSpeedMultiplyer = 1;
  SetLocomotionAnimationStates();
}

void CharacterControl::Update() {
  if (!setUp_) return;
  // Runs ahead of the _dontRun test, so a fighter that is told not to run still gets its
  // locomotion clips.
  if (!firstFrameDone_) FirstFrame();
  if (_dontRun) return;
  // A state that does not permit the lock clears all three flags before the controller acts, since
  // the gates read _attackLock and _flyingAttack. It also frees a button combo, whose sequence
  // waits for _attackLock to drop.
  if (!Permits(FighterAction::KeepAttackLock, _state))
    _attackLock = _flyingAttack = _backAttack = false;
  SetAnimFloat(groundDistParameter_, DistanceToGround());
  // Nothing but a pick-up reads the weapons in reach.
  weaponsInRangeKept_ = ReadyToPickUp();
  // While the fighter is not ready the list is left as it was, so check weaponsInRangeKept_ before
  // relying on it.
  if (weaponsInRangeKept_) CheckWeaponInRange();
  GrabCheck();
  // Root motion comes before the shadow so that the shadow is placed under the position reached
  // this frame.
  ApplyRootMotion();
  ShadowFollow();
  if (PlayerControl* player = _playerControl.Get())
    player->UpdateProc();
  else if (EnemyControl* enemy = _enemyControl.Get())
    enemy->UpdateProc();
}

// _dontRun is not consulted, so a fighter that skips its Update is still held within bounds.
void CharacterControl::LateUpdate() {
  if (setUp_) ClampToBounds();
}

// ---- gates -------------------------------------------------------------------------

GateConditions CharacterControl::Conditions() const {
  // groundDistance keeps its default here; CantJump fills it in, as it needs a ray.
  GateConditions conditions;
  conditions.attackLock = _attackLock;
  conditions.flyingAttack = _flyingAttack;
  conditions.comboStarts = _comboStarts;
  conditions.lifting = _lifting;
  return conditions;
}

bool CharacterControl::Refused(FighterAction action) const {
  // The kf:: is needed: inside the class the plain name finds this one-argument member, which
  // hides the free function.
  return kf::Refused(action, _state, Conditions());
}

// The gate is asked twice, first without a measured height and then with it, so a jump is allowed
// only when both pass.
bool CharacterControl::CantJump() {
  if (Refused(FighterAction::Jump)) return true;  // spares the ground ray when the state decides
  GateConditions conditions = Conditions();
  conditions.groundDistance = DistanceToGround();
  return kf::Refused(FighterAction::Jump, _state, conditions);
}

}  // namespace kf
