// The autopilot's fingers: an action is a short list of presses, each at its
// own moment, played out over the frames that follow the decision — as a
// player taps a rhythm without looking again between the taps.
#include "platform/input/InputAxes.h"
#include "platform/input/ProgrammaticInput.h"
#include "platform/scene/World.h"
#include "sim/Autopilot.h"

namespace kf {
namespace {

// Between two blows of a chain: long enough for the button sequence to
// expire (so each press is a plain chain blow), short enough to keep the
// chain going.
constexpr double kChainBeat = 0.3;
// Between the presses of a button combo: well inside the sequence's lifetime.
constexpr double kComboBeat = 0.1;
// Between the taps of a stick gesture and its button: one frame or so, well
// inside the gesture's lifetime.
constexpr double kGestureBeat = 0.02;
// From the grab to the first pummelling blow, and between blows.
constexpr double kPummelBeat = 0.4;

}  // namespace

void Autopilot::BeginAction() {
  handsCount_ = 0;
  handsAt_ = 0;
  lastMarkAt_ = world().time().time;
  // Hands off the stick: the fighter stands still for its move.
  Stick(0, 0);
}

void Autopilot::Then(double afterSeconds, Press::Kind kind, KeyCode key) {
  if (handsCount_ >= static_cast<int>(hands_.size())) return;
  lastMarkAt_ += afterSeconds;
  hands_[static_cast<std::size_t>(handsCount_++)] = Press{lastMarkAt_, kind, key};
}

void Autopilot::Chain(Limb limb, int blows) {
  BeginAction();
  const KeyCode button = limb == Limb::Punch ? KeyCode::Z : KeyCode::X;
  for (int blow = 0; blow < blows; ++blow)
    Then(blow == 0 ? 0 : kChainBeat, Press::Kind::Tap, button);
}

// `sequence` as the combos name it: decimal digits, 1 punch, 2 kick.
void Autopilot::ButtonCombo(int sequence) {
  std::array<KeyCode, 4> buttons{};
  int count = 0;
  for (int rest = sequence; rest > 0 && count < static_cast<int>(buttons.size()); rest /= 10)
    buttons[static_cast<std::size_t>(count++)] = rest % 10 == 2 ? KeyCode::X : KeyCode::Z;
  BeginAction();
  for (int i = count - 1; i >= 0; --i)
    Then(i == count - 1 ? 0 : kComboBeat, Press::Kind::Tap, buttons[static_cast<std::size_t>(i)]);
}

// One or two direction taps, then the button: a flying, rear or power attack.
void Autopilot::Gesture(KeyCode firstDirection, KeyCode secondDirection, KeyCode button) {
  BeginAction();
  Then(0, Press::Kind::Tap, firstDirection);
  if (secondDirection != firstDirection) Then(kGestureBeat, Press::Kind::Tap, secondDirection);
  Then(kGestureBeat, Press::Kind::Tap, button);
}

void Autopilot::GrabAndPummel() {
  BeginAction();
  Then(0, Press::Kind::Tap, KeyCode::C);
  for (int blow = 0; blow < 3; ++blow) Then(kPummelBeat, Press::Kind::Tap, KeyCode::Z);
}

void Autopilot::RaiseGuard(float seconds) {
  DropAction();
  BeginAction();
  Then(0, Press::Kind::Hold, KeyCode::V);
  Then(seconds, Press::Kind::Release, KeyCode::V);
}

void Autopilot::MoveHands() {
  if (!controls_) return;
  const double now = world().time().time;
  while (handsAt_ < handsCount_ && hands_[static_cast<std::size_t>(handsAt_)].at <= now) {
    const Press& press = hands_[static_cast<std::size_t>(handsAt_++)];
    switch (press.kind) {
      case Press::Kind::Tap:
        controls_->Tap(press.key);
        break;
      case Press::Kind::Hold:
        controls_->SetKeyDown(press.key);
        break;
      case Press::Kind::Release:
        controls_->SetKeyUp(press.key);
        break;
    }
  }
}

// The action in progress is abandoned; a held guard is let go.
void Autopilot::DropAction() {
  if (controls_)
    for (int i = handsAt_; i < handsCount_; ++i)
      if (hands_[static_cast<std::size_t>(i)].kind == Press::Kind::Release)
        controls_->SetKeyUp(hands_[static_cast<std::size_t>(i)].key);
  handsCount_ = 0;
  handsAt_ = 0;
}

void Autopilot::Stick(float along, float across) {
  if (!controls_) return;
  controls_->SetAxis(kLeftRightAxis, along);
  controls_->SetAxis(kUpDownAxis, across);
}

}  // namespace kf
