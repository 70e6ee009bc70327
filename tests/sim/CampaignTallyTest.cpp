// A campaign counts what each launch sends to the analytics service on its
// way there, and the service still receives all of it.
#include <gtest/gtest.h>

#include "sim/CampaignTally.h"
#include "support/FakeAnalyticsServices.h"

namespace kf::test {
namespace {

// Sends a made-up launch through a CampaignTally that wraps a fake service, then compares the
// tally's sums with what the fake received. Amounts arrive as text and are added up by source or
// sink, while upgrades and level ends are counted by event. A second test skips the events and
// adds one launch's counts to a day's twice, to show that the sums build up.
TEST(CampaignTally, CountsOrangesUpgradesLevelsAdsAndRemindersAndPassesAllOn) {
  FakeAnalyticsService service;
  CampaignTally tally(service);
  struct Sent {
    const char* name;
    EventParams params;
  };
  const Sent sent[] = {
      {"currency_earn", {{"amount", "40"}, {"source", "pickup"}, {"balance_after", "40"}}},
      {"currency_earn", {{"amount", "100"}, {"source", "gift_rv"}}},
      {"currency_earn", {{"amount", "60"}, {"source", "pickup"}}},
      {"currency_spend", {{"amount", "120"}, {"sink", "upg_punch"}, {"item_id", "upg_punch"}}},
      {"upgrade", {{"stat", "punch"}}},
      {"upgrade", {{"stat", "kick"}}},
      {"level_end", {{"result", "win"}}},
      {"level_end", {{"result", "lose"}}},
      {"level_end", {{"result", "win"}}},
      {"notification_scheduled", {{"count", "6"}, {"delay_h", "1"}}},
      {"notification_scheduled", {{"count", "6"}, {"delay_h", "1"}}},
      {"popup", {{"popup_name", "gift"}}},
  };
  for (const Sent& event : sent) tally.SendEvent(event.name, event.params);
  tally.SendAdRevenue(AdRevenueKind::Rewarded, "localmediation", "unit", "gift", 0.01);
  // The placement decides how an interstitial is counted: this one stays an interstitial, while
  // the one at app_resume goes down as app_open.
  tally.SendAdRevenue(AdRevenueKind::Interstitial, "localmediation", "unit", "level_complete",
                      0.01);
  tally.SendAdRevenue(AdRevenueKind::Interstitial, "localmediation", "unit", "app_resume", 0.01);

  const CampaignCounts& counts = tally.counts();
  // The two pickups, 40 and 60, merge into 100, which with the gift's 100 makes 200 earned.
  EXPECT_EQ(counts.earned, (std::map<std::string, int>{{"gift_rv", 100}, {"pickup", 100}}));
  EXPECT_EQ(counts.Earned(), 200);
  EXPECT_EQ(counts.spent, (std::map<std::string, int>{{"upg_punch", 120}}));
  EXPECT_EQ(counts.upgradesBought, 2);
  EXPECT_EQ(counts.levelEnds, (std::map<std::string, int>{{"lose", 1}, {"win", 2}}));
  EXPECT_EQ(counts.adsShown,
            (std::map<std::string, int>{{"app_open", 1}, {"interstitial", 1}, {"rewarded", 1}}));
  // Two events of six reminders each make 12, as the count parameter is summed and not the events.
  EXPECT_EQ(counts.notificationsScheduled, 12);
  // This includes the popup event, which none of the counts checked above reflects.
  EXPECT_EQ(service.events.size(), std::size(sent));
  EXPECT_EQ(service.adRevenues.size(), 3u);
}

TEST(CampaignTally, ADaysCountsAddUpItsLaunches) {
  CampaignCounts day;
  CampaignCounts launch;
  launch.earned = {{"pickup", 50}};
  launch.adsShown = {{"rewarded", 2}};
  launch.upgradesBought = 1;
  launch.notificationsScheduled = 6;
  day.Add(launch);
  // The second Add meets keys that the first one created in an empty day, so both inserting and
  // summing are tried: 50 becomes 100.
  day.Add(launch);
  EXPECT_EQ(day.earned.at("pickup"), 100);
  EXPECT_EQ(day.adsShown.at("rewarded"), 4);
  EXPECT_EQ(day.upgradesBought, 2);
  EXPECT_EQ(day.notificationsScheduled, 12);
}

}  // namespace
}  // namespace kf::test
