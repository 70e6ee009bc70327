/*
 * Decides whether a fighter's action is turned down, joining the table of permitted states with a
 * switch over the fighter's flags. Either test alone is enough to refuse, so no flag can open a
 * state that the table closes.
 */
#include "fighters/CharacterGates.h"

namespace kf {
namespace {

// A fighter higher above the ground than this is no longer standing on it.
constexpr float kJumpGroundDistance = 0.5f;

bool ExtraConditionRefuses(FighterAction action, const GateConditions& c) {
  switch (action) {
    case FighterAction::Attack:
    case FighterAction::Grab:
    case FighterAction::Ultimate:
      return c.attackLock;
    case FighterAction::Combo:
      return c.comboStarts || c.flyingAttack || c.lifting;
    case FighterAction::Jump:
      return c.flyingAttack || c.lifting || c.groundDistance > kJumpGroundDistance;
    case FighterAction::Defence:
      return c.flyingAttack || c.lifting;
    case FighterAction::Eskiv:
      return c.flyingAttack;
    // Move, Rotate, KeepAttackLock, ToIdle, StandUp and React depend on the state alone.
    default:
      return false;
  }
}

}  // namespace

bool Refused(FighterAction action, AnimStates state, const GateConditions& conditions) {
  return !Permits(action, state) || ExtraConditionRefuses(action, conditions);
}

}  // namespace kf
