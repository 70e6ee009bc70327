/*
 * Turns a weapon index into a template path and creates the weapon from it; the paths sit in a
 * table built at compile time, so a lookup only hands out a view.
 */
#include "arena/WeaponNames.h"

#include "platform/core/Log.h"
#include "platform/scene/Template.h"

namespace kf {

namespace {

constexpr std::string_view kFolder = "items/";

// "items/" before each name, made once at compile time.
constexpr auto kPaths = [] {
  // The longest path, "items/1BaseBallBat", takes 18 of the 32 characters. A name too long for its
  // slot would fail to compile.
  std::array<std::array<char, 32>, WeaponNames::kNames.size()> paths{};
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::size_t at = 0;
    for (char c : kFolder) paths[i][at++] = c;
    for (char c : WeaponNames::kNames[i]) paths[i][at++] = c;
  }
  return paths;
}();

}  // namespace

std::string_view WeaponNames::ResourcePath(int index) {
  if (!IsWeapon(index)) return {};
  const auto slot = static_cast<std::size_t>(index);
  // The length comes from the two parts, 6 + 7 = 13 for "items/2Wrench", so the zeros filling the
  // slot stay out.
  return std::string_view(kPaths[slot].data(), kFolder.size() + kNames[slot].size());
}

GameObject* WeaponNames::Create(World& world, int index, vec3 position, std::string_view source,
                                std::string_view sourceName) {
  // Tested before IsWeapon, which is false for 0 as well and would lead to the error.
  if (index == kNone) return nullptr;
  if (!IsWeapon(index)) {
    Log::Error("[WeaponNames] weapon index " + std::to_string(index) + " in " +
               std::string(source) + std::string(sourceName) +
               " names no weapon (1 to 7) — nothing created");
    return nullptr;
  }
  return Instantiate(world, ResourcePath(index), position, quat(1, 0, 0, 0));
}

}  // namespace kf
