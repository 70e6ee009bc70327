/*
 * Draws a campaign's launches from one seeded random stream and settles when each may begin. Plan
 * works day by day, adding minutes to that day's midnight. LaunchMoment takes the end of the
 * previous launch and can push a start later but not earlier.
 */
#include "sim/CampaignCalendar.h"

#include <chrono>

#include "platform/core/Random.h"

namespace kf {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// The first launch of a day comes in the morning, the others one to five
// hours after the one before; nobody starts a session after 23:00.
constexpr int kEarliestHour = 7;
constexpr int kLatestFirstHour = 11;
constexpr int kFewestHoursBetween = 1;
constexpr int kMostHoursBetween = 5;
constexpr minutes kLastStartOfDay = hours(23);

}  // namespace

UtcTime CampaignCalendar::FirstDay() {
  using namespace std::chrono;
  return UtcTime(sys_days(year(2026) / January / 5));
}

std::vector<CampaignLaunchPlan> CampaignCalendar::Plan(int days, std::uint64_t seed) {
  Random random(seed);
  std::vector<CampaignLaunchPlan> plans;
  for (int day = 1; day <= days; ++day) {
    const UtcTime midnight = FirstDay() + std::chrono::days(day - 1);
    const int launches = random.Range(kFewestLaunchesADay, kMostLaunchesADay + 1);
    minutes at =
        hours(random.Range(kEarliestHour, kLatestFirstHour + 1)) + minutes(random.Range(0, 60));
    // Two launches fit even the latest day: the first comes by 11:59 and the longest gap is 5:59,
    // which gives 17:58. Another such gap gives 23:57, past the limit, so the day then ends short
    // of its drawn count.
    for (int launch = 1; launch <= launches && at <= kLastStartOfDay; ++launch) {
      CampaignLaunchPlan& plan = plans.emplace_back();
      plan.day = day;
      plan.launchOfDay = launch;
      plan.start = midnight + at;
      plan.levelsToPlay = random.Range(1, kMostLevelsALaunch + 1);
      plan.tapsAReminder = random.Chance(kReminderTapPercent);
      at += hours(random.Range(kFewestHoursBetween, kMostHoursBetween + 1)) +
            minutes(random.Range(0, 60));
    }
  }
  return plans;
}

UtcTime CampaignCalendar::LaunchMoment(const CampaignLaunchPlan& plan, UtcTime previousEnded) {
  const UtcTime earliest = previousEnded + minutes(1);
  return plan.start > earliest ? plan.start : earliest;
}

}  // namespace kf
