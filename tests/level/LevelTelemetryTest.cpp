// What a level reports of each attempt: start and end (once per level scene),
// waves, the player's death, oranges earned and spent, and the frame rate.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "arena/Orange.h"
#include "arena/PowerUpScript.h"
#include "level/GamePlayManagerStreet.h"
#include "platform/app/MainLoopQueue.h"
#include "platform/storage/PlainStore.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/StoredKeys.h"
#include "services/VTrackingManager.h"
#include "support/FakeAnalyticsServices.h"

namespace kf::test {
namespace {

// Fixture that records what a level reports. Launch puts a tracking manager on top of a fake
// analytics service, the level's own calls send the events, and Sent reads them back by name.
// Stored data outlives a Launch, so a test can close and reopen the app.
class LevelTelemetry : public GamePlayManagerStreet {
 protected:
  LevelTelemetry() {
    Log::SetStderrEnabled(false);
    Launch();
  }
  // A launch of the analytics manager; the one before (if any) ends first.
  void Launch() {
    // Both managers go before a new one is made, so there is never more than one. The old one also
    // has to end before the service it points to is replaced.
    shippedTracking.reset();
    tracking.reset();
    // Assigning a fresh fake drops all the recorded events. After a Launch, Sent returns only what
    // the new manager has sent.
    analytics = FakeAnalyticsService();
    TrackingServices services;
    services.analytics = &analytics;
    services.mainLoop = &queue;
    // Fixes the memory size that the frame rate report carries, so its ram_mb and device_tier do
    // not depend on the machine running the test.
    services.systemMemoryMb = [] { return 4096; };
    tracking = std::make_unique<VTrackingManager>(std::move(services));
  }
  void Play(int levelNumber, int thugs, int balance = 100) {
    DataFunctions::SaveData(Config::PP_Orange_Count, balance);
    Layout(levelNumber)._waves = {
        MakeWave(thugs, std::vector<std::string>(thugs, "enemies/Thug1"))};
    ASSERT_TRUE(level->SetUpLevel());
    Frames(1);
  }
  // Takes an orange from the pool and sets its worth, so that the amounts reported can be foretold
  // exactly.
  void Pick(int value) {
    Orange* orange = level->TakeOrange();
    ASSERT_NE(orange, nullptr);
    orange->_orangeCount = value;
    level->PickOrange(*orange);
  }
  void Die() {
    level->PlayerDie();
    // Runs just past the delay, so the game over has taken place on return.
    Simulate(GamePlayManager::kGameOverDelay + 0.1f);
  }
  void WinNow() {
    KillAllActive();
    ASSERT_TRUE(RunUntil([&] { return level->_levelCompleted; }, 4));
  }
  // The pointers refer to events held by the fake, so they must be used before the next clear or
  // Launch.
  std::vector<const SentEvent*> Sent(std::string_view name) const { return analytics.Named(name); }

  FakeAnalyticsService analytics;
  MainLoopQueue queue;
  // Declared last and so destroyed first, while the analytics service and the queue it points to
  // still exist.
  std::unique_ptr<VTrackingManager> tracking;
};

TEST_F(LevelTelemetry, AWonLevelReportsItsStartAndOneEndMatchingWhatHappened) {
  Play(3, 1);
  const auto starts = Sent("level_start");
  ASSERT_EQ(starts.size(), 1u);
  // Compares the whole parameter list, so an added or missing parameter fails too. The
  // player_power entry is compared with itself: only its presence is checked, not its value.
  EXPECT_EQ(starts[0]->params,
            (EventParams{{"level_type", "normal"},
                         {"chapter", "1"},
                         {"is_loop", "false"},
                         {"loop_index", "0"},
                         {"attempt_no", "1"},
                         {"session_level_no", "1"},
                         {"player_power", starts[0]->Param("player_power").value()},
                         {"upg_total", "0"},
                         {"hp_upg", "0"},
                         {"punch_upg", "0"},
                         {"kick_upg", "0"},
                         {"weptec_upg", "0"},
                         {"waves_total", "1"},
                         {"day_n", "0"},
                         {"session_n", "1"},
                         {"level_id", "3"},
                         {"gold", "100"},
                         {"ab_variant", "control"}}));
  level->ReportDamageTaken(2.5f);
  Pick(4);
  Frames(30);
  WinNow();
  level->TrackLevelQuit();  // leaving afterwards sends no second end
  const auto ends = Sent("level_end");
  ASSERT_EQ(ends.size(), 1u);
  const SentEvent& end = *ends[0];
  EXPECT_EQ(end.Param("result"), "win");
  EXPECT_EQ(end.Param("kills"), "1");
  EXPECT_EQ(end.Param("dmg_taken"), "2.5");
  EXPECT_EQ(end.Param("orange_earned"), "4");
  EXPECT_EQ(end.Param("revive_used"), "false");
  EXPECT_EQ(end.Param("attempt_no"), "1");
  EXPECT_EQ(end.Param("level_id"), "3");
  // The duration includes the wait between the last kill and the win.
  EXPECT_GT(std::stof(end.Param("duration_s").value()), 3.0f)
      << "the win comes 3 s after the last kill";
  const auto earned = Sent("currency_earn");
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0]->Param("source"), "pickup");
  // The pickup of 4 is reported with the balance it leads to, 100 + 4 = 104.
  EXPECT_EQ(earned[0]->Param("balance_after"), "104");
  // The progression service gets its own pair, one start and one completion, beside the two level
  // events.
  ASSERT_EQ(analytics.progressions.size(), 2u);
  EXPECT_EQ(analytics.progressions[0].status, ProgressionStatus::Started);
  EXPECT_EQ(analytics.progressions[1].status, ProgressionStatus::Completed);
  EXPECT_EQ(analytics.progressions[1].environment, "chapter_1");
  EXPECT_EQ(analytics.progressions[1].stage, "level_3");
  EXPECT_EQ(tracking->GetAttempt(3), 0) << "a win clears the attempts";
}

// The counts reported are the ones the fighter plays with: a negative stored
// count as 0, and four near the int limit add up to the limit, not around it.
TEST_F(LevelTelemetry, TheStartReportsStoredUpgradeCountsAsTheFighterUsesThem) {
  struct Case {
    int health, punch, kick, weaponTecnique;
    const char* total;
    const char* hp;
  };
  constexpr int most = std::numeric_limits<int>::max();
  const Case cases[] = {
      {3, 1, 0, 2, "6", "3"},
      {-4, 5, 0, 0, "5", "0"},
      {most, most, most, most, "2147483647", "2147483647"},
  };
  // One set-up is enough. Each case then rewrites the stored counts and calls TrackLevelStart
  // again, which reads them afresh.
  Play(3, 1);
  // Upgrade counts are stored per fighter, so the keys need the id of the one in play.
  const int id = level->_playerControl->_id;
  for (const Case& c : cases) {
    DataFunctions::SaveData(StoredKeys::UpgradeCount(id, Config::PP_CharacterHealthUpgradeCount),
                            c.health);
    DataFunctions::SaveData(
        StoredKeys::UpgradeCount(id, Config::PP_CharacterPunchPowerUpgradeCount), c.punch);
    DataFunctions::SaveData(StoredKeys::UpgradeCount(id, Config::PP_CharacterKickPowerUpgradeCount),
                            c.kick);
    DataFunctions::SaveData(
        StoredKeys::UpgradeCount(id, Config::PP_CharacterWeaponTecniqueUpgradeCount),
        c.weaponTecnique);
    // Removes the start sent by the set-up or by the case before, so exactly one is left to check.
    analytics.events.clear();
    level->TrackLevelStart();
    const auto starts = Sent("level_start");
    ASSERT_EQ(starts.size(), 1u) << c.total;
    // The first case is a plain sum: 3 + 1 + 0 + 2 = 6.
    EXPECT_EQ(starts[0]->Param("upg_total"), c.total);
    EXPECT_EQ(starts[0]->Param("hp_upg"), c.hp) << c.total;
  }
}

TEST_F(LevelTelemetry, TheLevelTypeAndChapterFollowTheLevelNumber) {
  Play(1, 1);
  const struct {
    int level;
    bool tutorial;
    std::string type;
    std::string chapter;
  } cases[] = {{24, false, "chapter_end", "2"},
               {25, false, "normal", "3"},
               {12, false, "chapter_end", "1"},
               {2, true, "tutorial", "0"}};
  for (const auto& c : cases) {
    // Only the number and the flag change. The level is not built again, since the type and
    // chapter follow from these two.
    level->_currentLevel = c.level;
    GlobalVariables::_tutorial = c.tutorial;
    level->TrackLevelStart();
    // Earlier starts stay recorded, so the last one belongs to this case.
    const SentEvent& start = *Sent("level_start").back();
    EXPECT_EQ(start.Param("level_type"), c.type) << c.level;
    // Twelve levels make a chapter, counted from 1: 24 is the last of chapter 2 and 25 the first
    // of chapter 3. A tutorial reports chapter 0 whatever its number.
    EXPECT_EQ(start.Param("chapter"), c.chapter) << c.level;
  }
}

TEST_F(LevelTelemetry, AttemptsCountUpUntilTheLevelIsWon) {
  Play(4, 1);
  // Play has already sent attempt 1. Losing keeps the count, so the next start is attempt 2, and
  // it also counts as the second level of the session.
  level->TrackLevelLose();
  level->TrackLevelStart();  // the replay's set-up
  EXPECT_EQ(Sent("level_start").back()->Param("attempt_no"), "2");
  EXPECT_EQ(Sent("level_start").back()->Param("session_level_no"), "2");
}

TEST_F(LevelTelemetry, ARevivedAttemptReportsBothLives) {
  Play(1, 2);
  Pick(3);
  level->ReportDamageTaken(10);
  Die();
  level->RevivePlayer();
  Pick(2);
  level->ReportDamageTaken(5);
  WinNow();
  const SentEvent& end = *Sent("level_end").at(0);
  EXPECT_EQ(end.Param("revive_used"), "true");
  // The sums run on across the revive: 3 + 2 = 5 oranges and 10 + 5 = 15 damage, all in the one
  // end event.
  EXPECT_EQ(end.Param("orange_earned"), "5");
  EXPECT_EQ(end.Param("dmg_taken"), "15");
  EXPECT_EQ(end.Param("kills"), "2");
  // Only the player's single death is reported. The two thugs appear as kills.
  EXPECT_EQ(Sent("player_death").size(), 1u);
}

TEST_F(LevelTelemetry, TheFrameRateIsSentOnlyForLevelsOfSixtySampledFramesOrMore) {
  const struct {
    int frames;
    bool sampled;
  } cases[] = {{40, false}, {59, false}, {60, true}};
  Play(1, 1);
  for (const auto& c : cases) {
    // Starting again sets the frame count back to zero, so neither the frame run by Play nor the
    // case before adds to this one.
    level->TrackLevelStart();
    // Cleared after the start, so that only what quitting sends is left.
    analytics.events.clear();
    Frames(c.frames);
    level->TrackLevelQuit();
    const auto samples = Sent("perf_sample");
    // 59 and 60 frames stand on either side of the limit: 59 send nothing, 60 send one sample.
    ASSERT_EQ(samples.size(), c.sampled ? 1u : 0u) << c.frames;
    if (!c.sampled) continue;
    EXPECT_EQ(samples[0]->Param("fps_avg"), "60");
    EXPECT_EQ(samples[0]->Param("fps_min"), "60");
    EXPECT_EQ(samples[0]->Param("device_tier"), "mid");
    EXPECT_EQ(samples[0]->Param("ram_mb"), "4096");
    EXPECT_EQ(analytics.Names().back(), "perf_sample") << "sent after level_end";
  }
}

TEST_F(LevelTelemetry, ThePausedMenuSamplesNothing) {
  Play(1, 1);
  const int sampled = level->_tkFpsFrames;
  world.time().timeScale = 0;
  // Frames still run at a time scale of 0, but they must not count, or time spent in the menu
  // would distort the average.
  Frames(10);
  EXPECT_EQ(level->_tkFpsFrames, sampled);
}

TEST_F(LevelTelemetry, TheDeathAndEachClearedWaveAreReported) {
  DataFunctions::SaveData(Config::PP_Orange_Count, 0);
  Layout(1)._waves = {MakeWave(1, {"enemies/Thug1"}), MakeWave(1, {"enemies/Thug1"})};
  ASSERT_TRUE(level->SetUpLevel());
  Frames(1);
  // Lets about 2 s pass before the kill, which is the time the wave report should carry. The
  // tolerance covers the odd frame around it.
  Simulate(2);
  Kill(*level->_activeEnemies.front().Get());
  const auto waves = Sent("wave_complete");
  ASSERT_EQ(waves.size(), 1u);
  // Waves are reported from 0, so the first of the two is wave 0, and the death below falls in
  // wave 1.
  EXPECT_EQ(waves[0]->Param("wave_index"), "0");
  EXPECT_EQ(waves[0]->Param("waves_total"), "2");
  EXPECT_NEAR(std::stof(waves[0]->Param("elapsed_s").value()), 2.0f, 0.05f);
  EXPECT_EQ(waves[0]->Param("hp_pct"), "100");
  Simulate(1);
  GameObject& meter = world.CreateObject("PowerUpBar");
  Image& bar = meter.AddComponent<Image>();
  // This street has no rage meter, so a bare one is built from an image and linked to the level.
  // Its fill of 0.4 should come out as 40 percent.
  PowerUpScript& rage = meter.AddComponent<PowerUpScript>();
  rage._powerUpBar = &bar;
  bar.fillAmount = 0.4f;
  level->_powerUpScript = &rage;
  level->PlayerDie();
  // The death is reported within PlayerDie itself. There is no wait for the game over.
  const SentEvent& death = *Sent("player_death").at(0);
  EXPECT_EQ(death.Param("wave_index"), "1");
  EXPECT_EQ(death.Param("killer_type"), "normal");
  EXPECT_EQ(death.Param("hp_pct_at_death"), "0");
  EXPECT_EQ(death.Param("has_weapon"), "false");
  EXPECT_EQ(death.Param("ult_charge_pct"), "40") << "the rage meter's fill";
  // 2 s before the kill and 1 s after it: the time runs from the level's start, not from the
  // wave's.
  EXPECT_NEAR(std::stof(death.Param("elapsed_s").value()), 3.0f, 0.05f);
}

TEST_F(LevelTelemetry, AGameOverLeftInTheBackgroundIsLostOnlyIfThePlayerNeverReturns) {
  Play(2, 1);
  Die();
  // Pausing on the game over keeps the loss in the store without sending it.
  level->OnApplicationPause(true);
  EXPECT_TRUE(Sent("level_end").empty()) << "the player may still come back and revive";
  // The new manager finds the stored loss and sends it as it starts.
  Launch();  // the app was closed in the background
  const auto ends = Sent("level_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]->Param("result"), "lose");
  EXPECT_EQ(ends[0]->Param("level_id"), "2") << "the context of the attempt, not of the new launch";
  // The attempt's Started status went to the fake that Launch replaced, so only the failure is
  // seen here.
  ASSERT_EQ(analytics.progressions.size(), 1u);
  EXPECT_EQ(analytics.progressions[0].status, ProgressionStatus::Failed);
  // Sending the loss also removed it from the store, so another launch has nothing to report.
  Launch();
  EXPECT_TRUE(Sent("level_end").empty()) << "sent once";
}

TEST_F(LevelTelemetry, AGameOverPausedThenRevivedAndWonIsReportedAsAWin) {
  Play(2, 1);
  Die();
  level->OnApplicationPause(true);
  level->OnApplicationPause(false);
  // The revive takes back the loss stored by the pause. The attempt can then end as a win.
  level->RevivePlayer();
  WinNow();
  const auto ends = Sent("level_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]->Param("result"), "win");
  // If the stored loss had survived the win, this launch would send it as a second end for the
  // same attempt.
  Launch();
  EXPECT_TRUE(Sent("level_end").empty());
}

TEST_F(LevelTelemetry, ARevivePaidShortReportsTheOrangesActuallyTaken) {
  const struct {
    int balance;
    int taken;
  } cases[] = {{100, 40}, {15, 15}, {0, 0}};
  for (const auto& c : cases) {
    analytics.events.clear();
    // The balance is set in memory, which is where the payment takes it from. No level needs to be
    // running.
    level->_totalOranges = c.balance;
    // The price is 40, but no more than the balance is taken: 100 pays 40, 15 pays 15 and 0 pays
    // nothing.
    EXPECT_EQ(level->PayReviveWithOranges(40), c.taken) << c.balance;
    // The fallback of -1 matches no expected balance, so a missing key would fail the check.
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count, -1), c.balance - c.taken);
    const auto spends = Sent("currency_spend");
    // A payment of nothing sends no spend event.
    ASSERT_EQ(spends.size(), c.taken > 0 ? 1u : 0u) << c.balance;
    if (c.taken == 0) continue;
    EXPECT_EQ(spends[0]->Param("amount"), std::to_string(c.taken));
    EXPECT_EQ(spends[0]->Param("sink"), "revive");
    EXPECT_EQ(spends[0]->Param("item_id"), "revive");
    EXPECT_EQ(spends[0]->Param("balance_after"), std::to_string(c.balance - c.taken));
  }
}

TEST_F(LevelTelemetry, TheFirstWeaponPickedUpEverIsAFirstTimeStep) {
  Play(1, 1);
  level->ReportWeaponPicked();
  level->ReportWeaponPicked();
  // Both pickups count for the level, while the first-time step is sent for the first one only.
  EXPECT_EQ(level->_tkWeaponPicks, 2);
  const auto steps = Sent("ftue_step");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0]->Param("step_id"), "21");
  EXPECT_EQ(steps[0]->Param("step_name"), "first_weapon");
  EXPECT_EQ(steps[0]->Param("result"), "done");
}

TEST_F(LevelTelemetry, WithoutTheManagerTheStartIsSkippedWithItsLine) {
  // Launch has already dropped the base's manager, so after this there is none at all when set-up
  // reports the start.
  tracking.reset();
  // Play also asserts that set-up succeeds, so a level without tracking can still be played.
  Play(1, 1);
  EXPECT_TRUE(log.ContainsError(
      "[GamePlayManager] VTrackingManager.Instance null — level_start không được gửi"));
}

}  // namespace
}  // namespace kf::test
