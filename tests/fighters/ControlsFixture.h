#pragma once
// The test fight with the touch controls in the scene and a script working
// them. Moments are given in seconds from now. The thug beside the player
// stays passive (it never sees the player), so that only the script acts.
#include "fighters/FightFixture.h"
#include "platform/input/Input.h"
#include "platform/input/InputTimeline.h"

namespace kf::test {

class Controls : public Fight {
 protected:
  void SetUp() override {
    Fight::SetUp();
    enemy()._seeDistance = 0;
    start = world.time().time;
  }

  // The game time `seconds` from the start of the test.
  double At(double seconds) const { return start + seconds; }
  void Tap(KeyCode key, double seconds) { script.Press(key, At(seconds)); }
  // Runs the world until `seconds` from the start of the test.
  void RunTo(double seconds) {
    while (world.time().time + kInputTimeTolerance < At(seconds)) world.Frame(kFrame);
  }
  // Whether the move in progress comes from `set`.
  bool Playing(CharacterControl& fighter, const AttackSetRef& set) const {
    return set && fighter._currentAttackObject && IndexIn(*set, fighter._currentAttackObject) >= 0;
  }

  Input& input = Input::Create(world);
  InputTimeline& script = input.AddSource<InputTimeline>();
  double start = 0;
};

}  // namespace kf::test
