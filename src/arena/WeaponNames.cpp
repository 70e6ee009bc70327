#include "arena/WeaponNames.h"

#include "platform/core/Log.h"
#include "platform/scene/Template.h"

namespace kf {

std::string WeaponNames::ResourcePath(int index) {
  if (!IsWeapon(index)) return {};
  return "items/" + std::string(kNames[static_cast<std::size_t>(index)]);
}

GameObject* WeaponNames::Create(World& world, int index, vec3 position, std::string_view source) {
  if (index == kNone) return nullptr;
  if (!IsWeapon(index)) {
    Log::Error("[WeaponNames] weapon index " + std::to_string(index) + " in " + std::string(source) +
               " names no weapon (1 to 7) — nothing created");
    return nullptr;
  }
  return Instantiate(world, ResourcePath(index), position, quat(1, 0, 0, 0));
}

}  // namespace kf
