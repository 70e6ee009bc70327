#include "arena/ArenaLevel.h"

#include <algorithm>

#include "audio/MakeNoise.h"
#include "level/GamePlayManager.h"
#include "platform/scene/Transform.h"

namespace kf {

void ArenaLevel::KeepInsideStreet(Transform& transform, const GamePlayManager* level, float inset) {
  if (!level) return;
  vec3 position = transform.position();
  const vec3 before = position;
  position.x = std::clamp(position.x, std::min(level->_up, level->_down),
                          std::max(level->_up, level->_down));
  if (level->SpecialBossScene()) {
    const float low = level->_left + inset, high = level->_right - inset;
    position.z = std::clamp(position.z, std::min(low, high), std::max(low, high));
  }
  if (position != before) transform.SetPosition(position);
}

void ArenaLevel::PlaySound(const GamePlayManager* level, std::string_view sound) {
  if (!level || sound.empty()) return;
  if (MakeNoise* noise = level->_makeNoise.Get()) noise->PlaySFX(sound);
}

}  // namespace kf
