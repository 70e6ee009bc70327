/*
 * Runs a controller's layered state machines for one object. Each frame a layer enters its pending
 * state, takes at most one open transition, moves its normalized time on and collects the clip
 * events it passed; the events go out once all layers have moved. Parameter writes set change bits
 * on the layers, so a layer searches its transitions again only when something its state reads has
 * changed or an exit time has come. Clips are found through a stack of override tables, the last
 * one first. Runs, hooks and masks are indexed by the installed controller, so a controller set
 * during the pass is installed at its end.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// A state whose slot holds no clip still passes time, as if its clip were this long.
constexpr double kEmptyStateLength = 1.0;

const char* TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

// More events than a fighter's clips fire in one frame, even in a hit-stop's catch-up.
constexpr std::size_t kExpectedEventsPerFrame = 16;
// A model has one or two components that hear its clip events: room for them
// is made with the animator, so the first event in play allocates nothing.
constexpr std::size_t kExpectedEventReceivers = 4;

}  // namespace

Animator::Animator(GameObject& owner, std::shared_ptr<const AnimatorController> controller)
    : Component(owner) {
  pendingEvents_.reserve(kExpectedEventsPerFrame);
  receivers_.reserve(kExpectedEventReceivers);
  // The animation system keeps a plain pointer to this animator, which the destructor must take
  // back.
  world().animation().Add(*this);
  Install(std::move(controller));
}

Animator::~Animator() { world().animation().Remove(*this); }

// ---- controller ----------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // A hook or event receiver may call this while Advance still holds pointers into the current
  // controller, so the swap waits for the end of the pass. A second call in the same pass replaces
  // the first.
  if (advancing_) {
    pendingController_ = std::move(controller);
    // A separate flag is needed because a null controller is a valid request too.
    controllerPending_ = true;
    return;
  }
  Install(std::move(controller));
}

// Starts from nothing: parameter values, override tables and layer states of the former controller
// are dropped, and its hooks go without OnStateExit. With a null controller the lists simply stay
// empty.
void Animator::Install(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // One count for all animators, so no two installs share a number and an AnimatorFloat last used
  // with another controller or animator is looked up afresh.
  static std::uint64_t installs = 0;
  controllerInstall_ = ++installs;
  // Recalled indices belong to the former controller's parameter list.
  recalled_.fill(-1);
  parameters_.clear();
  layers_.clear();
  tables_.clear();
  hooks_.clear();
  readBits_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& parameter : controller_->parameters)
    parameters_.push_back({parameter.defaultFloat, parameter.defaultBool});
  for (const AnimatorLayer& layer : controller_->layers) {
    LayerRun run;
    // The default state is only left pending, so its enter hooks run in the first Advance and not
    // inside the constructor or SetController.
    run.pendingState = layer.defaultState;
    // The first layer starts at full weight whatever its authored default says.
    run.weight = layers_.empty() ? 1.0f : layer.defaultWeight;
    layers_.push_back(run);
  }
  CreateHooks();
  NoteParametersRead();
}

// Builds for each state the mask of parameters its transitions read, which StillClosed compares
// with the bits of changed parameters. A condition left out here would let a layer sleep through a
// change it should react to.
void Animator::NoteParametersRead() {
  readBits_.resize(controller_->layers.size());
  for (std::size_t l = 0; l < controller_->layers.size(); ++l) {
    const AnimatorLayer& layer = controller_->layers[l];
    std::uint64_t anyState = 0;
    for (const AnimatorTransition& transition : layer.anyStateTransitions)
      for (const TransitionCondition& condition : transition.conditions)
        anyState |= ParameterBit(condition.parameter);
    // Any-state transitions can open from each state, so their bits are the base of every mask. If
    // they read parameter 1 and the state's own transitions read parameter 3, the mask is 2 | 8 =
    // 10.
    readBits_[l].assign(layer.states.size(), anyState);
    for (std::size_t s = 0; s < layer.states.size(); ++s)
      for (const AnimatorTransition& transition : layer.states[s].transitions)
        for (const TransitionCondition& condition : transition.conditions)
          readBits_[l][s] |= ParameterBit(condition.parameter);
  }
}

// Lays the hooks out as hooks_[layer][state], with the same indices as the controller. An unknown
// hook type is logged and left out; the state keeps its other hooks.
void Animator::CreateHooks() {
  hooks_.resize(controller_->layers.size());
  for (std::size_t l = 0; l < controller_->layers.size(); ++l) {
    const AnimatorLayer& layer = controller_->layers[l];
    hooks_[l].resize(layer.states.size());
    for (std::size_t s = 0; s < layer.states.size(); ++s)
      for (const StateHookUse& use : layer.states[s].hooks) {
        if (auto hook = StateHooks::Create(use.type, use.fields))
          hooks_[l][s].push_back(std::move(hook));
        else
          Log::Error("[Animator] no state hook type \"" + use.type + "\" for the state \"" +
                     layer.states[s].name + "\" of " + controller_->path + " on \"" +
                     gameObject().name + "\"");
      }
  }
}

// ---- parameters ----------------------------------------------------------------

template <typename MakeText>
void Animator::ReportOnce(Problem problem, std::string_view subject, MakeText makeText) const {
  // The text is built only after this search fails, so a mistake repeated every frame costs no
  // string building. Problem and subject together form the key.
  for (const auto& [known, knownSubject] : reported_)
    if (known == problem && knownSubject == subject) return;
  Log::Error(makeText());
  reported_.emplace_back(problem, std::string(subject));
}

// Gives the parameter's index, or -1 after reporting a missing controller, an unknown name or a
// wrong type. Callers must test for -1 before they index parameters_.
int Animator::SearchParameter(std::string_view name, ParameterType type) const {
  if (!controller_) {
    ReportOnce(Problem::NoController, {},
               [&] { return "[Animator] no controller on \"" + gameObject().name + "\""; });
    return -1;
  }
  const int index = RecallParameter(name);
  if (index < 0) {
    ReportOnce(Problem::NoParameter, name, [&] {
      return "[Animator] no parameter \"" + std::string(name) + "\" in " + controller_->path +
             " on \"" + gameObject().name + "\"";
    });
    return -1;
  }
  const ParameterType actual = controller_->parameters[index].type;
  // A trigger reads like a bool; anything else must match.
  if (actual != type && !(type == ParameterType::Bool && actual == ParameterType::Trigger)) {
    ReportOnce(Problem::WrongType, name, [&] {
      return "[Animator] parameter \"" + std::string(name) + "\" of " + controller_->path +
             " is a " + TypeName(actual) + ", not a " + TypeName(type);
    });
    return -1;
  }
  return index;
}

// A parameter recalled is checked against the controller's own name, so a
// key shared by two names only costs a search.
int Animator::RecallParameter(std::string_view name) const {
  // An empty name goes straight to the search and never touches the recalled entries.
  if (name.empty()) return controller_->FindParameter(name);
  int& recalled = recalled_[RecallKey(name)];
  if (recalled >= 0 && controller_->parameters[recalled].name == name) return recalled;
  const int index = controller_->FindParameter(name);
  // A failed search leaves the entry as it is, so an unknown name does not push out a known one
  // that shares its key.
  if (index >= 0) recalled = index;
  return index;
}

// Parameters share the 64 bits by their index modulo 64: a shared bit only
// wakes a layer more often than needed.
std::uint64_t Animator::ParameterBit(int index) {
  // Parameters 3 and 67 both give bit 3.
  return std::uint64_t{1} << (static_cast<unsigned>(index) % 64);
}

// Marks every layer, even those whose state does not read the parameter; StillClosed filters the
// bits with the layer's own mask.
void Animator::NoteChanged(int index) {
  for (LayerRun& run : layers_) run.changedSinceClosed |= ParameterBit(index);
}

// Number writes go through here so that a real change is noted. Writing the same value again wakes
// no layer.
void Animator::WriteNumber(int index, float value) {
  float& parameter = parameters_[index].number;
  // NaN never equals itself, so it always counts as a change.
  if (!(parameter == value)) NoteChanged(index);
  parameter = value;
}

void Animator::WriteFlag(int index, bool value) {
  bool& parameter = parameters_[index].flag;
  if (parameter != value) NoteChanged(index);
  parameter = value;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (const int index = FindParameter(name, ParameterType::Float); index >= 0)
    WriteNumber(index, value);
}

void Animator::SetFloat(AnimatorFloat& parameter, float value) {
  // The remembered index holds only for the install it was found in. After a controller change, or
  // on another animator, the name is looked up once more and then remembered again.
  if (parameter.controllerInstall_ != controllerInstall_ || parameter.index_ < 0) {
    // A name the controller lacks is looked for (and reported) as by name.
    parameter.index_ = FindParameter(parameter.name_, ParameterType::Float);
    parameter.controllerInstall_ = controllerInstall_;
    if (parameter.index_ < 0) return;
  }
  WriteNumber(parameter.index_, value);
}

// Moves the parameter part of the way to the value. From 0 towards 10 with a damp time of 0.1 s
// and a step of 0.1 s, keep is about 0.37 and the result about 6.3. A negative step counts as zero
// and leaves the value where it was.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  const int index = FindParameter(name, ParameterType::Float);
  if (index < 0) return;
  float& current = parameters_[index].number;
  // Without a damp time the value is taken at once, which also avoids the division by zero below.
  if (dampTime <= 0) {
    WriteNumber(index, value);
    return;
  }
  // Exponential approach: the same path at any frame rate, never past the target.
  const float keep = std::exp(-std::max(0.0f, deltaTime) / dampTime);
  WriteNumber(index, value + (current - value) * keep);
}

float Animator::GetFloat(std::string_view name) const {
  const int index = FindParameter(name, ParameterType::Float);
  return index >= 0 ? parameters_[index].number : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int index = FindParameter(name, ParameterType::Bool);
  if (index < 0) return;
  // FindParameter lets a trigger pass as a bool for the sake of reading, so the write has to
  // refuse it here.
  if (controller_->parameters[index].type == ParameterType::Trigger) {
    ReportOnce(Problem::WrongType, name, [&] {
      return "[Animator] parameter \"" + std::string(name) + "\" of " + controller_->path +
             " is a trigger, not a bool";
    });
    return;
  }
  WriteFlag(index, value);
}

// A trigger reads true from SetTrigger until a transition consumes it or ResetTrigger clears it. A
// failed lookup reads false.
bool Animator::GetBool(std::string_view name) const {
  const int index = FindParameter(name, ParameterType::Bool);
  return index >= 0 && parameters_[index].flag;
}

void Animator::SetTrigger(std::string_view name) {
  if (const int index = FindParameter(name, ParameterType::Trigger); index >= 0)
    WriteFlag(index, true);
}

void Animator::ResetTrigger(std::string_view name) {
  if (const int index = FindParameter(name, ParameterType::Trigger); index >= 0)
    WriteFlag(index, false);
}

// ---- layers ----------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view layerName) const {
  return controller_ ? controller_->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    // The subject is empty, so only the first bad layer index on this animator is logged.
    ReportOnce(Problem::NoLayer, {}, [&] {
      return "[Animator] no layer " + std::to_string(layer) + " on \"" + gameObject().name + "\"";
    });
    return;
  }
  layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- states ----------------------------------------------------------------------

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  for (int l = 0; l < layerCount(); ++l) {
    // A negative layer means the first layer that has a state of this name.
    if (layer >= 0 && l != layer) continue;
    if (const int state = controller_->layers[l].FindState(stateName); state >= 0) {
      // Only notes the request; the layer switches when it next advances. A later Play on the same
      // layer before then replaces this one.
      layers_[l].pendingState = state;
      layers_[l].pendingTime = normalizedTime;
      return;
    }
  }
  Log::Error("[Animator] no state \"" + std::string(stateName) + "\" to play" +
             (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()) + " of " +
             (controller_ ? controller_->path : std::string("no controller")) + " on \"" +
             gameObject().name + "\"");
}

const AnimatorState& Animator::StateOf(int layer) const {
  const AnimatorLayer& authored = controller_->layers[layer];
  // Before the first Advance no state has been entered yet, so the default state stands in for it.
  const int state = layers_[layer].state >= 0 ? layers_[layer].state : authored.defaultState;
  return authored.states[state];
}

// The three factors multiply: a state speed of 2, a parameter at 0.5 and an animator speed of 1
// give 1. A negative product plays the state backwards and zero holds it still.
float Animator::StateSpeed(const AnimatorState& state) const {
  const float multiplier =
      state.speedParameter >= 0 ? parameters_[state.speedParameter].number : 1.0f;
  return state.speed * multiplier * speed;
}

bool Animator::StateMirror(const AnimatorState& state) const {
  return state.mirrorParameter >= 0 && parameters_[state.mirrorParameter].flag;
}

// Describes the state as it is now; a layer out of range gives the default info. RunHooks relies
// on this being called before the switch for exits and after it for entries.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount()) return info;
  const AnimatorState& state = StateOf(layer);
  const AnimationClip* clip = ClipAtSlot(state.slot);
  info.name = state.name;
  info.tag = state.tag;
  info.layerName = controller_->layers[layer].name;
  info.layer = layer;
  // The time is not wrapped: 2.25 in a looping state means a quarter into the third play.
  info.normalizedTime = static_cast<float>(layers_[layer].normalizedTime);
  info.length = clip ? clip->length : static_cast<float>(kEmptyStateLength);
  if (clip) info.clipPath = clip->path;
  info.speed = StateSpeed(state);
  info.loop = clip && clip->loop;
  info.mirror = StateMirror(state);
  return info;
}

// ---- clip slots ------------------------------------------------------------------

void Animator::PushOverrides(std::shared_ptr<ClipOverrides> table) {
  if (!table) return;
  // Slots are indices into one controller's list, so a table fits only if it was made for this
  // very controller object; an equal copy is refused.
  if (&table->controller() != controller_.get()) {
    Log::Error("[Animator] an override table of " + table->controller().path + " does not fit " +
               (controller_ ? controller_->path : std::string("no controller")) + " on \"" +
               gameObject().name + "\"");
    return;
  }
  tables_.push_back(std::move(table));
  // Layers remember the clip they found, and only this count tells them to look again.
  ClipOverrides::NoteChange();
}

bool Animator::RemoveOverrides(const ClipOverrides& table) {
  // Searches by address through the whole stack, so a table can be removed from beneath later
  // ones.
  const auto found = std::find_if(tables_.begin(), tables_.end(),
                                  [&](const auto& t) { return t.get() == &table; });
  if (found == tables_.end()) return false;
  tables_.erase(found);
  ClipOverrides::NoteChange();
  return true;
}

// The replacement takes the same place in the stack, so tables above it still win. Nothing changes
// when the current table is not found or the replacement is null or made for another controller.
bool Animator::ReplaceOverrides(const ClipOverrides& current,
                                std::shared_ptr<ClipOverrides> replacement) {
  const auto found = std::find_if(tables_.begin(), tables_.end(),
                                  [&](const auto& t) { return t.get() == &current; });
  if (found == tables_.end() || !replacement || &replacement->controller() != controller_.get())
    return false;
  *found = std::move(replacement);
  ClipOverrides::NoteChange();
  return true;
}

bool Animator::SetClip(std::string_view slot, std::shared_ptr<const AnimationClip> clip) {
  if (!controller_) {
    ReportOnce(Problem::NoController, {},
               [&] { return "[Animator] no controller on \"" + gameObject().name + "\""; });
    return false;
  }
  // An empty table plays no other clip; filling its slot is what counts.
  if (tables_.empty()) tables_.push_back(std::make_shared<ClipOverrides>(controller_));
  // The clip goes into the topmost table itself, so others who share that table get it too.
  return tables_.back()->Set(slot, std::move(clip));
}

const AnimationClip* Animator::GetClip(std::string_view slot) const {
  return controller_ ? ClipAtSlot(controller_->FindSlot(slot)) : nullptr;
}

// The last table with a clip for the slot wins; a table without one lets the search fall through
// to older tables and then to the controller's default, which may be null.
const AnimationClip* Animator::ClipAtSlot(int slot) const {
  if (slot < 0) return nullptr;
  for (auto table = tables_.rbegin(); table != tables_.rend(); ++table)
    if (const AnimationClip* clip = (*table)->AtSlot(slot)) return clip;
  return controller_->slotDefaults[slot].get();
}

// ---- one frame ---------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
  if (!controller_) return;
  // From here until the flag is cleared, SetController only stores its controller, so references
  // into controller_, hooks_ and layers_ hold while hooks and receivers run.
  advancing_ = true;
  pendingEvents_.clear();
  // All layers move before any event goes out, so a receiver that asks for state info sees every
  // layer at this frame's time.
  for (int layer = 0; layer < layerCount(); ++layer) AdvanceLayer(layer, deltaTime);
  DispatchEvents();
  advancing_ = false;
  if (controllerPending_) {
    controllerPending_ = false;
    Install(std::move(pendingController_));
  }
}

void Animator::AdvanceLayer(int layer, float deltaTime) {
  if (LayerRun& run = layers_[layer]; run.pendingState >= 0) {
    // The request is cleared before the switch, so that a Play made by a hook during SwitchState
    // is kept and not wiped afterwards.
    const int state = std::exchange(run.pendingState, -1);
    SwitchState(layer, state, run.pendingTime);
  }
  // Comes after the pending state, so a state just entered can already be left in the same frame.
  // At most one transition is taken per frame; the new state's own transitions wait.
  if (!StillClosed(layer)) {
    if (const AnimatorTransition* transition = FindTransition(layer)) {
      ConsumeTriggers(*transition);
      SwitchState(layer, transition->target, transition->offset);
    }
  }
  // Hooks may have asked to play another state; that waits for the next frame.
  LayerRun& run = layers_[layer];
  const AnimatorState& state = *run.playing;
  const AnimationClip* clip = PlayingClip(run);
  const double length = clip ? clip->length : kEmptyStateLength;
  const double from = run.normalizedTime;
  // Advances in plays of the clip, not seconds: 0.02 s at speed 1 in a clip of 0.5 s adds 0.04.
  run.normalizedTime += Step(run, deltaTime * StateSpeed(state), length);
  // The flag lasts for one advance, in which an event exactly at the entry time still counts.
  const bool includeStart = std::exchange(run.justEntered, false);
  if (!clip) return;
  // Only the first layer moves the model, so clips on upper layers cannot add a second
  // displacement.
  if (layer == 0 && clip->rootMotion)
    MoveModel(*clip, from, run.normalizedTime, StateMirror(state));
  // The first layer's events count at any weight, while an upper layer at weight zero passes its
  // time silently.
  if (layer == 0 || run.weight > 0) CollectEvents(*clip, from, run.normalizedTime, includeStart);
}

const AnimationClip* Animator::PlayingClip(LayerRun& run) const {
  const std::uint32_t tables = ClipOverrides::changes();
  // The change count is shared by all override tables, so a change on another animator costs one
  // more lookup here but never leaves an old clip. The separate flag lets a null result be
  // remembered as well.
  if (!run.clipFound || run.clipFoundAt != tables) {
    run.clip = ClipAtSlot(run.playing->slot);
    run.clipFoundAt = tables;
    run.clipFound = true;
  }
  return run.clip;
}

// Saves the division while rate and length stay the same. Comparing bits instead of values lets a
// NaN match itself and keeps 0 and -0 apart. The length must be above zero.
double Animator::Step(LayerRun& run, float rate, double length) {
  if (!run.stepKnown ||
      std::bit_cast<std::uint32_t>(rate) != std::bit_cast<std::uint32_t>(run.stepRate) ||
      std::bit_cast<std::uint64_t>(length) != std::bit_cast<std::uint64_t>(run.stepLength)) {
    run.step = rate / length;
    run.stepRate = rate;
    run.stepLength = length;
    run.stepKnown = true;
  }
  return run.step;
}

bool Animator::StillClosed(int layer) const {
  const LayerRun& run = layers_[layer];
  // The last search found nothing open, and that still holds while the state is the same, none of
  // the parameters it reads has changed and the nearest exit time is still ahead.
  return run.state == run.closedState && !(run.changedSinceClosed & run.playingReads) &&
         run.normalizedTime < run.closedUntil;
}

const AnimatorTransition* Animator::FindTransition(int layer) {
  LayerRun& run = layers_[layer];
  // The earliest exit time still ahead: until then no closed transition opens.
  double opensAt = std::numeric_limits<double>::infinity();
  auto holds = [&](const AnimatorTransition& transition) {
    if (transition.hasExitTime && run.normalizedTime < transition.exitTime) {
      // With exit times of 0.8 and 0.5 at time 0.3 this ends at 0.5, when the layer must search
      // again. Time is not wrapped, so an exit time once passed stays passed in later loops.
      opensAt = std::min(opensAt, static_cast<double>(transition.exitTime));
      return false;
    }
    return TransitionHolds(transition, run);
  };
  const AnimatorLayer& authored = controller_->layers[layer];
  // Stays invalid if a transition is returned; only a complete search without a result may mark
  // the state as closed.
  run.closedState = -1;
  // Any-state transitions come before the state's own, and the first in authored order that holds
  // wins. One aimed at the current state is skipped unless it allows that, or it could restart the
  // state again and again.
  for (const AnimatorTransition& transition : authored.anyStateTransitions)
    if ((transition.canTransitionToSelf || transition.target != run.state) && holds(transition))
      return &transition;
  for (const AnimatorTransition& transition : authored.states[run.state].transitions)
    if (holds(transition)) return &transition;
  run.closedState = run.state;
  // Changes up to now were seen by this search, so only later writes may wake the layer.
  run.changedSinceClosed = 0;
  run.closedUntil = opensAt;
  return nullptr;
}

// All conditions must hold; a transition without conditions holds as soon as its exit time, if it
// has one, is reached.
bool Animator::TransitionHolds(const AnimatorTransition& transition, const LayerRun& run) const {
  if (transition.hasExitTime && run.normalizedTime < transition.exitTime) return false;
  for (const TransitionCondition& condition : transition.conditions) {
    const Parameter& value = parameters_[condition.parameter];
    switch (condition.mode) {
      case ConditionMode::Greater:
        // Written as a negated comparison so that a NaN parameter fails both Greater and Less.
        if (!(value.number > condition.threshold)) return false;
        break;
      case ConditionMode::Less:
        if (!(value.number < condition.threshold)) return false;
        break;
      case ConditionMode::True:
      case ConditionMode::Trigger:
        if (!value.flag) return false;
        break;
      case ConditionMode::False:
        if (value.flag) return false;
        break;
    }
  }
  return true;
}

// Clears the triggers the taken transition asked for. Layers advance in order, so a later layer
// waiting for the same trigger in this frame no longer sees it. A trigger tested with the True
// mode is not consumed.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
  for (const TransitionCondition& condition : transition.conditions)
    if (condition.mode == ConditionMode::Trigger) WriteFlag(condition.parameter, false);
}

void Animator::SwitchState(int layer, int state, float normalizedTime) {
  // Exit hooks run while the run still describes the old state, so their info names the state
  // being left. Switching to the same state runs its exit and enter hooks too.
  if (layers_[layer].state >= 0) RunHooks(layer, false);
  LayerRun& run = layers_[layer];
  run.state = state;
  run.playing = &controller_->layers[layer].states[state];
  run.playingReads = readBits_[layer][state];
  // The new state may use another slot, so the remembered clip no longer counts.
  run.clipFound = false;
  run.normalizedTime = normalizedTime;
  run.justEntered = true;
  // Last, so that enter hooks see the new state and its start time.
  RunHooks(layer, true);
}

void Animator::RunHooks(int layer, bool entering) {
  const auto& hooks = hooks_[layer][layers_[layer].state];
  if (hooks.empty()) return;
  // Taken once, so all hooks of the state get the same info even if an earlier one changes the
  // animator.
  const AnimatorStateInfo info = GetCurrentStateInfo(layer);
  for (const auto& hook : hooks) {
    if (entering)
      hook->OnStateEnter(*this, info);
    else
      hook->OnStateExit(*this, info);
  }
}

// ---- root motion -------------------------------------------------------------------

void Animator::MoveModel(const AnimationClip& clip, double from, double to, bool mirror) {
  // A clip that does not loop moves the model only while it plays.
  const double played =
      clip.loop ? to - from : std::clamp(to, 0.0, 1.0) - std::clamp(from, 0.0, 1.0);
  // From 0.9 to 1.3 a looping clip gives 0.4 of its displacement, another only the 0.1 up to its
  // end. Once past the end the difference is zero.
  if (played == 0) return;
  vec3 displacement = *clip.rootMotion * static_cast<float>(played);
  // Mirrored in the model's own space, so it has to happen before the rotation below.
  if (mirror) displacement.x = -displacement.x;
  Transform& model = transform();
  model.SetLocalPosition(model.localPosition() + model.localRotation() * displacement);
}

// ---- clip events -------------------------------------------------------------------

// Events in (from, to] of the clip's normalized time, or [from, to] on the
// first frame of a state, so that each fires once however the frames fall.
// Playing backwards, the same holds with the ends swapped.
void Animator::CollectEvents(const AnimationClip& clip, double from, double to, bool includeStart) {
  if (clip.events.empty() || (from == to && !includeStart)) return;
  if (!clip.loop) {
    // Clamping makes the range empty once the clip is over: an event at the very end fires on the
    // frame that reaches 1 and not on those after it.
    CollectLoopEvents(clip, 0, std::clamp(from, 0.0, 1.0), std::clamp(to, 0.0, 1.0), includeStart);
    return;
  }
  if (to >= from) {
    // Visits each play of the clip the frame touches. From 0.9 to 1.3 these are 0 and 1; an event
    // at 0.5 s of a 2 s clip lies at 0.25 and 1.25, and only the second is inside.
    for (double loop = std::floor(from); loop <= std::floor(to); ++loop)
      CollectLoopEvents(clip, loop, from, to, includeStart);
  } else {
    for (double loop = std::floor(from); loop >= std::floor(to); --loop)
      CollectLoopEvents(clip, loop, from, to, includeStart);
  }
}

void Animator::CollectLoopEvents(const AnimationClip& clip, double loop, double from, double to,
                                 bool includeStart) {
  const auto passed = [&](double at) {
    // The frame before ended at this point and has already taken the event, unless the state was
    // entered here.
    if (at == from) return includeStart;
    return to >= from ? at > from && at <= to : at < from && at >= to;
  };
  if (to >= from) {
    for (const AnimationEvent& event : clip.events)
      if (passed(loop + event.time / clip.length)) pendingEvents_.push_back({&event, &clip});
  } else {
    // Backwards, the later events are passed first, so the list is walked from its end.
    for (auto event = clip.events.rbegin(); event != clip.events.rend(); ++event)
      if (passed(loop + event->time / clip.length)) pendingEvents_.push_back({&*event, &clip});
  }
}

void Animator::DispatchEvents() {
  // Events go out layer by layer, and within a layer in the order they were passed.
  for (const PendingEvent& pending : pendingEvents_) {
    // A receiver may switch the animator off or destroy it; the rest of the frame's events go with
    // it.
    if (IsBeingDestroyed() || !isActiveAndEnabled()) return;
    DeliverEvent(pending);
  }
}

void Animator::DeliverEvent(const PendingEvent& pending) {
  FindReceivers();
  bool received = false;
  for (std::size_t i = 0; i < receivers_.size(); ++i)
    received |= Deliver(*receivers_[i].component, *receivers_[i].receiver, *pending.event);
  // A receiver may add components; those made meanwhile hear this event too.
  const auto& components = gameObject().components();
  // Starts behind the components already searched and reads the size anew each turn. With five
  // searched and one added by a receiver, index 5 is heard here, as is anything that one adds in
  // turn.
  for (std::size_t i = receiversFoundAmong_; i < components.size(); ++i)
    if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(components[i].get()))
      received |= Deliver(*components[i], *receiver, *pending.event);
  // Once per operation: a model without a receiver would otherwise say so at every event.
  if (!received)
    ReportOnce(Problem::NoReceiver, pending.event->operation, [&] {
      return "[Animator] event \"" + pending.event->operation + "\" of " + pending.clip->path +
             " on \"" + gameObject().name + "\" has no receiver";
    });
}

// Only a live receiver hears: one switched off or going keeps its place in the list.
bool Animator::Deliver(Component& component, AnimationEventReceiver& receiver,
                       const AnimationEvent& event) {
  // Returning false means an event met only by receivers switched off is reported as having none.
  if (!component.isActiveAndEnabled() || component.IsBeingDestroyed()) return false;
  receiver.OnAnimationEvent(event);
  return true;
}

void Animator::FindReceivers() {
  const GameObject& object = gameObject();
  // The casts over all components are repeated only when the object's component count of changes
  // has moved on, not for each event.
  if (receiversFound_ && receiversFoundAt_ == object.componentChanges()) return;
  receivers_.clear();
  for (const auto& component : object.components())
    if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get()))
      receivers_.push_back({component.get(), receiver});
  // Marks where DeliverEvent starts looking for components added while an event is being
  // delivered.
  receiversFoundAmong_ = object.components().size();
  receiversFoundAt_ = object.componentChanges();
  receiversFound_ = true;
}

}  // namespace kf
