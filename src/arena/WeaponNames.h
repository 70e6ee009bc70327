#pragma once
// The weapons of the game by index: index n is the template "items/" + the
// n-th name. Index 0 means no weapon. Props that drop weapons, fighters that
// start a level armed and the level's list of weapons to hand out all name
// weapons this way.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace kf {

class GameObject;
class World;

class WeaponNames {
 public:
  static constexpr int kNone = 0;
  static constexpr int kFirst = 1;
  static constexpr int kLast = 7;
  static constexpr std::array<std::string_view, kLast + 1> kNames = {
      "0", "1BaseBallBat", "2Wrench", "3Crowbar", "4Hammer", "5Mallet", "6Knife", "7Gun"};

  static bool IsWeapon(int index) { return index >= kFirst && index <= kLast; }
  // "items/2Wrench"; empty for an index that names no weapon.
  static std::string_view ResourcePath(int index);

  // Creates the weapon at a place. Index 0 creates nothing, quietly; any other
  // index outside 1 to 7 creates nothing and logs an error naming the index
  // and the content that asked for it, `source` followed by `sourceName`
  // (given apart, so that a weapon dropped in a fight builds no text).
  static GameObject* Create(World& world, int index, vec3 position, std::string_view source,
                            std::string_view sourceName = {});
};

}  // namespace kf
