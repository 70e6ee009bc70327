#include "arena/ArenaLevel.h"

#include <algorithm>

#include "fighters/FighterScene.h"
#include "platform/scene/Transform.h"

namespace kf {

void ArenaLevel::KeepInsideStreet(Transform& transform, const FighterScene* scene, float inset) {
  if (!scene) return;
  const StreetBounds bounds = scene->Bounds();
  vec3 position = transform.position();
  const vec3 before = position;
  position.x =
      std::clamp(position.x, std::min(bounds.up, bounds.down), std::max(bounds.up, bounds.down));
  if (scene->SpecialBossScene()) {
    const float low = bounds.left + inset, high = bounds.right - inset;
    position.z = std::clamp(position.z, std::min(low, high), std::max(low, high));
  }
  if (position != before) transform.SetPosition(position);
}

void ArenaLevel::PlaySound(FighterScene* scene, std::string_view sound) {
  if (!scene || sound.empty()) return;
  scene->PlaySFX(sound);
}

}  // namespace kf
