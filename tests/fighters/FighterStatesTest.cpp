// Jumping and landing, walking off a ledge, lying down and standing up, the
// return to idle and the ChangeState hook, on the test street.
#include <memory>

#include "fighters/FighterStreet.h"
#include "fighters/StateHooks.h"

namespace kf::test {
namespace {

// States are reached in two ways: by playing a move through with RunUntil, which shows the timing,
// or by writing _state directly and calling one transition, which shows the rule alone. In the
// second way no frame may run between the two, or the fighter's own update could change the state
// first.
class FighterStates : public FighterStreet {};

TEST_F(FighterStates, AJumpRisesAboutOneUnitAndItsLandingPlaysLandAndSetsCol2Ground) {
  CharacterControl& fighter = SpawnPlayer({0, 0, 0});
  Frames(5);
  fighter.Jump();
  // Jump does not change the state itself at once; the state follows when the animator gets there,
  // so the test waits up to half a second.
  ASSERT_TRUE(RunUntil([&] { return fighter._state == AnimStates::JUMP; }, 0.5f));
  // Col2Ground goes off for the flight so that the landing can set it again, and Jump is already
  // off, so the same request cannot start a second jump.
  EXPECT_FALSE(AnimatorOf(fighter).GetBool("Col2Ground"));
  EXPECT_FALSE(AnimatorOf(fighter).GetBool("Jump"));
  EXPECT_TRUE(Heard("Jump"));
  float highest = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The height is sampled in the condition, which runs again and again until the landing
        // sound, so the peak is caught without knowing when it comes.
        highest = std::max(highest, Position(fighter).y);
        return Heard("Land");
      },
      3));
  EXPECT_NEAR(highest, 1.0f, 0.15f);
  EXPECT_TRUE(AnimatorOf(fighter).GetBool("Col2Ground"));
  EXPECT_TRUE(RunUntil([&] { return fighter._state == AnimStates::IDLE; }, 2));
}

TEST_F(FighterStates, WalkingOffALedgeHigherThanOneUnitPutsTheFighterInTheAir) {
  // The platform's top is at 1.5, above the one-unit limit, and the start at z = 25 leaves about a
  // unit to walk before the edge near 26.
  CharacterControl& fighter = SpawnPlayer({0, 1.5f, 25});
  Frames(5);
  ASSERT_EQ(fighter._state, AnimStates::IDLE);
  ASSERT_TRUE(RunUntil(
      [&] {
        // Walking is done inside the condition, so the fighter keeps going until the moment it is
        // in the air and not a step further.
        fighter.Movement(vec3(0, 0, 1));
        return fighter._state == AnimStates::AIR;
      },
      2));
  EXPECT_FALSE(AnimatorOf(fighter).GetBool("Col2Ground"));
  EXPECT_GT(Position(fighter).z, 26);
  EXPECT_TRUE(RunUntil([&] { return Heard("Land"); }, 2));
  EXPECT_TRUE(RunUntil([&] { return fighter._state == AnimStates::IDLE; }, 2));
}

TEST_F(FighterStates, AKnockedDownFighterLandsLiesAndStandsUpAfterItsStandUpTime) {
  CharacterControl& fighter = SpawnPlayer({0, 0, 0});
  Frames(5);
  const float startZ = Position(fighter).z;
  // Puts together by hand what a knock-down blow would do: the state, the direction, the
  // animator's bool and trigger, and last the push along the street and upward. The force is fixed
  // so that the distance carried can be checked.
  fighter._state = AnimStates::KNOCKINGDOWN;
  fighter._attackDirection = 1;
  fighter._knockDownForce = 2.875f;  // the middle of a knock-down blow's range
  fighter.SetAnimBool("KnockingDown", true);
  fighter.SetAnimTrigger("KnockDown");
  fighter.AddForce(vec2(fighter._knockDownForce, 2.5f));

  ASSERT_TRUE(RunUntil([&] { return fighter._state == AnimStates::KNOCKDOWN; }, 3));
  EXPECT_TRUE(Heard("Drop"));
  EXPECT_TRUE(Heard("Land"));
  EXPECT_TRUE(AnimatorOf(fighter).GetBool("Col2Ground"));
  // Measured from the first moment KNOCKDOWN is seen. States are only looked at between frames, so
  // both ends can be a frame late, hence the tolerance of two frames below.
  const double lyingSince = world.time().time;
  fighter.ToIDLE();  // lying is not over until the stand-up
  ASSERT_TRUE(RunUntil([&] { return fighter._state == AnimStates::STANDINGUP; }, 3));
  EXPECT_NEAR(world.time().time - lyingSince, fighter._standUpTime, 2 * kFrame);
  EXPECT_TRUE(fighter.GetComponent<PlayerControl>()->_inactive);  // grace while getting up
  const float carried = Position(fighter).z - startZ;
  EXPECT_GE(carried, 2);
  EXPECT_LE(carried, 4);
  EXPECT_TRUE(RunUntil([&] { return fighter._state == AnimStates::IDLE; }, 3));
}

TEST_F(FighterStates, ToIdleIsIgnoredWhileJumpingFallingDownHeldOrDead) {
  CharacterControl& fighter = SpawnEnemy({0, 0, 5});
  Frames(2);
  for (AnimStates state : {AnimStates::IDLE, AnimStates::JUMP, AnimStates::KNOCKINGDOWN,
                           AnimStates::GRABBED, AnimStates::DEATH}) {
    // Zero health is tried as well, because ToIDLE otherwise turns a fighter without health into a
    // dead one. In these states it must not do even that.
    for (float health : {10.0f, 0.0f}) {
      fighter._state = state;
      fighter._currentHealth = health;
      fighter.ToIDLE();
      EXPECT_EQ(fighter._state, state) << AnimStatesName(state) << " with health " << health;
    }
  }
  fighter._state = AnimStates::HIT;
  fighter._currentHealth = 10;
  // The flags of a hold are left over here on purpose: returning to idle must clear them, or the
  // enemy would stay fixed in place after being let go.
  fighter._iamGrabbed = true;
  fighter.GetComponent<EnemyControl>()->_dontMove = true;
  fighter.ToIDLE();
  EXPECT_EQ(fighter._state, AnimStates::IDLE);
  EXPECT_FALSE(fighter._iamGrabbed);
  EXPECT_FALSE(fighter.GetComponent<EnemyControl>()->_dontMove);
  EXPECT_TRUE(fighter.GetComponent<EnemyControl>()->_combatLock);  // re-seeded
}

TEST_F(FighterStates, AFighterWithoutHealthReturningToIdleDiesWithAStandingClip) {
  CharacterControl& fighter = SpawnEnemy({0, 0, 5});
  Frames(2);
  // HIT is a state that ToIDLE may leave, so with no health the same call that would bring IDLE
  // brings DEATH.
  fighter._state = AnimStates::HIT;
  fighter._currentHealth = 0;
  fighter.ToIDLE();
  EXPECT_EQ(fighter._state, AnimStates::DEATH);
  EXPECT_TRUE(AnimatorOf(fighter).GetBool("Death"));
  const AnimationClip* clip = AnimatorOf(fighter).GetClip("Die");
  ASSERT_NE(clip, nullptr);
  // Any clip from the standing list will do, so the test looks for the chosen one among them all
  // instead of expecting a certain one.
  bool standing = false;
  for (const AnimationO& death : fighter._reactions->_diesStand)
    standing = standing || clip->path == "anim/clips/" + death._animation;
  EXPECT_TRUE(standing) << clip->path;
  Frames(10);
  EXPECT_EQ(AnimatorOf(fighter).currentStateName(), "Dead");
}

TEST_F(FighterStates, AnEnemyOutOfHealthByAnyMeansReportsItsDeathToTheLevelOnce) {
  struct Way {
    const char* name;
    float health;
    AnimStates state;
  };
  // Health taken outside a blow (a script, a heal gone wrong) shows at the next return to idle.
  const Way ways[] = {{"no health left", 0, AnimStates::HIT},
                      {"below zero", -2, AnimStates::ATTACK},
                      {"getting up", 0, AnimStates::STANDINGUP}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    CharacterControl& fighter = SpawnEnemy({0, 0, 5});
    Frames(2);
    // The level's count grows from one row to the next, so each row compares with the number it
    // started from.
    const int kills = level->_tkKills;
    fighter._state = way.state;
    fighter._currentHealth = way.health;
    fighter.ToIDLE();
    EXPECT_EQ(fighter._state, AnimStates::DEATH);
    // Health below zero is brought up to 0 on death, so -2 also ends as 0.
    EXPECT_EQ(fighter._currentHealth, 0);
    EXPECT_EQ(level->_tkKills, kills + 1) << "the level hears of it";
    // Both ways into the death check are tried again on the dead fighter; either could count the
    // kill twice if it did not see that the death is already done.
    fighter.ToIDLE();
    fighter.IsDeath();
    EXPECT_EQ(level->_tkKills, kills + 1) << "and only once";
    fighter.gameObject().SetActive(false);
  }
}

TEST_F(FighterStates, AnEmptyDeathListIsReportedWithTheFighterAndFieldAndTheFighterStillDies) {
  CharacterControl& fighter = SpawnEnemy({0, 0, 5});
  fighter.GetComponent<EnemyControl>()->_name = "Knox";
  Frames(2);
  // The fighter gets an empty set of its own. The one it had is shared by fighters of its
  // template, so emptying that in place would change the others too.
  fighter._reactions = std::make_shared<ReactionSet>();
  fighter._state = AnimStates::HIT;
  fighter._currentHealth = 0;
  // Cleared so that the error looked for can only come from the death below and not from the
  // set-up.
  log.Clear();
  fighter.ToIDLE();
  EXPECT_EQ(fighter._state, AnimStates::DEATH);
  EXPECT_TRUE(log.ContainsError(
      "[CharacterControl] Knox: '_diesStand' is empty — nothing to pick, skipped"))
      << testing::PrintToString(log.Errors());
}

TEST_F(FighterStates, ChangeStateWithTheGrabConditionLeavesGrabsAndLyingFightersAlone) {
  CharacterControl& fighter = SpawnEnemy({0, 0, 5});
  Frames(2);
  HookFields checked;
  // The two hooks name the same target in the two forms a hook field can take: the state's name
  // here, its number 12 below. Both must lead to DEFENCE.
  checked.Set("_animStates", HookValue{HookValue::Kind::Text, 0, false, "DEFENCE"});
  checked.Set("_checkGrabCondition", HookValue{HookValue::Kind::Flag, 0, true, ""});
  HookFields plain;
  plain.Set("_animStates", HookValue{HookValue::Kind::Number, 12, false, ""});
  ChangeState guarded(checked);
  ChangeState always(plain);
  struct Case {
    AnimStates before;
    AnimStates withCheck;
  };
  const Case cases[] = {{AnimStates::GRAB, AnimStates::GRAB},
                        {AnimStates::GRABBED, AnimStates::GRABBED},
                        {AnimStates::KNOCKDOWN, AnimStates::KNOCKDOWN},
                        {AnimStates::HIT, AnimStates::DEFENCE},
                        {AnimStates::IDLE, AnimStates::DEFENCE}};
  for (const Case& c : cases) {
    fighter._state = c.before;
    // The hook is called directly, so no animator transition is needed. The state is written again
    // before the second hook, since the first may have changed it.
    guarded.OnStateEnter(AnimatorOf(fighter), {});
    EXPECT_EQ(fighter._state, c.withCheck) << AnimStatesName(c.before);
    fighter._state = c.before;
    always.OnStateEnter(AnimatorOf(fighter), {});
    EXPECT_EQ(fighter._state, AnimStates::DEFENCE) << AnimStatesName(c.before);
  }
}

TEST_F(FighterStates, RaisingTheGuardIsRefusedInTheAirAndLoweringItAlwaysClearsTheBool) {
  CharacterControl& fighter = SpawnPlayer({0, 0, 0});
  Frames(2);
  fighter._state = AnimStates::JUMP;
  fighter.Defence(true);
  EXPECT_EQ(fighter._state, AnimStates::JUMP);
  EXPECT_FALSE(AnimatorOf(fighter).GetBool("Defence"));
  fighter._state = AnimStates::IDLE;
  fighter.Defence(true);
  EXPECT_EQ(fighter._state, AnimStates::DEFENCE);
  EXPECT_TRUE(AnimatorOf(fighter).GetBool("Defence"));
  Frames(3);
  EXPECT_EQ(AnimatorOf(fighter).currentStateName(), "Guard");
  fighter.Defence(false);
  EXPECT_FALSE(AnimatorOf(fighter).GetBool("Defence"));
  // Lowering the guard clears the bool at once, but the state comes back to IDLE only when the
  // animator has left the guard, so this is awaited.
  EXPECT_TRUE(RunUntil([&] { return fighter._state == AnimStates::IDLE; }, 1));
}

}  // namespace
}  // namespace kf::test
