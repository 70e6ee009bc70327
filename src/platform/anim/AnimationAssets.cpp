/*
 * Turns JSON texts into animation clips and animator controllers and keeps the results in two
 * caches, one for each kind. Loading looks in the cache, reads the resource, parses it and stores
 * the outcome. The parsers report mistakes on the document and mostly read on, so one pass can
 * list many of them; a final check then refuses the whole asset. A controller loads the clips its
 * slots name, so one bad clip refuses the controller too. Event operation names are kept in a
 * separate list that clips are checked against while they are parsed.
 */
#include "platform/anim/AnimationAssets.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/NumberText.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A name the asset cannot do without, or may leave out; when it is there it is
// a text that is not empty. True when it was read.
bool ReadName(const Fields& fields, std::string_view key, std::string& out, bool required) {
  // A missing optional name is no mistake, yet the result is still false. On every false return
  // `out` keeps what it held, so a caller's default survives.
  if (!fields.Has(key)) {
    if (required) fields.Require(key);
    return false;
  }
  std::string name;
  if (!fields.IsText(key) || !fields.Read(key, name) || name.empty()) {
    fields.Error(key, "must be a non-empty text");
    return false;
  }
  out = std::move(name);
  return true;
}

// The objects of a list; each element that is not one is reported.
std::vector<Fields> ObjectsOf(const Fields& fields, std::string_view key) {
  // Elements that are not objects are left out, so positions in the result may differ from those
  // in the document. ReadStates needs matching positions and therefore walks the raw elements
  // instead.
  std::vector<Fields> objects;
  for (const Fields& element : fields.Elements(key)) {
    if (element.IsObject())
      objects.push_back(element);
    else
      element.Error({}, "must be an object");
  }
  return objects;
}

// The document's root object; null fields (and an error line) when the text is
// not JSON or not an object.
Fields ParseRoot(const std::string& text, const std::string& path) {
  const Fields root = Fields::Parse(text, path + ".json");
  // Text that could not be parsed has no root to complain about, so only a root of the wrong kind
  // is reported here.
  if (root.Has({}) && !root.IsObject()) {
    root.Error({}, "must be an object");
    return {};
  }
  return root;
}

// ---- clips -----------------------------------------------------------------

std::vector<std::string>& EventOperations() {
  // Created on first use and shared by the setter, the adder and the check.
  static std::vector<std::string> operations;
  return operations;
}

void CheckEventOperation(const Fields& event, const std::string& operation) {
  const std::vector<std::string>& known = EventOperations();
  // While no operations are registered every name is accepted, so the list has to be filled before
  // clips are loaded for the check to work. An empty operation was already reported by ReadName.
  if (operation.empty() || known.empty()) return;
  if (std::find(known.begin(), known.end(), operation) == known.end())
    event.Error("operation", "names " + Quoted(operation) + ", which no event receiver answers");
}

void ReadEventArgument(const Fields& event, AnimationEvent& out) {
  if (!event.Has("argument")) return;
  if (event.IsText("argument")) {
    out.argumentKind = EventArgumentKind::String;
    event.Read("argument", out.stringArgument);
    return;
  }
  double number = 0;
  if (!event.IsNumber("argument") || !event.Read("argument", number)) {
    event.Error("argument", "must be a number or a text");
    return;
  }
  // 5 is stored as an Int and 2.5 as a Float. 3000000000 is whole but beyond the limit, so it
  // becomes a Float too; without the limit the cast to int below would be undefined.
  const bool whole = number == std::floor(number) && std::abs(number) <= 2147483647.0;
  out.argumentKind = whole ? EventArgumentKind::Int : EventArgumentKind::Float;
  out.intArgument = whole ? static_cast<int>(number) : 0;
  // Filled for whole numbers as well, so an argument of 5 can be read as 5 or as 5.0.
  out.floatArgument = static_cast<float>(number);
}

// Needs clip.length to be read already, since event times are checked against it. Faulty events
// are still added; the errors they leave make ParseClip drop the clip.
void ReadClipEvents(const Fields& root, AnimationClip& clip) {
  for (const Fields& event : ObjectsOf(root, "events")) {
    AnimationEvent read;
    if (event.Require("time")) event.Read("time", read.time);
    if (ReadName(event, "operation", read.operation, true))
      CheckEventOperation(event, read.operation);
    ReadEventArgument(event, read);
    // Both ends are allowed: in a clip of 1.2 s an event may sit at 0 or at 1.2.
    if (read.time < 0 || read.time > clip.length)
      event.Error("time", "is " + ThreeDecimalsText(read.time) + ", outside the clip's 0 to " +
                              ThreeDecimalsText(clip.length) + " s");
    clip.events.push_back(std::move(read));
  }
  // Orders the events by time however they were authored. The sort is stable, so events at the
  // same time keep their order in the document.
  std::stable_sort(
      clip.events.begin(), clip.events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// ---- controllers -------------------------------------------------------------

class ControllerReader {
 public:
  // Holds only a reference, so the controller has to outlive the reader.
  explicit ControllerReader(AnimatorController& controller) : controller_(controller) {}

  // The order matters: states and conditions look parameters up by name, and the states create the
  // slots that the default clips are then matched to.
  void Read(const Fields& root) {
    ReadParameters(root);
    ReadLayers(root);
    ReadSlotDefaults(root);
  }

 private:
  void ReadParameters(const Fields& root) {
    for (const Fields& fields : ObjectsOf(root, "parameters")) {
      AnimatorParameter parameter;
      std::string type;
      const bool named = ReadName(fields, "name", parameter.name, true);
      // The type is read before `named` is tested, so an entry lacking both gets both errors in
      // one pass.
      if (!ReadName(fields, "type", type, true) || !named) continue;
      if (type == "float") {
        parameter.type = ParameterType::Float;
        fields.Read("default", parameter.defaultFloat);
      } else if (type == "bool") {
        parameter.type = ParameterType::Bool;
        fields.Read("default", parameter.defaultBool);
      } else if (type == "trigger") {
        parameter.type = ParameterType::Trigger;
        if (fields.Has("default"))
          fields.Error("default", "is given, but a trigger has no default");
      } else {
        fields.Error("type", "is " + Quoted(type) + ", not float, bool or trigger");
        continue;
      }
      // The index is the list's size before the push: the third parameter gets 2. A repeated name
      // is not inserted and skips the push below, which keeps parameterIndex and parameters in
      // step.
      if (!controller_.parameterIndex
               .emplace(parameter.name, static_cast<int>(controller_.parameters.size()))
               .second) {
        fields.Error("name", "repeats the parameter name " + Quoted(parameter.name));
        continue;
      }
      controller_.parameters.push_back(std::move(parameter));
    }
  }

  void ReadLayers(const Fields& root) {
    if (!root.Require("layers")) return;
    const std::vector<Fields> layers = ObjectsOf(root, "layers");
    if (layers.empty()) root.Error("layers", "is empty, but a controller needs a layer");
    for (const Fields& fields : layers) {
      AnimatorLayer& layer = controller_.layers.emplace_back();
      ReadName(fields, "name", layer.name, true);
      if (fields.Read("weight", layer.defaultWeight) &&
          (layer.defaultWeight < 0 || layer.defaultWeight > 1))
        fields.Error("weight", "must lie between 0 and 1");
      // States come before defaultState and anyState, because both look states up by name in this
      // layer.
      ReadStates(fields, layer);
      std::string defaultState;
      if (ReadName(fields, "defaultState", defaultState, true)) {
        layer.defaultState = layer.FindState(defaultState);
        if (layer.defaultState < 0)
          fields.Error("defaultState", "names no state " + Quoted(defaultState));
      }
      for (const Fields& transition : fields.Elements("anyState"))
        ReadTransition(transition, layer, true, layer.anyStateTransitions);
    }
  }

  void ReadStates(const Fields& layerFields, AnimatorLayer& layer) {
    if (!layerFields.Require("states")) return;
    const std::vector<Fields> states = layerFields.Elements("states");
    if (states.empty()) layerFields.Error("states", "is empty, but a layer needs a state");
    // Names first, so that transitions may lead to states authored after them.
    for (size_t i = 0; i < states.size(); ++i) {
      // One state is added for every element, even one that is no object or has no name, so that
      // layer.states[i] always belongs to states[i].
      AnimatorState& state = layer.states.emplace_back();
      if (!states[i].IsObject()) {
        states[i].Error({}, "must be an object");
        continue;
      }
      if (!ReadName(states[i], "name", state.name, true)) continue;
      // The first state with a name keeps it; a later one is reported but still holds its place in
      // the list.
      if (!layer.stateIndex.emplace(state.name, static_cast<int>(i)).second)
        states[i].Error("name", "repeats the state name " + Quoted(state.name));
    }
    // The state list no longer grows in this pass, so the reference handed to ReadState stays
    // valid.
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].IsObject()) ReadState(states[i], layer, layer.states[i]);
  }

  void ReadState(const Fields& fields, AnimatorLayer& layer, AnimatorState& state) {
    ReadName(fields, "tag", state.tag, false);
    std::string slot;
    // The state stores a slot number instead of a clip, so the clip behind it can be looked up
    // separately. A state without a slot keeps its default value.
    if (ReadName(fields, "slot", slot, false) && !slot.empty()) state.slot = SlotFor(slot);
    fields.Read("speed", state.speed);
    state.speedParameter = ParameterOfType(fields, "speedParameter", ParameterType::Float);
    state.mirrorParameter = ParameterOfType(fields, "mirrorParameter", ParameterType::Bool);
    ReadHooks(fields, state);
    for (const Fields& transition : fields.Elements("transitions"))
      ReadTransition(transition, layer, false, state.transitions);
  }

  void ReadHooks(const Fields& stateFields, AnimatorState& state) {
    for (const Fields& hook : ObjectsOf(stateFields, "hooks")) {
      StateHookUse use;
      ReadName(hook, "type", use.type, true);
      const Fields values = hook.Child("fields");
      for (const std::string& name : values.Keys()) {
        HookValue read;
        if (values.IsText(name)) {
          read.kind = HookValue::Kind::Text;
          values.Read(name, read.text);
        } else if (values.IsNumber(name)) {
          // The kind is not set for a number, so this relies on the kind a new HookValue starts
          // with.
          values.Read(name, read.number);
        } else if (values.Read(name, read.flag)) {
          read.kind = HookValue::Kind::Flag;
        } else {
          continue;  // neither a number, a text nor true or false: reported
        }
        use.fields.Set(name, std::move(read));
      }
      state.hooks.push_back(std::move(use));
    }
  }

  // Serves both a state's own transitions and the layer's anyState list; the caller chooses where
  // the result is added. It runs only after every state name of the layer is known.
  void ReadTransition(const Fields& fields, const AnimatorLayer& layer, bool fromAnyState,
                      std::vector<AnimatorTransition>& into) {
    if (!fields.IsObject()) {
      fields.Error({}, "must be an object");
      return;
    }
    AnimatorTransition transition;
    std::string target;
    if (ReadName(fields, "to", target, true)) {
      transition.target = layer.FindState(target);
      if (transition.target < 0)
        fields.Error("to", "names no state " + Quoted(target) + " in this layer");
    }
    // Kept as a flag of its own, because an exit time of 0 is a valid value and could not be told
    // from a missing one.
    transition.hasExitTime = fields.Has("exitTime");
    fields.Read("exitTime", transition.exitTime);
    // The duration is accepted and then dropped. Reading it keeps the field from being reported as
    // unknown at the end.
    float ignoredDuration = 0;
    fields.Read("duration", ignoredDuration);
    fields.Read("offset", transition.offset);
    // Only a transition from any state may lead back to the state it leaves.
    if (fromAnyState) fields.Read("canTransitionToSelf", transition.canTransitionToSelf);
    const std::vector<Fields> conditions = fields.Elements("conditions");
    for (const Fields& condition : conditions) ReadCondition(condition, transition);
    // Without either there would be nothing to say when the transition is taken.
    if (conditions.empty() && !transition.hasExitTime)
      fields.Error({}, "needs a condition or an exit time");
    into.push_back(std::move(transition));
  }

  void ReadCondition(const Fields& fields, AnimatorTransition& transition) {
    if (!fields.IsObject()) {
      fields.Error({}, "must be an object");
      return;
    }
    TransitionCondition condition;
    std::string parameter, mode;
    const bool named = ReadName(fields, "parameter", parameter, true);
    if (!ReadName(fields, "mode", mode, true) || !named) return;
    // Conditions store the parameter's index, not its name, which is why the parameters must be
    // complete before any layer is read.
    condition.parameter = controller_.FindParameter(parameter);
    if (condition.parameter < 0) {
      fields.Error("parameter", "names no parameter " + Quoted(parameter));
      return;
    }
    // Pairs each mode with the one parameter type it can test: "greater" on a bool parameter is
    // found here but reported just below.
    static const std::map<std::string, std::pair<ConditionMode, ParameterType>, std::less<>> modes =
        {{"greater", {ConditionMode::Greater, ParameterType::Float}},
         {"less", {ConditionMode::Less, ParameterType::Float}},
         {"true", {ConditionMode::True, ParameterType::Bool}},
         {"false", {ConditionMode::False, ParameterType::Bool}},
         {"trigger", {ConditionMode::Trigger, ParameterType::Trigger}}};
    const auto found = modes.find(mode);
    if (found == modes.end()) {
      fields.Error("mode", "is " + Quoted(mode) + ", not greater, less, true, false or trigger");
      return;
    }
    condition.mode = found->second.first;
    if (controller_.parameters[condition.parameter].type != found->second.second)
      fields.Error("mode", "is " + Quoted(mode) + ", which does not suit the parameter " +
                               Quoted(parameter));
    // The two sides must agree: "less" without a threshold is reported as missing it, and "true"
    // with one as having it needlessly.
    const bool comparesNumber = found->second.second == ParameterType::Float;
    if (comparesNumber != fields.Has("threshold"))
      fields.Error("threshold", comparesNumber
                                    ? "is missing"
                                    : "is given, but only greater and less compare a threshold");
    fields.Read("threshold", condition.threshold);
    transition.conditions.push_back(condition);
  }

  // Fills one default clip per slot; a slot that "clips" does not mention stays null.
  void ReadSlotDefaults(const Fields& root) {
    const Fields clips = root.Child("clips");
    controller_.slotDefaults.assign(controller_.slots.size(), nullptr);
    for (const std::string& slot : clips.Keys()) {
      std::string path;
      if (!clips.IsText(slot) || !clips.Read(slot, path)) {
        clips.Error(slot, "must be the resource path of a clip");
        continue;
      }
      // "clips" may name a slot that no state uses. With two slots from the states, such a name
      // becomes index 2, and the list has to grow to three before it is written to.
      const int index = SlotFor(slot);
      controller_.slotDefaults.resize(controller_.slots.size());
      // Goes through the clip cache, so controllers naming the same path share one clip.
      controller_.slotDefaults[index] = AnimationAssets::LoadClip(path);
      if (!controller_.slotDefaults[index])
        clips.Error(slot, "names the clip " + Quoted(path) + ", which did not load");
    }
  }

  int SlotFor(const std::string& slot) {
    // Emplace changes nothing when the name is known and returns the existing entry, so a name has
    // the same index wherever it appears. A new name takes the current size as its index and is
    // then appended to slots.
    const auto [found, added] =
        controller_.slotIndex.emplace(slot, static_cast<int>(controller_.slots.size()));
    if (added) controller_.slots.push_back(slot);
    return found->second;
  }

  // Gives -1 when the field is left out and also when the name is unknown, but only the latter is
  // an error. A parameter of the wrong type is reported and its index returned all the same, as
  // the controller is refused anyway.
  int ParameterOfType(const Fields& fields, std::string_view key, ParameterType type) {
    std::string name;
    if (!ReadName(fields, key, name, false) || name.empty()) return -1;
    const int index = controller_.FindParameter(name);
    if (index < 0)
      fields.Error(key, "names no parameter " + Quoted(name));
    else if (controller_.parameters[index].type != type)
      fields.Error(key, "names " + Quoted(name) + ", which is not a " +
                            (type == ParameterType::Float ? "float" : "bool"));
    return index;
  }

  AnimatorController& controller_;
};

// The transparent std::less<> lets a string_view be looked up without making a string first.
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

// A cached null counts as found.
template <typename Asset, typename Parse>
std::shared_ptr<const Asset> LoadCached(Cache<Asset>& cache, std::string_view path, Parse parse) {
  if (const auto found = cache.find(path); found != cache.end()) return found->second;
  std::shared_ptr<const Asset> loaded;
  if (const auto text = Resources::ReadText(path)) loaded = parse(*text, std::string(path));
  // Failures are stored too, so a missing or faulty asset is read and reported once, not on every
  // request, until Unload.
  cache.emplace(std::string(path), loaded);
  return loaded;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationAssets::ParseClip(const std::string& text,
                                                                std::string path) {
  const Fields root = ParseRoot(text, path);
  if (!root.IsObject()) return nullptr;
  auto clip = std::make_shared<AnimationClip>();
  clip->path = std::move(path);
  // Written as a negation so that a NaN fails as well. Parsing stops here, because every event
  // time would be checked against a length that means nothing.
  if (root.Require("length") && root.Read("length", clip->length) && !(clip->length > 0)) {
    root.Error("length", "must be above 0");
    return nullptr;
  }
  root.Read("loop", clip->loop);
  ReadClipEvents(root, *clip);
  vec3 motion;
  // Set only when the field is given and readable, so a clip without root motion keeps its
  // default.
  if (root.Read("rootMotion", motion)) clip->rootMotion = motion;
  // A clip with a mistake plays nothing rather than something half right.
  root.ReportUnknownFields();
  if (root.DocumentHasErrors()) return nullptr;
  return clip;
}

std::shared_ptr<const AnimatorController> AnimationAssets::ParseController(const std::string& text,
                                                                           std::string path) {
  const Fields root = ParseRoot(text, path);
  if (!root.IsObject()) return nullptr;
  auto controller = std::make_shared<AnimatorController>();
  controller->path = std::move(path);
  // The reader returns no result; its mistakes are kept with the document and decide the outcome
  // below.
  ControllerReader(*controller).Read(root);
  root.ReportUnknownFields();
  if (root.DocumentHasErrors()) return nullptr;
  return controller;
}

std::shared_ptr<const AnimatorController> AnimationAssets::LoadController(std::string_view path) {
  return LoadCached(Controllers(), path, &AnimationAssets::ParseController);
}

std::shared_ptr<const AnimationClip> AnimationAssets::LoadClip(std::string_view path) {
  return LoadCached(Clips(), path, &AnimationAssets::ParseClip);
}

// Replaces the whole list. Clips already in the cache are not checked again.
void AnimationAssets::SetEventOperations(std::vector<std::string> operations) {
  EventOperations() = std::move(operations);
}

// Extends the list and skips names it already holds, so repeated calls with the same names change
// nothing.
void AnimationAssets::AddEventOperations(const std::vector<std::string>& operations) {
  std::vector<std::string>& known = EventOperations();
  for (const std::string& operation : operations)
    if (std::find(known.begin(), known.end(), operation) == known.end()) known.push_back(operation);
}

// Drops the caches' own references only: an asset still held elsewhere through its shared_ptr
// stays valid, while the next load of its path makes a new one. Remembered failures are forgotten
// as well, so those paths are tried again.
void AnimationAssets::Unload() {
  Controllers().clear();
  Clips().clear();
}

}  // namespace kf
