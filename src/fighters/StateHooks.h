#pragma once
// The state hooks that the fighter's animation controller attaches to its
// states. Each finds its fighter on the parent of the object that carries the
// animator and forwards the moment to it:
//   ChangeState      on entry, sets the authored state (`_animStates`); with
//                    `_checkGrabCondition` a fighter lying or in a grab keeps its own;
//                    IDLE is set as every arrival in idle is (SettleInIdle)
//   JumpState        on entry, Jumping
//   KnockDownState   on entry, KnockDown
//   StateMachineScr  on entry, ToIDLE
//   PoweringUpScr    PoweringUpStart on entry, PoweringUpEnd on exit
//   UltimateSrc      UltimateStart on entry, UltimateEnd on exit
#include "fighters/AnimStates.h"
#include "platform/anim/StateHook.h"

namespace kf {

class CharacterControl;

// The fighter an animator plays for, or null (with an error line naming the hook).
CharacterControl* FighterOf(Animator& animator, const char* hook);

class ChangeState : public StateHook {
 public:
  explicit ChangeState(const HookFields& fields);
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;

  bool _checkGrabCondition = false;
  AnimStates _animStates = AnimStates::IDLE;
};

class JumpState : public StateHook {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

class KnockDownState : public StateHook {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

class StateMachineScr : public StateHook {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

class PoweringUpScr : public StateHook {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

class UltimateSrc : public StateHook {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

// Makes the six hook types nameable in controllers.
void RegisterFighterStateHooks();

}  // namespace kf
