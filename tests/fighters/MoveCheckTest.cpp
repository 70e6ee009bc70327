/*
 * Loads real move sets, breaks chosen fields in memory and compares the lines the checks return
 * with the exact text expected. CheckMoveSet walks a whole set for a player or an enemy,
 * CheckAttack looks at a single move held elsewhere, and ClipNamesOf lists the clips to load with
 * a fighter. A set read from its own file is reported under that file, one written in place under
 * its parent's. Loaded sets are shared through MoveLibrary, so the tests that loop over cases
 * unload it before loading afresh; otherwise one case's damage would show up in the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "fighters/MoveCheck.h"
#include "fighters/MoveDataFixture.h"

namespace kf {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each case breaks one rule in the Lumberjack's sound move set and expects the one line naming it.
TEST_F(MoveDataTest, TheCheckNamesTheFileAndFieldOfEachBrokenRule) {
  struct Case {
    const char* rule;
    // Takes the set by reference, as some cases replace members of the MoveSet itself while others
    // reach through its pointers into the shared sets.
    std::function<void(MoveSet&)> breakIt;
    // The whole message, so a change of wording in the check has to be made here too.
    std::string line;
  };
  // The file named is the one that holds the broken field: clearing the _punches list is reported
  // in moves/Lumberjack.json, while a bad move inside a chain is reported in the chain's own file.
  // Combo numbers read as one digit per press, so 112 is punch, punch, kick; 1212 has one press
  // too many and 13 has a digit that is no button.
  const Case cases[] = {
      {"an empty reaction array", [](MoveSet& m) { m._reactions->_ground.clear(); },
       "moves/reactions/Brawler.json: field '_ground' is empty, but one of its elements is "
       "picked at random"},
      {"a reaction without a clip",
       [](MoveSet& m) { m._reactions->_diesStand[1]._animation.clear(); },
       "moves/reactions/Brawler.json: field '_diesStand[1]._animation' has no clip name"},
      {"a direction other than Left or Right",
       [](MoveSet& m) { m._punches[0]->_attacks[1]._attackDirection = AttackDirection{2}; },
       "moves/attacks/LumberjackJabChain.json: field '_attacks[1]._attackDirection' is 2, "
       "neither Left nor Right: the victim would get no reaction clip"},
      {"an empty punch chain list", [](MoveSet& m) { m._punches.clear(); },
       "moves/Lumberjack.json: field '_punches' is empty, but one of its elements is picked at "
       "random"},
      {"a set that did not load", [](MoveSet& m) { m._kicks[1] = nullptr; },
       "moves/Lumberjack.json: field '_kicks[1]' holds no set"},
      {"an empty set of moves", [](MoveSet& m) { m._jumpKicks->_attacks.clear(); },
       "moves/attacks/BrawlerJumpKicks.json: field '_attacks' is empty, but one of its elements "
       "is picked at random"},
      {"a combo-style set outside the chains",
       [](MoveSet& m) { m._groundPunches->_comboStyle = true; },
       "moves/attacks/BrawlerGroundPunches.json: field '_comboStyle' is true, but as "
       "_groundPunches the set is indexed by a chain counter that can run past its end"},
      {"an ultimate move not marked as one",
       [](MoveSet& m) { m._ultimateSkill->_attacks[0]._isUltimate = false; },
       "moves/attacks/LumberjackUltimate.json: field '_attacks[0]._isUltimate' is false, but as "
       "_ultimateSkill the move must end the power-up as an ultimate"},
      {"an empty hit box",
       [](MoveSet& m) {
         // One side of zero is enough to make the box empty, even with the other at 2.4.
         m._flyingKicks->_attacks[1].CollSize = {2.4f, 0};
       },
       "moves/attacks/BrawlerFlyingKicks.json: field '_attacks[1].CollSize' must be above zero "
       "in x and y: the hit box is empty"},
      {"a custom reaction without a clip",
       [](MoveSet& m) { m._kicks[0]->_attacks[0]._customReactions.push_back({}); },
       "moves/attacks/LumberjackKickChain.json: field "
       "'_attacks[0]._customReactions[0]._animation' has no clip name"},
      {"a four-press combo", [](MoveSet& m) { m._combo->_combos[1]._comboIndex = 1212; },
       "moves/combos/LumberjackCombos.json: field '_combos[1]._comboIndex' is 1212, which no "
       "button sequence triggers (one to three presses: 1 punch, 2 kick)"},
      {"a combo with a button other than punch or kick",
       [](MoveSet& m) { m._combo->_combos[1]._comboIndex = 13; },
       "moves/combos/LumberjackCombos.json: field '_combos[1]._comboIndex' is 13, which no "
       "button sequence triggers (one to three presses: 1 punch, 2 kick)"},
      {"a combo found only after another with its sequence",
       [](MoveSet& m) { m._combo->_combos[1]._comboIndex = 112; },
       "moves/combos/LumberjackCombos.json: field '_combos[1]._comboIndex' repeats _combos[0], "
       "which is found first"},
      {"a combo without performances",
       [](MoveSet& m) { m._combo->_combos[0]._movementSets.clear(); },
       "moves/combos/LumberjackCombos.json: field '_combos[0]._movementSets' is empty, but one of "
       "its elements is picked at random"},
      {"a performance without moves",
       [](MoveSet& m) { m._combo->_combos[1]._movementSets[0]->_movements.clear(); },
       "moves/combos/LumberjackTimber.json: field '_movements' is empty: the combo would do "
       "nothing"},
      {"a grab without moves", [](MoveSet& m) { m._groundGrabs[0]->_grabbCombos.clear(); },
       "moves/grabs/GroundPound.json: field '_grabbCombos' is empty, but a grab plays its moves "
       "in order"},
      {"a grab move without the victim's clip",
       [](MoveSet& m) { m._standingGrabs[1]->_grabbCombos[0].Reaction.clear(); },
       "moves/grabs/HeadbuttAndSlam.json: field '_grabbCombos[0].Reaction' has no clip name"},
      {"no flying grabs", [](MoveSet& m) { m._flyingGrabs.clear(); },
       "moves/Lumberjack.json: field '_flyingGrabs' is empty, but one of its elements is picked "
       "at random"},
      {"no walking clip", [](MoveSet& m) { m._walk._animation.clear(); },
       "moves/Lumberjack.json: field '_walk._animation' has no clip name"},
      {"no reactions", [](MoveSet& m) { m._reactions = nullptr; },
       "moves/Lumberjack.json: field '_reactions' is missing"},
      {"no rear kick for the player", [](MoveSet& m) { m._kickBacks = nullptr; },
       "moves/Lumberjack.json: field '_kickBacks' is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    MoveLibrary::Unload();  // the cases change shared sets
    MoveSet moves = MoveLibrary::LoadMoveSet("moves/Lumberjack");
    // The set must pass before it is broken, so the line found afterwards can come only from the
    // break.
    ASSERT_THAT(CheckMoveSet(moves, MoveSetUser::Player), IsEmpty());
    c.breakIt(moves);
    // ElementsAre with one matcher also demands that there is no second line: a broken field must
    // not set off further complaints, such as about the elements of a list that is empty.
    EXPECT_THAT(CheckMoveSet(moves, MoveSetUser::Player), ElementsAre(c.line));
  }
}

// The same set is checked for both users, so the difference in the result comes from the
// MoveSetUser argument alone.
TEST_F(MoveDataTest, AnEnemyMayLeaveOutThePlayersOwnMovesButNotTheRest) {
  MoveSet moves = MoveLibrary::LoadMoveSet("moves/Roxy");
  moves._powerPunchs = moves._ultimateSkill = moves._punchBacks = moves._kickBacks = nullptr;
  moves._powerKicks = nullptr;
  moves._combo = nullptr;
  EXPECT_THAT(CheckMoveSet(moves, MoveSetUser::Enemy), IsEmpty());
  // Six fields are cleared but only four lines come back, so not every one of them is demanded
  // even of a player. Making another field compulsory changes this number.
  EXPECT_EQ(CheckMoveSet(moves, MoveSetUser::Player).size(), 4u);
  // An enemy needs this one too. The six fields cleared before still bring no line, so the one
  // expected below stands alone.
  moves._flyingPunchs = nullptr;
  EXPECT_THAT(CheckMoveSet(moves, MoveSetUser::Enemy),
              ElementsAre("moves/Roxy.json: field '_flyingPunchs' is missing"));
}

// A set written in place has no file of its own to name. The path therefore runs on from the
// parent, through _combos[1] and _movementSets[0] to the move, where the Lumberjack's separately
// stored performance is reported as moves/combos/LumberjackTimber.json.
TEST_F(MoveDataTest, AProblemInASetWrittenInPlaceNamesItsPlaceInTheParentFile) {
  MoveSet moves = MoveLibrary::LoadMoveSet("moves/Roxy");
  // Roxy's second combo writes its performance in place.
  moves._combo->_combos[1]._movementSets[0]->_movements[2]._attack._attackDirection =
      AttackDirection{-1};
  // Here -1 lies below the two valid directions, where the cases above use 2 from beyond them;
  // both ends must be refused.
  EXPECT_THAT(CheckMoveSet(moves, MoveSetUser::Player),
              ElementsAre("moves/combos/RoxyCombos.json: field "
                          "'_combos[1]._movementSets[0]._movements[2]._attack._attackDirection' "
                          "is -1, neither Left nor Right: the victim would get no reaction clip"));
}

// For a move that belongs to no move set the caller says where it lives. The origin's path and the
// field name are joined, so "components[1]" and "_attack" give "components[1]._attack" in front of
// the broken field.
TEST_F(MoveDataTest, AMoveEmbeddedElsewhereIsCheckedAtItsField) {
  AttackO swing;
  swing.Attack._animation = "WeaponSwing1";
  // A clip name and a box with both sides above zero are all that has to be set for the move to
  // pass; the default direction is already valid.
  swing.CollSize = {1.6f, 0.7f};
  const ContentOrigin wrench{"items/2Wrench.json", "components[1]"};
  EXPECT_THAT(CheckAttack(swing, wrench, "_attack"), IsEmpty());
  // Two faults in one move give two lines, in the order the check looks at the fields: the clip
  // comes first although the direction was broken first.
  swing._attackDirection = AttackDirection{3};
  swing.Attack._animation.clear();
  EXPECT_THAT(CheckAttack(swing, wrench, "_attack"),
              ElementsAre("items/2Wrench.json: field 'components[1]._attack.Attack._animation' "
                          "has no clip name",
                          "items/2Wrench.json: field 'components[1]._attack._attackDirection' is "
                          "3, neither Left nor Right: the victim would get no reaction clip"));
}

// The clips loaded with a fighter are every clip it may play, so that no clip
// is read from a file in the middle of a fight: a grab's optional holds and
// knock-out blow too, when a move names them.
TEST_F(MoveDataTest, TheClipsToLoadWithAFighterIncludeAGrabsOptionalClips) {
  struct Case {
    const char* field;
    // A pointer to member lets one loop body set a different clip field in each case.
    std::string GrabAnimations::*clip;
  };
  const Case cases[] = {{"AttackIdle", &GrabAnimations::AttackIdle},
                        {"AttackKO", &GrabAnimations::AttackKO},
                        {"ReactionIdle", &GrabAnimations::ReactionIdle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    MoveLibrary::Unload();  // the cases change shared sets
    MoveSet moves = MoveLibrary::LoadMoveSet("moves/Lumberjack");
    // The made-up name, such as "TestAttackIdle", differs for each field, so finding it shows that
    // this very field was read.
    moves._standingGrabs[0]->_grabbCombos[0].*c.clip = std::string("Test") + c.field;
    // Contains is enough here, as the list also holds the other clips of the set.
    EXPECT_THAT(ClipNamesOf(moves), testing::Contains(std::string("Test") + c.field));
  }
}

}  // namespace
}  // namespace kf
