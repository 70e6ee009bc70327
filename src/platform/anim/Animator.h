#pragma once
// Plays a controller on the object it sits on (a fighter's model child). The
// controller is shared; parameters, layer weights, the states being played and
// the stack of clip-slot override tables belong to this animator. The world's
// AnimationSystem advances it once a frame: transitions (any-state ones first),
// then time, then root motion onto this object, then the clip events passed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorFloat.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/ClipOverrides.h"
#include "platform/anim/StateHook.h"
#include "platform/scene/Component.h"

namespace kf {

class AnimationEventReceiver;
struct AnimationEvent;

class Animator : public Component {
 public:
  explicit Animator(GameObject& owner,
                    std::shared_ptr<const AnimatorController> controller = nullptr);
  ~Animator() override;

  // Starts afresh with the controller: parameters at their defaults, each layer
  // entering its default state on the next advance, no override tables, new
  // state hooks. Called from inside a hook or event, it waits for the frame's end.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  // For override tables made over this animator's controller.
  const std::shared_ptr<const AnimatorController>& sharedController() const { return controller_; }

  // Multiplies the rate of every state.
  float speed = 1;

  // Parameters by name. A name the controller lacks, or of another type, is
  // logged once per animator and ignored (getters then give false / 0).
  void SetFloat(std::string_view name, float value);
  // Moves the float toward `value`, reaching about 63% of the way in `dampTime`
  // seconds whatever the frame rate; call it every frame with the frame's time.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  // As SetFloat by name, with the parameter's place kept in `parameter`.
  void SetFloat(AnimatorFloat& parameter, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // also tells whether a trigger is set
  // A trigger stays set until a transition that tests it is taken, or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view layerName) const;
  float GetLayerWeight(int layer) const;
  // Kept within [0, 1]. A layer of weight 0 runs its states and hooks but fires
  // no clip events; only the base layer moves the model (root motion).
  void SetLayerWeight(int layer, float weight);

  // Enters the state on the next advance, from `normalizedTime`, whatever the
  // transitions say. Layer -1 means the first layer that has such a state.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  bool IsName(std::string_view stateName, int layer = 0) const {
    return GetCurrentStateInfo(layer).IsName(stateName);
  }
  std::string_view currentStateName(int layer = 0) const { return GetCurrentStateInfo(layer).name; }

  // Clip-slot override tables, the last pushed on top.
  void PushOverrides(std::shared_ptr<ClipOverrides> table);
  bool RemoveOverrides(const ClipOverrides& table);
  bool ReplaceOverrides(const ClipOverrides& current, std::shared_ptr<ClipOverrides> replacement);
  ClipOverrides* topOverrides() const { return tables_.empty() ? nullptr : tables_.back().get(); }
  int overrideCount() const { return static_cast<int>(tables_.size()); }
  // Puts the clip into the slot of the top table (a table of this animator's
  // own is pushed first if there is none).
  bool SetClip(std::string_view slot, std::shared_ptr<const AnimationClip> clip);
  // The clip the slot plays: from the topmost table that fills it, else the controller's.
  const AnimationClip* GetClip(std::string_view slot) const;

 private:
  friend class AnimationSystem;

  struct LayerRun {
    int state = -1;         // -1 until the default state is entered
    int pendingState = -1;  // from Play
    float pendingTime = 0;
    double normalizedTime = 0;
    bool justEntered = false;  // events at the very start still to fire
    float weight = 1;
    // A state whose transitions were all found closed stays closed while the
    // parameters keep their values and no exit time is reached: most frames of
    // a fighter change nothing, so the checks are skipped until then.
    int closedState = -1;
    std::uint64_t changedSinceClosed = 0;  // parameter bits written since
    double closedUntil = 0;
    // Kept from the switch into the state, read on every advance: its
    // authored data (the controller never changes) and the parameter bits
    // its transitions read.
    const AnimatorState* playing = nullptr;
    std::uint64_t playingReads = 0;
    // The clip the state plays, as found while ClipOverrides::changes() read
    // `clipFoundAt`; found again after the state or any table changes.
    const AnimationClip* clip = nullptr;
    std::uint32_t clipFoundAt = 0;
    bool clipFound = false;
    // The last advance's step of normalized time and what it was worked out
    // from, compared bit for bit: most frames a state plays at the rate and
    // length of the frame before, and the division is spared.
    bool stepKnown = false;
    float stepRate = 0;
    double stepLength = 0;
    double step = 0;
  };
  struct Parameter {
    float number = 0;
    bool flag = false;
  };
  struct PendingEvent {
    const AnimationEvent* event;
    const AnimationClip* clip;
  };

  void Advance(float deltaTime);
  void AdvanceLayer(int layer, float deltaTime);
  void SwitchState(int layer, int state, float normalizedTime);
  void RunHooks(int layer, bool entering);
  // The layer's transitions were all found closed and nothing they read has
  // changed since: checked on every advance, so apart from the search.
  bool StillClosed(int layer) const;
  const AnimatorTransition* FindTransition(int layer);
  bool TransitionHolds(const AnimatorTransition& transition, const LayerRun& run) const;
  void ConsumeTriggers(const AnimatorTransition& transition);
  static std::uint64_t ParameterBit(int index);
  void NoteChanged(int index);
  void WriteNumber(int index, float value);
  void WriteFlag(int index, bool value);
  void NoteParametersRead();
  void CollectEvents(const AnimationClip& clip, double from, double to, bool includeStart);
  void CollectLoopEvents(const AnimationClip& clip, double loop, double from, double to,
                         bool includeStart);
  void DispatchEvents();
  void DeliverEvent(const PendingEvent& pending);
  bool Deliver(Component& component, AnimationEventReceiver& receiver, const AnimationEvent& event);
  void FindReceivers();
  void MoveModel(const AnimationClip& clip, double from, double to, bool mirror);

  const AnimationClip* ClipAtSlot(int slot) const;
  const AnimationClip* PlayingClip(LayerRun& run) const;
  static double Step(LayerRun& run, float rate, double length);
  const AnimatorState& StateOf(int layer) const;
  float StateSpeed(const AnimatorState& state) const;
  bool StateMirror(const AnimatorState& state) const;
  void Install(std::shared_ptr<const AnimatorController> controller);
  void CreateHooks();
  // Fighters set a few parameters every frame: one recalled under its key and
  // of the type asked for is found without a call.
  int FindParameter(std::string_view name, ParameterType type) const {
    if (controller_ && !name.empty()) {
      if (const int recalled = recalled_[RecallKey(name)]; recalled >= 0) {
        const AnimatorParameter& known = controller_->parameters[recalled];
        if (known.type == type && known.name == name) return recalled;
      }
    }
    return SearchParameter(name, type);
  }
  int SearchParameter(std::string_view name, ParameterType type) const;
  int RecallParameter(std::string_view name) const;
  static std::size_t RecallKey(std::string_view name) {
    return (name.size() * 7 + static_cast<unsigned char>(name.front()) * 3 +
            static_cast<unsigned char>(name.back())) %
           kRecalled;
  }
  // Logs a problem the first time it is met; the text is only built then, so
  // a repeated problem costs no allocation per frame.
  enum class Problem { NoController, NoParameter, WrongType, NoLayer, NoReceiver };
  template <typename MakeText>
  void ReportOnce(Problem problem, std::string_view subject, MakeText makeText) const;

  std::shared_ptr<const AnimatorController> controller_;
  // Different for every controller given to any animator, so a kept
  // parameter place is never read against another controller.
  std::uint64_t controllerInstall_ = 0;
  std::shared_ptr<const AnimatorController> pendingController_;
  bool controllerPending_ = false;
  bool advancing_ = false;
  std::vector<Parameter> parameters_;
  std::vector<LayerRun> layers_;
  // By layer and state: the parameter bits its transitions and the layer's
  // any-state transitions read.
  std::vector<std::vector<std::uint64_t>> readBits_;
  std::vector<std::shared_ptr<ClipOverrides>> tables_;
  std::vector<std::vector<std::vector<std::unique_ptr<StateHook>>>> hooks_;  // layer, state, use
  std::vector<PendingEvent> pendingEvents_;  // kept between frames, so it stops growing
  // The event receivers among the object's components, in their order: found
  // again once a component comes or goes, not looked for at every event.
  struct EventReceiver {
    Component* component;
    AnimationEventReceiver* receiver;
  };
  std::vector<EventReceiver> receivers_;
  std::size_t receiversFoundAmong_ = 0;  // the components looked through
  std::uint32_t receiversFoundAt_ = 0;   // the object's component changes then
  bool receiversFound_ = false;
  mutable std::vector<std::pair<Problem, std::string>> reported_;
  // Parameters found lately, by a key of the name's length and letters: the
  // fighters set the same few ("Speed", "GroundDist") every frame.
  static constexpr std::size_t kRecalled = 16;
  mutable std::array<int, kRecalled> recalled_;
};

}  // namespace kf
