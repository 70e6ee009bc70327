// The ads of a `kerbfist sim` run: the ad manager on the simulated mediation
// service, set by ads.json in the data directory, started only after the
// second analytics service's check has passed, and the build's ad unit ids
// and SDK key nowhere in the source or the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

namespace kf::test {
namespace {

constexpr std::string_view kAdsReady = "[VAdsManager] ad mediation service ready";

std::vector<std::string> AdSettingsOfTheBuild() {
  std::vector<std::string> values;
  std::istringstream in(KERBFIST_ADS_SETTINGS);
  for (std::string value; in >> value;) values.push_back(value);
  return values;
}

class SimAds : public testing::Test {
 protected:
  ProgramRun Sim() {
    return RunKerbfist("sim --level 1 --max-seconds 5 --verbose --data-dir " + data.Path().string(),
                       true);
  }
  TempDataDirectory data;
};

TEST_F(SimAds, StartOnlyWhenTheSecondServicesCheckPasses) {
  const ProgramRun withAds = Sim();
  EXPECT_EQ(withAds.exitCode, 0);
  EXPECT_NE(withAds.output.find(kAdsReady), std::string::npos) << withAds.output;

  std::filesystem::create_directories(data.Get().AnalyticsFolder());
  WriteFile(data.Get().SecondServiceSettingsFile(), R"({"dependency_status": "missing_update"})");
  const ProgramRun withoutAds = Sim();
  EXPECT_EQ(withoutAds.exitCode, 0);
  EXPECT_EQ(withoutAds.output.find(kAdsReady), std::string::npos) << withoutAds.output;
}

TEST_F(SimAds, AMisspeltSettingOfTheSimulatedServiceIsNamed) {
  WriteFile(data.Get().AdsSettingsFile(), R"({"rewarded": {"fill_percnt": 50}})");
  const ProgramRun sim = Sim();
  EXPECT_EQ(sim.exitCode, 0);
  EXPECT_NE(sim.output.find("ads.json: rewarded.fill_percnt is no setting — ignored"),
            std::string::npos)
      << sim.output;
  EXPECT_NE(sim.output.find(kAdsReady), std::string::npos);
}

TEST_F(SimAds, TheAdUnitIdsAndTheSdkKeyAreInNoSourceAndNoLog) {
  const std::vector<std::string> secrets = AdSettingsOfTheBuild();
  ASSERT_EQ(secrets.size(), 4u);
  const ProgramRun sim = Sim();
  ASSERT_NE(sim.output.find(kAdsReady), std::string::npos);
  for (const std::string& secret : secrets) EXPECT_EQ(sim.output.find(secret), std::string::npos);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(KERBFIST_SOURCE_DIR)) {
    if (!entry.is_regular_file()) continue;
    const std::string text = ReadFile(entry.path());
    for (const std::string& secret : secrets)
      EXPECT_EQ(text.find(secret), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace kf::test
