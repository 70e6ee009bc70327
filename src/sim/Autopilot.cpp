// The autopilot's looks and decisions: at each look, the first thing worth
// doing — guard a blow seen coming, fire the ultimate, throw a carried prop,
// fetch a banana when hurt, a weapon or a prop nearer than the enemies, fight
// the nearest enemy — else walk on along the street.
#include "sim/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arena/BreakableObj.h"
#include "arena/Weapons.h"
#include "fighters/AnimStates.h"
#include "fighters/CharacterControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ProgrammaticInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// Mixed into the world's seed for the autopilot's own draws.
constexpr std::uint64_t kAutopilotStream = 0x6b66617574706c74ull;

// Blows land within this much along the street, and this much in depth.
// Enemies keep up to 1.5 from the player when they stand to attack.
constexpr float kReachAlong = 1.5f;
constexpr float kReachAcross = 0.3f;
// Where the autopilot stands to fight: this far from the enemy, level with it.
constexpr float kStandOff = 0.9f;
// A flying attack covers the gap from this far.
constexpr float kFlyingFrom = 1.6f;
constexpr float kFlyingTo = 2.6f;
// A grab takes an enemy this far ahead.
constexpr float kGrabFrom = 0.5f;
constexpr float kGrabTo = 1.4f;
// How close to a spot counts as there, in depth; and to a pickup.
constexpr float kDepthTolerance = 0.12f;
constexpr float kPickUpDistance = 0.7f;
// A prop is lifted from this close (a lift reaches about a metre ahead),
// standing this far from it.
constexpr float kLiftFrom = 0.5f;
constexpr float kLiftTo = 1.05f;
constexpr float kLiftStandOff = 0.8f;
// Below this share of health a banana is worth the walk.
constexpr float kHurtShare = 0.5f;
// A carried prop is thrown at an enemy this far at most, and a prop is
// given up after this many seconds of trying.
constexpr float kThrowRange = 5;
constexpr double kPropPatience = 4;
// A weapon or banana not reached after this many seconds of walking is given up.
constexpr double kFetchPatience = 4;
// The gentlest push of the stick that still walks along the street (below it
// the controls read rest) and turns the fighter.
constexpr float kSlowAlong = 0.3f;

// A standing prop this far ahead in the fighter's lane (its half width and a
// little room) blocks a walk along the street; the walk passes it this far
// beside its box.
constexpr float kBlockedAhead = 1.2f;
constexpr float kLaneHalfWidth = 0.45f;
constexpr float kPassBeside = 0.5f;

int SideOf(float delta) { return delta >= 0 ? 1 : -1; }

const BoxCollider* PropInTheWay(World& world, std::vector<BoxCollider*>& seen, vec3 here,
                                int side) {
  const float halfAhead = kBlockedAhead / 2;
  const vec3 center(here.x, here.y + 0.5f, here.z + static_cast<float>(side) * halfAhead);
  world.physics().OverlapBox(center, vec3(kLaneHalfWidth, 0.5f, halfAhead),
                             LayerMask::GetMask({"DestroyableObject"}), seen);
  for (const BoxCollider* collider : seen) {
    const BreakableObj* prop = collider->gameObject().GetComponent<BreakableObj>();
    if (prop && !prop->isBroken() && !prop->_lifted()) return collider;
  }
  return nullptr;
}

}  // namespace

bool Autopilot::TakeControls(CharacterControl& fighter) {
  if (!fighter.GetComponent<PlayerControl>()) {
    Log::Error("[Autopilot] " + fighter.gameObject().name +
               " is no player's fighter — nothing to play");
    return false;
  }
  Input* input = world().FindObjectOfType<Input>();
  if (!input) {
    Log::Error("[Autopilot] no input layer in the scene — the fighter cannot be played");
    return false;
  }
  GiveUpControls();
  fighter_ = &fighter;
  input_ = input;
  controls_ = &input->AddSource<ProgrammaticInput>(world().time());
  // The fighter's own level, else the scene's.
  level_ = dynamic_cast<GamePlayManager*>(fighter._gamePlayManager.Get());
  if (!level_) level_ = world().FindObjectOfType<GamePlayManager>();
  // Its own stream of the world's seed: the game's draws are the same with
  // the autopilot at the controls as with a recording of its presses.
  random_.Reseed(world().seed() ^ kAutopilotStream);
  seen_.reserve(64);
  nextLookAt_ = world().time().time + NextLookIn();
  return true;
}

void Autopilot::GiveUpControls() {
  if (Input* input = input_.Get(); input && controls_) input->RemoveSource(*controls_);
  controls_ = nullptr;
  input_.Reset();
  fighter_.Reset();
  DropAction();
}

void Autopilot::Update() {
  CharacterControl* me = fighter_.Get();
  if (!me || !controls_ || !input_) return;
  MoveHands();
  const double now = world().time().time;
  if (now + 1e-9 < nextLookAt_) return;
  nextLookAt_ = now + NextLookIn();
  Look();
  Think(*me);
}

float Autopilot::NextLookIn() {
  return _skill.reactionDelay + random_.Range(0.0f, std::max(0.0f, _skill.reactionJitter));
}

void Autopilot::Think(CharacterControl& me) {
  if (me._state == AnimStates::DEATH) {
    DropAction();
    controls_->ReleaseAll();
    return;
  }
  if (WaitsForFirstInput(me) && !busy()) {
    // A person's first touch of the controls: a tap toward where it is heading.
    BeginAction();
    Then(0, Press::Kind::Tap, Toward(me._direction));
  }
  if (Guard(me) || busy()) return;
  if (sight_.ultimateReady && me._state == AnimStates::IDLE) {
    BeginAction();
    Then(0, Press::Kind::Tap, KeyCode::Q);
    return;
  }
  if (ThrowProp(me) || FetchBanana(me) || FetchWeapon(me) || LiftProp(me)) return;
  if (sight_.target)
    FightTarget(me);
  else
    WalkOn(me);
}

// One decision per blow seen coming: guard it by chance, or take it.
bool Autopilot::Guard(const CharacterControl& me) {
  if (!sight_.attacker) {
    answeredMove_ = nullptr;
    return false;
  }
  if (sight_.attackerMove == answeredMove_) return false;
  answeredMove_ = sight_.attackerMove;
  if (me.CantDefence() || !random_.Chance(_skill.guardRate)) return false;
  RaiseGuard(random_.Range(0.4f, 0.7f));
  return true;
}

bool Autopilot::ThrowProp(const CharacterControl& me) {
  if (!sight_.lifting) return false;
  const vec3 here = me.transform().position();
  if (!sight_.target || std::abs(sight_.targetPosition.z - here.z) > kThrowRange) {
    BeginAction();  // nobody to throw it at: off the hands, ahead
    Then(0, Press::Kind::Tap, KeyCode::Z);
    return true;
  }
  const int side = SideOf(sight_.targetPosition.z - here.z);
  if (me._direction != side) {
    Stick(kSlowAlong * static_cast<float>(side), 0);
  } else if (std::abs(sight_.targetPosition.x - here.x) > kReachAcross) {
    WalkTo(me, vec3(sight_.targetPosition.x, here.y, here.z), 1);
  } else {
    BeginAction();
    Then(0, Press::Kind::Tap, KeyCode::Z);
  }
  return true;
}

bool Autopilot::WaitsForFirstInput(const CharacterControl& me) const {
  const PlayerControl* player = me._playerControl.Get();
  return player && player->_waitForInput;
}

bool Autopilot::Errand::WorthIt(Object& thing, double now) {
  if (!target.Is(&thing)) {
    target = &thing;
    since = now;
  }
  if (now - since <= kFetchPatience) return true;
  givenUp = &thing;
  Drop();
  return false;
}

bool Autopilot::FetchBanana(const CharacterControl& me) {
  if (!sight_.banana || sight_.healthShare >= kHurtShare) {
    bananaErrand_.Drop();
    return false;
  }
  if (!bananaErrand_.WorthIt(*sight_.banana.Get(), world().time().time)) return false;
  WalkTo(me, sight_.bananaPosition, kDepthTolerance);
  return true;
}

// A weapon nearer than the nearest enemy is worth fetching; a punch next to
// it picks it up.
bool Autopilot::FetchWeapon(const CharacterControl& me) {
  if (sight_.holdsWeapon || !sight_.weapon) {
    weaponErrand_.Drop();
    return false;
  }
  const vec3 here = me.transform().position();
  const float toWeapon =
      glm::distance(vec2(here.x, here.z), vec2(sight_.weaponPosition.x, sight_.weaponPosition.z));
  if (sight_.target) {
    const float toEnemy =
        glm::distance(vec2(here.x, here.z), vec2(sight_.targetPosition.x, sight_.targetPosition.z));
    if (toEnemy < toWeapon) {
      weaponErrand_.Drop();
      return false;
    }
  }
  if (!weaponErrand_.WorthIt(*sight_.weapon.Get(), world().time().time)) return false;
  if (toWeapon < kPickUpDistance) {
    BeginAction();
    Then(0, Press::Kind::Tap, KeyCode::Z);
  } else {
    WalkTo(me, sight_.weaponPosition, kDepthTolerance);
  }
  return true;
}

// A prop nearer than the enemies may be lifted (the grab button in front of
// it) and thrown at them; each prop is weighed up once, and left alone when
// it cannot be reached in time.
bool Autopilot::LiftProp(const CharacterControl& me) {
  if (sight_.holdsWeapon || !sight_.prop) return false;
  const double now = world().time().time;
  if (!propConsidered_.Is(sight_.prop.Get())) {
    propConsidered_ = sight_.prop;
    propWanted_ = random_.Chance(_skill.comboUse);
    propSince_ = now;
  }
  if (!propWanted_) return false;
  if (now - propSince_ > kPropPatience) {
    propWanted_ = false;
    return false;
  }
  const vec3 here = me.transform().position();
  const vec3 prop = sight_.propPosition;
  if (sight_.target && std::abs(sight_.targetPosition.z - here.z) < std::abs(prop.z - here.z))
    return false;
  const int side = SideOf(prop.z - here.z);
  const float gap = std::abs(prop.z - here.z);
  if (std::abs(prop.x - here.x) <= kReachAcross && gap > kLiftFrom && gap < kLiftTo) {
    if (me._direction != side) {
      Stick(kSlowAlong * static_cast<float>(side), 0);
    } else {
      BeginAction();
      Then(0, Press::Kind::Tap, KeyCode::C);
    }
    return true;
  }
  WalkTo(me, vec3(prop.x, here.y, prop.z - static_cast<float>(side) * kLiftStandOff),
         kDepthTolerance);
  return true;
}

void Autopilot::FightTarget(const CharacterControl& me) {
  const vec3 here = me.transform().position();
  const vec3 there = sight_.targetPosition;
  const float along = there.z - here.z;
  const int side = SideOf(along);
  const bool level = std::abs(there.x - here.x) <= kReachAcross;
  if (sight_.behind && !sight_.holdsWeapon && random_.Chance(_skill.comboUse)) {
    // A tap away from the facing and a blow: the fighter turns round hitting.
    const KeyCode away = Toward(-me._direction);
    Gesture(away, away, random_.CoinFlip() ? KeyCode::Z : KeyCode::X);
    return;
  }
  if (level && std::abs(along) <= kReachAlong) {
    if (me._direction != side)
      Stick(kSlowAlong * static_cast<float>(side), 0);
    else if (random_.Chance(_skill.aggression))
      Attack(me);
    else
      Stick(0, 0);
    return;
  }
  const float gap = std::abs(along);
  if (level && me._direction == side && gap > kFlyingFrom && gap < kFlyingTo &&
      !sight_.holdsWeapon && random_.Chance(_skill.comboUse / 2)) {
    const KeyCode toward = Toward(side);
    Gesture(toward, toward, random_.CoinFlip() ? KeyCode::Z : KeyCode::X);
    return;
  }
  WalkTo(me, vec3(there.x, here.y, there.z - static_cast<float>(side) * kStandOff),
         kDepthTolerance);
}

void Autopilot::Attack(const CharacterControl& me) {
  if (sight_.holdsWeapon) {
    Chain(Limb::Punch, 2);  // swings of the weapon
    return;
  }
  if (random_.Chance(_skill.comboUse)) {
    SpecialAttack(me, me._direction);
    return;
  }
  Chain(random_.CoinFlip() ? Limb::Punch : Limb::Kick, random_.Range(2, 5));
}

// A button combo the fighter knows, a grab, or a power punch (down, then
// toward the facing, then punch).
void Autopilot::SpecialAttack(const CharacterControl& me, int side) {
  const float gap = std::abs(sight_.targetPosition.z - me.transform().position().z);
  switch (random_.Range(0, 3)) {
    case 0:
      if (me._combo && !me._combo->_combos.empty()) {
        const int pick = random_.Range(0, static_cast<int>(me._combo->_combos.size()));
        ButtonCombo(me._combo->_combos[static_cast<std::size_t>(pick)]._comboIndex);
        return;
      }
      break;
    case 1:
      if (gap > kGrabFrom && gap < kGrabTo) {
        GrabAndPummel();
        return;
      }
      break;
    default:
      break;
  }
  Gesture(KeyCode::DownArrow, Toward(side), KeyCode::Z);
}

// The street is clear here: on toward its far end, in the middle of its depth.
void Autopilot::WalkOn(const CharacterControl& me) {
  const GamePlayManager* level = level_.Get();
  const vec3 here = me.transform().position();
  if (!level || level->_right <= level->_left) {
    Stick(1, 0);
    return;
  }
  const float middle = (level->_up + level->_down) * 0.5f;
  if (here.z >= level->_right - kStandOff)
    Stick(0, 0);
  else
    WalkTo(me, vec3(middle, here.y, level->_right), kDepthTolerance);
}

void Autopilot::WalkTo(const CharacterControl& me, vec3 spot, float tolerance) {
  const vec3 here = me.transform().position();
  const GamePlayManager* level = level_.Get();
  const bool street = level && level->_down > level->_up && level->_right > level->_left;
  // Never off the street: within its depth and short of its two ends.
  if (street) {
    spot.x = std::clamp(spot.x, level->_up + kDepthTolerance, level->_down - kDepthTolerance);
    spot.z = std::clamp(spot.z, level->_left + kStandOff, level->_right - kStandOff);
  }
  const float dz = spot.z - here.z;
  // A prop standing between the fighter and the spot is passed on its nearer
  // side that the street leaves room for; walking into it gets nowhere.
  if (std::abs(dz) > tolerance)
    if (const BoxCollider* prop = PropInTheWay(world(), seen_, here, SideOf(dz))) {
      const Box box = prop->bounds();
      const float farFace = dz > 0 ? box.max.z : box.min.z;
      if ((spot.z - farFace) * static_cast<float>(SideOf(dz)) > 0) {
        const float upSide = box.min.x - kPassBeside;
        const float downSide = box.max.x + kPassBeside;
        const bool upFits = !street || upSide >= level->_up + kDepthTolerance;
        const bool downFits = !street || downSide <= level->_down - kDepthTolerance;
        const bool downNearer = std::abs(downSide - here.x) < std::abs(upSide - here.x);
        spot.x = downFits && (!upFits || downNearer) ? downSide : upSide;
      }
    }
  const float dx = spot.x - here.x;
  float along = 0;
  if (std::abs(dz) > tolerance)
    along = static_cast<float>(SideOf(dz)) * std::clamp(std::abs(dz) * 2, kSlowAlong, 1.0f);
  // Pushing the stick up walks toward −x.
  const float across = std::abs(dx) > kDepthTolerance ? -std::clamp(dx * 2.5f, -1.0f, 1.0f) : 0;
  Stick(along, across);
}

}  // namespace kf
