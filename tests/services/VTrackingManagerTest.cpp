/*
 * Runs the tracking manager against recording services and checks what reaches them: launch
 * events, user attributes, context parameters, ad revenue and stored counters. A test first fills
 * the stores and sets the clock `now`, since both are read during `Launch()`, and then inspects
 * the recorded events. A second `Launch()` over the same stores stands for a restart of the
 * application. The second service and the ads depend on an asynchronous check whose answer takes
 * effect when the queue runs on the main loop.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/storage/PlainStore.h"
#include "progression/Config.h"
#include "services/TParams.h"
#include "services/TrackingFixture.h"
#include "services/VTrackingManager.h"

namespace kf::test {
namespace {

using Launches = TrackingFixture;

// Reads the five context parameters in a fixed order. One that is missing becomes "<absent>", so
// it can't be mistaken for an empty value.
std::vector<std::string> ContextOf(const SentEvent& event) {
  std::vector<std::string> values;
  for (const char* key : {"day_n", "session_n", "level_id", "gold", "ab_variant"})
    values.push_back(event.Param(key).value_or("<absent>"));
  return values;
}

TEST_F(Launches, TheFirstLaunchStartsTheInstallAndSendsAColdOpenAndTheDaysFirstSession) {
  // Saved before the launch, so that the first event already carries a gold value of 75 in its
  // context.
  DataFunctions::SaveData(Config::PP_Orange_Count, 75);
  VTrackingManager& tracking = Launch();
  PlainStore& plain = DataFunctions::Plain();
  // The fallback of -1 can't be confused with a stored day, so a key that was never written fails
  // the check.
  EXPECT_EQ(plain.GetInt(VTrackingManager::PP_InstallEpochDay, -1), 20446);
  EXPECT_EQ(tracking.DayN(), 0);
  EXPECT_EQ(tracking.SessionN(), 1);
  EXPECT_TRUE(analytics.started);
  EXPECT_EQ(analytics.Names(),
            (std::vector<std::string>{"remote_config_applied", "app_open", "day_first_session"}));
  const SentEvent& open = *analytics.Named("app_open").at(0);
  // The comparison covers order too: the event's own parameters come first and the five context
  // ones follow.
  EXPECT_EQ(open.params, (EventParams{{"source", "cold"},
                                      {"secs_since_last", "0"},
                                      {"day_n", "0"},
                                      {"session_n", "1"},
                                      {"level_id", "0"},
                                      {"gold", "75"},
                                      {"ab_variant", "control"}}));
  const SentEvent& day = *analytics.Named("day_first_session").at(0);
  EXPECT_EQ(day.Param("best_level"), "0");
  EXPECT_EQ(day.Param("days_since_last_play"), "0");
  EXPECT_EQ(plain.GetInt(VTrackingManager::PP_LastPlayDay, -1), 20446);
  EXPECT_EQ(tracking.SessionEventCount(), 3);
}

TEST_F(Launches, ALaterLaunchCountsTheSessionAndTheDaysSinceTheLastPlay) {
  const struct {
    const char* when;
    std::int32_t today;
    std::int32_t dayN;
    std::optional<std::string> daysSinceLastPlay;  // nullopt: no day_first_session
  } cases[] = {
      {"the same UTC day", 20446, 0, std::nullopt},
      {"three days later", 20449, 3, "3"},
      {"with the clock set before the install", 20444, 0, "-2"},
  };
  // Each case starts from empty stores, so a session number of 2 can come only from its own two
  // launches. The record of sent events must also start afresh with a launch: the first one sent a
  // `day_first_session`, yet the same-day case expects none.
  for (const auto& c : cases) {
    DataFunctions::UseInMemoryStores();
    now = Day(20446);
    Launch();
    // The five hours must not change a day count. From day 20446 to day 20449 is 3; with the clock
    // set back to 20444, `DayN` stops at 0 while the days since the last play are reported as they
    // are, -2.
    now = Day(c.today) + 5h;
    VTrackingManager& tracking = Launch();
    EXPECT_EQ(tracking.SessionN(), 2) << c.when;
    EXPECT_EQ(tracking.DayN(), c.dayN) << c.when;
    const auto days = analytics.Named("day_first_session");
    if (!c.daysSinceLastPlay) {
      EXPECT_TRUE(days.empty()) << c.when;
      continue;
    }
    ASSERT_EQ(days.size(), 1u) << c.when;
    EXPECT_EQ(days[0]->Param("days_since_last_play"), c.daysSinceLastPlay) << c.when;
  }
}

TEST_F(Launches, StartUpPushesTheAttributesInOrder) {
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 4);
  DataFunctions::SaveData(Config::PP_Diffuculty, 9);  // out of range: clamped
  DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, 2);
  DataFunctions::Plain().SetInt("best_level", 12);
  ramMb = 2048;
  Launch();
  std::vector<std::string> pushed;
  for (const SentAttribute& attribute : analytics.attributes)
    pushed.push_back(attribute.key + "=" + attribute.value + ":" + attribute.type);
  // One list compares order, value and type together. The stored values show up converted:
  // tutorial index 4 becomes true, 2048 MB becomes "low", and difficulty 9 becomes the name
  // "Insane".
  EXPECT_EQ(pushed, (std::vector<std::string>{
                        "ab_variant=control:text", "tracking_version=2:int", "sessions_total=1:int",
                        "days_since_install=0:int", "device_tier=low:text", "gold_balance=0:int",
                        "best_level=12:int", "rv_watched_total=0:int", "rv_watched_d7=0:int",
                        "inter_seen_total=0:int", "tutorial_completed=true:bool",
                        "difficulty=Insane:text", "character_id=2:int"}));
}

using Tracking = TrackingFixture;

TEST_F(Tracking, EveryEventCarriesTheContextButACallersValueWins) {
  VTrackingManager& tracking = Launch();
  tracking.SetContextLevel(7);
  tracking.SetContextGold(300);
  // Sets a `level_id` of 5 against the context's 7. The caller's two parameters and the four
  // context ones it didn't set make six, with no second `level_id`.
  tracking.Track("milestone_unlock", TParams::New().Set("level_id", 5).Set("character_id", 1));
  const SentEvent& event = *analytics.Named("milestone_unlock").at(0);
  EXPECT_EQ(ContextOf(event), (std::vector<std::string>{"0", "1", "5", "300", "control"}));
  EXPECT_EQ(event.params.size(), 6u) << "one level_id, the caller's, in its own place";
  EXPECT_EQ(event.params.at(0), (std::pair<std::string, std::string>{"level_id", "5"}));
  // Setting the context gold also updates the user attribute, not just later events.
  EXPECT_EQ(analytics.Attribute("gold_balance")->value, "300");
}

TEST_F(Tracking, AnEventWithoutANameIsRefusedAndNotCounted) {
  VTrackingManager& tracking = Launch();
  // Taken after the launch, whose own events have already been counted.
  const int sent = tracking.SessionEventCount();
  LogCapture log;
  tracking.Track("");
  EXPECT_TRUE(log.ContainsError("[VTrackingManager] Track called with empty event name"));
  EXPECT_EQ(tracking.SessionEventCount(), sent);
  EXPECT_TRUE(analytics.Named("").empty());
}

TEST_F(Tracking, TheSecondServiceHearsNothingUntilItsCheckIsAppliedOnTheMainLoop) {
  VTrackingManager& tracking = Launch();
  // `nullopt` means the second service has not been told either way, which differs from being told
  // false.
  EXPECT_EQ(second.collection, std::nullopt);
  std::thread check([this] { second.CompleteCheck("available"); });
  // Joining first makes sure the answer has arrived, so `isInited` being false below shows that it
  // waits for the queue and is not merely late.
  check.join();
  EXPECT_FALSE(tracking.isInited) << "the answer waits for the main loop";
  tracking.Track("rate_popup", TParams::New().Set("action", "show"));
  EXPECT_TRUE(second.events.empty());
  queue.RunPending();
  EXPECT_TRUE(tracking.isInited);
  EXPECT_EQ(second.collection, true);
  EXPECT_EQ(adsStarted, 1);
  tracking.Track("wave_complete", TParams::New().Set("wave_index", 2).Set("hp_pct", 37.5f));
  // A size of one also shows that the earlier `rate_popup` was dropped for this service, not held
  // back and sent after the check.
  ASSERT_EQ(second.events.size(), 1u);
  const auto& params = second.events[0].params;
  // `decltype` names the parameter's value type, so the stored type is compared along with the
  // number: integers travel as 64-bit, floats as double. 37.5 is exact in both float and double,
  // so equality is sound here.
  EXPECT_EQ(params[0].value, (decltype(params[0].value)(std::int64_t{2})));
  EXPECT_EQ(params[1].value, (decltype(params[1].value)(37.5)));
  EXPECT_EQ(params.back().value, (decltype(params[0].value)(std::string("control"))));
  EXPECT_EQ(analytics.Named("rate_popup").size(), 1u) << "the first service always hears";
}

TEST_F(Tracking, AFailedCheckNamesItsStatusAndKeepsTheSecondServiceAndAdsOff) {
  VTrackingManager& tracking = Launch();
  // Begins before the check completes, because the error is logged while its answer is being
  // handled.
  LogCapture log;
  CompleteCheck("missing_update");
  EXPECT_TRUE(log.ContainsError("status=missing_update"));
  EXPECT_FALSE(tracking.isInited);
  EXPECT_EQ(second.collection, true) << "collection is switched on whatever the result";
  EXPECT_EQ(adsStarted, 0);
  // Attributes are held back from the second service just as events are, hence the check on
  // `properties` below.
  tracking.SetUserAttr("difficulty", "Hard");
  tracking.Track("rate_popup");
  EXPECT_TRUE(second.events.empty());
  EXPECT_TRUE(second.properties.empty());
}

TEST_F(Tracking, AnAnswerArrivingAfterTheManagerWentIsDropped) {
  Launch();
  manager.reset();
  second.CompleteCheck("available");
  // The answer was queued and its task does run, hence the count of 1, but it must notice that the
  // manager is gone and start nothing.
  EXPECT_EQ(queue.RunPending(), 1);
  EXPECT_EQ(adsStarted, 0);
}

TEST_F(Tracking, AReturnFromTheBackgroundOfThirtySecondsIsAWarmOpen) {
  VTrackingManager& tracking = Launch();
  tracking.OnApplicationPause(false);  // never paused: nothing
  // The limit is inclusive: 29 s sends nothing and 30 s sends a warm open. The cases share one
  // manager in this order, so the last one also shows that the notification mark is used up by the
  // open before it.
  const struct {
    std::chrono::seconds away;
    bool fromNotification;
    std::optional<std::string> source;
  } cases[] = {
      {29s, false, std::nullopt},
      {30s, false, "warm"},
      {60s, true, "notification"},
      {61s, false, "warm"},
  };
  for (const auto& c : cases) {
    // Dropped before each case, so that `opens` holds just the event of this return.
    analytics.events.clear();
    if (c.fromNotification) tracking.MarkNotificationOpen();
    tracking.OnApplicationPause(true);
    now += c.away;
    tracking.OnApplicationPause(false);
    const auto opens = analytics.Named("app_open");
    if (!c.source) {
      EXPECT_TRUE(opens.empty()) << c.away.count();
      continue;
    }
    ASSERT_EQ(opens.size(), 1u) << c.away.count();
    EXPECT_EQ(opens[0]->Param("source"), c.source);
    EXPECT_EQ(opens[0]->Param("secs_since_last"), std::to_string(c.away.count()));
  }
}

TEST_F(Tracking, AFirstTimeStepCountsTheSecondsSinceTheInstall) {
  // The first launch fixes the install at the start of day 20440. The second, three days later,
  // must count from that stored moment and not from its own start.
  now = Day(20440);
  Launch();
  now = Day(20443);
  VTrackingManager& tracking = Launch();
  now += 90s + 900ms;
  tracking.TrackFtueStep(21, "first_weapon", "done");
  const SentEvent& step = *analytics.Named("ftue_step").at(0);
  // 3 × 86400 + 90 = 259290. The extra 900 ms are cut off, not rounded up.
  EXPECT_EQ(step.Param("elapsed_s"), std::to_string(3 * 86400 + 90));
  EXPECT_EQ(step.params.at(0).second, "21");
}

TEST_F(Tracking, AnErrorMessageIsCutToSixtyFourCharacters) {
  VTrackingManager& tracking = Launch();
  // 65 characters but 67 bytes, since "é" takes two bytes in UTF-8. A cut after 64 bytes would
  // split the first "é"; a cut by characters keeps it whole and drops the second.
  const std::string longMessage = std::string(63, 'x') + "éé";
  tracking.TrackError("Store", "io", longMessage);
  // With no message the parameter is still sent, as an empty string.
  tracking.TrackError("Store", "io", {});
  const auto errors = analytics.Named("app_error");
  EXPECT_EQ(errors[0]->Param("error_msg"), std::string(63, 'x') + "é");
  EXPECT_EQ(errors[1]->Param("error_msg"), "");
}

TEST_F(Tracking, AttemptsCountPerLevelUntilCleared) {
  VTrackingManager& tracking = Launch();
  EXPECT_EQ(tracking.BumpAttempt(12), 1);
  EXPECT_EQ(tracking.BumpAttempt(12), 2);
  EXPECT_EQ(tracking.GetAttempt(12), 2);
  EXPECT_EQ(DataFunctions::Plain().GetInt("tk_attempt_12", 0), 2);
  tracking.ClearAttempt(12);
  // Clearing removes the key itself instead of storing 0, so cleared levels leave nothing behind
  // in the store.
  EXPECT_FALSE(DataFunctions::Plain().HasKey("tk_attempt_12"));
  EXPECT_EQ(tracking.BumpAttempt(12), 1);
  // Counted apart from the attempts: three attempts have been made by now, and this number still
  // begins at 1.
  EXPECT_EQ(tracking.NextSessionLevelNo(), 1);
  EXPECT_EQ(tracking.NextSessionLevelNo(), 2);
}

TEST_F(Tracking, TheWeeksRewardedVideosAreCountedFromTheStoredRecord) {
  // The record is a list of `day:count` entries joined by "|", and the window is today and the six
  // days before it. On day 20446 it reaches back to 20440, so that entry stays and 1 + 1 gives 2.
  // On day 20447 the same entry is a day too old and is dropped, leaving 1.
  const struct {
    std::int32_t today;
    std::string stored;
    std::string attribute;
  } cases[] = {{20446, "20440:1|20446:1", "2"}, {20447, "20447:1", "1"}};
  for (const auto& c : cases) {
    DataFunctions::UseInMemoryStores();
    // The first entry has no numeric day and the second has a field too many, besides being old.
    // Neither may survive the rewrite or stop the good entry after them from being read.
    DataFunctions::Plain().SetString("tk_rv_d7", "x:1|20430:2:3|20440:1");
    now = Day(c.today);
    VTrackingManager& tracking = Launch();
    tracking.OnRewardedWatched();
    EXPECT_EQ(DataFunctions::Plain().GetString("tk_rv_d7"), c.stored) << c.today;
    EXPECT_EQ(analytics.Attribute("rv_watched_d7")->value, c.attribute) << c.today;
    EXPECT_EQ(analytics.Attribute("rv_watched_total")->value, "1");
  }
}

TEST_F(Tracking, DeviceTiersFollowTheSystemMemory) {
  // Each limit belongs to the higher tier: 3072 is already "mid" and 6144 already "high". Zero or
  // a negative size counts as unknown and gives "mid", not "low".
  const std::pair<int, std::string_view> cases[] = {{3071, "low"},  {3072, "mid"}, {6143, "mid"},
                                                    {6144, "high"}, {0, "mid"},    {-5, "mid"}};
  VTrackingManager& tracking = Launch();
  for (const auto& [ram, tier] : cases) {
    // Changed after the launch, so the tier has to be worked out from the memory at each call and
    // not remembered.
    ramMb = ram;
    EXPECT_EQ(tracking.GetDeviceTier(), tier) << ram;
  }
}

TEST_F(Tracking, FullScreenImpressionsCountAsInterstitialsAndRewardedOnesDoNot) {
  VTrackingManager& tracking = Launch();
  // Without a completed check the second service would receive neither impression.
  CompleteCheck();
  // The format "oaa" is counted and reported as an interstitial, and a missing placement is sent
  // as "none".
  tracking.TrackAdImpression("oaa", std::nullopt, "unit-7", "", 0.0125);
  tracking.TrackAdImpression("rv", "revive_rv", "unit-8", "net", 0.5);
  EXPECT_EQ(DataFunctions::Plain().GetInt("tk_inter_total", 0), 1);
  ASSERT_EQ(analytics.adRevenues.size(), 2u);
  EXPECT_EQ(analytics.adRevenues[0].kind, AdRevenueKind::Interstitial);
  EXPECT_EQ(analytics.adRevenues[0].placement, "none");
  EXPECT_EQ(analytics.adRevenues[1].kind, AdRevenueKind::Rewarded);
  ASSERT_EQ(second.events.size(), 2u);
  std::vector<std::string> names;
  for (const TypedParam& param : second.events[0].params) names.push_back(param.name);
  // The list ends at "value", so this event goes to the second service without the usual context
  // parameters.
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                             "ad_format", "placement", "currency", "value"}));
  EXPECT_EQ(second.events[0].params[6].value, (decltype(second.events[0].params[6].value)(0.0125)));
  EXPECT_TRUE(analytics.Named("ad_impression").empty()) << "the first service has its own report";
}

TEST(VTrackingManager, EpochDaysDropTheTimeOfDay) {
  using namespace std::chrono;
  // Days are rounded down, not toward zero: an hour before the epoch belongs to day -1, where
  // plain integer division would give 0.
  const std::pair<system_clock::time_point, std::int32_t> cases[] = {
      {system_clock::time_point{}, 0},
      {system_clock::time_point{days(20446)} + 23h + 59min, 20446},
      {system_clock::time_point{} - 1h, -1},
  };
  for (const auto& [utc, day] : cases) EXPECT_EQ(VTrackingManager::EpochDay(utc), day);
}

// The hash starts at 23, and for each code unit multiplies by 31 and adds the unit. For "abc": 23
// × 31 + 97 = 810, 810 × 31 + 98 = 25208, 25208 × 31 + 99 = 781547. The two-byte text is a single
// unit, 713 + 233 = 946; hashing its bytes would take two steps and give another number.
TEST(VTrackingManager, TheStableHashRunsOverUtf16CodeUnits) {
  const std::pair<std::string, std::int32_t> cases[] = {
      {"", 23}, {"abc", 781547}, {"\xC3\xA9", 946}, {"\xF0\x9F\x98\x80", 1795002}};
  for (const auto& [text, hash] : cases)
    EXPECT_EQ(VTrackingManager::StableHash(text), hash) << text;
}

}  // namespace
}  // namespace kf::test
