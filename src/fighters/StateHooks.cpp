/*
 * Carries moments of the animation controller over to the fighter. RegisterFighterStateHooks ties
 * each type name to a factory; the hook made there looks up its fighter through FighterOf at each
 * call and keeps no pointer to it. A hook whose animator has no fighter above it does nothing
 * beyond the error line. ChangeState alone carries authored values, read once when it is built.
 */
#include "fighters/StateHooks.h"

#include <memory>
#include <string>

#include "fighters/CharacterControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace kf {
namespace {

constexpr StateMask kKeepsItsStateInGrabs =
    StatesOf({AnimStates::KNOCKDOWN, AnimStates::GRAB, AnimStates::GRABBED});

// `_animStates` is authored by name ("KNOCKDOWN") or by number (5).
AnimStates ReadState(const HookFields& fields) {
  if (!fields.Has("_animStates")) {
    Log::Error("[ChangeState] no '_animStates' authored — the hook sets IDLE");
    return AnimStates::IDLE;
  }
  // A number goes through the same lookup as a name: 5 is offered as the text "5". A value that is
  // neither ends as "-1".
  const std::string written =
      fields.GetString("_animStates", std::to_string(fields.GetInt("_animStates", -1)));
  const std::optional<AnimStates> state = AnimStatesFromName(written);
  if (!state) {
    Log::Error("[ChangeState] '_animStates' is \"" + written +
               "\", not a fighter state — the hook sets IDLE");
    return AnimStates::IDLE;
  }
  return *state;
}

// Drops the fields, so it suits only hooks that can be built without arguments.
template <typename Hook>
void Register(const char* type) {
  StateHooks::Register(type, [](const HookFields&) { return std::make_unique<Hook>(); });
}

}  // namespace

// The control is looked for on the direct parent only, not further up the tree.
CharacterControl* FighterOf(Animator& animator, const char* hook) {
  Transform* parent = animator.transform().parent();
  CharacterControl* fighter =
      parent ? parent->gameObject().GetComponent<CharacterControl>() : nullptr;
  if (!fighter)
    Log::Error(std::string("[") + hook + "] " + animator.gameObject().name +
               ": no CharacterControl on the animator's parent");
  return fighter;
}

ChangeState::ChangeState(const HookFields& fields)
    : _checkGrabCondition(fields.GetBool("_checkGrabCondition")), _animStates(ReadState(fields)) {}

void ChangeState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  CharacterControl* fighter = FighterOf(animator, "ChangeState");
  if (!fighter) return;
  // Example: a fighter in GRABBED whose animator enters a state authored as IDLE stays GRABBED.
  // Without the flag the authored state replaces whatever he was in.
  if (_checkGrabCondition && InStates(fighter->_state, kKeepsItsStateInGrabs)) return;
  // Idle goes through the fighter's own method; the other states are plain writes to the field.
  if (_animStates == AnimStates::IDLE)
    fighter->SettleInIdle();
  else
    fighter->_state = _animStates;
}

void JumpState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  if (CharacterControl* fighter = FighterOf(animator, "JumpState")) fighter->Jumping();
}

void KnockDownState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  if (CharacterControl* fighter = FighterOf(animator, "KnockDownState")) fighter->KnockDown();
}

void StateMachineScr::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  if (CharacterControl* fighter = FighterOf(animator, "StateMachineScr")) fighter->ToIDLE();
}

void PoweringUpScr::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  if (CharacterControl* fighter = FighterOf(animator, "PoweringUpScr")) fighter->PoweringUpStart();
}
void PoweringUpScr::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
  if (CharacterControl* fighter = FighterOf(animator, "PoweringUpScr")) fighter->PoweringUpEnd();
}

void UltimateSrc::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  if (CharacterControl* fighter = FighterOf(animator, "UltimateSrc")) fighter->UltimateStart();
}
void UltimateSrc::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
  if (CharacterControl* fighter = FighterOf(animator, "UltimateSrc")) fighter->UltimateEnd();
}

void RegisterFighterStateHooks() {
  // Registered by hand because its constructor needs the fields, which Register would drop.
  StateHooks::Register("ChangeState", [](const HookFields& fields) {
    return std::make_unique<ChangeState>(fields);
  });
  Register<JumpState>("JumpState");
  Register<KnockDownState>("KnockDownState");
  Register<StateMachineScr>("StateMachineScr");
  Register<PoweringUpScr>("PoweringUpScr");
  Register<UltimateSrc>("UltimateSrc");
}

}  // namespace kf
