/*
 * Checks that the upgrade reports arrive at the analytics service with the agreed names, order and
 * text values. The reports object is given no manager, so `Launch()` has to set one up first.
 * Three of the calls end as events and the running total ends as a user attribute.
 */
#include <gtest/gtest.h>

#include "services/TrackingFixture.h"
#include "services/VTrackingUpgradeReports.h"

namespace kf::test {
namespace {

using UpgradeReports = TrackingFixture;

TEST_F(UpgradeReports, APurchaseAndAShortBalanceReachTheServiceInTheirSchema) {
  Launch();
  VTrackingUpgradeReports reports;
  reports.CurrencyInsufficient(130, 90, "upg_punch", "punch");
  reports.Upgrade("punch", 3, 115, false, true, 7);
  reports.UpgradeTotal(9);
  reports.FirstUpgradeFree();
  // Keeps only the first `count` parameters, leaving out the context that follows them. `count`
  // must not exceed the number of parameters sent.
  const auto head = [](const SentEvent& event, std::size_t count) {
    return EventParams(event.params.begin(), event.params.begin() + static_cast<long>(count));
  };
  EXPECT_EQ(
      head(*analytics.Named("currency_insufficient").at(0), 4),
      (EventParams{
          {"needed", "130"}, {"balance", "90"}, {"sink", "upg_punch"}, {"item_id", "punch"}}));
  EXPECT_EQ(head(*analytics.Named("upgrade").at(0), 6), (EventParams{{"stat", "punch"},
                                                                     {"count_after", "3"},
                                                                     {"price", "115"},
                                                                     {"is_maxed", "false"},
                                                                     {"is_forced", "true"},
                                                                     {"character_id", "7"}}));
  EXPECT_EQ(analytics.Attribute("upgrade_total")->value, "9");
  // The free first upgrade is reported as an ordinary tutorial step with a fixed number and name.
  const SentEvent& step = *analytics.Named("ftue_step").at(0);
  EXPECT_EQ(step.Param("step_id"), "30");
  EXPECT_EQ(step.Param("step_name"), "first_upgrade_free");
}

}  // namespace
}  // namespace kf::test
