#pragma once
// The touch-control input layer of a world: keys pressed this frame, held and
// released this frame, and the stick's named axes. Game components find it
// with `world().FindObjectOfType<Input>()` and ask it during their frame:
//
//   if (input->GetKeyDown(KeyCode::Z)) ...        // punch pressed this frame
//   float depth = input->GetAxis(kUpDownAxis);
//
// The answers are taken once per frame, at the frame's game time, the first
// time anyone asks; they do not change for the rest of the frame, whatever
// order the components run in. Sources plug in behind it and are combined:
// a key is down when any source holds it, pressed when any source presses it,
// and released when a source lets go and no other still holds it; an axis
// takes the value farthest from rest.
//
// A press and release within one frame (a tap shorter than a frame) reads as
// pressed and released in that same frame, and not held.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/scene/Component.h"

namespace kf {

class Input : public Component {
 public:
  explicit Input(GameObject& owner) : Component(owner) {}

  // An object "Input" in `world` carrying the input layer.
  static Input& Create(World& world);

  template <typename Source, typename... Args>
  Source& AddSource(Args&&... args) {
    auto source = std::make_unique<Source>(std::forward<Args>(args)...);
    Source& added = *source;
    sources_.push_back(std::move(source));
    return added;
  }
  // Takes effect from the next frame on; this frame's answers stay.
  void RemoveSource(const InputSource& source);

  bool GetKeyDown(KeyCode key);  // went down this frame
  bool GetKey(KeyCode key);      // down now
  bool GetKeyUp(KeyCode key);    // came up this frame
  // 0 for a name the controls do not have (logged once per name).
  float GetAxis(std::string_view name);

  // What the controls did in the current frame, as the game read it; null when
  // nobody has read them yet this frame (for recordings of play).
  const InputFrame* ReadThisFrame() const;

 private:
  const KeyState* Key(KeyCode key);
  void TakeFrame();
  FrameSpan SpanOfThisFrame() const;
  void Combine(const InputFrame& reported);

  std::vector<std::unique_ptr<InputSource>> sources_;
  InputFrame frame_;
  InputFrame reported_;  // one source's report, reused
  bool taken_ = false;
  long takenFrame_ = 0;
  double takenTime_ = 0;
  std::vector<std::string> unknownAxesReported_;
};

}  // namespace kf
