// `kerbfist sim --campaign DAYS`: a simulated player's days, played through
// the built program on a fresh data directory of its own.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

namespace kf::test {
namespace {

// The seed is fixed so that the runs can be repeated; both tests share this command.
constexpr const char* kTwoDays = "sim --campaign 2 --seed 3";

// Runs that are given the same directory share its save, which lets a later command read what the
// simulation left behind.
ProgramRun On(const TempDataDirectory& data, const std::string& arguments) {
  return RunKerbfist(arguments + " --data-dir " + data.Path().string());
}

std::vector<nlohmann::json> JsonLines(const std::string& output) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(output);
  // Each line must be JSON by itself: parse throws on anything else, which fails the test.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// "protected  OC  int  425" → 425.
std::optional<int> StoredInt(const std::string& list, const std::string& key) {
  std::istringstream in(list);
  // Takes four words at a time, one entry of the list. A key that is missing or not an int gives
  // nullopt, which equals no number in the comparisons below.
  for (std::string store, name, type, value; in >> store >> name >> type >> value;)
    if (name == key && type == "int") return std::stoi(value);
  return std::nullopt;
}

// `kerbfist events` lines of the first service: "T analytics KIND NAME k=v …".
struct EventLine {
  std::string kind, name;
  std::map<std::string, std::string> values;
};
std::vector<EventLine> FirstServiceEvents(const std::string& output) {
  std::vector<EventLine> events;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string time, service;
    EventLine event;
    words >> time >> service >> event.kind >> event.name;
    // Only one service's lines are kept, so an event sent to several services is counted once.
    if (service != "analytics") continue;
    // Splits at the first '=', so "source=gift_rv" is stored as "gift_rv" under "source". Words
    // without '=' are skipped.
    for (std::string pair; words >> pair;)
      if (const auto equals = pair.find('='); equals != std::string::npos)
        event.values[pair.substr(0, equals)] = pair.substr(equals + 1);
    events.push_back(std::move(event));
  }
  return events;
}

TEST(CampaignCommand, TheSameSeedOnAFreshSavePrintsTheSameDays) {
  // Two directories, because a second run on the first one would continue its save instead of
  // starting afresh.
  TempDataDirectory first, second;
  const ProgramRun one = On(first, kTwoDays);
  const ProgramRun again = On(second, kTwoDays);
  ASSERT_EQ(one.exitCode, 0) << one.output;
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_EQ(one.output, again.output);
  // The leading newline ties the match to the start of a row, so the day number cannot match in
  // the middle of a line.
  EXPECT_NE(one.output.find("\n    1 2026-01-05"), std::string::npos) << one.output;
  EXPECT_NE(one.output.find("\n    2 2026-01-06"), std::string::npos) << one.output;
  EXPECT_NE(one.output.find("\ntotal"), std::string::npos) << one.output;
}

// Adds up what the simulation reports for its launches, then compares the sums with two other
// records of the same run: the saved store and the event log, each read by a separate run of the
// program.
TEST(CampaignCommand, TheStoreAndTheEventsAgreeWithEveryLaunch) {
  TempDataDirectory data;
  const ProgramRun run = On(data, std::string(kTwoDays) + " --json");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<nlohmann::json> launches = JsonLines(run.output);
  // An assertion, not an expectation, because front() and back() below need a list that is not
  // empty.
  ASSERT_GE(launches.size(), 4u);                         // two a day at least
  EXPECT_TRUE(launches.front()["tutorial"].get<bool>());  // a fresh save starts with it

  std::map<std::string, int> earned;
  int levels = 0, wins = 0, rewarded = 0, reminders = 0, upgrades = 0, taps = 0;
  for (const nlohmann::json& launch : launches) {
    EXPECT_FALSE(launch.contains("problem")) << launch.dump();
    for (const auto& [source, amount] : launch["earned"].items())
      earned[source] += amount.get<int>();
    levels += launch["levels_played"].get<int>();
    wins += launch["levels_won"].get<int>();
    // The default of 0 covers a launch whose ad counts have no "rewarded" entry.
    rewarded += launch["ads_shown"].value("rewarded", 0);
    reminders += launch["notifications_scheduled"].get<int>();
    upgrades += launch["upgrades_bought"].get<int>();
    // Adds 1 for a launch that was opened from a reminder and 0 for one where the field is null.
    taps += !launch["opened_from_reminder"].is_null();
  }
  // A source that never paid has no entry, so it is looked up first and read as 0; at() alone
  // would throw.
  const auto amount = [&earned](const char* source) {
    return earned.contains(source) ? earned.at(source) : 0;
  };
  EXPECT_GT(amount("gift_rv"), 0);
  // The offline reward may be claimed plain or doubled, and either one is enough here.
  EXPECT_GT(amount("offline") + amount("offline_x2_rv"), 0);
  EXPECT_GT(upgrades, 0);

  const ProgramRun store = On(data, "store list");
  ASSERT_EQ(store.exitCode, 0);
  // Balance and level are states, not sums, so only the last launch is compared with the store.
  EXPECT_EQ(StoredInt(store.output, "OC"), launches.back()["balance"].get<int>());
  EXPECT_EQ(StoredInt(store.output, "CityLVLn"), launches.back()["level_reached"].get<int>());

  const ProgramRun events = On(data, "events");
  ASSERT_EQ(events.exitCode, 0);
  std::map<std::string, int> sentEarned;
  int sentLevels = 0, sentWins = 0, sentRewarded = 0, sentReminders = 0, sentUpgrades = 0,
      sentTaps = 0;
  for (const EventLine& event : FirstServiceEvents(events.output)) {
    // at() throws if an earning lacks its source or amount, so an incomplete event fails the test
    // too.
    if (event.name == "currency_earn")
      sentEarned[event.values.at("source")] += std::stoi(event.values.at("amount"));
    if (event.name == "level_end") {
      ++sentLevels;
      sentWins += event.values.at("result") == "win";
    }
    if (event.kind == "ad_revenue" && event.name == "rewarded") ++sentRewarded;
    // One event covers a batch of reminders, so its count is added: a batch of 6 adds 6, not 1.
    if (event.name == "notification_scheduled")
      sentReminders += std::stoi(event.values.at("count"));
    if (event.name == "upgrade") ++sentUpgrades;
    if (event.name == "notification_open") ++sentTaps;
  }
  // Compares the maps whole: the sources must match as well as the amounts, so one found on only
  // one side fails.
  EXPECT_EQ(sentEarned, earned);
  EXPECT_EQ(sentLevels, levels);
  EXPECT_EQ(sentWins, wins);
  EXPECT_EQ(sentRewarded, rewarded);
  EXPECT_EQ(sentReminders, reminders);
  EXPECT_EQ(sentUpgrades, upgrades);
  EXPECT_EQ(sentTaps, taps);
}

}  // namespace
}  // namespace kf::test
