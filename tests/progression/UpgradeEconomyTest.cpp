/*
 * Checks upgrade prices, the upgrade cap and the tuning multipliers that UpgradeEconomy derives
 * from remote values. Constructing a VTrackingManager publishes it through a static Instance, so a
 * local manager in a test is enough to switch the accessors from built-in fallbacks to remote
 * values, and its destruction switches them back. Invalid remote values are replaced on reading,
 * with one error line, which the tests capture and compare.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "platform/core/Log.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/Money.h"
#include "progression/UpgradeEconomy.h"
#include "services/VTrackingManager.h"

namespace kf {

class UpgradeEconomyTest : public testing::Test {
 protected:
  void SetUp() override { Log::SetStderrEnabled(false); }
  // The rage test switches the global tutorial flag on and saves a tutorial index; both would
  // otherwise leak into later tests.
  void TearDown() override {
    GlobalVariables::Reset();
    DataFunctions::UseInMemoryStores();
    Log::SetStderrEnabled(true);
  }
};

TEST_F(UpgradeEconomyTest, PricesGrowWithTheRemoteGrowthInSinglePrecisionHalvesToEven) {
  VTrackingManager manager;
  ASSERT_EQ(manager.upgrade_price_growth, 0.15f);
  // The price is linear in the count, not compound: 100 * (1 + 0.15 * 4) = 160.
  const int expected[] = {100, 115, 130, 145, 160};
  for (int count = 0; count < 5; ++count)
    EXPECT_EQ(UpgradeEconomy::GetPrice(100, count), expected[count]);
  // Both products land on an exact half in float, and the half goes to the even neighbour: 57.5 up
  // to 58, but 34.5 down to 34.
  EXPECT_EQ(UpgradeEconomy::GetPrice(50, 1), 58);  // 57.5
  EXPECT_EQ(UpgradeEconomy::GetPrice(30, 1), 34);  // 34.5
}

TEST_F(UpgradeEconomyTest, WithoutTheManagerEveryUpgradeCostsTheBasePrice) {
  // A manager left alive elsewhere would make the fallbacks below meaningless, so the test stops
  // here if there is one.
  ASSERT_EQ(VTrackingManager::Instance, nullptr);
  EXPECT_EQ(UpgradeEconomy::Growth(), 0.0f);
  EXPECT_EQ(UpgradeEconomy::MaxUpgradeCount(), 20);
  for (int count : {0, 3, 19}) EXPECT_EQ(UpgradeEconomy::GetPrice(75, count), 75);
}

TEST_F(UpgradeEconomyTest, ANegativeGrowthCountsAsZeroSoNoPurchaseAddsOranges) {
  VTrackingManager manager;
  // Unguarded, a count of 4 would give a factor of 1 - 0.5 * 4 = -1 and a price of -100, which
  // would pay the player for buying.
  manager.upgrade_price_growth = -0.5f;
  LogCapture log;
  EXPECT_EQ(UpgradeEconomy::GetPrice(100, 4), 100);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{
                              "[UpgradeEconomy] upgrade_price_growth < 0 (-0.5) — treated as 0"});
}

TEST_F(UpgradeEconomyTest, HugePricesAreClampedInsteadOfWrappingAround) {
  VTrackingManager manager;
  manager.upgrade_price_growth = 1e6f;
  // The product is far beyond the range of int, where a plain conversion would be undefined
  // behaviour.
  EXPECT_EQ(UpgradeEconomy::GetPrice(INT_MAX, INT_MAX), INT_MAX);
  EXPECT_EQ(RoundMoney(-1e12), INT_MIN);
  // NaN compares false with any bound, so a range clamp alone would not catch it; it needs a
  // result of its own.
  EXPECT_EQ(RoundMoney(std::nan("")), 0);
  EXPECT_EQ(RoundMoney(2.5), 2);
}

TEST_F(UpgradeEconomyTest, AccessorsAnswerTheirFallbacksWithoutTheManager) {
  // These fallbacks differ from the manager's own defaults checked in the next test, for example
  // 0.05 against 0.06, so a result shows which source answered.
  EXPECT_EQ(UpgradeEconomy::GetLevelValuesMultiplier(), 0.05f);
  EXPECT_EQ(UpgradeEconomy::GetBossLevelHpMult(), 1.0f);
  EXPECT_EQ(UpgradeEconomy::GetBossLevelDmgMult(), 1.0f);
  EXPECT_EQ(UpgradeEconomy::GetChapterRewardMult(), 3.0f);
  EXPECT_EQ(UpgradeEconomy::GetTutorialRageMult(), 3.0f);
  EXPECT_EQ(UpgradeEconomy::GetUltDivisor(), 6.0f);
  EXPECT_EQ(UpgradeEconomy::GetInterStartLevel(), 2);
  EXPECT_EQ(UpgradeEconomy::GetInterFailMinLevel(), 2);
  EXPECT_EQ(UpgradeEconomy::GetRatePopupLevel(), 1);
}

TEST_F(UpgradeEconomyTest, AccessorsAnswerTheRemoteValuesWithTheManager) {
  VTrackingManager manager;
  manager.upgrade_max_count = 7;
  manager.inter_start_level = 11;
  EXPECT_EQ(UpgradeEconomy::MaxUpgradeCount(), 7);
  EXPECT_EQ(UpgradeEconomy::GetInterStartLevel(), 11);
  // From here on the values were not set by the test, so they are the defaults a new manager
  // starts with.
  EXPECT_EQ(UpgradeEconomy::GetInterFailMinLevel(), 10);
  EXPECT_EQ(UpgradeEconomy::GetRatePopupLevel(), 6);
  EXPECT_EQ(UpgradeEconomy::GetLevelValuesMultiplier(), 0.06f);
  EXPECT_EQ(UpgradeEconomy::GetBossLevelHpMult(), 1.3f);
  EXPECT_EQ(UpgradeEconomy::GetBossLevelDmgMult(), 1.5f);
}

TEST_F(UpgradeEconomyTest, EveryGuardReplacesAnInvalidRemoteValueWithItsErrorLine) {
  struct Case {
    // A pointer to member lets one loop overwrite a different manager field in each case.
    float VTrackingManager::*field;
    float remote;
    float (*accessor)();
    float expected;
    const char* error;  // empty: no line
  };
  // Zero is the dividing case. It is a valid value for level_values_multiplier and
  // chapter_reward_mult, which reject only negatives, but not for the boss, rage and divisor
  // fields, which must be above zero. A negative chapter reward becomes 0, not the 3 used without
  // a manager.
  const Case cases[] = {
      {&VTrackingManager::level_values_multiplier, -1.0f, &UpgradeEconomy::GetLevelValuesMultiplier,
       0.05f, "[UpgradeEconomy] level_values_multiplier < 0 (-1) — fallback 0.05"},
      {&VTrackingManager::level_values_multiplier, 0.0f, &UpgradeEconomy::GetLevelValuesMultiplier,
       0.0f, ""},
      {&VTrackingManager::boss_level_hp_mult, 0.0f, &UpgradeEconomy::GetBossLevelHpMult, 1.0f,
       "[UpgradeEconomy] boss_level_hp_mult <= 0 (0) — fallback 1"},
      {&VTrackingManager::boss_level_dmg_mult, -2.5f, &UpgradeEconomy::GetBossLevelDmgMult, 1.0f,
       "[UpgradeEconomy] boss_level_dmg_mult <= 0 (-2.5) — fallback 1"},
      {&VTrackingManager::chapter_reward_mult, -0.5f, &UpgradeEconomy::GetChapterRewardMult, 0.0f,
       "[UpgradeEconomy] chapter_reward_mult < 0 (-0.5) — treated as 0 (feature off)"},
      {&VTrackingManager::chapter_reward_mult, 0.0f, &UpgradeEconomy::GetChapterRewardMult, 0.0f,
       ""},
      {&VTrackingManager::tutorial_rage_mult, 0.0f, &UpgradeEconomy::GetTutorialRageMult, 3.0f,
       "[UpgradeEconomy] tutorial_rage_mult <= 0 (0) — fallback 3"},
      {&VTrackingManager::ult_dmg_divisor, -6.0f, &UpgradeEconomy::GetUltDivisor, 6.0f,
       "[UpgradeEconomy] ult_dmg_divisor <= 0 (-6) — fallback 6"},
      {&VTrackingManager::ult_dmg_divisor, 0.25f, &UpgradeEconomy::GetUltDivisor, 0.25f, ""},
  };
  for (const Case& c : cases) {
    // A new manager for each case puts the other fields back to their defaults and becomes the
    // Instance, as the previous one is gone by then.
    VTrackingManager manager;
    manager.*c.field = c.remote;
    LogCapture log;
    EXPECT_EQ(c.accessor(), c.expected) << c.error;
    const std::vector<std::string> expectedErrors =
        *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{};
    // The whole list is compared, so one read of a bad value must log exactly one line and a valid
    // value none.
    EXPECT_EQ(log.Errors(), expectedErrors);
  }
}

// A negative remote cap would put every row at MAX and skip the tutorial's
// forced upgrade; 0 closes the upgrades on purpose.
TEST_F(UpgradeEconomyTest, ANegativeRemoteCapFallsBackToTheBuiltInCap) {
  struct Case {
    int remote;
    int expected;
    const char* error;  // empty: no line
  };
  // INT_MIN is rejected like any other negative and has to appear in full in the message.
  const Case cases[] = {
      {40, 40, ""},
      {0, 0, ""},
      {-5, 20, "[UpgradeEconomy] upgrade_max_count < 0 (-5) — fallback 20"},
      {INT_MIN, 20, "[UpgradeEconomy] upgrade_max_count < 0 (-2147483648) — fallback 20"},
  };
  for (const Case& c : cases) {
    VTrackingManager manager;
    manager.upgrade_max_count = c.remote;
    LogCapture log;
    EXPECT_EQ(UpgradeEconomy::MaxUpgradeCount(), c.expected) << c.remote;
    const std::vector<std::string> expectedErrors =
        *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{};
    EXPECT_EQ(log.Errors(), expectedErrors);
  }
}

TEST_F(UpgradeEconomyTest, RageGainIsOffInTheFirstTwoTutorialLevels) {
  VTrackingManager manager;
  manager.tutorial_rage_mult = 2.0f;
  // Outside the tutorial the remote multiplier of 2 is ignored and the gain stays neutral.
  EXPECT_EQ(UpgradeEconomy::GetRageGainMult(), 1.0f);
  GlobalVariables::_tutorial = true;
  // Stored indexes 0 to 2 give no rage at all; from 3 on the remote multiplier applies.
  const std::pair<int, float> cases[] = {{0, 0.0f}, {1, 0.0f}, {2, 0.0f}, {3, 2.0f}, {4, 2.0f}};
  for (const auto& [index, expected] : cases) {
    DataFunctions::SaveData("TutorialInd", index);
    EXPECT_EQ(UpgradeEconomy::GetRageGainMult(), expected) << index;
  }
}

TEST(VTrackingManagerStub, TheFirstManagerIsTheInstanceUntilItGoes) {
  EXPECT_EQ(VTrackingManager::Instance, nullptr);
  {
    VTrackingManager first;
    VTrackingManager second;
    // A second manager does not take over the Instance while the first one lives.
    EXPECT_EQ(VTrackingManager::Instance, &first);
    EXPECT_FALSE(first.enable_require_internet);
    EXPECT_EQ(first.character_milestones, "5:1,10:2,20:4,35:7,50:5");
  }
  EXPECT_EQ(VTrackingManager::Instance, nullptr);
}

}  // namespace kf
