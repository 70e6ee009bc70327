#pragma once
// The simulated calendar of a campaign: a player who opens the game a few
// times a day, with hours between the launches, and plays a few levels each
// time. The same seed plans the same days. The moments are on the device's
// local clock, which the campaign runs at UTC so that a run reads the same on
// every machine.
#include <cstdint>
#include <vector>

#include "platform/app/WallClock.h"

namespace kf {

struct CampaignLaunchPlan {
  int day = 1;           // from 1
  int launchOfDay = 1;   // from 1
  UtcTime start;         // when the player means to open the game
  int levelsToPlay = 1;  // levels the player means to play (the tutorial's count as levels)
  // A reminder shown since the last launch brings the player back by a tap.
  bool tapsAReminder = false;
};

class CampaignCalendar {
 public:
  static constexpr int kFewestLaunchesADay = 2;
  static constexpr int kMostLaunchesADay = 4;
  static constexpr int kMostLevelsALaunch = 3;
  static constexpr int kReminderTapPercent = 50;
  // Midnight of the campaign's first day.
  static UtcTime FirstDay();

  // The launches of `days` days, in order.
  static std::vector<CampaignLaunchPlan> Plan(int days, std::uint64_t seed);
  // A launch begins as planned, or a minute after the one before it ended
  // when that ran past the plan.
  static UtcTime LaunchMoment(const CampaignLaunchPlan& plan, UtcTime previousEnded);
};

}  // namespace kf
