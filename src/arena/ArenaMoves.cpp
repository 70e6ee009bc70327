/*
 * Turns template fields into move records through MoveLibrary and loads each clip they name
 * straight away. ReadAttack builds on ReadAttackSet and keeps the first move, and both loading
 * paths end in LoadClip, which skips an empty clip name.
 */
#include "arena/ArenaMoves.h"

#include <string>

#include "fighters/MoveLibrary.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/scene/Fields.h"

namespace kf {
namespace {

// Clips load with the weapon or prop, not at the first swing or throw in a fight.
void LoadClip(const AnimationO& animation) {
  if (!animation._animation.empty())
    AnimationAssets::LoadClip("anim/clips/" + animation._animation);
}

// Custom reactions are included, so the clips of the one being hit are loaded along with the
// attacker's.
void LoadClips(const std::vector<AttackO>& moves) {
  for (const AttackO& move : moves) {
    LoadClip(move.Attack);
    for (const AnimationO& reaction : move._customReactions) LoadClip(reaction);
  }
}

}  // namespace

void ArenaMoves::ReadAnimation(const Fields& fields, std::string_view key, AnimationO& out) {
  if (!fields.Has(key)) return;
  MoveLibrary::ReadAnimation(fields.Child(key), out);
  LoadClip(out);
}

std::vector<AttackO> ArenaMoves::ReadAttackSet(const Fields& fields, std::string_view key) {
  std::string path;
  if (!fields.Read(key, path)) return {};
  const AttackSetRef set = MoveLibrary::AttackSetAt(path);
  if (!set || set->_attacks.empty()) {
    fields.Error(
        key, "names the attack set \"" + path + "\", which could not be loaded or has no moves");
    return {};
  }
  LoadClips(set->_attacks);
  // Returned as a copy, so a weapon can change its moves without touching the shared set.
  return set->_attacks;
}

void ArenaMoves::ReadAttack(const Fields& fields, std::string_view key, AttackO& out) {
  if (!fields.Has(key)) return;
  const std::vector<AttackO> moves = ReadAttackSet(fields, key);
  // A set that failed to load leaves `out` as it was.
  if (!moves.empty()) out = moves.front();
}

}  // namespace kf
