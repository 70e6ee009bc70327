// `kerbfist sim` as designers run it: through the built program, on a data
// directory of its own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

namespace kf::test {
namespace {

class SimCommand : public testing::Test {
 protected:
  ProgramRun Sim(const std::string& arguments, bool withStderr = false) {
    return RunKerbfist("sim " + arguments + " --data-dir " + data.Path().string(), withStderr);
  }
  TempDataDirectory data;
};

TEST_F(SimCommand, ABadArgumentIsAnErrorThatNamesIt) {
  struct Case {
    const char* arguments;
    const char* named;
  };
  const Case cases[] = {
      {"--level 0", "--level 0"},
      {"--level 193", "--level 193"},
      {"--levels 7-3", "'7-3'"},
      {"--levels 1-193", "'1-193'"},
      {"--levels 4", "'4'"},
      {"--difficulty Medium", "'Medium'"},
      {"--fighter 9", "known: 0 (fighters/Lumberjack)"},
      {"--skill pro", "'pro'"},
      {"--seed -1", "'-1'"},
      {"--max-seconds 0", "--max-seconds 0"},
      {"--level 1 --levels 1-2", "--level excludes --levels"},
      {"--turbo", "--turbo"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.arguments);
    const ProgramRun run = Sim(bad.arguments, true);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(bad.named), std::string::npos) << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(data.Get().ProtectedStoreFile()));  // nothing was played
}

TEST_F(SimCommand, PrintsOneJsonObjectPerLevelAndTheSameEveryTime) {
  const std::string arguments =
      "--levels 2-3 --difficulty hard --skill novice --seed 5 --max-seconds 4 --json";
  const ProgramRun first = Sim(arguments);
  ASSERT_EQ(first.exitCode, 0);
  std::istringstream lines(first.output);
  int level = 2;
  for (std::string line; std::getline(lines, line); ++level) {
    const nlohmann::json object = nlohmann::json::parse(line);
    EXPECT_EQ(object["level"], level);
    EXPECT_EQ(object["difficulty"], "Hard");
    EXPECT_EQ(object["result"], "timeout");
    EXPECT_EQ(object["frames"], 240);
  }
  EXPECT_EQ(level, 4);
  // Again on fresh save data: the same lines.
  TempDataDirectory fresh;
  const ProgramRun second =
      RunKerbfist("sim " + arguments + " --data-dir " + fresh.Path().string());
  EXPECT_EQ(second.output, first.output);
}

}  // namespace
}  // namespace kf::test
