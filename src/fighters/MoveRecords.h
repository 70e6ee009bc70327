#pragma once
// The move and reaction records of a fighter. A clip is referenced by its clip
// name ("Punch1"); the fighter's animator resolves it when the clip is played.
//
// AnimationO, AttackO, ComboO, ComboMovement and GrabAnimations are values
// embedded in other records. AttackSet, ComboSet, ComboMovementSet, GrabSet and
// ReactionSet are stand-alone assets that several fighters share: they are held
// through shared pointers, and a change made to one at run time (a grab's step
// counter, a power attack's mirror flag) is seen by every fighter using it.
#include <memory>
#include <string>
#include <vector>

#include "fighters/MoveEnums.h"
#include "platform/core/Math.h"

namespace kf {

// Where an asset was authored, so that the content check can name it:
// the file, and the field inside it when the asset was written in place.
struct ContentOrigin {
  std::string file;   // "moves/attacks/BrawlerJabChain.json"
  std::string field;  // "" for a file of its own; "_punches[0]" for an asset in place
};

// One animation to play.
struct AnimationO {
  std::string _animation;     // clip name
  float _animationSpeed = 1;  // playback rate; the fighter multiplies it by its speed multiplier
  bool _mirrorAnimation = false;
};

// One attack move.
struct AttackO {
  AnimationO Attack;
  AttackStyle _attackStyle = AttackStyle::NormalAttack;
  AttackType _attackType = AttackType::FaceAttack;
  AttackDirection _attackDirection = AttackDirection::Left;
  float _hitPosition = 0;  // height of the hit effect above the victim
  bool _poweredAttack = false;
  bool _knockDown = false;
  vec2 CollSize{0, 0};  // x: reach along z in front of the attacker; y: half-height
  std::vector<AnimationO>
      _customReactions;  // when not empty, played instead of the standard reaction
  bool _isUltimate = false;
};

// A family of moves: a chain played in order (combo-style) or moves picked at random.
struct AttackSet {
  bool _comboStyle = false;
  std::vector<AttackO> _attacks;
  ContentOrigin origin;
};

struct ComboMovement {
  float _delay = 0;  // seconds from the start of this move to the start of the next
  AttackO _attack;
};

// One performance of a button combo.
struct ComboMovementSet {
  std::vector<ComboMovement> _movements;
  ContentOrigin origin;
};

struct ComboO {
  int _comboIndex = 0;  // button presses as decimal digits: 1 punch, 2 kick; at most 3 digits
  std::vector<std::shared_ptr<ComboMovementSet>> _movementSets;  // one picked at random per start
};

// The button combos a fighter knows.
struct ComboSet {
  std::vector<ComboO> _combos;
  ContentOrigin origin;
};

// One grab move, for the grabber and the victim. The optional clips are empty when absent.
struct GrabAnimations {
  std::string Attack;
  std::string AttackIdle;  // optional
  std::string AttackRelease;
  std::string AttackKO;  // optional
  std::string Reaction;
  std::string ReactionIdle;  // optional
  std::string ReactionRelease;
  bool _grounded = false;
  float _animSpeed = 1;
  float _hitPosition = 0;
};

// One grab sequence.
struct GrabSet {
  float _grapPosition = 0;  // victim held at the grabber's z + this × the grabber's direction
  float _releaseTime = 0;   // seconds to start the next grab move before the victim breaks free
  std::vector<GrabAnimations> _grabbCombos;
  float _releaseAnimSpeed = 1;
  int _comboInd = 0;  // run-time step counter, shared by every fighter using this set
  ContentOrigin origin;
};

// The clips a fighter plays when hit, dodging or dying.
struct ReactionSet {
  std::vector<AnimationO> _leftFaceWeak, _rightFaceWeak;
  std::vector<AnimationO> _leftFaceHeavy, _rightFaceHeavy;
  std::vector<AnimationO> _leftBodyWeak, _rightBodyWeak;
  std::vector<AnimationO> _leftBodyHeavy, _rightBodyHeavy;
  std::vector<AnimationO> _leftLegWeak, _rightLegWeak;
  std::vector<AnimationO> _leftLegHeavy, _rightLegHeavy;
  std::vector<AnimationO> _ground;
  std::vector<AnimationO> _leftFaceEskiv, _rightFaceEskiv;
  std::vector<AnimationO> _bodyEskiv;
  std::vector<AnimationO> _lowEskiv;
  std::vector<AnimationO> _diesGround;
  std::vector<AnimationO> _diesStandingUp;
  std::vector<AnimationO> _diesStand;
  ContentOrigin origin;
};

using AttackSetRef = std::shared_ptr<AttackSet>;
using GrabSetRef = std::shared_ptr<GrabSet>;

// A fighter's move set: the move-set fields of the fighter component, authored
// in a file of their own ("moves/Lumberjack") that the fighter template names.
// An absent set is a null pointer.
struct MoveSet {
  AnimationO _idle, _walk;
  std::vector<AttackSetRef> _punches;
  std::vector<AttackSetRef> _kicks;
  std::shared_ptr<ComboSet> _combo;
  AttackSetRef _powerPunchs;
  AttackSetRef _powerKicks;  // carried with the template; no move uses it
  AttackSetRef _ultimateSkill;
  AttackSetRef _flyingPunchs, _flyingKicks;
  AttackSetRef _punchBacks, _kickBacks;
  AttackSetRef _jumpPunches, _jumpKicks;
  AttackSetRef _groundPunches, _groundKicks;
  std::shared_ptr<ReactionSet> _reactions;
  AnimationO _grabEmpty;
  std::vector<GrabSetRef> _flyingGrabs, _standingGrabs, _groundGrabs;
  ContentOrigin origin;
};

}  // namespace kf
