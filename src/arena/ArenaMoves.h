#pragma once
// Move records of weapons and props as their templates write them: an
// animation in place ({"_animation": "Lift"}) and moves as an attack set named
// by its resource path (shared with the fighters' move data,
// "items/moves/BaseBallBatSwings").
#include <string_view>
#include <vector>

#include "fighters/MoveEnums.h"
#include "fighters/MoveRecords.h"

namespace kf {

class Fields;

struct ArenaMoves {
  static void ReadAnimation(const Fields& fields, std::string_view key, AnimationO& out);
  // The moves of the attack set the field names; empty (and an error line)
  // when the set cannot be loaded.
  static std::vector<AttackO> ReadAttackSet(const Fields& fields, std::string_view key);
  // The first move of the named set, for a single move such as a throw.
  static void ReadAttack(const Fields& fields, std::string_view key, AttackO& out);
};

}  // namespace kf
