#pragma once
// One launch of a simulated player's campaign: the game started at the
// launch's moment on the calendar (first scene, splash, main menu), the
// retention rewards taken in the menu, then the tutorial while it is
// unfinished, or the next levels with upgrades bought before each, and back
// to the menu, where the rewards are taken again. The launch ends there, as
// an app the player swipes away; the stores keep what it did.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/storage/DataDirectory.h"
#include "sim/CampaignCalendar.h"
#include "sim/CampaignTally.h"
#include "sim/HeadlessLevelRun.h"

namespace kf {

class AnalyticsService;
class SecondAnalyticsService;
class SetWallClock;
struct AdMediationSettings;

struct CampaignLaunchOptions {
  HeadlessLevelOptions play;  // difficulty, skill, seed and time limit of every level
  int fighterId = 0;          // played; it must be owned
  // The launch's outside services; each may be left out.
  AnalyticsService* analytics = nullptr;
  SecondAnalyticsService* second = nullptr;
  const AdMediationSettings* ads = nullptr;
  SetWallClock* wallClock = nullptr;  // set to the launch's moment, moved on with its frames
  // Where each launch's notification stand-in keeps the reminders; none: the one in use.
  std::optional<DataDirectory> dataDirectory;
};

struct CampaignLaunchRecord {
  CampaignLaunchPlan plan;
  UtcTime started;
  UtcTime ended;
  bool tutorial = false;          // the launch played the tutorial
  std::optional<int> openedFrom;  // the reminder whose tap opened the game
  int levelsPlayed = 0;           // level scenes played to their end, tutorial ones included
  int levelsWon = 0;
  int levelReached = 0;  // the difficulty's opened level afterwards
  int balance = 0;       // "OC" afterwards
  int giftVideos = 0;
  int offlineClaims = 0;
  CampaignCounts counts;
  std::string problem;  // what stopped the launch, or empty
};

CampaignLaunchRecord RunCampaignLaunch(const CampaignLaunchPlan& plan, UtcTime moment,
                                       const CampaignLaunchOptions& options);

}  // namespace kf
