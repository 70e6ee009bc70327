#pragma once
// A player of our own that plays the game through the touch controls, as a
// person would: it looks at the fight every so often (its reaction time),
// and works the stick and the buttons of the input layer — nothing else. It
// walks to the nearest enemy along the street and in depth, faces it and
// fights with chains, button combos, grabs, flying, power and rear attacks;
// it picks up and swings weapons, lifts and throws props, guards against a
// blow it sees coming, goes for a banana when hurt, fires the ultimate when
// the rage meter is full, and walks on when the street is clear.
//
// Put it on any object of a scene with an input layer and hand it the
// player's fighter with TakeControls. Its draws come from a generator of its
// own seeded from the world's seed, so one seed plays one fight, and the game's
// own draws are the same whether it or a recording of its presses plays.
//
// The implementation is split by idea: Autopilot.cpp (the looks and the
// decisions), AutopilotSenses.cpp (reading the scene into a Sight) and
// AutopilotHands.cpp (the presses of one action, spread over its frames).
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "sim/AutopilotSkill.h"

namespace kf {

class BoxCollider;
class BreakableObj;
class CharacterControl;
class GamePlayManager;
class Input;
class ProgrammaticInput;
class Weapons;
struct AttackO;

class Autopilot : public Component {
 public:
  using Component::Component;

  AutopilotSkill _skill;

  // What the autopilot noticed at its last look.
  struct Sight {
    Handle<CharacterControl> target;  // the nearest enemy still fighting
    vec3 targetPosition{0.0f};
    int enemiesLeft = 0;
    // An enemy facing the player has started a blow that may reach it.
    Handle<CharacterControl> attacker;
    const AttackO* attackerMove = nullptr;
    Handle<CharacterControl> behind;  // an enemy in reach at the player's back
    Handle<Weapons> weapon;           // the nearest weapon lying free
    vec3 weaponPosition{0.0f};
    Handle<BreakableObj> prop;  // the nearest prop standing whole
    vec3 propPosition{0.0f};
    Handle<GameObject> banana;  // the nearest heal pickup
    vec3 bananaPosition{0.0f};
    float healthShare = 1;  // own health over maximum
    bool holdsWeapon = false;
    bool lifting = false;
    bool ultimateReady = false;  // the rage meter is full (only when there is one)
  };

  // Takes the controls of `fighter`, the player's: adds its own source to the
  // scene's input layer. False, logged, when the fighter has no player control
  // or the scene no input layer.
  bool TakeControls(CharacterControl& fighter);
  // Lets go of every key and the stick and leaves the controls.
  void GiveUpControls();

  const Sight& sight() const { return sight_; }
  bool busy() const { return handsAt_ < handsCount_; }

  void Update() override;
  void OnDestroy() override { GiveUpControls(); }

 private:
  // One press (or hold, or let-go) of an action, at a moment of game time.
  struct Press {
    enum class Kind { Tap, Hold, Release };
    double at = 0;
    Kind kind = Kind::Tap;
    KeyCode key = KeyCode::Z;
  };
  enum class Limb { Punch, Kick };

  // ---- senses (AutopilotSenses.cpp) ----
  void Look();
  void LookAtEnemies(const CharacterControl& me);
  void LookAtWeapons(const CharacterControl& me);
  void LookAtProps(const CharacterControl& me);
  void LookAtBananas(const CharacterControl& me);
  bool BlowComing(const CharacterControl& me, const CharacterControl& enemy) const;
  bool UltimateArmed() const;

  // ---- decisions (Autopilot.cpp) ----
  void Think(CharacterControl& me);
  bool Guard(const CharacterControl& me);
  bool ThrowProp(const CharacterControl& me);
  bool FetchBanana(const CharacterControl& me);
  bool FetchWeapon(const CharacterControl& me);
  bool LiftProp(const CharacterControl& me);
  void FightTarget(const CharacterControl& me);
  void Attack(const CharacterControl& me);
  void SpecialAttack(const CharacterControl& me, int side);
  void WalkOn(const CharacterControl& me);
  // Stick toward `spot`: along the street, and in depth.
  void WalkTo(const CharacterControl& me, vec3 spot, float tolerance);
  void Stick(float along, float across);
  float NextLookIn();

  // ---- hands (AutopilotHands.cpp) ----
  void BeginAction();
  void Then(double afterSeconds, Press::Kind kind, KeyCode key);
  void Chain(Limb limb, int blows);
  void ButtonCombo(int sequence);
  void Gesture(KeyCode firstDirection, KeyCode secondDirection, KeyCode button);
  void GrabAndPummel();
  void RaiseGuard(float seconds);
  void MoveHands();
  void DropAction();

  static KeyCode Toward(int side) { return side > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow; }

  // Something walked to (a weapon, a banana), given up when it has not been
  // reached in a while: it may lie where the street does not let the fighter
  // go, and walking at it for ever would stall the fight.
  struct Errand {
    Handle<Object> target;
    double since = 0;
    Handle<Object> givenUp;
    // Whether `thing` is still worth the walk at `now`; once it is not, it is
    // remembered as given up.
    bool WorthIt(Object& thing, double now);
    void Drop() { target.Reset(); }
    bool GaveUp(const Object& thing) const { return givenUp.Is(&thing); }
  };
  bool WaitsForFirstInput(const CharacterControl& me) const;

  Handle<CharacterControl> fighter_;
  Handle<Input> input_;
  ProgrammaticInput* controls_ = nullptr;  // owned by the input layer
  Random random_;
  Handle<GamePlayManager> level_;
  Sight sight_;
  std::vector<BoxCollider*> seen_;  // reused by every scene query
  double nextLookAt_ = 0;
  double lastMarkAt_ = 0;                  // when the last press of the current action was planned
  const AttackO* answeredMove_ = nullptr;  // the blow already guarded against
  // The prop last weighed up, whether it is wanted, and since when.
  Handle<BreakableObj> propConsidered_;
  bool propWanted_ = false;
  double propSince_ = 0;
  Errand weaponErrand_;
  Errand bananaErrand_;
  std::array<Press, 8> hands_{};
  int handsCount_ = 0;
  int handsAt_ = 0;
};

}  // namespace kf
