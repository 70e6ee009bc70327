/*
 * Checks how values from the remote configuration replace the manager's defaults, both at launch
 * and when new ones arrive later. `analytics.remote` plays the service's answer, so it has to be
 * filled before the `Launch()` or update that reads it. Results are read back from the manager's
 * fields, its log lines and the `remote_config_applied` event.
 */
#include <gtest/gtest.h>

#include "services/TrackingFixture.h"
#include "services/VTrackingManager.h"

namespace kf::test {
namespace {

using RemoteConfig = TrackingFixture;

// This text is hashed below, so the order of keys, the number format and the quotes all matter. A
// changed default needs a new hash as well.
constexpr const char* kDefaultSummary =
    "inter_ads_cooldown=45, inter_ads_start_cooldown=80, inter_start_level=4, "
    "inter_fail_min_level=10, rate_popup_level=6, upgrade_price_growth=0.15, "
    "upgrade_max_count=40, offline_per_hour=50, offline_cap=1000, ult_dmg_divisor=6, "
    "tutorial_rage_mult=3, level_values_multiplier=0.06, boss_level_hp_mult=1.3, "
    "boss_level_dmg_mult=1.5, chapter_reward_mult=3, "
    "character_milestones='5:1,10:2,20:4,35:7,50:5', ab_variant=control";

TEST_F(RemoteConfig, AServiceWithoutValuesKeepsEveryDefaultAndHashesTheDefaultSummary) {
  // Opened before the launch, because the summary is logged during it.
  LogCapture log;
  VTrackingManager& tracking = Launch();
  EXPECT_EQ(tracking.ConfigSummary(), kDefaultSummary);
  EXPECT_TRUE(log.Contains(std::string("[VTrackingManager] RemoteConfig: ") + kDefaultSummary));
  const auto applied = analytics.Named("remote_config_applied");
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0]->Param("config_hash"), "667570859");
  EXPECT_EQ(VTrackingManager::StableHash(kDefaultSummary), 667570859);
}

TEST_F(RemoteConfig, AValueThatDoesNotParseIsRefusedWithItsLineAndTheOldValueStays) {
  // An integer surrounded by blanks is accepted, so " 7 " gives 7. Trailing letters, a decimal
  // point in an integer and a comma in a float are each refused.
  analytics.remote = {{"offline_cap", "12abc"},        {"boss_level_dmg_mult", "1,5"},
                      {"inter_start_level", " 7 "},    {"inter_ads_cooldown", "45.0"},
                      {"upgrade_price_growth", "0.3"}, {"character_milestones", "5:2"},
                      {"ab_variant", "fast_upgrades"}};
  LogCapture log;
  VTrackingManager& tracking = Launch();
  EXPECT_EQ(tracking.offline_cap, 1000);
  EXPECT_EQ(tracking.boss_level_dmg_mult, 1.5f);
  EXPECT_EQ(tracking.inter_ads_cooldown, 45);
  EXPECT_EQ(tracking.inter_start_level, 7);
  EXPECT_EQ(tracking.upgrade_price_growth, 0.3f);
  EXPECT_EQ(tracking.character_milestones, "5:2");
  EXPECT_EQ(tracking.AbVariant(), "fast_upgrades");
  // The errors follow the order in which the manager reads its keys, not the order of the list
  // above, and each names the value that stays.
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "[VTrackingManager] RemoteConfig parse int fail key=inter_ads_cooldown raw='45.0' "
                "— keep 45",
                "[VTrackingManager] RemoteConfig parse int fail key=offline_cap raw='12abc' — "
                "keep 1000",
                "[VTrackingManager] RemoteConfig parse float fail key=boss_level_dmg_mult "
                "raw='1,5' — keep 1.5"}));
  // The values are applied before the launch's last event goes out, so it already carries the new
  // variant.
  EXPECT_EQ(analytics.events.back().Param("ab_variant"), "fast_upgrades");
}

TEST_F(RemoteConfig, NewValuesNoticedOnTheServicesThreadAreAppliedOnTheMainLoop) {
  VTrackingManager& tracking = Launch();
  analytics.remote = {{"offline_cap", "500"}, {"ab_variant", "b"}};
  std::thread notice([this] { analytics.remoteValuesArrived(); });
  notice.join();
  EXPECT_EQ(tracking.offline_cap, 1000) << "nothing changes off the main loop";
  queue.RunPending();
  EXPECT_EQ(tracking.offline_cap, 500);
  // One from the launch and one from the update.
  EXPECT_EQ(analytics.Named("remote_config_applied").size(), 2u);
  EXPECT_EQ(analytics.Attribute("ab_variant")->value, "b");
  // A key the service forgot keeps its last value; the variant falls back to "control".
  analytics.remote = {};
  // Called directly on the main loop, so it takes effect without running the queue.
  tracking.UpdateRemoteConfig();
  EXPECT_EQ(tracking.offline_cap, 500);
  EXPECT_EQ(tracking.AbVariant(), "control");
}

}  // namespace
}  // namespace kf::test
