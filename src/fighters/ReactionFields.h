/*
 * Pairs the name of each reaction array with a pointer to that member, so one loop can handle them
 * all on whichever ReactionSet it holds.
 */
#pragma once
// The twenty reaction arrays of a ReactionSet by field name, for the code that
// treats them alike (loading, checking).
#include <array>
#include <string_view>
#include <vector>

#include "fighters/MoveRecords.h"

namespace kf {

struct ReactionField {
  std::string_view name;
  // Bound to no object: `set.*field.array` reaches the vector inside that particular set.
  std::vector<AnimationO> ReactionSet::*array;
};

// The size is fixed at 20: an extra row fails to compile, but a missing one leaves an entry with
// an empty name and a null member pointer. Change the number together with the rows.
inline constexpr std::array<ReactionField, 20> kReactionFields = {{
    {"_leftFaceWeak", &ReactionSet::_leftFaceWeak},
    {"_rightFaceWeak", &ReactionSet::_rightFaceWeak},
    {"_leftFaceHeavy", &ReactionSet::_leftFaceHeavy},
    {"_rightFaceHeavy", &ReactionSet::_rightFaceHeavy},
    {"_leftBodyWeak", &ReactionSet::_leftBodyWeak},
    {"_rightBodyWeak", &ReactionSet::_rightBodyWeak},
    {"_leftBodyHeavy", &ReactionSet::_leftBodyHeavy},
    {"_rightBodyHeavy", &ReactionSet::_rightBodyHeavy},
    {"_leftLegWeak", &ReactionSet::_leftLegWeak},
    {"_rightLegWeak", &ReactionSet::_rightLegWeak},
    {"_leftLegHeavy", &ReactionSet::_leftLegHeavy},
    {"_rightLegHeavy", &ReactionSet::_rightLegHeavy},
    {"_ground", &ReactionSet::_ground},
    {"_leftFaceEskiv", &ReactionSet::_leftFaceEskiv},
    {"_rightFaceEskiv", &ReactionSet::_rightFaceEskiv},
    {"_bodyEskiv", &ReactionSet::_bodyEskiv},
    {"_lowEskiv", &ReactionSet::_lowEskiv},
    {"_diesGround", &ReactionSet::_diesGround},
    {"_diesStandingUp", &ReactionSet::_diesStandingUp},
    {"_diesStand", &ReactionSet::_diesStand},
}};

}  // namespace kf
