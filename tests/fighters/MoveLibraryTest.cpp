/*
 * Reads move sets from the game's content files and from inline JSON texts, then compares the
 * parsed values, the shared pointers, the count of files read and the logged error lines. The
 * fixture unloads the cache around each test, so an exact FilesRead count holds whichever test ran
 * before. A set named by its path comes out of that cache as a shared object, while a set written
 * in place is built along with its parent. A bad field does not stop a parse: it falls back to its
 * default or to null, and a log line names it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fighters/MoveCheck.h"
#include "fighters/MoveDataFixture.h"
#include "fighters/MoveLibrary.h"

namespace kf {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(MoveDataTest, StarterFightersLoadWithoutErrorsAndPassTheCheck) {
  for (const char* fighter : {"moves/Lumberjack", "moves/Roxy"}) {
    SCOPED_TRACE(fighter);
    // A fresh capture per fighter ties errors to the traced name. The cache is not emptied between
    // the two, so a set they share is read, and would be reported, under the first fighter.
    LogCapture capture;
    const MoveSet moves = MoveLibrary::LoadMoveSet(fighter);
    // The whole error log must be empty, so lines from the resource layer count here as well as
    // content errors.
    EXPECT_THAT(capture.Errors(), IsEmpty());
    EXPECT_THAT(CheckMoveSet(moves, MoveSetUser::Player), IsEmpty());
  }
}

TEST_F(MoveDataTest, AFighterFileIsReadIntoItsMoveSet) {
  const MoveSet moves = MoveLibrary::LoadMoveSet("moves/Lumberjack");
  // The size checks are ASSERTs because the lines after them index into the lists; a short list
  // ends the test instead of reading past its end.
  ASSERT_EQ(moves._punches.size(), 2u);
  const AttackSet& jabs = *moves._punches[0];
  EXPECT_TRUE(jabs._comboStyle);
  ASSERT_EQ(jabs._attacks.size(), 4u);
  const AttackO& finisher = jabs._attacks[3];
  EXPECT_EQ(finisher.Attack._animation, "Punch4");
  EXPECT_FLOAT_EQ(finisher.Attack._animationSpeed, 0.9f);
  EXPECT_EQ(finisher._attackDirection, AttackDirection::Right);
  EXPECT_TRUE(finisher._poweredAttack);
  EXPECT_TRUE(finisher._knockDown);
  EXPECT_EQ(finisher.CollSize, vec2(1.45f, 0.7f));
  // A set is named by its path without the extension, but its origin holds the file name with
  // ".json".
  EXPECT_EQ(jabs.origin.file, "moves/attacks/LumberjackJabChain.json");

  ASSERT_TRUE(moves._ultimateSkill);
  EXPECT_TRUE(moves._ultimateSkill->_attacks[0]._isUltimate);
  EXPECT_EQ(moves._ultimateSkill->_attacks[0]._attackStyle, AttackStyle::PowerAttack);
  ASSERT_TRUE(moves._reactions);
  EXPECT_TRUE(moves._reactions->_rightFaceWeak[0]._mirrorAnimation);
  ASSERT_EQ(moves._combo->_combos.size(), 4u);
  EXPECT_EQ(moves._combo->_combos[0]._comboIndex, 112);
  EXPECT_EQ(moves._combo->_combos[0]._movementSets.size(), 2u);
  const GrabSet& knee = *moves._standingGrabs[0];
  EXPECT_EQ(knee._grabbCombos.back().AttackIdle, "");  // optional clip left out
  EXPECT_TRUE(knee._grabbCombos.back()._grounded);
}

// Sharing is checked by comparing pointers, since two equal copies would pass a comparison of
// values but would not share their running state.
TEST_F(MoveDataTest, ASetNamedByTwoFightersIsReadOnceAndShared) {
  MoveSet lumberjack = MoveLibrary::LoadMoveSet("moves/Lumberjack");
  const int filesAfterOne = MoveLibrary::FilesRead();
  const MoveSet roxy = MoveLibrary::LoadMoveSet("moves/Roxy");

  EXPECT_EQ(lumberjack._reactions.get(), roxy._reactions.get());
  EXPECT_EQ(lumberjack._groundKicks.get(), roxy._groundKicks.get());
  EXPECT_EQ(lumberjack._combo->_combos[0]._movementSets[0].get(),
            roxy._combo->_combos[0]._movementSets[0].get());  // the shared "StreetRush"
  // Sharing goes by path: the two fighters name different first punch chains, so these are
  // separate objects.
  EXPECT_NE(lumberjack._punches[0].get(), roxy._punches[0].get());

  // The grab step counter lives in the shared set: both fighters see one counter.
  lumberjack._standingGrabs[0]->_comboInd = 2;
  // Written through one fighter and read through the other. Code that changes this counter for one
  // fighter must expect the other to see the change.
  EXPECT_EQ(roxy._standingGrabs[0]->_comboInd, 2);

  // A second fighter loading everything again reads only its own file.
  const int filesAfterBoth = MoveLibrary::FilesRead();
  EXPECT_GT(filesAfterBoth, filesAfterOne);
  // LoadMoveSet parses the fighter's own file again on each call, but the sets named in it come
  // from the cache, hence exactly one more read.
  MoveLibrary::LoadMoveSet("moves/Roxy");
  EXPECT_EQ(MoveLibrary::FilesRead(), filesAfterBoth + 1);
}

// MoveSetAt caches the fighter's whole set, unlike LoadMoveSet, which builds a new MoveSet from
// the file each time.
TEST_F(MoveDataTest, AFightersFileIsReadOnceAndSharedByEveryFighterNamingIt) {
  const auto first = MoveLibrary::MoveSetAt("moves/Roxy");
  const int filesAfterFirst = MoveLibrary::FilesRead();
  const auto second = MoveLibrary::MoveSetAt("moves/Roxy");
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(MoveLibrary::FilesRead(), filesAfterFirst);
  // Guards against two equal pointers to an empty set, which is what a file that failed to load
  // would give.
  ASSERT_FALSE(first->_punches.empty());

  // A missing file is an empty set, reported once.
  LogCapture capture;
  // The returned pointer can be followed even for a missing file: the caller gets an empty set,
  // not null.
  EXPECT_TRUE(MoveLibrary::MoveSetAt("moves/Nobody")->_punches.empty());
  // The second request for the same missing file must add no line, which the count of one below
  // proves.
  MoveLibrary::MoveSetAt("moves/Nobody");
  EXPECT_EQ(capture.Errors().size(), 1u);

  // After an unload (a content reload) the file is read again.
  MoveLibrary::Unload();
  EXPECT_NE(MoveLibrary::MoveSetAt("moves/Roxy").get(), nullptr);
  EXPECT_GT(MoveLibrary::FilesRead(), 0);
}

TEST_F(MoveDataTest, AMissingSetIsReportedOncePerFileAndByEveryFieldNamingIt) {
  LogCapture capture;
  const MoveSet moves = MoveLibrary::ParseMoveSet(
      R"({"_idle": {"_animation": "Idle"}, "_punches": ["moves/attacks/Nowhere"], "_kicks": ["moves/attacks/Nowhere"]})",
      "inline.json");
  // The failed entry stays in the list as null instead of being dropped, so later entries keep
  // their index, and code walking the list has to expect null.
  EXPECT_EQ(moves._punches, std::vector<AttackSetRef>{nullptr});
  // Each field that names the missing set gets its own line, in the order _punches, then _kicks,
  // because each one has to be corrected in the content.
  EXPECT_THAT(ContentErrors(capture),
              ElementsAre("[Content] inline.json: field '_punches[0]' names the set "
                          "\"moves/attacks/Nowhere\", which could not be loaded",
                          "[Content] inline.json: field '_kicks[0]' names the set "
                          "\"moves/attacks/Nowhere\", which could not be loaded"));
  EXPECT_EQ(capture.Errors().size(), 3u);  // the resource layer names the file once
  // A failed read counts too, and the second field does not try the file again. The inline text
  // itself is not counted as a file.
  EXPECT_EQ(MoveLibrary::FilesRead(), 1);
}

TEST_F(MoveDataTest, EnumerationsAreReadByNameOrByNumber) {
  // The attack text is only the inside of a JSON object; the loop below wraps it in braces and a
  // one-entry _attacks list.
  struct Case {
    const char* attack;
    AttackStyle style;
    AttackType type;
    AttackDirection direction;
  };
  // Numbers and names must reach the same value, such as 3 and "GroundAttack". A whole number
  // written as 1.0 is accepted, while 1.5 is refused in the broken documents below. The last case
  // leaves out _attackStyle and so expects the default, NormalAttack.
  const Case cases[] = {
      {R"("_attackStyle": "PowerAttack", "_attackType": "GroundAttack", "_attackDirection": "Right")",
       AttackStyle::PowerAttack, AttackType::GroundAttack, AttackDirection::Right},
      {R"("_attackStyle": 2, "_attackType": 3, "_attackDirection": 1)", AttackStyle::PowerAttack,
       AttackType::GroundAttack, AttackDirection::Right},
      {R"("_attackStyle": 1.0, "_attackType": "BoddyAttack", "_attackDirection": 0)",
       AttackStyle::FlyingAttack, AttackType::BoddyAttack, AttackDirection::Left},
      // Any direction number is kept for the game to refuse; the content check reports it.
      {R"("_attackType": 4, "_attackDirection": 7)", AttackStyle::NormalAttack,
       AttackType::JumpAttack, static_cast<AttackDirection>(7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack);
    LogCapture capture;
    const AttackSet set = MoveLibrary::ParseAttackSet(
        std::string(R"({"_attacks": [{)") + c.attack + "}]}", "inline.json");
    EXPECT_THAT(capture.Errors(), IsEmpty());
    ASSERT_EQ(set._attacks.size(), 1u);
    EXPECT_EQ(set._attacks[0]._attackStyle, c.style);
    EXPECT_EQ(set._attacks[0]._attackType, c.type);
    EXPECT_EQ(set._attacks[0]._attackDirection, c.direction);
  }
}

// The bad values stand before and between good ones, so a parser that gave up at the first error
// would lose _attackStyle and _knockDown.
TEST_F(MoveDataTest, ABadValueKeepsItsDefaultAndTheValuesAroundItAreRead) {
  LogCapture capture;
  const AttackSet set = MoveLibrary::ParseAttackSet(
      R"({"_attacks": [{"_attackType": "Face", "_attackStyle": "PowerAttack", "_hitPosition": "x",
                        "_knockDown": true}]})",
      "inline.json");
  ASSERT_EQ(set._attacks.size(), 1u);
  // FaceAttack is the default here, not a match on the shortened name "Face"; that name is one of
  // the two errors counted below.
  EXPECT_EQ(set._attacks[0]._attackType, AttackType::FaceAttack);
  EXPECT_FLOAT_EQ(set._attacks[0]._hitPosition, 0.0f);
  EXPECT_EQ(set._attacks[0]._attackStyle, AttackStyle::PowerAttack);
  EXPECT_TRUE(set._attacks[0]._knockDown);
  EXPECT_EQ(capture.Errors().size(), 2u);
}

// A refused clip rate or hit box never reaches the fighter: the default stays.
TEST_F(MoveDataTest, ARefusedRateOrHitBoxKeepsItsDefault) {
  LogCapture capture;
  const AttackSet attacks = MoveLibrary::ParseAttackSet(
      R"({"_attacks": [{"Attack": {"_animation": "Punch1", "_animationSpeed": -2},
                        "CollSize": [-1.2, 0.7]}]})",
      "inline.json");
  ASSERT_EQ(attacks._attacks.size(), 1u);
  EXPECT_FLOAT_EQ(attacks._attacks[0].Attack._animationSpeed, 1.0f);
  // The box is refused as a whole: one negative side also discards the valid 0.7 beside it.
  EXPECT_EQ(attacks._attacks[0].CollSize, vec2(0, 0));
  // Zero is refused just like a negative rate, and the grab's own _animSpeed follows the same rule
  // as an attack clip's _animationSpeed.
  const GrabSet grab =
      MoveLibrary::ParseGrabSet(R"({"_grabbCombos": [{"_animSpeed": 0}]})", "inline.json");
  ASSERT_EQ(grab._grabbCombos.size(), 1u);
  EXPECT_FLOAT_EQ(grab._grabbCombos[0]._animSpeed, 1.0f);
  // One line each for the clip rate, the hit box and the grab's rate.
  EXPECT_EQ(capture.Errors().size(), 3u);
}

// Each broken document gives exactly the expected lines.
TEST_F(MoveDataTest, BrokenDocumentsNameTheFileAndTheField) {
  // Chooses which Parse function reads the text, since each kind of set knows its own fields.
  enum Kind { Attacks, Grab, Reactions, Combos, Moves };
  struct Case {
    Kind kind;
    const char* text;
    std::vector<std::string> errors;
  };
  // The expected lines stand in the order they are logged, which need not be the order in the
  // text: _hitPosition is reported before CollSize although it is written after it, and the
  // unknown _leftFaceWeek comes after the bad _ground. A suggestion appears only where a known
  // field is close. _comboInd gets none: the grab set has such a member, but it is a running
  // counter, not content. The Moves texts carry an _idle because leaving it out is an error of its
  // own, as the last case shows.
  const Case cases[] = {
      {Attacks,
       R"({"_attacks": [{"_attackType": "Face", "_hitPosition": 1.2}]})",
       {"[Content] inline.json: field '_attacks[0]._attackType' names no AttackType \"Face\" "
        "(FaceAttack, BoddyAttack, LegAttack, GroundAttack, JumpAttack)"}},
      {Attacks,
       R"({"_attacks": [{"_attackStyle": 3}]})",
       {"[Content] inline.json: field '_attacks[0]._attackStyle' is no AttackStyle number (0 to "
        "2)"}},
      {Attacks,
       R"({"_attacks": [{"_attackDirection": "Up"}]})",
       {"[Content] inline.json: field '_attacks[0]._attackDirection' names no AttackDirection "
        "\"Up\" (Left, Right)"}},
      {Attacks,
       R"({"_attacks": [{"_attackType": true}]})",
       {"[Content] inline.json: field '_attacks[0]._attackType' is neither a name nor a number of "
        "AttackType"}},
      {Attacks,
       R"({"_attacks": [{"_attackType": 1.5}]})",
       {"[Content] inline.json: field '_attacks[0]._attackType' must be an integer"}},
      {Attacks,
       R"({"_attacks": [{"Attack": {"_animation": "Punch1", "_animationSped": 2}}]})",
       {"[Content] inline.json: unknown field '_attacks[0].Attack._animationSped' (did you mean "
        "'_animationSpeed'?)"}},
      {Attacks,
       R"({"_attacks": [{"CollSize": [1.2], "_hitPosition": "high"}]})",
       {"[Content] inline.json: field '_attacks[0]._hitPosition' must be a number",
        "[Content] inline.json: field '_attacks[0].CollSize' must be [x, y]"}},
      {Attacks,
       R"({"_comboStyle": "yes", "_attacks": {}})",
       {"[Content] inline.json: field '_comboStyle' must be true or false",
        "[Content] inline.json: field '_attacks' must be a list"}},
      {Attacks, R"({"_attacks": [}})", {"[Content] inline.json is not valid JSON"}},
      {Attacks, R"([{"_attacks": []}])", {"[Content] inline.json must be an object"}},
      {Grab,
       R"({"_grabbCombos": [{"Attack": 3}], "_comboInd": 2})",
       {"[Content] inline.json: field '_grabbCombos[0].Attack' must be a text",
        "[Content] inline.json: unknown field '_comboInd'"}},
      {Reactions,
       R"({"_leftFaceWeek": [], "_ground": {"_animation": "HitGround1"}})",
       {"[Content] inline.json: field '_ground' must be a list",
        "[Content] inline.json: unknown field '_leftFaceWeek' (did you mean '_leftFaceWeak'?)"}},
      {Combos,
       R"({"_combos": [{"_comboIndex": "112", "_movementSets": [{"_movements": [{"_delay": 0.3, "_atack": {}}]}]}]})",
       {"[Content] inline.json: field '_combos[0]._comboIndex' must be an integer",
        "[Content] inline.json: unknown field '_combos[0]._movementSets[0]._movements[0]._atack' "
        "(did you mean '_attack'?)"}},
      {Moves,
       R"({"_idle": {}, "_punches": [42], "_kicks": "moves/attacks/RoxyKickChain", "_combo": true})",
       {"[Content] inline.json: field '_punches[0]' must be a set's resource path or a set "
        "written in place",
        "[Content] inline.json: field '_kicks' must be a list",
        "[Content] inline.json: field '_combo' must be a set's resource path or a set written in "
        "place"}},
      {Moves,
       R"({"_idle": "Idle", "_grabs": []})",
       {"[Content] inline.json: field '_idle' must be an object",
        "[Content] inline.json: unknown field '_grabs'"}},
      {Moves,
       R"({"_walk": {"_animation": "Walk"}})",
       {"[Content] inline.json: field '_idle' is missing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture capture;
    // The parsed sets are thrown away, as this test looks only at what was logged.
    switch (c.kind) {
      case Attacks:
        MoveLibrary::ParseAttackSet(c.text, "inline.json");
        break;
      case Grab:
        MoveLibrary::ParseGrabSet(c.text, "inline.json");
        break;
      case Reactions:
        MoveLibrary::ParseReactionSet(c.text, "inline.json");
        break;
      case Combos:
        MoveLibrary::ParseComboSet(c.text, "inline.json");
        break;
      case Moves:
        MoveLibrary::ParseMoveSet(c.text, "inline.json");
        break;
    }
    // Compares the full error list and not just the content lines, so one extra line from any
    // layer fails the case. The _kicks text, for example, must be refused for its shape alone.
    EXPECT_EQ(capture.Errors(), c.errors);
  }
}

// The text has no _idle, which logs an error but does not keep the other fields from being read.
TEST_F(MoveDataTest, ASetWrittenInPlaceBelongsToItsParentAndKnowsWhere) {
  const MoveSet moves = MoveLibrary::ParseMoveSet(
      R"({"_groundPunches": {"_attacks": [{"Attack": {"_animation": "GroundPunch1"}}]},
          "_standingGrabs": ["moves/grabs/KneeAndThrow", {"_grapPosition": 0.5}]})",
      "inline.json");
  ASSERT_TRUE(moves._groundPunches);
  EXPECT_EQ(moves._groundPunches->_attacks[0].Attack._animation, "GroundPunch1");
  // A set written in place takes the file of its parent and adds the field path, so a later
  // message can point at the exact spot.
  EXPECT_EQ(moves._groundPunches->origin.file, "inline.json");
  EXPECT_EQ(moves._groundPunches->origin.field, "_groundPunches");
  ASSERT_EQ(moves._standingGrabs.size(), 2u);
  EXPECT_EQ(moves._standingGrabs[0]->origin.file, "moves/grabs/KneeAndThrow.json");
  // In a list the field path includes the index, here the second entry, which tells apart several
  // sets written in the same field.
  EXPECT_EQ(moves._standingGrabs[1]->origin.field, "_standingGrabs[1]");
  EXPECT_FLOAT_EQ(moves._standingGrabs[1]->_grapPosition, 0.5f);
  EXPECT_EQ(MoveLibrary::FilesRead(), 1);  // only the named grab came from a file
}

}  // namespace
}  // namespace kf
