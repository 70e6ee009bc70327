// What a `kerbfist sim` run tells the local analytics services, and the
// designers' remote values tried in a run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

namespace kf::test {
namespace {

using Json = nlohmann::json;

// All runs of one test share the fixture's data directory, so a later `events` command can read
// what an earlier `sim` run stored there. Each test has a directory of its own.
class SimAnalytics : public testing::Test {
 protected:
  ProgramRun Run(const std::string& command, bool withStderr = false) {
    return RunKerbfist(command + " --data-dir " + data.Path().string(), withStderr);
  }
  // The events the analytics service received, in order.
  std::vector<Json> Events() const {
    // The file holds one JSON record per line. Records of any other kind are skipped, so positions
    // in the result count events alone.
    std::vector<Json> events;
    std::istringstream in(ReadFile(data.Get().EventsFile()));
    for (std::string line; std::getline(in, line);) {
      Json record = Json::parse(line);
      if (record["kind"] == "event") events.push_back(std::move(record));
    }
    return events;
  }
  TempDataDirectory data;
};

// Event parameters are JSON strings even when they hold numbers, so they are read as text first. A
// parameter stored as a JSON number would make get<std::string>() throw.
double Number(const Json& text) { return std::stod(text.get<std::string>()); }

TEST_F(SimAnalytics, ALevelLeavesItsStartAndOneEndThatMatchTheRunsOwnResult) {
  const ProgramRun sim = Run("sim --level 1 --json");
  ASSERT_EQ(sim.exitCode, 0);
  const Json result = Json::parse(sim.output);
  const std::vector<Json> events = Events();
  std::vector<Json> starts, ends;
  // Starting at the size lets std::min settle on the first level_start.
  std::size_t firstOfLevel = events.size();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i]["name"] == "level_start") {
      starts.push_back(events[i]);
      firstOfLevel = std::min(firstOfLevel, i);
    }
    if (events[i]["name"] == "level_end") ends.push_back(events[i]);
  }
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  const Json& end = ends[0]["params"];
  EXPECT_EQ(end["result"], result["result"]);
  // Duration and damage may differ by up to 0.0015 between the event's text and the run's result,
  // while kills and oranges must be equal.
  EXPECT_NEAR(Number(end["duration_s"]), result["game_seconds"].get<double>(), 0.0015);
  EXPECT_EQ(Number(end["kills"]), result["kills"].get<double>());
  EXPECT_NEAR(Number(end["dmg_dealt"]), result["damage_dealt"].get<double>(), 0.0015);
  EXPECT_NEAR(Number(end["dmg_taken"]), result["damage_taken"].get<double>(), 0.0015);
  EXPECT_EQ(Number(end["orange_earned"]), result["oranges_collected"].get<double>());
  for (const char* context : {"day_n", "session_n", "level_id", "gold", "ab_variant"})
    EXPECT_TRUE(end.contains(context)) << context;
  EXPECT_EQ(end["level_id"], "1");
  // Events sent before level_start are left out: with 10 events and the start at index 3, the run
  // must report 7.
  EXPECT_EQ(result["events_sent"].get<std::size_t>(), events.size() - firstOfLevel)
      << "every event from the level's start on is counted";

  const ProgramRun shown = Run("events --name level_end");
  EXPECT_EQ(shown.exitCode, 0);
  // The loop passes when nothing is printed, so the count after it is what proves that lines were
  // there.
  std::istringstream lines(shown.output);
  int printed = 0;
  for (std::string line; std::getline(lines, line); ++printed)
    EXPECT_NE(
        line.find("level_end level_type=normal result=" + result["result"].get<std::string>()),
        std::string::npos)
        << line;
  EXPECT_EQ(printed, 2) << "one line per service";
}

TEST_F(SimAnalytics, RemoteValuesAreTriedBeforeTheLevelAndABadOneKeepsTheDefault) {
  const ProgramRun sim =
      Run("sim --level 1 --max-seconds 1 --verbose --remote upgrade_price_growth=0.3 "
          "--remote offline_cap=abc",
          true);
  EXPECT_EQ(sim.exitCode, 0);
  EXPECT_NE(sim.output.find(
                "[VTrackingManager] RemoteConfig parse int fail key=offline_cap raw='abc' — keep "
                "1000"),
            std::string::npos)
      << sim.output;
  // The parse failure line has no colon after RemoteConfig, so only summary lines match. Taking
  // the last summary and the first level_start means that no summary may come after the level has
  // begun.
  const std::size_t applied = sim.output.rfind("[VTrackingManager] RemoteConfig: ");
  const std::size_t started = sim.output.find("[GamePlayManager] level_start");
  ASSERT_NE(applied, std::string::npos);
  ASSERT_NE(started, std::string::npos);
  EXPECT_LT(applied, started) << "applied before the level starts";
  // The text is cut at the end of the summary line, so a match can't come from a later line. The
  // comma in each search ends the value: 0.35 would not pass for 0.3.
  const std::string summary = sim.output.substr(applied, sim.output.find('\n', applied) - applied);
  EXPECT_NE(summary.find("upgrade_price_growth=0.3,"), std::string::npos) << summary;
  EXPECT_NE(summary.find("offline_cap=1000,"), std::string::npos) << summary;
}

}  // namespace
}  // namespace kf::test
