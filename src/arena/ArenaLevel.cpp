/*
 * Clamps an object's position to the scene's street limits and passes sound requests on to the
 * scene. KeepInsideStreet works on a copy of the position, depth (x) first and then street
 * position (z), and writes it back once at the end.
 */
#include "arena/ArenaLevel.h"

#include <algorithm>

#include "fighters/FighterScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Transform.h"

namespace kf {

namespace {

// std::clamp is undefined when low exceeds high, which happens once insets outgrow the span:
// limits -1 and 1 with a half depth of 3 give 2 and -2, taken here as -2 to 2.
float ClampOrdered(float value, float low, float high) {
  return std::clamp(value, std::min(low, high), std::max(low, high));
}

}  // namespace

void ArenaLevel::KeepInsideStreet(Transform& transform, const BoxCollider* box,
                                  const FighterScene* scene, float inset) {
  if (!scene) return;
  const StreetLimits limits = scene->Limits();
  const StreetBounds& bounds = limits.bounds;
  vec3 position = transform.position();
  const vec3 before = position;
  // How far the box reaches in depth either side of the root (boxes sit centred in depth).
  const float halfDepth = box ? box->bounds().size().x * 0.5f : 0.0f;
  const float up = std::min(bounds.up, bounds.down), down = std::max(bounds.up, bounds.down);
  position.x = ClampOrdered(position.x, up + halfDepth, down - halfDepth);
  if (limits.specialBossScene) {
    position.z = ClampOrdered(position.z, bounds.left + inset, bounds.right - inset);
  } else if (limits.keepsFightersInside) {
    const StreetBounds& reach = limits.reach;
    position.z = ClampOrdered(position.z, reach.left + inset, reach.right - inset);
  }
  // An object already inside is not written to.
  if (position != before) transform.SetPosition(position);
}

void ArenaLevel::PlaySound(FighterScene* scene, std::string_view sound) {
  if (!scene || sound.empty()) return;
  scene->PlaySFX(sound);
}

}  // namespace kf
