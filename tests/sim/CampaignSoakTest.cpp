// A simulated player's launches in one process: each builds the first scene,
// the splash, the menu with its popups and videos, and levels, and ends with
// all of them gone. Once the content they use is loaded, later launches keep
// no more memory than the second did; the sanitizer build reports anything
// never freed when the tests end. KERBFIST_SOAK_ROUNDS=N plays N more.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/app/WallClock.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/services/AdMediationSettings.h"
#include "platform/services/LocalAnalyticsServices.h"
#include "platform/storage/TempDataDirectory.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "sim/CampaignLaunch.h"
#include "sim/MenuCampaign.h"
#include "support/HeapInUse.h"

namespace kf::test {
namespace {

class CampaignSoak : public testing::Test {
 protected:
  CampaignSoak() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    DataFunctions::UseInMemoryStores();
    Log::SetStderrEnabled(false);
    SkipTutorialForLevels();
    // Short videos that always pay, so every launch takes all its rewards.
    ads.rewarded.fillPercent = 100;
    ads.rewarded.watchToRewardPercent = 100;
    ads.rewarded.showSeconds = 2;
    options.play.maxSeconds = 8;  // set-up and teardown could leak, not the fighting
    options.analytics = services.analytics.get();
    options.second = services.second.get();
    options.ads = &ads;
    options.wallClock = &clock;
  }
  ~CampaignSoak() override {
    Log::SetStderrEnabled(true);
    GlobalVariables::Reset();
    DataFunctions::UseInMemoryStores();
  }

  // More than a day later each time: the gift videos and the offline reward are back.
  CampaignLaunchRecord Launch() {
    CampaignLaunchPlan plan;
    plan.day = ++day;
    plan.levelsToPlay = 2;
    plan.start = CampaignCalendar::FirstDay() + std::chrono::hours(26 * (day - 1) + 10);
    return RunCampaignLaunch(plan, plan.start, options);
  }

  TempDataDirectory folder;
  LocalAnalyticsServices services = LocalAnalyticsServices::Open(folder.Get());
  AdMediationSettings ads = AdMediationSettings::Defaults();
  SetWallClock clock{CampaignCalendar::FirstDay()};
  CampaignLaunchOptions options;
  int day = 0;
};

TEST_F(CampaignSoak, LaterLaunchesKeepNoMoreMemoryThanTheSecond) {
  for (int launch = 0; launch < 2; ++launch) {
    const CampaignLaunchRecord first = Launch();  // loads what the launches use
    ASSERT_EQ(first.problem, "");
    EXPECT_EQ(first.giftVideos, 5);
  }
  const std::size_t afterSecond = LiveHeapBytes();
  std::vector<std::size_t> later;
  for (int round = 0; round < SoakRounds(); ++round) {
    const CampaignLaunchRecord launch = Launch();
    ASSERT_EQ(launch.problem, "");
    EXPECT_EQ(launch.giftVideos, 5);
    EXPECT_EQ(launch.offlineClaims, 1);
    EXPECT_EQ(launch.levelsPlayed, 2);
    later.push_back(LiveHeapBytes());
  }
  // Room for the allocator's own bookkeeping and the stores' few new keys,
  // far below what one scene holds.
  constexpr std::size_t kSlack = 64 * 1024;
  for (std::size_t round = 0; round < later.size(); ++round)
    EXPECT_LE(later[round], afterSecond + kSlack)
        << "launch " << round + 3 << " holds " << later[round] - afterSecond
        << " bytes more than the second";
}

}  // namespace
}  // namespace kf::test
