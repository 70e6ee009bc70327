// Grabs: holding, pummelling and releasing for standing, flying and ground
// grabs; separate step counts for two grabs with one set; a resisted grab
// (guard break or miss); the third grab in a row; escape; the partner's death;
// a finisher out of the hold.
#include <gtest/gtest.h>

#include <memory>

#include "fighters/FightFixture.h"

namespace kf::test {
namespace {

// Tests here start a hold with GrabCombo, then press it again or let time pass.
// _waitingGrabReaction tells when a move has ended, _grabStep how far the hold has got, and
// _currentGrab which set was chosen. SetUp turns off chance resistance and the thug's own attacks,
// so a test that wants either behaviour has to bring it about itself.
class FighterGrabs : public Fight {
 protected:
  // The base set-up comes first, because the lines after it change the thug's control, which has
  // to exist by then.
  void SetUp() override {
    Fight::SetUp();
    enemy()._avoidGrabFreq = -1;  // never resists unless a test says so
    enemy()._attackFreq = 0;      // and never strikes on its own
  }

  // Plays the grab through: each move's end is awaited and grab pressed
  // again. Returns the moves played.
  int Pummel(CharacterControl& grabber) {
    // The caller's own GrabCombo has already begun the first move, so the count goes up when a
    // wait ends, not when grab is pressed. A three-move set gives waits ending at 1, 2 and 3 with
    // presses after the first two; the third wait ends with the release, so no press follows it.
    int moves = 0;
    // The cap of ten stops a hold that never lets go from looping forever; the caller's comparison
    // with the set's length then fails.
    while (grabber._grabbed && moves < 10) {
      // Release ends the wait too, so the loop doesn't depend on the waiting flag being cleared
      // when the hold is over. A move that hasn't ended after three seconds leaves the count short
      // instead of hanging the test.
      if (!RunUntil([&] { return !grabber._waitingGrabReaction || !grabber._grabbed; }, 3)) break;
      ++moves;
      if (grabber._grabbed) grabber.GrabCombo(false);
    }
    return moves;
  }

  // The tests check membership in a list because any set of the right kind will do. Call it after
  // GrabCombo, which is what fills in _currentGrab.
  bool GrabIsOneOf(const std::vector<GrabSetRef>& sets) const {
    for (const GrabSetRef& set : sets)
      if (set == player->_currentGrab) return true;
    return false;
  }

  // An empty slot gives an empty string, so comparing it with a clip path fails as an ordinary
  // expectation instead of reading through a null pointer.
  static std::string SlotClip(CharacterControl& fighter, std::string_view slot) {
    const AnimationClip* clip = AnimatorOf(fighter).GetClip(slot);
    return clip ? clip->path : "";
  }
};

TEST_F(FighterGrabs, StandingFlyingAndGroundGrabsHoldPummelAndRelease) {
  struct Case {
    const char* name;
    bool flying;
    bool lying;
  };
  for (const Case& c :
       {Case{"standing", false, false}, Case{"flying", true, false}, Case{"ground", false, true}}) {
    SCOPED_TRACE(c.name);
    // The previous case leaves the player in ATTACK and the thug in HIT or KNOCKDOWN. Both must be
    // idle again, or the next grab would start from the wrong state.
    ASSERT_TRUE(
        RunUntil([&] { return player->_state == AnimStates::IDLE && !player->_attackLock; }, 3));
    ASSERT_TRUE(RunUntil([&] { return thug->_state == AnimStates::IDLE; }, 4));
    thug->transform().SetPosition({0, 0, 1});
    // Full health in each case keeps the damage of earlier holds from adding up to a death in the
    // middle of this one.
    thug->_currentHealth = thug->_maximumHealth;
    player->_standingGrabCount = 0;  // as after a landed blow: no resisting for sure
    // Lying is a matter of the partner's state, not of an argument: GrabCombo gets false here just
    // as for a standing grab, and picks a ground set because the thug is down.
    if (c.lying) thug->KnockDown();

    player->GrabCombo(c.flying);
    ASSERT_TRUE(player->_grabbed);
    EXPECT_EQ(player->_state, AnimStates::GRAB);
    EXPECT_EQ(thug->_state, AnimStates::GRABBED);
    EXPECT_TRUE(thug->_iamGrabbed);
    EXPECT_TRUE(GrabIsOneOf(c.lying    ? player->_groundGrabs
                            : c.flying ? player->_flyingGrabs
                                       : player->_standingGrabs));
    // Sets can differ in length, so the expected number of moves is read from the one that was
    // chosen.
    const GrabSet& set = *player->_currentGrab;
    const int count = static_cast<int>(set._grabbCombos.size());

    const float health = thug->_currentHealth;
    EXPECT_EQ(Pummel(*player), count);
    // Each move of the hold takes _grabDamage once, the last one included: a three-move set costs
    // the partner three times that amount.
    EXPECT_FLOAT_EQ(thug->_currentHealth, health - static_cast<float>(count) * player->_grabDamage);
    EXPECT_FALSE(player->_grabbed);
    // The hold is over but the player is still playing out its last move, hence ATTACK and not
    // IDLE.
    EXPECT_EQ(player->_state, AnimStates::ATTACK);
    EXPECT_FALSE(thug->_iamGrabbed);
    // The last move's _grounded flag decides how the partner is let go: lying on the ground or
    // reeling on its feet.
    EXPECT_EQ(thug->_state,
              set._grabbCombos.back()._grounded ? AnimStates::KNOCKDOWN : AnimStates::HIT);
    EXPECT_EQ(set._comboInd, 0) << "the shared set keeps no count";
    EXPECT_TRUE(Heard("HeavyHit"));
    EXPECT_TRUE(Heard("EnemyKO"));  // the last move's blow
  }
}

TEST_F(FighterGrabs, TheGrabberHoldsItsPartnerInFront) {
  player->GrabCombo(false);
  ASSERT_TRUE(player->_grabbed);
  Frames(3);
  // The distance belongs to the chosen set, so it can be read only after the grab has begun. The
  // models are compared, not the fighters' root objects.
  const float reach = player->_currentGrab->_grapPosition;
  EXPECT_NEAR(thug->model()->transform().position().z,
              player->model()->transform().position().z + reach, 0.05f);
}

TEST_F(FighterGrabs, TwoGrabsWithOneSetCountTheirOwnSteps) {
  // The second pair stands 20 units down the street, so neither grabber can take hold of the
  // other's partner.
  CharacterControl& second = SpawnPlayer({0, 0, 20});
  second.GetComponent<PlayerControl>()->WaitforInput();
  CharacterControl& secondThug = SpawnEnemy({0, 0, 21}, 100);
  // SetUp has quietened the first thug only; this one needs the same treatment or it might resist
  // or strike back.
  secondThug.GetComponent<EnemyControl>()->_avoidGrabFreq = -1;
  secondThug.GetComponent<EnemyControl>()->_attackFreq = 0;
  // One set for both grabbers.
  const GrabSetRef shared = player->_standingGrabs.front();
  // With a single entry in each list, both grabbers are bound to pick the same set object.
  player->_standingGrabs = {shared};
  second._standingGrabs = {shared};
  Frames(5);

  player->GrabCombo(false);
  ASSERT_TRUE(player->_grabbed);
  ASSERT_TRUE(RunUntil([&] { return !player->_waitingGrabReaction; }, 3));
  // The step moves on when a move ends, not when it begins: 0 during the first move, 1 once its
  // wait is over.
  EXPECT_EQ(player->_grabStep, 1);
  // The overlap is the point of the test. A step count kept in the shared set would either start
  // the second grab at 1 or throw the first one back to 0.
  second.GrabCombo(false);  // starts while the first is one move in
  ASSERT_TRUE(second._grabbed);
  EXPECT_EQ(second._grabStep, 0);
  EXPECT_EQ(player->_grabStep, 1);

  const int count = static_cast<int>(shared->_grabbCombos.size());
  int firstMoves = 1, secondMoves = 1;  // each grab began with its first move
  // Both grabs advance in the same frames until both are released; 600 frames bound the loop if
  // one never ends.
  for (int frame = 0; frame < 600 && (player->_grabbed || second._grabbed); ++frame) {
    for (CharacterControl* grabber : {player, &second}) {
      ASSERT_LE(grabber->_grabStep, count);
      if (grabber->_grabbed && !grabber->_waitingGrabReaction) {
        grabber->GrabCombo(false);
        // The conditional yields the variable itself, so the increment lands in the counter of the
        // grabber that pressed.
        ++(grabber == player ? firstMoves : secondMoves);
      }
    }
    world.Frame(kFrame);
  }
  EXPECT_EQ(firstMoves, count);
  EXPECT_EQ(secondMoves, count);
  EXPECT_FLOAT_EQ(thug->_currentHealth,
                  thug->_maximumHealth - static_cast<float>(count) * player->_grabDamage);
  EXPECT_FLOAT_EQ(secondThug._currentHealth,
                  secondThug._maximumHealth - static_cast<float>(count) * second._grabDamage);
}

TEST_F(FighterGrabs, AGrabOnAGuardNeverHoldsAndReleasesItGuardDownAQuarterSecondLater) {
  thug->Defence(true);
  ASSERT_EQ(thug->_state, AnimStates::DEFENCE);
  const float health = thug->_currentHealth;
  player->GrabCombo(false);
  EXPECT_FALSE(player->_grabbed);
  EXPECT_EQ(SlotClip(*player, "Attack"),
            "anim/clips/" + player->_currentGrab->_grabbCombos.front().Attack);
  // The guard should fall at 0.25 seconds. The checks at 0.2 and 0.3 seconds lie on either side of
  // that moment.
  Simulate(0.2f);
  EXPECT_EQ(thug->_state, AnimStates::DEFENCE);
  Simulate(0.1f);
  EXPECT_EQ(thug->_state, AnimStates::HIT);
  EXPECT_FALSE(AnimatorOf(*thug).GetBool("Defence"));
  EXPECT_EQ(player->_state, AnimStates::ATTACK);
  // Another half second lets the grabber's move play on, so a blow landing late would still show
  // in the health.
  Simulate(0.5f);
  EXPECT_FLOAT_EQ(thug->_currentHealth, health) << "a grab that never held hurts no one";
}

TEST_F(FighterGrabs, AGrabOnAPartnerStrikingBackIsAMiss) {
  enemy()._eskivFreq = 0;
  // The lock is cleared so that the punch can start. The thug must already be in ATTACK when the
  // grab comes, since that is what turns it into a miss.
  thug->_attackLock = false;
  thug->PunchCombo();
  ASSERT_EQ(thug->_state, AnimStates::ATTACK);
  player->GrabCombo(false);
  EXPECT_FALSE(player->_grabbed);
  EXPECT_NE(thug->_state, AnimStates::GRABBED);
  EXPECT_TRUE(player->_attackLock);
  // A miss plays the player's empty grab, unlike a grab on a guard, which plays the first move of
  // the chosen set.
  EXPECT_EQ(SlotClip(*player, "Attack"), "anim/clips/" + player->_grabEmpty._animation);
}

TEST_F(FighterGrabs, ThePlayersThirdGrabInARowWithoutALandedBlowIsAlwaysResisted) {
  // The first two grabs hold and bring _standingGrabCount to 2; the third finds it there, is
  // resisted and leaves it at 2. SetUp has ruled out resistance by chance, so the count alone
  // decides.
  for (int grab = 1; grab <= 3; ++grab) {
    SCOPED_TRACE(grab);
    ASSERT_TRUE(
        RunUntil([&] { return player->_state == AnimStates::IDLE && !player->_attackLock; }, 4));
    ASSERT_TRUE(RunUntil([&] { return thug->_state == AnimStates::IDLE; }, 4));
    thug->transform().SetPosition({0, 0, 1});
    player->GrabCombo(false);
    if (grab < 3) {
      ASSERT_TRUE(player->_grabbed);
      // No further press: the partner breaks free.
      ASSERT_TRUE(RunUntil([&] { return !player->_grabbed; }, 4));
    } else {
      EXPECT_FALSE(player->_grabbed);
      // A resisting partner may either guard or strike back, and both outcomes are accepted.
      EXPECT_TRUE(thug->_state == AnimStates::DEFENCE || thug->_state == AnimStates::ATTACK);
    }
  }
  EXPECT_EQ(player->_standingGrabCount, 2);
}

TEST_F(FighterGrabs, APartnerEscapingAGroundGrabStandsUpThreeQuartersOfASecondLater) {
  thug->KnockDown();
  player->GrabCombo(false);
  ASSERT_TRUE(player->_grabbed);
  ASSERT_TRUE(player->_groundGrab);
  ASSERT_TRUE(RunUntil([&] { return !player->_waitingGrabReaction; }, 3));
  // Clearing the sounds after the first move makes sure that the whoosh heard below comes from the
  // escape.
  sounds.clear();
  ASSERT_TRUE(
      RunUntil([&] { return !player->_grabbed; }, player->_currentGrab->_releaseTime + 0.1f));
  EXPECT_EQ(thug->_state, AnimStates::KNOCKDOWN);
  EXPECT_TRUE(Heard("Whoosh"));
  // One move has ended, so the hold stands at step 1, and that step's release clip is the one
  // played.
  EXPECT_EQ(SlotClip(*player, "Attack"),
            "anim/clips/" + player->_currentGrab->_grabbCombos[1].AttackRelease);
  // Standing up is due 0.75 seconds after the escape; the thug is checked at 0.7 and again at 0.8.
  Simulate(0.7f);
  EXPECT_EQ(thug->_state, AnimStates::KNOCKDOWN);
  Simulate(0.1f);
  EXPECT_EQ(thug->_state, AnimStates::STANDINGUP);
}

TEST_F(FighterGrabs, APartnerDyingMidSequenceEndsTheGrabWithTheKnockOutClip) {
  // Knee, knee, throw: dying at the first knee leaves two moves.
  for (const GrabSetRef& set : player->_standingGrabs)
    if (set->_grabbCombos.size() == 3) player->_standingGrabs = {set};
  ASSERT_EQ(player->_standingGrabs.front()->_grabbCombos.size(), 3u);
  // Half of one blow's damage is all the health there is, so the first blow kills.
  thug->_currentHealth = player->_grabDamage * 0.5f;
  player->GrabCombo(false);
  ASSERT_TRUE(player->_grabbed);
  ASSERT_TRUE(RunUntil([&] { return thug->_state == AnimStates::DEATH; }, 2));
  EXPECT_FALSE(player->_grabbed);
  EXPECT_EQ(player->_state, AnimStates::ATTACK);
  EXPECT_FALSE(AnimatorOf(*player).GetBool("Grab"));
  // Death comes during the first move, before the step advances, so the knock-out clip is that of
  // move 0.
  EXPECT_EQ(SlotClip(*player, "Attack"),
            "anim/clips/" + player->_standingGrabs.front()->_grabbCombos[0].AttackKO);
  // Time runs on to show that no later step of the broken-off hold takes the thug out of DEATH.
  Simulate(1.5f);
  EXPECT_EQ(thug->_state, AnimStates::DEATH);
}

TEST_F(FighterGrabs, TheHealthAGrabBlowTakesIsReportedUpToTheHealthThereWas) {
  // The first pass has health to spare and reports the full _grabDamage; the second has half of it
  // and must report just that half.
  for (const float health : {100.0f, player->_grabDamage * 0.5f}) {
    SCOPED_TRACE(health);
    thug->_state = AnimStates::IDLE;
    thug->_currentHealth = health;
    const float dealt = level->_tkDmgDealt;
    ASSERT_TRUE(PressWhenFree(*player, [&] { player->GrabCombo(false); }));
    ASSERT_TRUE(player->_grabbed);
    // Waiting for the first drop in health measures one blow, before any further move could add to
    // the total.
    ASSERT_TRUE(RunUntil([&] { return thug->_currentHealth < health; }, 2));
    EXPECT_NEAR(level->_tkDmgDealt - dealt, std::min(health, player->_grabDamage), 1e-4f);
    // Grab isn't pressed again, so the hold ends by itself before the next pass starts a new one.
    ASSERT_TRUE(RunUntil([&] { return !player->_grabbed; }, 6));
  }
}

TEST_F(FighterGrabs, PunchingDuringAHoldPlaysAFinisherThatLandsOnThePartnerReleasedIntoHit) {
  for (const GrabSetRef& set : player->_standingGrabs)
    if (set->_grabbCombos.size() == 3) player->_standingGrabs = {set};
  player->GrabCombo(false);
  ASSERT_TRUE(RunUntil([&] { return !player->_waitingGrabReaction; }, 3));
  // Health is read after the first move's blow, so the drop checked at the end belongs to the
  // finisher.
  const float health = thug->_currentHealth;
  player->PunchCombo();
  EXPECT_EQ(player->_state, AnimStates::ATTACK);
  // The punch changes the player's state at once, while the release of the partner is checked a
  // frame later.
  Frames(1);
  EXPECT_FALSE(player->_grabbed);
  EXPECT_EQ(thug->_state, AnimStates::HIT);
  ASSERT_TRUE(FinishBlow(*player));
  EXPECT_LT(thug->_currentHealth, health);
}

}  // namespace
}  // namespace kf::test
