/*
 * Sends events through two local analytics services and reads back the JSON lines they leave in a
 * temporary data directory. The first service stores parameters as text, the second keeps their
 * types and writes only while collection is on. The second also answers a dependency check on
 * another thread, with a status that a settings file can change.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/LocalAnalyticsServices.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {
namespace {

using Json = nlohmann::ordered_json;

// Json::parse throws on a malformed or blank line, so a damaged file fails the test instead of
// being skipped over.
std::vector<Json> Lines(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::istringstream in(ReadFile(file));
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

// Waits (bounded) for the check's thread to answer.
std::string CheckStatus(SecondAnalyticsService& second) {
  // done is set last in the callback. Being atomic, it makes the writes to status and thread
  // visible to the waiting thread once it reads true.
  std::atomic<bool> done = false;
  std::string status;
  std::thread::id thread;
  second.CheckDependencies([&](std::string answer) {
    status = std::move(answer);
    thread = std::this_thread::get_id();
    done = true;
  });
  // At most 400 sleeps of 5 ms, so about two seconds before the wait gives up.
  for (int i = 0; i < 400 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(done);
  EXPECT_NE(thread, std::this_thread::get_id());
  return status;
}

TEST(LocalAnalyticsServices, EachServiceWritesWhatItReceivedAsJsonLinesTheSecondTyped) {
  TempDataDirectory directory;
  auto services = LocalAnalyticsServices::Open(directory.Get());
  services.analytics->SendEvent("level_end", {{"kills", "12"}, {"duration_s", "1.5"}});
  services.analytics->SendProgression(ProgressionStatus::Completed, "chapter_1", "level_3");
  services.analytics->SetUserAttribute("gold_balance", 120);
  services.second->SetCollectionEnabled(true);
  services.second->LogEvent(
      "level_end",
      {{"kills", std::int64_t{12}}, {"duration_s", 1.0}, {"result", std::string("win")}});

  const auto first = Lines(directory.Get().EventsFile());
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]["kind"], "event");
  EXPECT_EQ(first[0]["name"], "level_end");
  // "12" stays a quoted text here, while the second service's file below has a bare 12 and a real
  // 1.0.
  EXPECT_EQ(first[0]["params"].dump(), R"({"kills":"12","duration_s":"1.5"})");
  EXPECT_TRUE(first[0].contains("t"));
  EXPECT_EQ(first[1]["kind"], "progression");
  EXPECT_EQ(first[1]["name"], "completed");
  EXPECT_EQ(first[1]["stage"], "level_3");
  EXPECT_EQ(first[2]["value"], 120);

  const auto second = Lines(directory.Get().SecondEventsFile());
  // Two lines for one event: the line at index 0 comes from switching collection on, so the event
  // is at index 1.
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1]["params"].dump(), R"({"kills":12,"duration_s":1.0,"result":"win"})");
}

TEST(LocalAnalyticsServices, TheSecondServiceKeepsNothingWhileCollectionIsOff) {
  TempDataDirectory directory;
  auto services = LocalAnalyticsServices::Open(directory.Get());
  // Collection was not switched on in this test, so it starts off, and not even an empty file may
  // appear.
  services.second->LogEvent("app_open", {});
  services.second->SetUserProperty("difficulty", "Easy");
  EXPECT_FALSE(std::filesystem::exists(directory.Get().SecondEventsFile()));
}

TEST(LocalAnalyticsServices, TheDependencyCheckSaysAvailableUnlessTheSettingsNameAStatus) {
  TempDataDirectory directory;
  auto services = LocalAnalyticsServices::Open(directory.Get());
  EXPECT_EQ(CheckStatus(*services.second), "available");
  std::filesystem::create_directories(directory.Get().AnalyticsFolder());
  WriteFile(directory.Get().SecondServiceSettingsFile(),
            R"({"dependency_status": "missing_update"})");
  EXPECT_EQ(CheckStatus(*services.second), "missing_update");
  LogCapture log;
  // The same service object sees each change of the file, so the settings are read at every check.
  // Unreadable JSON falls back to "available" and logs an error.
  WriteFile(directory.Get().SecondServiceSettingsFile(), "{oops");
  EXPECT_EQ(CheckStatus(*services.second), "available");
  EXPECT_TRUE(log.ContainsError("holds no text \"dependency_status\""));
}

}  // namespace
}  // namespace kf
