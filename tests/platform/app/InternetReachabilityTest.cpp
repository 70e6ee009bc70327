/*
 * Points the process-wide reachability at a JSON file in a temporary data directory, writes
 * various contents to it and asks for the current state. A missing file or a missing entry quietly
 * means the local network, and an entry that can't be used means the same but logs an error. The
 * file is consulted again as it changes, so no restart is needed between states. Because the
 * setting is shared by the whole process, each test has to end with a reset.
 */
#include <gtest/gtest.h>

#include "../storage/TempDataDirectory.h"
#include "platform/app/InternetReachability.h"
#include "platform/core/Log.h"

namespace kf {
namespace {

struct SettingCase {
  const char* file;  // null: no file at all
  NetworkReachability expected;
  const char* error;  // a part of the error line, or null for none
};

class InternetReachabilitySetting : public ::testing::TestWithParam<SettingCase> {
 protected:
  // The setting is static and the temporary directory belongs to one test, so without this the
  // next test would start on a file from the last one.
  void TearDown() override { InternetReachability::Reset(); }
};

TEST_P(InternetReachabilitySetting, IsReadFromTheDataDirectory) {
  const SettingCase& setting = GetParam();
  TempDataDirectory directory;
  const auto file = directory.Get().NetworkSettingFile();
  if (setting.file) WriteFile(file, setting.file);
  InternetReachability::UseSettingFile(file);
  // The capture has to stand before the first query, since reading the file is what logs the
  // error.
  LogCapture log;
  EXPECT_EQ(InternetReachability::Current(), setting.expected);
  if (setting.error) {
    EXPECT_TRUE(log.ContainsError(setting.error)) << setting.file;
    EXPECT_TRUE(log.ContainsError("network.json"));
  } else {
    EXPECT_TRUE(log.Errors().empty());
  }
}

// Values are matched by exact case, so "Offline" is refused and quoted in the error, while false
// fails for not being one of the known words.
INSTANTIATE_TEST_SUITE_P(
    Files, InternetReachabilitySetting,
    ::testing::Values(
        SettingCase{nullptr, NetworkReachability::ReachableViaLocalAreaNetwork, nullptr},
        SettingCase{R"({"internet": "offline"})", NetworkReachability::NotReachable, nullptr},
        SettingCase{R"({"internet": "mobile"})",
                    NetworkReachability::ReachableViaCarrierDataNetwork, nullptr},
        SettingCase{R"({"internet": "local"})", NetworkReachability::ReachableViaLocalAreaNetwork,
                    nullptr},
        SettingCase{R"({})", NetworkReachability::ReachableViaLocalAreaNetwork, nullptr},
        SettingCase{R"({"internet": "Offline"})", NetworkReachability::ReachableViaLocalAreaNetwork,
                    "\"Offline\""},
        SettingCase{R"({"internet": false})", NetworkReachability::ReachableViaLocalAreaNetwork,
                    "not one of"},
        SettingCase{"offline", NetworkReachability::ReachableViaLocalAreaNetwork,
                    "not a JSON object"}));

// A tester goes offline and back while the game runs.
TEST(InternetReachability, FollowsTheFileAsItChanges) {
  TempDataDirectory directory;
  const auto file = directory.Get().NetworkSettingFile();
  InternetReachability::UseSettingFile(file);
  EXPECT_TRUE(InternetReachability::IsReachable());
  WriteFile(file, R"({"internet": "offline"})");
  EXPECT_FALSE(InternetReachability::IsReachable());
  WriteFile(file, R"({"internet": "mobile"})");
  EXPECT_TRUE(InternetReachability::IsReachable());
  InternetReachability::Reset();
  WriteFile(file, R"({"internet": "offline"})");
  // The file now says offline, so a reachable answer shows that the reset let go of it.
  EXPECT_TRUE(InternetReachability::IsReachable());  // no longer read
}

}  // namespace
}  // namespace kf
