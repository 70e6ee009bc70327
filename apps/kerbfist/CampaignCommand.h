#pragma once
// `kerbfist sim --campaign DAYS`: a simulated player's life on a simulated
// calendar. Each launch starts the game as a phone does (first scene, splash,
// main menu), takes the gift and offline rewards in the menu with their
// videos, plays the tutorial or the next levels with upgrades bought, and goes
// back to the menu; the save data carries everything from one launch to the
// next. It prints a row per day, or one JSON object per launch. The same
// seed on a fresh data directory prints the same.
#include <cstdint>
#include <string>
#include <vector>

#include "SimAnalytics.h"
#include "sim/HeadlessLevelRun.h"

namespace kf {

struct CampaignRequest {
  int days = 7;
  HeadlessLevelOptions play;  // difficulty, skill, seed and time limit of every level
  int fighter = 0;
  std::vector<RemoteValue> remote;
  bool json = false;
};

inline constexpr int kMostCampaignDays = 366;

// The exit code.
int RunCampaignCommand(const std::string& dataDir, const CampaignRequest& request);

}  // namespace kf
