// The fight as the player sees and feels it, with the level scene's feedback
// pieces in place: each blow that lands sounds, shakes the camera and shows
// its number; knock-downs stop time; deaths report once and blink out.
#include <functional>
#include <string>

#include "arena/FloatingDamage.h"
#include "fighters/FightFixture.h"
#include "fighters/StateHooks.h"
#include "level/LevelDesignScript.h"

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
      most = std::max(most, glm::length(camShake->transform().localPosition()));
    }
    return most;
  }
};

// The track the music player plays now, or "none".
std::string TrackOf(const GiveMeTheMusic& music) {
  for (const AudioClips& track : music.AudioList)
    for (const auto& clip : track.clip)
      if (clip && clip == music._currentClip) return track.name;
  return "none";
}

// The controller's state hooks each run their fighter's step: a jump, a
// landing from a knock-down, the return to idle, the power-up and the ultimate
// on entering and leaving their states (the zoom, the music).
TEST_F(FightFeedback, EachStateHookRunsItsStepOfTheFighter) {
  using enum AnimStates;
  JumpState jump;
  KnockDownState knockDown;
  StateMachineScr toIdle;
  PoweringUpScr poweringUp;
  UltimateSrc ultimate;
  const float usualDistance = camFollow->_distanceToTarget;
  struct Case {
    const char* hook;
    AnimStates before;
    std::function<void(Animator&)> run;
    AnimStates after;
    float cameraDistance;  // 0: the usual framing
    const char* music;     // null: whatever played before
  };
  const Case cases[] = {
      {"JumpState entered", IDLE, [&](Animator& a) { jump.OnStateEnter(a, {}); }, JUMP, 0, nullptr},
      {"KnockDownState entered", KNOCKINGDOWN, [&](Animator& a) { knockDown.OnStateEnter(a, {}); },
       KNOCKDOWN, 0, nullptr},
      {"StateMachineScr entered", HIT, [&](Animator& a) { toIdle.OnStateEnter(a, {}); }, IDLE, 0,
       nullptr},
      {"PoweringUpScr entered", IDLE, [&](Animator& a) { poweringUp.OnStateEnter(a, {}); },
       POWERINGUP, 14, "PowerUp"},
      {"PoweringUpScr left", IDLE, [&](Animator& a) { poweringUp.OnStateExit(a, {}); }, ATTACK, 0,
       nullptr},
      {"UltimateSrc entered", ATTACK, [&](Animator& a) { ultimate.OnStateEnter(a, {}); },
       POWERINGUP, 14, "PowerUp"},
      {"UltimateSrc left", POWERINGUP, [&](Animator& a) { ultimate.OnStateExit(a, {}); },
       POWERINGUP, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    player->_state = c.before;
    player->_attackLock = false;
    music->PlayMusic("Game");
    c.run(AnimatorOf(*player));
    EXPECT_EQ(player->_state, c.after);
    EXPECT_FLOAT_EQ(camFollow->_distanceToTargetT,
                    c.cameraDistance > 0 ? c.cameraDistance : usualDistance);
    EXPECT_EQ(TrackOf(*music), c.music ? c.music : "Game");
  }
}

// When the ultimate is over the power-up's music gives way to the level's:
// a special boss street's, a boss's while one is on stage, else the street's.
TEST_F(FightFeedback, AfterThePowerUpTheLevelsOwnMusicComesBack) {
  LevelDesignScript& layout = world.CreateObject("Layout").AddComponent<LevelDesignScript>();
  level->_levelDesignScript = &layout;
  struct Case {
    bool specialBoss, bossOnStage;
    const char* music;
  };
  for (const Case& c : {Case{false, false, "Game"}, Case{false, true, "Boss"},
                        Case{true, false, "SPBoss"}, Case{true, true, "SPBoss"}}) {
    SCOPED_TRACE(c.music);
    layout._specialBossScene = c.specialBoss;
    level->_bossInTheScene = c.bossOnStage;
    player->PoweringUpStart();
    ASSERT_EQ(TrackOf(*music), "PowerUp");
    player->PowerUpEnd();
    EXPECT_EQ(TrackOf(*music), c.music);
  }
}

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
