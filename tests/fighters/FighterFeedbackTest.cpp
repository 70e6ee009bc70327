// The fight as the player sees and feels it, with the level scene's feedback
// pieces in place: each blow that lands sounds, shakes the camera and shows
// its number; knock-downs stop time; deaths report once and blink out.
#include "arena/FloatingDamage.h"
#include "fighters/FightFixture.h"

namespace kf::test {
namespace {

class FightFeedback : public Fight {
 protected:
  void SetUp() override {
    AddFeedback();
    Fight::SetUp();
  }
  int Numbers() const { return static_cast<int>(world.FindObjectsOfType<FloatingDamage>().size()); }
  // The largest shake offset over the next frames.
  float ShakeOver(int frames) {
    float most = 0;
    for (int i = 0; i < frames; ++i) {
      world.Frame(kFrame);
      most = std::max(most, glm::length(camShake->transform().localPosition));
    }
    return most;
  }
};

TEST_F(FightFeedback, EveryBlowThatLandsSoundsShakesAndShowsItsNumber) {
  for (int blow = 0; blow < 2; ++blow) {
    ASSERT_TRUE(PressWhenFree(*player, [&] { player->PunchCombo(); }));
    const int numbers = Numbers();
    const float health = thug->_currentHealth;
    ASSERT_TRUE(RunUntil([&] { return thug->_currentHealth < health; }, 1)) << "blow " << blow;
    EXPECT_EQ(Numbers(), numbers + 1);
    EXPECT_GE(Playing("NormalHit"), 1);
    EXPECT_GE(Playing("Hurt"), 1);
    EXPECT_GT(ShakeOver(10), 0) << "blow " << blow;
  }
  const FloatingDamage& number = *world.FindObjectsOfType<FloatingDamage>().back();
  EXPECT_FLOAT_EQ(number.color.r, number._orange.r) << "orange over an enemy";
}

TEST_F(FightFeedback, AKnockDownStopsTimeAndThePlayerFeelsHeavyAndPlainBlows) {
  // A knock-down blow on the thug: heavy sound, its voice, a hit-stop.
  thug->_attackDirection = 1;
  thug->MakeReaction(player->_punches[0]->_attacks.back(), 1, nullptr, true, true);
  EXPECT_EQ(thug->_state, AnimStates::KNOCKINGDOWN);
  EXPECT_GE(Playing("HeavyHit"), 1);
  EXPECT_GE(Playing("EnemyKO"), 1);
  EXPECT_TRUE(hitStop->running());
  EXPECT_FLOAT_EQ(world.time().timeScale, 0.5f);

  player->_attackDirection = -1;
  player->MakeReaction(thug->_punches[0]->_attacks[0], 0.5f, nullptr, true, true);
  EXPECT_EQ(haptics.light, 1);
  playerControl()._inactive = false;
  player->_state = AnimStates::IDLE;
  player->MakeReaction(thug->_punches[0]->_attacks.back(), 0.5f, nullptr, true, true);
  EXPECT_EQ(haptics.strong, 1);
  EXPECT_GE(Playing("PlayerKO"), 1);
}

TEST_F(FightFeedback, APowerPunchPullsTheCameraAndItsLandingPushesItBack) {
  player->PowerPunchCombo();
  EXPECT_FLOAT_EQ(camFollow->_dt, 2);
  EXPECT_FLOAT_EQ(camFollow->_dh, 1);
  EXPECT_TRUE(player->powerUpEffectLeft->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return thug->_currentHealth < thug->_maximumHealth; }, 1));
  EXPECT_FLOAT_EQ(camFollow->_dt, 0);
  EXPECT_FLOAT_EQ(camFollow->_dh, 0);
  Simulate(1.1f);
  EXPECT_FALSE(player->powerUpEffectLeft->activeSelf()) << "the hand effects end a second later";
}

// A coroutine that counts the frames it runs, to see a fighter's sequences end.
Sequence CountFrames(int* frames) {
  while (true) {
    ++*frames;
    co_await NextFrame();
  }
}

TEST_F(FightFeedback, ADeadEnemyStopsItsOwnCallsReportsOnceAndBlinksOut) {
  thug->_currentHealth = 1;
  int frames = 0;
  thug->StartSequence(CountFrames(&frames));
  thug->StandUpInvoke(5);
  ASSERT_TRUE(PressWhenFree(*player, [&] { player->PunchCombo(); }));
  ASSERT_TRUE(RunUntil([&] { return thug->_state == AnimStates::DEATH; }, 1));
  const int framesAtDeath = frames;
  EXPECT_FALSE(thug->IsInvoking());
  EXPECT_EQ(level->_tkKills, 1);
  EXPECT_GE(Playing("EnemyDeath"), 1);
  EXPECT_TRUE(AnimatorOf(*thug).GetBool("Death"));

  EXPECT_TRUE(thug->IsDeath());
  thug->_attackDirection = 1;
  thug->MakeReaction(player->_punches[0]->_attacks[0], 1, nullptr, true, true);
  EXPECT_FALSE(thug->CanReact(player->_punches[0]->_attacks[0]));
  Simulate(1);
  EXPECT_EQ(frames, framesAtDeath) << "its sequences ended with it";
  EXPECT_EQ(level->_tkKills, 1) << "reported exactly once";
  EXPECT_TRUE(thug->gameObject().activeSelf());
  Simulate(2.2f);
  EXPECT_FALSE(thug->gameObject().activeSelf()) << "blinked out";
}

TEST_F(FightFeedback, ADeadPlayerReportsOnceAndStaysOutOfReach) {
  player->_currentHealth = 0.1f;
  player->_attackDirection = -1;
  player->MakeReaction(thug->_punches[0]->_attacks[0], 1, nullptr, true, true);
  EXPECT_EQ(player->_state, AnimStates::DEATH);
  EXPECT_EQ(level->_tkDeaths, 1);
  EXPECT_TRUE(playerControl()._inactive);
  EXPECT_GE(Playing("PlayerDeath"), 1);
  Simulate(2);
  EXPECT_TRUE(playerControl()._inactive) << "a dead player's grace never ends";
  EXPECT_TRUE(player->IsDeath());
  EXPECT_EQ(level->_tkDeaths, 1);
}

}  // namespace
}  // namespace kf::test
