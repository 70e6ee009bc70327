/*
 * Drives the ad manager against a fake mediation service and reads the outcome from the service's
 * requests, the analytics events and the log. A typical test starts the ads, marks a format as
 * loaded, asks for an ad and then sends notices as the service would; these wait for the main
 * loop, so their effects show after a Frame. Two clocks are at work: the tests set now by hand for
 * the interstitial cooldowns, while the world's frame time runs the load retries. Filled and
 * blocked requests share the event ad_opportunity, which Opportunities turns into rows of type,
 * placement, filled and reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "services/AdsFixture.h"
#include "services/VGlobalConfig.h"

namespace kf::test {
namespace {

using Ads = AdsFixture;
using Row = std::vector<std::string>;

// A scene thing of a level that asked for an ad and counts what reached it.
struct Asker final : Component {
  using Component::Component;
  int rewards = 0;
  // Noted inside the callback, to be compared with the test's own thread, which plays the main
  // loop.
  std::thread::id rewardThread;
  // The lambda uses this component, so the callback names it as its owner; the manager drops the
  // callback once that owner is gone.
  AdCallback Reward() {
    return AdCallback(*this, [this] {
      ++rewards;
      rewardThread = std::this_thread::get_id();
    });
  }
};

// The start cooldown is 80 seconds and has to be exceeded: 79 and 80 are held, 81 shows.
TEST_F(Ads, TheStartCooldownHoldsInterstitialsUntilStrictlyPastItsSeconds) {
  StartAds();
  Loaded(AdFormat::Interstitial);
  // Frames move only the world's time, so now still stands at the moment the ads started.
  const TimePoint started = now;
  LogCapture log;
  now = started + 79s;
  ads->ShowInterAds("level_complete");
  // The 86479 seconds are 86400 + 79: before the first ad, the last one counts as a day before the
  // start, which leaves only the start cooldown to hold this request.
  EXPECT_TRUE(log.Contains("[VAdsManager] Inter gate: deltaFromOpen=79s, deltaFromLast=86479s"));
  now = started + 80s;
  ads->ShowInterAds("level_complete");
  now = started + 81s;
  ads->ShowInterAds("level_complete");
  EXPECT_EQ(Opportunities(),
            (std::vector<Row>{{"inter", "level_complete", "false", "start_cooldown"},
                              {"inter", "level_complete", "false", "start_cooldown"},
                              {"inter", "level_complete", "true", "none"}}));
  EXPECT_EQ(mediation.Count("show", AdFormat::Interstitial), 1);
}

TEST_F(Ads, TheCooldownsAreReadAtTheCall) {
  StartAds();
  Loaded(AdFormat::Interstitial);
  // Thirty seconds are enough for the new cooldown of 20 but not for the 80 in force at the
  // launch, so a shown ad proves that the new value was read.
  now += 30s;
  manager->inter_ads_start_cooldown = 20;  // a remote refresh since the launch
  ads->ShowInterAds("level_fail");
  EXPECT_EQ(Opportunities(), (std::vector<Row>{{"inter", "level_fail", "true", "none"}}));
}

// Declared ahead because EndOfAnAd points to members of a class that itself takes EndOfAnAd as its
// parameter.
class AfterAnAd;

// Each way an ad ends that restarts the interstitial cooldown.
struct EndOfAnAd {
  const char* name;
  void (AfterAnAd::*watch)();
};
// GoogleTest finds this by the type of its argument and prints the name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const EndOfAnAd& end, std::ostream* out) { *out << end.name; }

// Each method brings about one end of an ad and runs a frame, so the manager has applied it before
// the test notes the time. They are public because the list of cases takes their addresses from
// outside the class.
class AfterAnAd : public AdsFixture, public testing::WithParamInterface<EndOfAnAd> {
 public:
  void AnInterstitialCloses() {
    ads->ShowInterAds("level_complete");
    Notify(AdFormat::Interstitial, AdNotice::Hidden);
    Frame();
  }
  void ARewardedVideoGrantsItsReward() {
    ads->ShowRewardAds(AdCallback::ForLaunch([] {}), "gift");
    Notify(AdFormat::Rewarded, AdNotice::RewardReceived);
    Frame();
  }
};

TEST_P(AfterAnAd, InterstitialsWaitStrictlyMoreThanTheCooldown) {
  StartAds();
  Loaded(AdFormat::Interstitial);
  Loaded(AdFormat::Rewarded);
  // Well past the start cooldown of 80 seconds, so the interstitial of the first case can show and
  // a later refusal can only come from the cooldown between ads.
  now += 200s;
  (this->*GetParam().watch)();
  const TimePoint ended = now;
  // Forgets the request that led to the ad, so the rows below hold just the two that follow.
  analytics.events.clear();
  // The cooldown of 45 seconds must be exceeded as well: exactly 45 is held, 46 shows.
  now = ended + 45s;
  ads->ShowInterAds("level_complete");
  now = ended + 46s;
  ads->ShowInterAds("level_complete");
  EXPECT_EQ(Opportunities(), (std::vector<Row>{{"inter", "level_complete", "false", "cooldown"},
                                               {"inter", "level_complete", "true", "none"}}));
}

INSTANTIATE_TEST_SUITE_P(Ads, AfterAnAd,
                         testing::Values(EndOfAnAd{"AnInterstitialCloses",
                                                   &AfterAnAd::AnInterstitialCloses},
                                         EndOfAnAd{"ARewardedVideoGrantsItsReward",
                                                   &AfterAnAd::ARewardedVideoGrantsItsReward}),
                         [](const auto& param) { return std::string(param.param.name); });

// The wait doubles with each failure in a row, from 2 seconds to a ceiling of 64. The seventh
// failure waits 64 again, although the attempt counter goes on to 7.
TEST_F(Ads, FailedLoadsRetryEverMoreSlowlyUpToAMinuteAndASuccessStartsAgain) {
  StartAds();
  ASSERT_EQ(mediation.Count("load", AdFormat::Interstitial), 1);
  // Reports a failed load and runs frames until the next load is asked for, giving the world time
  // between. The bound of 600 seconds ends the loop if no retry comes; the waits of this test add
  // up to about 192.
  const auto secondsToNextLoad = [this] {
    const int loads = mediation.Count("load", AdFormat::Interstitial);
    Notify(AdFormat::Interstitial, AdNotice::LoadFailed);
    const double failedAt = world->time().time;
    while (mediation.Count("load", AdFormat::Interstitial) == loads && world->time().time < 600)
      Frame();
    return world->time().time - failedAt;
  };
  // Two frames of tolerance, since the notice is taken up on a frame and the retry falls on one
  // too.
  for (float expected : {2.f, 4.f, 8.f, 16.f, 32.f, 64.f, 64.f})
    EXPECT_NEAR(secondsToNextLoad(), expected, 2 * kFrame);
  EXPECT_EQ(ads->retryAttemptInter, 7);
  Loaded(AdFormat::Interstitial);
  EXPECT_EQ(ads->retryAttemptInter, 0);
  EXPECT_NEAR(secondsToNextLoad(), 2.0, 2 * kFrame);
  // Each format keeps its own series.
  EXPECT_EQ(ads->rewardedRetryAttempt, 0);
  EXPECT_EQ(ads->retryAttemptOAA, 0);
}

TEST_F(Ads, ARewardedRequestWithNothingLoadedShowsTheToastAndGrantsNothing) {
  StartAds();
  Asker& asker = world->CreateObject("Menu").AddComponent<Asker>();
  LogCapture log;
  ads->ShowRewardAds(asker.Reward(), "revive_rv");
  // A second of frames gives a reward that should not exist the time to turn up.
  Seconds(1);
  EXPECT_EQ(asker.rewards, 0);
  EXPECT_EQ(Opportunities(), (std::vector<Row>{{"rv", "revive_rv", "false", "no_fill"}}));
  EXPECT_TRUE(log.Contains("[SystemBridge] toast: No ad available!"));
  EXPECT_EQ(mediation.Count("show", AdFormat::Rewarded), 0);
}

TEST_F(Ads, ARewardReachesTheGameOnTheMainLoopOnTheNextFrameOnce) {
  StartAds();
  Loaded(AdFormat::Rewarded);
  Asker& asker = world->CreateObject("Menu").AddComponent<Asker>();
  ads->ShowRewardAds(asker.Reward(), "double_orange");
  // The service reports from a thread of its own, with all three notices in before the main loop
  // sees the first.
  std::thread service([this] {
    for (AdNotice notice : {AdNotice::Displayed, AdNotice::RewardReceived, AdNotice::Hidden})
      Notify(AdFormat::Rewarded, notice);
  });
  service.join();
  // The thread has ended, yet nothing has reached the asker because no frame has run.
  EXPECT_EQ(asker.rewards, 0);
  Frame();
  EXPECT_EQ(asker.rewards, 1);
  EXPECT_EQ(asker.rewardThread, std::this_thread::get_id());
  Seconds(1);
  EXPECT_EQ(asker.rewards, 1);
  EXPECT_EQ(Opportunities(), (std::vector<Row>{{"rv", "double_orange", "true", "none"}}));
  const SentEvent& complete = *analytics.Named("ad_complete").at(0);
  EXPECT_EQ(complete.Param("placement"), "double_orange");
  EXPECT_EQ(complete.Param("rewarded"), "true");
  EXPECT_EQ(DataFunctions::Plain().GetInt(VTrackingManager::PP_RvWatchedTotal, 0), 1);
  EXPECT_EQ(mediation.Count("load", AdFormat::Rewarded), 2);  // the next one after the close
}

TEST_F(Ads, ARevenueNoticeAfterTheRewardReportsNoPlacement) {
  StartAds();
  Loaded(AdFormat::Rewarded);
  ads->ShowRewardAds(AdCallback::ForLaunch([] {}), "gift");
  // The reward uses up the placement, so the revenue notice right behind it finds none, even
  // within the same frame.
  Notify(AdFormat::Rewarded, AdNotice::RewardReceived);
  Notify(AdFormat::Rewarded, AdNotice::RevenuePaid, {"unit", "Vungle", 0.012});
  Frame();
  const auto impression =
      std::find_if(second.events.begin(), second.events.end(),
                   [](const auto& event) { return event.name == "ad_impression"; });
  ASSERT_NE(impression, second.events.end());
  // The fifth place is part of the check: a parameter put in before the placement would fail it.
  EXPECT_EQ(impression->params.at(4).name, "placement");
  EXPECT_EQ(std::get<std::string>(impression->params.at(4).value), "none");
  ASSERT_EQ(analytics.adRevenues.size(), 1u);
  EXPECT_EQ(analytics.adRevenues[0].placement, "none");
}

TEST_F(Ads, ACallbackWhoseOwnerIsGoneIsDroppedWithALogLine) {
  StartAds();
  Loaded(AdFormat::Rewarded);
  GameObject& menu = world->CreateObject("Menu");
  Asker& asker = menu.AddComponent<Asker>();
  ads->ShowRewardAds(asker.Reward(), "revive_rv");
  world->Destroy(menu);  // the level scene goes while the video shows
  Frame();
  LogCapture log;
  Notify(AdFormat::Rewarded, AdNotice::RewardReceived);
  Frame();
  EXPECT_TRUE(log.Contains("[VAdsManager] reward callback dropped — its owner is gone"));
  // A dropped reward leaves the flag down too.
  EXPECT_FALSE(ads->isHaveRewardAds);
}

TEST_F(Ads, AnInterstitialsCloseCallbackRunsOnTheMainLoopAfterTheClose) {
  StartAds();
  Loaded(AdFormat::Interstitial);
  // Past the start cooldown; otherwise the callback would run within the call instead of waiting
  // for the close.
  now += 100s;
  int closes = 0;
  ads->ShowInterAds("level_complete", AdCallback::ForLaunch([&closes] { ++closes; }));
  std::thread service([this] { Notify(AdFormat::Interstitial, AdNotice::Hidden); });
  service.join();
  EXPECT_EQ(closes, 0);
  Frame();
  EXPECT_EQ(closes, 1);
  const SentEvent& complete = *analytics.Named("ad_complete").at(0);
  EXPECT_EQ(complete.Param("placement"), "level_complete");
  // An interstitial is reported complete when it closes, but grants no reward.
  EXPECT_EQ(complete.Param("rewarded"), "false");
}

TEST_F(Ads, AnInterstitialThatCannotShowRunsItsCallbackWithinTheCall) {
  const struct {
    const char* why;
    std::chrono::seconds afterStart;
    const char* reason;
  } cases[] = {{"none is loaded", 100s, "not_ready"},
               {"the start cooldown", 10s, "start_cooldown"}};
  StartAds();
  const TimePoint started = now;
  // No ad is loaded in either case, so the second one also shows the order of the checks: at 10
  // seconds the cooldown is named, not the missing ad.
  for (const auto& c : cases) {
    analytics.events.clear();
    now = started + c.afterStart;
    const int loads = mediation.Count("load", AdFormat::Interstitial);
    int closes = 0;
    ads->ShowInterAds("level_fail", AdCallback::ForLaunch([&closes] { ++closes; }));
    // No frame has run since the request, so the callback can only have come from within it.
    EXPECT_EQ(closes, 1) << c.why;
    EXPECT_EQ(Opportunities(), (std::vector<Row>{{"inter", "level_fail", "false", c.reason}}))
        << c.why;
    // A missing interstitial is asked for again at once, while one held by the cooldown leaves the
    // loads alone.
    EXPECT_EQ(mediation.Count("load", AdFormat::Interstitial) - loads,
              std::string(c.reason) == "not_ready" ? 1 : 0)
        << c.why;
  }
}

TEST_F(Ads, BeforeTheAdsStartEveryRequestPassesTheGateAndFindsNothing) {
  // If the clock's zero counted as the start of the ads, 10 seconds would fall within the
  // cooldown. The reason not_ready in the rows shows that it does not.
  now = TimePoint() + 10s;  // a clock that starts with the run, as a headless one does
  // The service claims to have both ads, but before the start the manager does not go by that.
  mediation.ready = {{AdFormat::Interstitial, true}, {AdFormat::Rewarded, true}};
  int closes = 0;
  ads->ShowInterAds("level_complete", AdCallback::ForLaunch([&closes] { ++closes; }));
  ads->ShowRewardAds(AdCallback::ForLaunch([] {}), "double_orange");
  ads->ShowAdIfReady();
  // The first of the two calls is passed over as the first opening, hence a single oaa row.
  ads->ShowAdIfReady();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Opportunities(), (std::vector<Row>{{"inter", "level_complete", "false", "not_ready"},
                                               {"rv", "double_orange", "false", "no_fill"},
                                               {"oaa", "app_resume", "false", "not_ready"}}));
  // Unlike after the start, a request that finds nothing does not ask for a load either.
  EXPECT_TRUE(mediation.requests.empty());
}

TEST_F(Ads, AppOpenAdsShowOnlyOnLaterReturnsAndOnlyWhenFilledByAdMob) {
  StartAds();
  const auto returnToTheGame = [this] {
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
  };
  // Everything else speaks for showing this ad, so it is the first return alone that holds it
  // back, and no opportunity is reported.
  Loaded(AdFormat::AppOpen, "AdMob");
  returnToTheGame();
  EXPECT_FALSE(ads->isFirstOpen);
  EXPECT_EQ(mediation.Count("show", AdFormat::AppOpen), 0);
  EXPECT_EQ(Opportunities(), (std::vector<Row>{}));

  // The network's name only has to contain AdMob, as "Google AdMob" does. The other two cases each
  // miss one condition: the network, then a ready ad.
  const struct {
    const char* network;
    bool ready;
    bool shows;
  } cases[] = {{"Google AdMob", true, true}, {"AppLovin", true, false}, {"AdMob", false, false}};
  for (const auto& c : cases) {
    Loaded(AdFormat::AppOpen, c.network);
    // Set after Loaded, which marks the format as ready.
    mediation.ready[AdFormat::AppOpen] = c.ready;
    analytics.events.clear();
    const int shows = mediation.Count("show", AdFormat::AppOpen);
    const int loads = mediation.Count("load", AdFormat::AppOpen);
    returnToTheGame();
    EXPECT_EQ(mediation.Count("show", AdFormat::AppOpen) - shows, c.shows ? 1 : 0) << c.network;
    // A refusal asks for a new ad at once. A shown ad does not yet, as no close has been reported
    // here.
    EXPECT_EQ(mediation.Count("load", AdFormat::AppOpen) - loads, c.shows ? 0 : 1) << c.network;
    EXPECT_EQ(Opportunities(), (std::vector<Row>{{"oaa", "app_resume", c.shows ? "true" : "false",
                                                  c.shows ? "none" : "not_ready"}}))
        << c.network;
  }
}

TEST_F(Ads, OnlyAPassedDependencyCheckStartsTheAds) {
  for (const char* status : {"missing_update", "available"}) {
    SCOPED_TRACE(status);
    FakeAdMediation service;
    World launch;
    Launch();
    AdsServices services;
    services.mediation = &service;
    services.mainLoop = &queue;
    VAdsManager& launched = VAdsManager::Create(launch, services);
    // The reference is to a manager that goes with this round's world, so the hook has to be set
    // anew before the next check completes.
    onInitAds = [&launched] { launched.InitAds(); };
    CompleteCheck(status);
    const bool started = std::string(status) == "available";
    // The service gets its initialized callback and its key when the ads start, so both tell
    // whether the start was reached.
    EXPECT_EQ(static_cast<bool>(service.initialized), started);
    EXPECT_EQ(service.sdkKey.empty(), !started);
    service.ready[AdFormat::Rewarded] = true;  // whatever the service would say
    // Also false in the round that started, because the service has not yet called initialized.
    EXPECT_FALSE(launched.isRvReady());
  }
}

TEST_F(Ads, AFailedDisplayLoadsAgainAtOnceAndKeepsTheCloseCallback) {
  StartAds();
  now += 100s;
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    SCOPED_TRACE(std::string(AdFormatName(format)));
    Loaded(format);
    const int loads = mediation.Count("load", format);
    Notify(format, AdNotice::DisplayFailed);
    Frame();
    EXPECT_EQ(mediation.Count("load", format) - loads, 1);
    // A failed display is not a failed load: it adds no attempt and so brings no growing wait.
    EXPECT_EQ(ads->retryAttemptInter + ads->rewardedRetryAttempt + ads->retryAttemptOAA, 0);
  }
  int closes = 0;
  ads->ShowInterAds("level_fail", AdCallback::ForLaunch([&closes] { ++closes; }));
  Notify(AdFormat::Interstitial, AdNotice::DisplayFailed);
  Seconds(1);
  // Zero also tells that the ad did go to the service, since a request that cannot show runs its
  // callback within the call.
  EXPECT_EQ(closes, 0);
}

TEST_F(Ads, ClicksAndCompletionsNameThePlacementOrNone) {
  StartAds();
  Loaded(AdFormat::Rewarded);
  ads->ShowRewardAds(AdCallback::ForLaunch([] {}), "offline_x2");
  // The click before the reward still has its placement; the one after it reports none.
  for (AdNotice notice : {AdNotice::Clicked, AdNotice::RewardReceived, AdNotice::Clicked})
    Notify(AdFormat::Rewarded, notice);
  Loaded(AdFormat::AppOpen, "AdMob");
  // No return to the game came before this close: app-open ads are reported under the fixed
  // placement app_resume.
  Notify(AdFormat::AppOpen, AdNotice::Hidden);
  Frame();
  std::vector<Row> reports;
  for (const SentEvent& event : analytics.events)
    if (event.name == "ad_click" || event.name == "ad_complete")
      reports.push_back({event.name, *event.Param("ad_type"), *event.Param("placement"),
                         event.Param("rewarded").value_or("-")});
  EXPECT_EQ(reports, (std::vector<Row>{{"ad_click", "rv", "offline_x2", "-"},
                                       {"ad_complete", "rv", "offline_x2", "true"},
                                       {"ad_click", "rv", "none", "-"},
                                       {"ad_complete", "oaa", "app_resume", "false"}}));
}

TEST_F(Ads, TheReportsSendNothingWithoutTheAnalyticsManagerAndNameAnAbsentPlacement) {
  // These reports are static and need only the analytics manager, so the ads need not be started.
  // An absent placement becomes an empty text in an opportunity, but "none" in a completion or a
  // click.
  VAdsManager::TrackAdBlocked("inter", std::nullopt, "not_ready");
  VAdsManager::TrackAdComplete("inter", std::nullopt, false);
  VAdsManager::TrackAdClick("inter", std::nullopt);
  std::vector<Row> reports;
  for (const SentEvent& event : analytics.events)
    if (event.name.rfind("ad_", 0) == 0) reports.push_back({event.name, *event.Param("placement")});
  EXPECT_EQ(reports, (std::vector<Row>{
                         {"ad_opportunity", ""}, {"ad_complete", "none"}, {"ad_click", "none"}}));
  // The fake belongs to the fixture and outlives the manager, so it can still show that nothing
  // was sent.
  manager.reset();
  analytics.events.clear();
  VAdsManager::TrackAdBlocked("rv", "gift", "no_fill");
  VAdsManager::TrackAdFilled("rv", "gift");
  VAdsManager::TrackAdComplete("rv", "gift", true);
  VAdsManager::TrackAdClick("rv", "gift");
  EXPECT_TRUE(analytics.events.empty());
}

TEST_F(Ads, StartingTheAdsOfALaunchWithoutAnAdManagerSaysSo) {
  // InitInstance works through the shared Instance, which is null once the world has taken its
  // manager along.
  world.reset();  // the manager goes with its world
  ASSERT_EQ(VAdsManager::Instance, nullptr);
  LogCapture log;
  VAdsManager::InitInstance();
  EXPECT_TRUE(log.ContainsError("[VAdsManager] no ad manager to start — ads stay off this launch"));
}

TEST_F(Ads, NoAdUnitIdOrSdkKeyIsEverLogged) {
  // Begun before the start, so that the lines logged while starting are searched as well.
  LogCapture log;
  StartAds();
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::AppOpen}) {
    Loaded(format, "AdMob");
    Notify(format, AdNotice::LoadFailed);
  }
  ads->ShowInterAds("level_complete");  // held by the start cooldown
  now += 200s;
  ads->ShowInterAds("level_complete");
  ads->ShowRewardAds(AdCallback::ForLaunch([] {}), "gift");  // none loaded
  ads->ShowAdIfReady();
  ads->ShowAdIfReady();
  // Long enough for the first retry, due 2 seconds after a failed load, to log its lines too.
  Seconds(3);
  // With no lines at all, the search below would pass without having looked at anything.
  ASSERT_FALSE(log.Lines().empty());
  for (const std::string& secret : {VGlobalConfig::ADS_INTER_ID, VGlobalConfig::ADS_RV_ID,
                                    VGlobalConfig::ADS_OAA, VGlobalConfig::ADS_SDK_KEY})
    for (const std::string& line : log.Texts()) EXPECT_EQ(line.find(secret), std::string::npos);
  // Shows that the values searched for are the ones really handed to the service.
  EXPECT_EQ(mediation.sdkKey, VGlobalConfig::ADS_SDK_KEY);
  EXPECT_EQ(mediation.requests.at(0).adUnitId, VGlobalConfig::ADS_OAA);
}

// An ad unit id is exactly 16 lowercase hex digits, so capitals and lengths of 15 and 17 are
// refused.
TEST(AdConfiguration, TheBuildGivesEveryValueInItsForm) {
  EXPECT_EQ(VGlobalConfig::Misconfigured(), "");
  const struct {
    const char* text;
    bool adUnitId;
    bool sdkKey;
  } cases[] = {
      {"0123456789abcdef", true, false},
      {"0123456789ABCDEF", false, false},
      {"0123456789abcde", false, false},
      {"0123456789abcdefa", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VGlobalConfig::IsAdUnitId(c.text), c.adUnitId) << c.text;
    EXPECT_EQ(VGlobalConfig::IsSdkKey(c.text), c.sdkKey) << c.text;
  }
  // A key has 86 characters out of letters, digits, hyphen and underscore: 80 + 6 passes, 85 plus
  // a full stop has the length but a wrong character, and 85 is too short.
  EXPECT_TRUE(VGlobalConfig::IsSdkKey(std::string(80, 'a') + "Z9-_-_"));
  EXPECT_FALSE(VGlobalConfig::IsSdkKey(std::string(85, 'a') + "."));
  EXPECT_FALSE(VGlobalConfig::IsSdkKey(std::string(85, 'a')));
}

TEST_F(Ads, AMisconfiguredBuildKeepsTheAdsOffAndNamesTheSetting) {
  // The setting is shared by the whole test program, so it is put back right after the call,
  // before any check.
  const std::string kept = VGlobalConfig::ADS_RV_ID;
  VGlobalConfig::ADS_RV_ID = "not-an-id";
  LogCapture log;
  ads->InitAds();
  VGlobalConfig::ADS_RV_ID = kept;
  EXPECT_TRUE(log.ContainsError(
      "[VAdsManager] ad configuration not in its form: ADS_RV_ID — ads stay off this launch"));
  EXPECT_FALSE(mediation.initialized);
}

}  // namespace
}  // namespace kf::test
