#pragma once
// What weapons, props and pickups ask of the scene around them besides their
// own operations: staying inside the street and playing a sound. Both are
// skipped when there is no scene.
#include <string_view>

namespace kf {

class FighterScene;
class Transform;

struct ArenaLevel {
  // Clamps depth into [_up, _down]; in a special boss level also clamps the
  // street position into [_left + inset, _right − inset]. Height is free.
  static void KeepInsideStreet(Transform& transform, const FighterScene* scene, float inset);
  // Plays the effect through the scene's sound player; an empty name plays nothing.
  static void PlaySound(FighterScene* scene, std::string_view sound);
};

}  // namespace kf
