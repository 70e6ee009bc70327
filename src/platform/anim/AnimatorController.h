#pragma once
// A controller as loaded from content: its parameters, clip slots and layers of
// states and transitions. Shared by every animator that plays it and never
// changed after loading; names are resolved to indices once, at load.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/StateHook.h"

namespace kf {

enum class ParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultFloat = 0;
  bool defaultBool = false;
};

enum class ConditionMode { Greater, Less, True, False, Trigger };

struct TransitionCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::Trigger;
  float threshold = 0;
};

// Switches are instant; an authored blend duration is read and not used.
struct AnimatorTransition {
  int target = -1;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  // The source state must have played this far (1 = once through; loops count
  // on, so 0.5 on a looping state is reached once, in its first pass).
  float exitTime = 0;
  float offset = 0;                 // normalized time the target starts at
  bool canTransitionToSelf = true;  // any-state transitions only
};

struct StateHookUse {
  std::string type;
  HookFields fields;
};

struct AnimatorState {
  std::string name;
  std::string tag;
  int slot = -1;  // clip slot, -1 for a state without a clip
  float speed = 1;
  int speedParameter = -1;   // float multiplying the speed
  int mirrorParameter = -1;  // bool mirroring the clip
  std::vector<AnimatorTransition> transitions;
  std::vector<StateHookUse> hooks;
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;  // tried before the state's own
  std::map<std::string, int, std::less<>> stateIndex;

  int FindState(std::string_view stateName) const;
};

struct AnimatorController {
  std::string path;  // resource path, for messages
  std::vector<AnimatorParameter> parameters;
  std::vector<std::string> slots;
  std::vector<std::shared_ptr<const AnimationClip>> slotDefaults;  // per slot, may be null
  std::vector<AnimatorLayer> layers;
  std::map<std::string, int, std::less<>> parameterIndex;
  std::map<std::string, int, std::less<>> slotIndex;

  int FindParameter(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  int FindLayer(std::string_view layerName) const;
};

}  // namespace kf
