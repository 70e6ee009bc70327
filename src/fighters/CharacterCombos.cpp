// Button combos: a short sequence of punch and kick presses names a combo,
// whose movements then play one after another on their own timing.
#include <charconv>

#include "fighters/CharacterControl.h"
#include "fighters/RandomPick.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// A combo is named by at most three presses.
constexpr std::size_t kLongestSequence = 3;
constexpr float kComboCameraPush = 0.5f;

}  // namespace

bool CharacterControl::CheckCombo(std::string_view sequence) {
  if (CantCombo() || sequence.size() > kLongestSequence || !_combo) return false;
  int index = 0;
  const auto [end, error] =
      std::from_chars(sequence.data(), sequence.data() + sequence.size(), index);
  if (error != std::errc() || end != sequence.data() + sequence.size()) return false;
  for (std::size_t i = 0; i < _combo->_combos.size(); ++i) {
    if (_combo->_combos[i]._comboIndex != index) continue;
    _comboStarts = true;
    _currentDamage = (_punchDamage + _kickDamage) * 0.5f;
    SetAnimFloat("Speed", 0);
    StartSequence(ComboStarting(static_cast<int>(i)));
    return true;
  }
  return false;
}

// The movements follow each other while the fighter is attacking or idle;
// once it is hit (or knocked down, or grabbed) the rest is dropped.
Sequence CharacterControl::ComboStarting(int combo) {
  while (_attackLock) co_await NextFrame();
  PushCamera(kComboCameraPush);
  ComboO& chosen = _combo->_combos[static_cast<std::size_t>(combo)];
  const int pick = RandomIndex(world().random(), chosen._movementSets.size(), DisplayName(),
                               "_combo._movementSets");
  if (pick >= 0 && chosen._movementSets[static_cast<std::size_t>(pick)]) {
    ComboMovementSet& performance = *chosen._movementSets[static_cast<std::size_t>(pick)];
    for (ComboMovement& movement : performance._movements) {
      if (_state != AnimStates::ATTACK && _state != AnimStates::IDLE) break;
      MakeAttack(movement._attack);
      co_await Wait(movement._delay);
    }
  }
  _comboStarts = false;
}

}  // namespace kf
