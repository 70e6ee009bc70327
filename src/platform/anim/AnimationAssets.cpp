#include "platform/anim/AnimationAssets.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

using Json = nlohmann::json;

// Reads one content file and reports each bad field as "[Kind] file: field: problem".
class FieldReader {
 public:
  FieldReader(std::string_view kind, std::string file) : kind_(kind), file_(std::move(file)) {}

  bool failed() const { return failed_; }

  void Fail(const std::string& field, const std::string& problem) {
    Log::Error("[" + std::string(kind_) + "] " + file_ + ": " +
               (field.empty() ? "" : field + ": ") + problem);
    failed_ = true;
  }

  bool IsObject(const Json& value, const std::string& field) {
    if (value.is_object()) return true;
    Fail(field, "expected an object");
    return false;
  }

  // Unknown keys are usually typos of known ones; they are refused rather than ignored.
  void OnlyKeys(const Json& object, const std::string& field,
                std::initializer_list<const char*> keys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      const std::string& key = it.key();
      if (std::none_of(keys.begin(), keys.end(), [&](const char* known) { return key == known; }))
        Fail(Join(field, key), "unknown field");
    }
  }

  const Json* Member(const Json& object, const char* key, const std::string& field, bool required) {
    const auto found = object.find(key);
    if (found != object.end()) return &*found;
    if (required) Fail(Join(field, key), "missing");
    return nullptr;
  }

  bool Number(const Json& object, const char* key, const std::string& field, float& out,
              bool required) {
    const Json* value = Member(object, key, field, required);
    if (!value) return !required;
    if (!value->is_number()) {
      Fail(Join(field, key), "expected a number");
      return false;
    }
    out = value->get<float>();
    return true;
  }

  bool Flag(const Json& object, const char* key, const std::string& field, bool& out) {
    const Json* value = Member(object, key, field, false);
    if (!value) return true;
    if (!value->is_boolean()) {
      Fail(Join(field, key), "expected true or false");
      return false;
    }
    out = value->get<bool>();
    return true;
  }

  bool Text(const Json& object, const char* key, const std::string& field, std::string& out,
            bool required) {
    const Json* value = Member(object, key, field, required);
    if (!value) return !required;
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
      Fail(Join(field, key), "expected a non-empty text");
      return false;
    }
    out = value->get<std::string>();
    return true;
  }

  // The array at `key` (empty when absent and optional).
  const Json& Array(const Json& object, const char* key, const std::string& field, bool required) {
    static const Json empty = Json::array();
    const Json* value = Member(object, key, field, required);
    if (!value) return empty;
    if (!value->is_array()) {
      Fail(Join(field, key), "expected an array");
      return empty;
    }
    return *value;
  }

  static std::string Join(const std::string& field, std::string_view key) {
    return field.empty() ? std::string(key) : field + "." + std::string(key);
  }
  static std::string Item(const std::string& field, std::string_view key, std::size_t index) {
    return Join(field, key) + "[" + std::to_string(index) + "]";
  }

 private:
  std::string_view kind_;
  std::string file_;
  bool failed_ = false;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<Json> ParseJson(const std::string& text, FieldReader& reader) {
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    reader.Fail("", "not valid JSON");
    return std::nullopt;
  }
  if (!reader.IsObject(parsed, "")) return std::nullopt;
  return parsed;
}

// ---- clips -----------------------------------------------------------------

void ReadEventArgument(const Json& value, const std::string& field, AnimationEvent& event,
                       FieldReader& reader) {
  if (value.is_string()) {
    event.argumentKind = EventArgumentKind::String;
    event.stringArgument = value.get<std::string>();
  } else if (value.is_number_integer()) {
    event.argumentKind = EventArgumentKind::Int;
    event.intArgument = value.get<int>();
    event.floatArgument = static_cast<float>(event.intArgument);
  } else if (value.is_number()) {
    event.argumentKind = EventArgumentKind::Float;
    event.floatArgument = value.get<float>();
  } else {
    reader.Fail(field, "expected a number or a text");
  }
}

void ReadClipEvents(const Json& root, AnimationClip& clip, FieldReader& reader) {
  const Json& events = reader.Array(root, "events", "", false);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string field = FieldReader::Item("", "events", i);
    if (!reader.IsObject(events[i], field)) continue;
    reader.OnlyKeys(events[i], field, {"time", "operation", "argument"});
    AnimationEvent event;
    reader.Number(events[i], "time", field, event.time, true);
    reader.Text(events[i], "operation", field, event.operation, true);
    if (const Json* argument = reader.Member(events[i], "argument", field, false))
      ReadEventArgument(*argument, field + ".argument", event, reader);
    if (event.time < 0 || event.time > clip.length)
      reader.Fail(field + ".time", ThreeDecimalsText(event.time) +
                                       " lies outside the clip's 0 to " +
                                       ThreeDecimalsText(clip.length) + " s");
    clip.events.push_back(std::move(event));
  }
  std::stable_sort(
      clip.events.begin(), clip.events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void ReadRootMotion(const Json& root, AnimationClip& clip, FieldReader& reader) {
  const Json* motion = reader.Member(root, "rootMotion", "", false);
  if (!motion) return;
  if (!motion->is_array() || motion->size() != 3 ||
      !std::all_of(motion->begin(), motion->end(), [](const Json& v) { return v.is_number(); })) {
    reader.Fail("rootMotion", "expected three numbers [x, y, z]");
    return;
  }
  clip.rootMotion =
      vec3((*motion)[0].get<float>(), (*motion)[1].get<float>(), (*motion)[2].get<float>());
}

// ---- controllers -------------------------------------------------------------

class ControllerReader {
 public:
  ControllerReader(AnimatorController& controller, FieldReader& reader)
      : controller_(controller), reader_(reader) {}

  void Read(const Json& root) {
    reader_.OnlyKeys(root, "", {"parameters", "clips", "layers"});
    ReadParameters(root);
    ReadLayers(root);
    ReadSlotDefaults(root);
  }

 private:
  void ReadParameters(const Json& root) {
    const Json& parameters = reader_.Array(root, "parameters", "", false);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const std::string field = FieldReader::Item("", "parameters", i);
      if (!reader_.IsObject(parameters[i], field)) continue;
      reader_.OnlyKeys(parameters[i], field, {"name", "type", "default"});
      AnimatorParameter parameter;
      std::string type;
      if (!reader_.Text(parameters[i], "name", field, parameter.name, true) ||
          !reader_.Text(parameters[i], "type", field, type, true))
        continue;
      if (type == "float") {
        parameter.type = ParameterType::Float;
        reader_.Number(parameters[i], "default", field, parameter.defaultFloat, false);
      } else if (type == "bool") {
        parameter.type = ParameterType::Bool;
        reader_.Flag(parameters[i], "default", field, parameter.defaultBool);
      } else if (type == "trigger") {
        parameter.type = ParameterType::Trigger;
        if (parameters[i].contains("default"))
          reader_.Fail(field + ".default", "a trigger has no default");
      } else {
        reader_.Fail(field + ".type", Quoted(type) + " is not float, bool or trigger");
        continue;
      }
      if (!controller_.parameterIndex
               .emplace(parameter.name, static_cast<int>(controller_.parameters.size()))
               .second) {
        reader_.Fail(field + ".name", "a second parameter named " + Quoted(parameter.name));
        continue;
      }
      controller_.parameters.push_back(std::move(parameter));
    }
  }

  void ReadLayers(const Json& root) {
    const Json& layers = reader_.Array(root, "layers", "", true);
    if (layers.empty() && root.contains("layers"))
      reader_.Fail("layers", "a controller needs a layer");
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const std::string field = FieldReader::Item("", "layers", i);
      if (!reader_.IsObject(layers[i], field)) continue;
      reader_.OnlyKeys(layers[i], field, {"name", "weight", "defaultState", "states", "anyState"});
      AnimatorLayer& layer = controller_.layers.emplace_back();
      reader_.Text(layers[i], "name", field, layer.name, true);
      if (reader_.Number(layers[i], "weight", field, layer.defaultWeight, false) &&
          (layer.defaultWeight < 0 || layer.defaultWeight > 1))
        reader_.Fail(field + ".weight", "must lie between 0 and 1");
      ReadStates(layers[i], field, layer);
      std::string defaultState;
      if (reader_.Text(layers[i], "defaultState", field, defaultState, true)) {
        layer.defaultState = layer.FindState(defaultState);
        if (layer.defaultState < 0)
          reader_.Fail(field + ".defaultState", "no state named " + Quoted(defaultState));
      }
      const Json& anyState = reader_.Array(layers[i], "anyState", field, false);
      for (std::size_t t = 0; t < anyState.size(); ++t)
        ReadTransition(anyState[t], FieldReader::Item(field, "anyState", t), layer, true,
                       layer.anyStateTransitions);
    }
  }

  void ReadStates(const Json& jsonLayer, const std::string& layerField, AnimatorLayer& layer) {
    const Json& states = reader_.Array(jsonLayer, "states", layerField, true);
    if (states.empty() && jsonLayer.contains("states"))
      reader_.Fail(layerField + ".states", "a layer needs a state");
    // Names first, so that transitions may lead to states authored after them.
    for (std::size_t i = 0; i < states.size(); ++i) {
      const std::string field = FieldReader::Item(layerField, "states", i);
      AnimatorState& state = layer.states.emplace_back();
      if (!reader_.IsObject(states[i], field) ||
          !reader_.Text(states[i], "name", field, state.name, true))
        continue;
      if (!layer.stateIndex.emplace(state.name, static_cast<int>(i)).second)
        reader_.Fail(field + ".name", "a second state named " + Quoted(state.name));
    }
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i].is_object())
        ReadState(states[i], FieldReader::Item(layerField, "states", i), layer, layer.states[i]);
  }

  void ReadState(const Json& json, const std::string& field, AnimatorLayer& layer,
                 AnimatorState& state) {
    reader_.OnlyKeys(json, field,
                     {"name", "tag", "slot", "speed", "speedParameter", "mirrorParameter", "hooks",
                      "transitions"});
    reader_.Text(json, "tag", field, state.tag, false);
    std::string slot;
    if (reader_.Text(json, "slot", field, slot, false) && !slot.empty()) state.slot = SlotFor(slot);
    reader_.Number(json, "speed", field, state.speed, false);
    state.speedParameter = ParameterOfType(json, "speedParameter", field, ParameterType::Float);
    state.mirrorParameter = ParameterOfType(json, "mirrorParameter", field, ParameterType::Bool);
    ReadHooks(json, field, state);
    const Json& transitions = reader_.Array(json, "transitions", field, false);
    for (std::size_t t = 0; t < transitions.size(); ++t)
      ReadTransition(transitions[t], FieldReader::Item(field, "transitions", t), layer, false,
                     state.transitions);
  }

  void ReadHooks(const Json& json, const std::string& stateField, AnimatorState& state) {
    const Json& hooks = reader_.Array(json, "hooks", stateField, false);
    for (std::size_t h = 0; h < hooks.size(); ++h) {
      const std::string field = FieldReader::Item(stateField, "hooks", h);
      if (!reader_.IsObject(hooks[h], field)) continue;
      reader_.OnlyKeys(hooks[h], field, {"type", "fields"});
      StateHookUse use;
      reader_.Text(hooks[h], "type", field, use.type, true);
      if (const Json* fields = reader_.Member(hooks[h], "fields", field, false);
          fields && reader_.IsObject(*fields, field + ".fields"))
        for (const auto& [name, value] : fields->items()) {
          HookValue read;
          if (value.is_boolean()) {
            read.kind = HookValue::Kind::Flag;
            read.flag = value.get<bool>();
          } else if (value.is_number()) {
            read.number = value.get<double>();
          } else if (value.is_string()) {
            read.kind = HookValue::Kind::Text;
            read.text = value.get<std::string>();
          } else {
            reader_.Fail(field + ".fields." + name, "expected a number, true or false, or a text");
            continue;
          }
          use.fields.Set(name, std::move(read));
        }
      state.hooks.push_back(std::move(use));
    }
  }

  void ReadTransition(const Json& json, const std::string& field, const AnimatorLayer& layer,
                      bool fromAnyState, std::vector<AnimatorTransition>& into) {
    if (!reader_.IsObject(json, field)) return;
    if (fromAnyState)
      reader_.OnlyKeys(
          json, field,
          {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    else
      reader_.OnlyKeys(json, field, {"to", "conditions", "exitTime", "duration", "offset"});
    AnimatorTransition transition;
    std::string target;
    if (reader_.Text(json, "to", field, target, true)) {
      transition.target = layer.FindState(target);
      if (transition.target < 0)
        reader_.Fail(field + ".to", "no state named " + Quoted(target) + " in this layer");
    }
    transition.hasExitTime = json.contains("exitTime");
    reader_.Number(json, "exitTime", field, transition.exitTime, false);
    float ignoredDuration = 0;
    reader_.Number(json, "duration", field, ignoredDuration, false);
    reader_.Number(json, "offset", field, transition.offset, false);
    reader_.Flag(json, "canTransitionToSelf", field, transition.canTransitionToSelf);
    const Json& conditions = reader_.Array(json, "conditions", field, false);
    for (std::size_t c = 0; c < conditions.size(); ++c)
      ReadCondition(conditions[c], FieldReader::Item(field, "conditions", c), transition);
    if (conditions.empty() && !transition.hasExitTime)
      reader_.Fail(field, "a transition needs a condition or an exit time");
    into.push_back(std::move(transition));
  }

  void ReadCondition(const Json& json, const std::string& field, AnimatorTransition& transition) {
    if (!reader_.IsObject(json, field)) return;
    reader_.OnlyKeys(json, field, {"parameter", "mode", "threshold"});
    TransitionCondition condition;
    std::string parameter, mode;
    if (!reader_.Text(json, "parameter", field, parameter, true) ||
        !reader_.Text(json, "mode", field, mode, true))
      return;
    condition.parameter = controller_.FindParameter(parameter);
    if (condition.parameter < 0) {
      reader_.Fail(field + ".parameter", "no parameter named " + Quoted(parameter));
      return;
    }
    static const std::map<std::string, std::pair<ConditionMode, ParameterType>, std::less<>> modes =
        {{"greater", {ConditionMode::Greater, ParameterType::Float}},
         {"less", {ConditionMode::Less, ParameterType::Float}},
         {"true", {ConditionMode::True, ParameterType::Bool}},
         {"false", {ConditionMode::False, ParameterType::Bool}},
         {"trigger", {ConditionMode::Trigger, ParameterType::Trigger}}};
    const auto found = modes.find(mode);
    if (found == modes.end()) {
      reader_.Fail(field + ".mode", Quoted(mode) + " is not greater, less, true, false or trigger");
      return;
    }
    condition.mode = found->second.first;
    if (controller_.parameters[condition.parameter].type != found->second.second)
      reader_.Fail(field + ".mode",
                   Quoted(mode) + " does not suit the parameter " + Quoted(parameter));
    const bool comparesNumber = found->second.second == ParameterType::Float;
    if (comparesNumber != json.contains("threshold"))
      reader_.Fail(field + ".threshold",
                   comparesNumber ? "missing" : "only greater and less compare a threshold");
    reader_.Number(json, "threshold", field, condition.threshold, false);
    transition.conditions.push_back(condition);
  }

  void ReadSlotDefaults(const Json& root) {
    const Json* clips = reader_.Member(root, "clips", "", false);
    controller_.slotDefaults.assign(controller_.slots.size(), nullptr);
    if (!clips || !reader_.IsObject(*clips, "clips")) return;
    for (const auto& [slot, value] : clips->items()) {
      const std::string field = "clips." + slot;
      if (!value.is_string()) {
        reader_.Fail(field, "expected the resource path of a clip");
        continue;
      }
      const int index = SlotFor(slot);
      controller_.slotDefaults.resize(controller_.slots.size());
      controller_.slotDefaults[index] = AnimationAssets::LoadClip(value.get<std::string>());
      if (!controller_.slotDefaults[index])
        reader_.Fail(field, "the clip " + Quoted(value.get<std::string>()) + " did not load");
    }
  }

  int SlotFor(const std::string& slot) {
    const auto [found, added] =
        controller_.slotIndex.emplace(slot, static_cast<int>(controller_.slots.size()));
    if (added) controller_.slots.push_back(slot);
    return found->second;
  }

  int ParameterOfType(const Json& json, const char* key, const std::string& field,
                      ParameterType type) {
    std::string name;
    if (!reader_.Text(json, key, field, name, false) || name.empty()) return -1;
    const int index = controller_.FindParameter(name);
    if (index < 0)
      reader_.Fail(FieldReader::Join(field, key), "no parameter named " + Quoted(name));
    else if (controller_.parameters[index].type != type)
      reader_.Fail(FieldReader::Join(field, key),
                   Quoted(name) + " is not a " + (type == ParameterType::Float ? "float" : "bool"));
    return index;
  }

  AnimatorController& controller_;
  FieldReader& reader_;
};

template <typename Asset>
using Cache = std::map<std::string, std::shared_ptr<const Asset>, std::less<>>;

Cache<AnimatorController>& Controllers() {
  static Cache<AnimatorController> cache;
  return cache;
}
Cache<AnimationClip>& Clips() {
  static Cache<AnimationClip> cache;
  return cache;
}

template <typename Asset, typename Parse>
std::shared_ptr<const Asset> LoadCached(Cache<Asset>& cache, std::string_view path, Parse parse) {
  if (const auto found = cache.find(path); found != cache.end()) return found->second;
  std::shared_ptr<const Asset> loaded;
  if (const auto text = Resources::ReadText(path)) loaded = parse(*text, std::string(path));
  cache.emplace(std::string(path), loaded);
  return loaded;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationAssets::ParseClip(const std::string& text,
                                                                std::string path) {
  FieldReader reader("AnimationClip", path + ".json");
  const auto root = ParseJson(text, reader);
  if (!root) return nullptr;
  reader.OnlyKeys(*root, "", {"length", "loop", "events", "rootMotion"});
  auto clip = std::make_shared<AnimationClip>();
  clip->path = std::move(path);
  if (reader.Number(*root, "length", "", clip->length, true) && !(clip->length > 0)) {
    reader.Fail("length", "must be above 0");
    return nullptr;
  }
  reader.Flag(*root, "loop", "", clip->loop);
  ReadClipEvents(*root, *clip, reader);
  ReadRootMotion(*root, *clip, reader);
  if (reader.failed()) return nullptr;
  return clip;
}

std::shared_ptr<const AnimatorController> AnimationAssets::ParseController(const std::string& text,
                                                                           std::string path) {
  FieldReader reader("AnimatorController", path + ".json");
  const auto root = ParseJson(text, reader);
  if (!root) return nullptr;
  auto controller = std::make_shared<AnimatorController>();
  controller->path = std::move(path);
  ControllerReader(*controller, reader).Read(*root);
  if (reader.failed()) return nullptr;
  return controller;
}

std::shared_ptr<const AnimatorController> AnimationAssets::LoadController(std::string_view path) {
  return LoadCached(Controllers(), path, &AnimationAssets::ParseController);
}

std::shared_ptr<const AnimationClip> AnimationAssets::LoadClip(std::string_view path) {
  return LoadCached(Clips(), path, &AnimationAssets::ParseClip);
}

void AnimationAssets::Unload() {
  Controllers().clear();
  Clips().clear();
}

}  // namespace kf
