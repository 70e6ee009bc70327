// The calendar of a simulated player: a few launches a day, hours apart,
// between the morning and the night, the same for the same seed.
#include <gtest/gtest.h>

#include <chrono>

#include "sim/CampaignCalendar.h"

namespace kf::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// Asks CampaignCalendar for plans and judges them in two ways: whole lists are compared launch by
// launch, and thirty-day campaigns of twenty seeds are walked for numbering, hours, gaps and
// counts. The bounds on levels and launches come from the calendar's own constants, so changing
// those moves the checks along. The last test gives LaunchMoment a hand-made plan instead. Lists
// of unequal size differ at once, which also keeps the shared index inside both.
bool SamePlans(const std::vector<CampaignLaunchPlan>& a, const std::vector<CampaignLaunchPlan>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].day != b[i].day || a[i].launchOfDay != b[i].launchOfDay || a[i].start != b[i].start ||
        a[i].levelsToPlay != b[i].levelsToPlay || a[i].tapsAReminder != b[i].tapsAReminder)
      return false;
  return true;
}

TEST(CampaignCalendar, TheSameSeedPlansTheSameDaysAndAnotherSeedOthers) {
  EXPECT_TRUE(SamePlans(CampaignCalendar::Plan(7, 1), CampaignCalendar::Plan(7, 1)));
  EXPECT_FALSE(SamePlans(CampaignCalendar::Plan(7, 1), CampaignCalendar::Plan(7, 2)));
  // A longer campaign begins with the shorter one's days.
  const auto week = CampaignCalendar::Plan(7, 5);
  const auto twoDays = CampaignCalendar::Plan(2, 5);
  // The prefix is measured in launches, not days, since a plan list holds one entry a launch.
  EXPECT_TRUE(SamePlans(twoDays, {week.begin(), week.begin() + twoDays.size()}));
}

TEST(CampaignCalendar, EveryDayHasAFewLaunchesHoursApartBetweenMorningAndNight) {
  const int days = 30;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    const auto plans = CampaignCalendar::Plan(days, seed);
    std::vector<int> launchesOn(days + 1, 0);
    for (std::size_t i = 0; i < plans.size(); ++i) {
      const CampaignLaunchPlan& plan = plans[i];
      // These two stop the test on failure because the day is used as an index just below.
      ASSERT_GE(plan.day, 1);
      ASSERT_LE(plan.day, days);
      // Counting up before comparing makes a day's first launch number 1, so a skipped or repeated
      // number fails.
      EXPECT_EQ(plan.launchOfDay, ++launchesOn[plan.day]);
      const UtcTime midnight = CampaignCalendar::FirstDay() + std::chrono::days(plan.day - 1);
      EXPECT_GE(plan.start, midnight + hours(7));
      EXPECT_LE(plan.start, midnight + hours(23));
      EXPECT_GE(plan.levelsToPlay, 1);
      EXPECT_LE(plan.levelsToPlay, CampaignCalendar::kMostLevelsALaunch);
      // The night between two days is exempt from the gap limits.
      if (i > 0 && plans[i - 1].day == plan.day) {
        const auto gap = plan.start - plans[i - 1].start;
        EXPECT_GE(gap, hours(1));
        EXPECT_LT(gap, hours(6));
      }
    }
    // A day without launches appears in no plan, so it is found only by going through the days
    // themselves.
    for (int day = 1; day <= days; ++day) {
      EXPECT_GE(launchesOn[day], CampaignCalendar::kFewestLaunchesADay) << "day " << day;
      EXPECT_LE(launchesOn[day], CampaignCalendar::kMostLaunchesADay) << "day " << day;
    }
  }
}

TEST(CampaignCalendar, ALaunchWaitsForTheOneBeforeItToEnd) {
  CampaignLaunchPlan plan;
  plan.start = CampaignCalendar::FirstDay() + hours(10);
  struct Case {
    minutes previousEnded;  // after 10:00
    minutes startsAt;
  };
  // The expected moment is the later of the planned start and one minute after the previous end:
  // an end at 09:59 leaves 10:00 standing, 10:00 gives 10:01, and 10:25 gives 10:26.
  for (const Case c : {Case{-hours(2), minutes(0)}, Case{-minutes(1), minutes(0)},
                       Case{minutes(0), minutes(1)}, Case{minutes(25), minutes(26)}}) {
    SCOPED_TRACE(c.previousEnded.count());
    EXPECT_EQ(CampaignCalendar::LaunchMoment(plan, plan.start + c.previousEnded),
              plan.start + c.startsAt);
  }
}

}  // namespace
}  // namespace kf::test
