#pragma once
// State hooks: small behaviours that a controller attaches to its states and
// that run when an animator enters or leaves such a state. The game registers
// each hook type by name; every animator gets its own instance per state use,
// made from the fields the controller authors for it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorStateInfo.h"

namespace kf {

class Animator;

// One authored value of a hook: a number, a flag or a text.
struct HookValue {
  enum class Kind { Number, Flag, Text } kind = Kind::Number;
  double number = 0;
  bool flag = false;
  std::string text;
};

// The authored fields of one hook on one state.
class HookFields {
 public:
  void Set(std::string name, HookValue value) { values_[std::move(name)] = std::move(value); }
  bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
  // The field as the kind asked for, else the fallback.
  bool GetBool(std::string_view name, bool fallback = false) const;
  int GetInt(std::string_view name, int fallback = 0) const;
  float GetFloat(std::string_view name, float fallback = 0) const;
  std::string GetString(std::string_view name, std::string fallback = {}) const;

 private:
  std::map<std::string, HookValue, std::less<>> values_;
};

class StateHook {
 public:
  virtual ~StateHook() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

using StateHookFactory = std::function<std::unique_ptr<StateHook>(const HookFields& fields)>;

class StateHooks {
 public:
  // Registering a type again replaces its factory.
  static void Register(std::string type, StateHookFactory factory);
  static bool IsRegistered(std::string_view type);
  // A fresh hook of the type, or null if no such type is registered.
  static std::unique_ptr<StateHook> Create(std::string_view type, const HookFields& fields);
};

}  // namespace kf
