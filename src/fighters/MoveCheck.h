#pragma once
// The content check of move data: what would make a fighter misbehave in play.
// Each problem is one line naming the file and the field, in the form of the
// loader's error lines ("moves/attacks/X.json: field '_attacks[1]._attackDirection'
// is 2, …"). An empty result means the data is playable.
//
// It reports: an empty array that a fighter picks from at random (punch and
// kick chains, grab lists, every reaction array, a set's moves, a combo's
// performances) or plays in order (a grab's moves, a performance's moves); a
// missing set that a fighter's moves use; a direction other than Left or Right;
// a combo-style set where the chain counter is not kept inside it; a button
// combo no sequence can trigger; an ultimate move not marked as one; a move
// whose hit box is empty; a missing clip name.
#include <string>
#include <string_view>
#include <vector>

#include "fighters/MoveRecords.h"

namespace kf {

// Who uses the move set: only the player's fighter performs power punches,
// rear attacks and the ultimate, so an enemy may leave those sets out.
enum class MoveSetUser { Player, Enemy };

std::vector<std::string> CheckMoveSet(const MoveSet& moves, MoveSetUser user);
// Every clip name the move set plays, once each (to load them before a fight).
std::vector<std::string> ClipNamesOf(const MoveSet& moves);

// One move embedded elsewhere (a weapon's or a prop's), at `field` of `at`.
std::vector<std::string> CheckAttack(const AttackO& attack, const ContentOrigin& at,
                                     std::string_view field);

}  // namespace kf
