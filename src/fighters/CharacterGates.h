#pragma once
// Which fighter states permit which action: one table, a set of states per
// action. Everything a fighter can be asked to do checks its row here, so a
// designer reading the table sees the whole state machine's permissions.
#include <array>

#include "fighters/AnimStates.h"

namespace kf {

enum class FighterAction : int {
  Move,            // walking and the walk blend (CantMove)
  Rotate,          // turning toward the facing (CantRotate)
  Attack,          // beginning an attack (CantAttack)
  Combo,           // beginning a button combo (CantCombo)
  Grab,            // grabbing (CantGrab)
  Jump,            // jumping (CantJump)
  Defence,         // raising the guard (CantDefence)
  Eskiv,           // dodging (CantEskiv)
  KeepAttackLock,  // the move's locks survive the frame
  ToIdle,          // returning to idle (ToIDLE)
  StandUp,         // standing up (StandUp)
  React,           // being hit by a blow or a thrown object (CanReact)
  Ultimate,        // starting the ultimate attack (UltimateCombo)
};
inline constexpr int kFighterActionCount = 13;

namespace detail {
constexpr std::array<StateMask, kFighterActionCount> PermittedStatesTable() {
  using enum AnimStates;
  return {
      /* Move */ StatesOf({IDLE, JUMP, AIR, JUMPATTACK, POWERINGUP}),
      /* Rotate */ StatesOf({IDLE, JUMP, AIR, ATTACK, JUMPATTACK, POWERINGUP}),
      /* Attack */ StatesOf({IDLE, JUMP, AIR, ATTACK, PICK, GRAB, DEFENCE, POWERINGUP}),
      /* Combo */ StatesOf({IDLE, ATTACK, POWERINGUP}),
      /* Grab */ StatesOf({IDLE, ATTACK, GRAB, DEFENCE, POWERINGUP}),
      /* Jump */ StatesOf({IDLE, ATTACK, GRAB, POWERINGUP}),
      /* Defence */ StatesOf({IDLE, GRAB, GRABBED, DEFENCE, POWERINGUP}),
      /* Eskiv */ StatesOf({IDLE, HIT, ATTACK, GRAB, GRABBED, DEFENCE, POWERINGUP}),
      /* KeepAttackLock */ StatesOf({ATTACK, PICK, LIFT}),
      /* ToIdle */ kAllStates & ~StatesOf({IDLE, JUMP, KNOCKINGDOWN, GRABBED, DEATH}),
      /* StandUp */ kAllStates & ~StatesOf({JUMP, AIR, KNOCKINGDOWN, JUMPATTACK, DEATH}),
      /* React */
      StatesOf(
          {IDLE, JUMP, AIR, HIT, KNOCKDOWN, STANDINGUP, ATTACK, JUMPATTACK, DEFENCE, POWERINGUP}),
      /* Ultimate */ kAllStates &
          ~StatesOf({HIT, KNOCKINGDOWN, KNOCKDOWN, STANDINGUP, JUMPATTACK, GRABBED, DEATH, LIFT}),
  };
}
}  // namespace detail

// Row n: the states in which action n is permitted.
inline constexpr std::array<StateMask, kFighterActionCount> kPermittedStates =
    detail::PermittedStatesTable();

constexpr bool Permits(FighterAction action, AnimStates state) {
  return InStates(state, kPermittedStates[static_cast<int>(action)]);
}

// The fighter's flags that some gates test besides the state.
struct GateConditions {
  bool attackLock = false;
  bool flyingAttack = false;
  bool comboStarts = false;
  bool lifting = false;
  float groundDistance = 0;  // only the jump reads it
};

// True when the action is refused: the state does not permit it, or one of
// the action's extra conditions holds.
bool Refused(FighterAction action, AnimStates state, const GateConditions& conditions);

}  // namespace kf
