/*
 * Runs RemoteConfigFile against real files in a temporary folder: how JSON values become texts,
 * what an override does, and what remains when the file cannot be used. A lookup through Value
 * does the reading, and Watch only tells that the file has changed. Two tests therefore write the
 * file, wait for the notice and then look up again. The notice comes from another thread, so what
 * it shares with the test is atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/RemoteConfigFile.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {
namespace {

using namespace std::chrono_literals;

TEST(RemoteConfigFile, ValuesArriveAsTheTextsARealServiceHandsOver) {
  TempDataDirectory directory;
  const auto file = directory.Get().RemoteConfigFile();
  // Text is handed over as it stands, even 12abc, which is no number. The other values come as
  // their JSON spelling, so 0.3 gives "0.3" and true gives "true".
  WriteFile(file, R"({"offline_cap": "12abc", "upgrade_price_growth": 0.3,
                      "inter_start_level": 7, "flag": true})");
  RemoteConfigFile remote(file);
  EXPECT_EQ(remote.Value("offline_cap"), "12abc");
  EXPECT_EQ(remote.Value("upgrade_price_growth"), "0.3");
  EXPECT_EQ(remote.Value("inter_start_level"), "7");
  EXPECT_EQ(remote.Value("flag"), "true");
  EXPECT_EQ(remote.Value("ab_variant"), std::nullopt);
}

TEST(RemoteConfigFile, AnOverrideWinsOverTheFile) {
  TempDataDirectory directory;
  WriteFile(directory.Get().RemoteConfigFile(), R"({"offline_cap": "500"})");
  RemoteConfigFile remote(directory.Get().RemoteConfigFile());
  remote.SetOverride("offline_cap", "abc");
  EXPECT_EQ(remote.Value("offline_cap"), "abc");
}

TEST(RemoteConfigFile, ABrokenFileKeepsTheValuesReadBeforeWithAnErrorLine) {
  TempDataDirectory directory;
  const auto file = directory.Get().RemoteConfigFile();
  WriteFile(file, R"({"offline_cap": "500", "list": [1]})");
  std::atomic<int> changes = 0;
  RemoteConfigFile remote(file, 5ms);
  // The capture starts after the constructor and still hears the complaint about 'list', because
  // the file is read at the first lookup. That one bad value does not cost offline_cap its 500.
  LogCapture log;
  EXPECT_EQ(remote.Value("offline_cap"), "500");
  EXPECT_TRUE(log.ContainsError("the value of 'list' is neither text, a number nor true or false"));
  remote.Watch([&] { ++changes; });
  WriteFile(file, R"({"offline_cap": )");  // a designer's half-saved edit
  // Moving the stamp a second ahead keeps it from equalling that of the first write on a file
  // system with coarse times.
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() + 1s);
  // Waits at most 400 naps of 5 ms, about two seconds, so a notice that never comes fails the next
  // check instead of hanging the test.
  for (int i = 0; i < 400 && changes == 0; ++i) std::this_thread::sleep_for(5ms);
  ASSERT_EQ(changes, 1);
  EXPECT_EQ(remote.Value("offline_cap"), "500");
  EXPECT_TRUE(
      log.ContainsError("is not a JSON object of keys to values — keeping the values read before"));
}

TEST(RemoteConfigFile, AFolderInThePlaceOfTheFileIsToldAsAFolder) {
  TempDataDirectory directory;
  const auto file = directory.Get().RemoteConfigFile();
  std::filesystem::create_directories(file);
  RemoteConfigFile remote(file);
  LogCapture log;
  EXPECT_EQ(remote.Value("offline_cap"), std::nullopt);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"[RemoteConfigFile] " + file.string() +
                                                   " is a folder, not a file — keeping the "
                                                   "values read before"});
}

// The notice comes from the watcher's thread; the file is read at the next lookup.
TEST(RemoteConfigFile, AChangedFileIsNoticedOnAnotherThreadAndReadAtTheNextLookup) {
  TempDataDirectory directory;
  const auto file = directory.Get().RemoteConfigFile();
  RemoteConfigFile remote(file, 5ms);
  // This lookup happens before the file exists, so the 700 found at the end can only come from a
  // later read.
  EXPECT_EQ(remote.Value("offline_cap"), std::nullopt);
  std::atomic<int> changes = 0;
  std::atomic<bool> onAnotherThread = false;
  const auto mainThread = std::this_thread::get_id();
  remote.Watch([&] {
    // Set before the count goes up: once the waiting loop sees the count, the flag is already
    // written.
    onAnotherThread = std::this_thread::get_id() != mainThread;
    ++changes;
  });
  WriteFile(file, R"({"offline_cap": "700"})");
  for (int i = 0; i < 400 && changes == 0; ++i) std::this_thread::sleep_for(5ms);
  ASSERT_EQ(changes, 1);
  EXPECT_TRUE(onAnotherThread);
  EXPECT_EQ(remote.Value("offline_cap"), "700");
}

}  // namespace
}  // namespace kf
