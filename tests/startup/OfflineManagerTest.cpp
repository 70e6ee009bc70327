/*
 * Checks the reward for time spent away from the game. The stored moment of the last claim is set
 * first, then the game is launched and Init works out the reward from the hours between the two;
 * Check works it out again later, and Claimed clears it and restarts the count. Hours are rounded
 * to whole ones, multiplied by a rate and held under a cap. Rate and cap depend on whether the
 * analytics manager is there, which the fixture's launch decides.
 */
#include <gtest/gtest.h>

#include "platform/storage/PlainStore.h"
#include "startup/OfflineManager.h"
#include "startup/StartupFixture.h"
#include "startup/StoredMoment.h"

namespace kf::test {
namespace {

// 0001-01-01 on the local clock: capped, never a huge reward.
constexpr std::string_view kYearOne = "-9223372036854775808";

// AwayFor fixes the launch and moves the claim back from it, so every case launches at the same
// local time whatever the hours.
class OfflineReward : public StartupFixture {
 protected:
  // The last claim `hours` before the launch at day 2, 10:00.
  OfflineManager& AwayFor(double hours, bool withTracking = true) {
    const LocalTime launch = At(2, 10);
    const auto away = std::chrono::round<Ticks>(std::chrono::duration<double>(hours * 3600));
    // The clock stands at the claim while its UTC text is stored; this must come before Init,
    // which reads that text.
    clock.SetLocal(launch - away);
    DataFunctions::Plain().SetString(OfflineManager::kLastimePlay,
                                     StoredMoment::Text(clock.UtcNow()));
    Launch(launch, withTracking);
    OfflineManager& offline = *OfflineManager::getInstance();
    offline.Init();
    return offline;
  }
};

TEST_F(OfflineReward, CountsWholeHoursRoundedHalvesToEven) {
  struct Case {
    double hours;
    int reward;
  };
  // At 50 an hour, 1.5 rounds up to 2 and pays 100, 2.5 rounds down to 2 and pays 100 as well, and
  // 3.5 rounds to 4 and pays 200. Half an hour rounds to 0.
  for (const Case& c : {Case{0.4, 0}, Case{0.5, 0}, Case{1.5, 100}, Case{2.5, 100}, Case{3.5, 200},
                        Case{4.0, 200}}) {
    OfflineManager& offline = AwayFor(c.hours);
    EXPECT_EQ(offline.offlineReward, c.reward) << c.hours << " hours";
    EXPECT_DOUBLE_EQ(offline.lastHoursAway, c.hours);
    EXPECT_FALSE(offline.lastCapped);
  }
}

TEST_F(OfflineReward, IsCappedBeforeItIsDoubled) {
  OfflineManager& offline = AwayFor(30);
  // 30 hours at 50 would be 1500, above the cap of 1000.
  EXPECT_EQ(offline.offlineReward, 1000);
  EXPECT_TRUE(offline.lastCapped);
  EXPECT_EQ(2 * offline.offlineReward, 2000);
}

TEST_F(OfflineReward, WithoutTheAnalyticsManagerPaysFiftyAnHourUpToTwoHundred) {
  EXPECT_EQ(AwayFor(3, false).offlineReward, 150);
  // The second call stores a new claim and launches again: 1500 is cut to 200, and the flag below
  // belongs to this launch.
  EXPECT_EQ(AwayFor(30, false).offlineReward, 200);
  EXPECT_TRUE(OfflineManager::getInstance()->lastCapped);
}

TEST_F(OfflineReward, LogsTheRewardWithItsTerms) {
  LogCapture log;
  AwayFor(2.25);
  // The log shows the hours before rounding; 2.25 counts as 2, hence 100.
  EXPECT_TRUE(log.Contains("[OfflineManager] reward=100 (perHour=50, cap=1000, hours=2.25)"));
}

TEST_F(OfflineReward, AFirstVisitStartsTheClockAndPaysNothing) {
  Launch(At(1, 10));
  OfflineManager& offline = *OfflineManager::getInstance();
  offline.Init();
  EXPECT_EQ(offline.offlineReward, 0);
  EXPECT_EQ(DataFunctions::Plain().GetString(OfflineManager::kLastimePlay),
            StoredMoment::Text(clock.UtcNow()));
}

TEST_F(OfflineReward, AnUnreadableOrFutureClockPaysNothingAndNeverCrashes) {
  struct Case {
    std::string stored;
    bool rewritten;
  };
  // The two unreadable texts are replaced by a valid moment. Year one and a moment 50 hours ahead
  // can be read and are kept; of the four only year one pays, and no more than the cap.
  for (const Case& c :
       {Case{"yesterday", true}, Case{"-1", true}, Case{std::string(kYearOne), false},
        Case{StoredMoment::Text(clock.UtcNow() + std::chrono::hours(50)), false}}) {
    DataFunctions::UseInMemoryStores();
    DataFunctions::Plain().SetString(OfflineManager::kLastimePlay, c.stored);
    Launch(At(1, 10));
    OfflineManager& offline = *OfflineManager::getInstance();
    offline.Init();
    EXPECT_LE(offline.offlineReward, 1000) << c.stored;
    EXPECT_EQ(offline.offlineReward == 0, c.stored != kYearOne) << c.stored;
    EXPECT_EQ(DataFunctions::Plain().GetString(OfflineManager::kLastimePlay) != c.stored,
              c.rewritten)
        << c.stored;
  }
}

TEST_F(OfflineReward, AClaimRestartsTheClockFromThenNotFromTheLastPlay) {
  OfflineManager& offline = AwayFor(2);
  EXPECT_EQ(offline.offlineReward, 100);
  clock.Advance(3 * 3600.0);  // played without claiming
  // The reward is worked out afresh from the stored claim, not added to: 2 + 3 = 5 hours give 250.
  offline.Check();
  EXPECT_EQ(offline.offlineReward, 250);
  offline.Claimed();
  EXPECT_EQ(offline.offlineReward, 0);
  clock.Advance(1.6 * 3600);
  offline.Check();
  // 1.6 hours round to 2 and pay 100; had the claim not restarted the count, 6.6 hours would pay
  // 350.
  EXPECT_EQ(offline.offlineReward, 100);
}

TEST_F(OfflineReward, NegativeRemoteTermsPayNothing) {
  StartTracking();
  // Set before Init, which uses the rate: 5 hours at -50 would otherwise come to -250.
  tracking->offline_per_hour = -50;
  DataFunctions::Plain().SetString(OfflineManager::kLastimePlay,
                                   StoredMoment::Text(clock.UtcNow()));
  clock.Advance(5 * 3600.0);
  LogCapture log;
  OfflineManager& offline = *OfflineManager::getInstance();
  offline.Init();
  EXPECT_EQ(offline.offlineReward, 0);
  EXPECT_TRUE(log.ContainsError("[OfflineManager] offline_per_hour < 0 (-50) — treated as 0"));
}

}  // namespace
}  // namespace kf::test
