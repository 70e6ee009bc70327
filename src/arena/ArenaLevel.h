#pragma once
// What weapons, props and pickups ask of the scene around them besides their
// own operations: staying inside the street and playing a sound. Both are
// skipped when there is no scene.
#include <string_view>

namespace kf {

class BoxCollider;
class FighterScene;
class Transform;

struct ArenaLevel {
  // Keeps a lying thing where the player can reach it: its whole box within
  // the depth limits [_up, _down] (a box pushed into a wall would be shoved up
  // onto it or down through the road), and its street position within
  // [left + inset, right − inset] of the box in a special boss level, of the
  // street's reach once the level has settled its box otherwise. Height is free.
  // `box` is the thing's own collider, which the caller takes once (null: a
  // thing without one keeps its root inside).
  static void KeepInsideStreet(Transform& transform, const BoxCollider* box,
                               const FighterScene* scene, float inset);
  // Plays the effect through the scene's sound player; an empty name plays nothing.
  static void PlaySound(FighterScene* scene, std::string_view sound);
};

}  // namespace kf
