/*
 * Maps hook type names to the factories that build them, and gives hooks typed access to their
 * authored fields. A type has to be registered before Create is asked for it, otherwise Create
 * returns null.
 */
#include "platform/anim/StateHook.h"

#include <cmath>

namespace kf {
namespace {

// The map is built on the first call, so a Register run during another file's static
// initialisation still finds it ready.
std::map<std::string, StateHookFactory, std::less<>>& Factories() {
  static std::map<std::string, StateHookFactory, std::less<>> factories;
  return factories;
}

}  // namespace

// A value of another kind counts as missing: the number 1 does not read as true but gives the
// fallback.
bool HookFields::GetBool(std::string_view name, bool fallback) const {
  const auto found = values_.find(name);
  return found != values_.end() && found->second.kind == HookValue::Kind::Flag ? found->second.flag
                                                                               : fallback;
}

int HookFields::GetInt(std::string_view name, int fallback) const {
  const auto found = values_.find(name);
  if (found == values_.end() || found->second.kind != HookValue::Kind::Number) return fallback;
  // Rounds to nearest, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3, where a plain
  // cast would cut both to 2 and -2.
  return static_cast<int>(std::lround(found->second.number));
}

float HookFields::GetFloat(std::string_view name, float fallback) const {
  const auto found = values_.find(name);
  if (found == values_.end() || found->second.kind != HookValue::Kind::Number) return fallback;
  return static_cast<float>(found->second.number);
}

std::string HookFields::GetString(std::string_view name, std::string fallback) const {
  const auto found = values_.find(name);
  return found != values_.end() && found->second.kind == HookValue::Kind::Text
             ? found->second.text
             : std::move(fallback);
}

void StateHooks::Register(std::string type, StateHookFactory factory) {
  // Registering a type again replaces its earlier factory.
  Factories()[std::move(type)] = std::move(factory);
}

bool StateHooks::IsRegistered(std::string_view type) {
  return Factories().find(type) != Factories().end();
}

std::unique_ptr<StateHook> StateHooks::Create(std::string_view type, const HookFields& fields) {
  const auto found = Factories().find(type);
  // An empty factory gives null just as an unknown type does, although IsRegistered looks only for
  // the name.
  if (found == Factories().end() || !found->second) return nullptr;
  return found->second(fields);
}

}  // namespace kf
