#pragma once
// What weapons, props and pickups ask of the level manager besides their own
// operations: staying inside the street and playing a sound. Both are
// skipped when the scene has no level manager (or no sound player).
#include <string_view>

namespace kf {

class GamePlayManager;
class Transform;

struct ArenaLevel {
  // Clamps depth into [_up, _down]; in a special boss level also clamps the
  // street position into [_left + inset, _right − inset]. Height is free.
  static void KeepInsideStreet(Transform& transform, const GamePlayManager* level, float inset);
  // Plays the effect through the level's sound player; an empty name plays nothing.
  static void PlaySound(const GamePlayManager* level, std::string_view sound);
};

}  // namespace kf
