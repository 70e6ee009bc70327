// `kerbfist sim` as designers run it: through the built program, on a data
// directory of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

namespace kf::test {
namespace {

// Each test plays on an empty data directory, and its runs build on each other's saves unless it
// makes another directory.
class SimCommand : public testing::Test {
 protected:
  // The directory is appended after the arguments, so the case that passes an empty --data-dir has
  // a valid one behind it and must still be refused.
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
  // The second text has to appear in the output, so a run that fails for another reason doesn't
  // pass. Most entries quote the rejected value or option. Those with two options check
  // combinations, where each option may be fine by itself.
  const Case cases[] = {
      {"--level 0", "--level 0"},
      {"--level 193", "--level 193"},
      {"--levels 7-3", "'7-3'"},
      {"--levels 1-193", "'1-193'"},
      {"--levels 4", "'4'"},
      {"--difficulty Medium", "--difficulty 'Medium' is none of Easy, Normal, Hard, Insane"},
      {"--fighter 9", "known: 0 (fighters/Lumberjack), 1 (fighters/CollegeGuy)"},
      {"--skill pro", "--skill 'pro' is none of novice, average, expert"},
      {"--seed -1", "'-1'"},
      {"--max-seconds 0", "--max-seconds '0'"},
      {"--max-seconds 1e30", "'1e30'"},  // would round to no frame at all
      {"--max-seconds 1000000.5", "'1000000.5'"},
      {"--max-seconds 1e40", "'1e40'"},
      {"--max-seconds nan", "'nan'"},
      {"--max-seconds 2s", "'2s'"},
      {"--max-seconds ''", "--max-seconds: empty"},
      {"--level ''", "--level: empty"},
      {"--fighter ''", "--fighter: empty"},
      {"--skill ''", "--skill: empty"},
      {"--data-dir ''", "--data-dir: empty"},  // not the player's own save folder
      {"--level 1 --levels 1-2", "--level excludes --levels"},
      {"--tutorial --level 3", "--level excludes --tutorial"},
      {"--turbo", "--turbo"},
      {"--remote foo=1", "--remote 'foo=1': foo is no remote tuning key"},
      {"--remote offline_cap", "--remote 'offline_cap' is not KEY=VALUE"},
      {"--remote offline_cap=1 --remote offline_cap=2",
       "--remote offline_cap is given twice ('1' and '2')"},
      {"--levels 1-2 --record x.rec", "--record records one level: give --level N"},
      {"--buy-upgrades", "--buy-upgrades buys in the menu: it needs --from-menu"},
      {"--from-menu --record x.rec", "--record records one level as the sim plays it"},
      {"--campaign 0", "--campaign 0 is not a number of days from 1 to 366"},
      {"--campaign 367", "--campaign 367 is not a number of days from 1 to 366"},
      {"--campaign week", "--campaign = week"},
      {"--campaign 2 --levels 1-3", "--levels excludes --campaign"},
      {"--campaign 2 --from-menu", "--from-menu excludes --campaign"},
  };
  // The cases share one data directory, which works because a refused run must leave no save
  // behind. The check after the loop covers them all at once.
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.arguments);
    const ProgramRun run = Sim(bad.arguments, true);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(bad.named), std::string::npos) << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(data.Get().ProtectedStoreFile()));  // nothing was played
}

TEST_F(SimCommand, NamesOfChoicesMatchInAnyLetterCase) {
  struct Case {
    const char* arguments;
    const char* difficulty;
    const char* skill;
  };
  // The result carries one fixed spelling whatever was typed: INSANE comes back as Insane and
  // NOVICE as novice.
  const Case cases[] = {
      {"--difficulty normal --skill Expert", "Normal", "expert"},
      {"--difficulty INSANE --skill NOVICE", "Insane", "novice"},
      {"--difficulty Easy --skill average", "Easy", "average"},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.arguments);
    const ProgramRun run = Sim(std::string(given.arguments) + " --max-seconds 0.1 --json");
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json object = nlohmann::json::parse(run.output);
    EXPECT_EQ(object["difficulty"], given.difficulty);
    EXPECT_EQ(object["skill"], given.skill);
  }
}

TEST_F(SimCommand, ErrorLinesOfTheGameReachStderrWhileStdoutKeepsTheResults) {
  // A store file that is no database provokes an error line, and the run still has to finish with
  // exit code 0.
  WriteFile(data.Get().ProtectedStoreFile(), "not a database");
  // The two streams are captured separately here, because merged output could not show which
  // stream a line came from.
  const ProgramRun run =
      RunKerbfistApart("sim --max-seconds 0.1 --json --data-dir " + data.Path().string());
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(run.errors.find("error: [ProtectedStore]"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("[GamePlayManager]"), std::string::npos)
      << "information lines only with --verbose";
  // All of stdout is parsed, so a single log line among the results would make the parse throw.
  EXPECT_EQ(nlohmann::json::parse(run.output)["result"], "timeout");
}

// Found before the level is played, and nothing is left behind.
TEST_F(SimCommand, ARecordingThatCannotBeWrittenFailsSayingWhy) {
  const std::filesystem::path folder = data.Path() / "recordings";
  std::filesystem::create_directory(folder);
  std::filesystem::create_directory(folder / "half.rec.part");  // where the file is written first
  struct Case {
    std::filesystem::path file;
    const char* why;
  };
  // The three cases fail at different places: the target itself is a folder, its parent folder
  // doesn't exist, or the target is free but the .part name beside it is taken.
  const Case cases[] = {
      {folder, "Is a directory"},  // taken by a folder
      {data.Path() / "missing" / "x.rec", "No such file or directory"},
      {folder / "half.rec", "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    const ProgramRun run = Sim("--max-seconds 0.1 --record " + c.file.string(), true);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("cannot write the recording " + c.file.string() + ": " + c.why),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("level 1 ("), std::string::npos) << "played before the check";
  }
  // The folders that stood in the way must survive, and neither the recording nor a .part file may
  // appear. For the first case that file would lie beside the folder, as recordings.part.
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "half.rec.part"));
  EXPECT_FALSE(std::filesystem::exists(folder / "half.rec"));
  EXPECT_FALSE(std::filesystem::exists(folder.string() + ".part"));
}

// Sets an environment variable for the programs a test starts, and puts the
// old value back afterwards.
class ScopedEnvironment {
 public:
  // The old value is copied before setenv, since the pointer from getenv may no longer be valid
  // afterwards. If the variable was not set, old_ stays without a value, which the destructor
  // tells apart from a variable set to empty text.
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly while the first object is still in
  // use.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(SimCommand, WithoutADataDirectoryItPlaysOnThrowawaySaveData) {
  // Declared before the environment objects and so destroyed after them: the variables have their
  // old values back before these folders go.
  TempDataDirectory home, temporary;
  // The share folder lies under home and isn't created here, so the one check that home is empty
  // covers both XDG_DATA_HOME and HOME.
  const ScopedEnvironment xdg("XDG_DATA_HOME", (home.Path() / "share").string());
  const ScopedEnvironment homeFolder("HOME", home.Path().string());
  const ScopedEnvironment tmp("TMPDIR", temporary.Path().string());
  // Called directly because Sim() would add a data directory, and this test needs the run without
  // one.
  const ProgramRun run = RunKerbfist("sim --max-seconds 0.1");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(std::filesystem::is_empty(home.Path())) << "the player's own save was touched";
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path())) << "the throwaway folder was left";
  EXPECT_NE(RunKerbfist("sim --help").output.find("throwaway save data"), std::string::npos);
}

TEST_F(SimCommand, PrintsOneJsonObjectPerLevelAndTheSameEveryTime) {
  const std::string arguments =
      "--levels 2-3 --difficulty hard --skill novice --seed 5 --max-seconds 4 --json";
  const ProgramRun first = Sim(arguments);
  ASSERT_EQ(first.exitCode, 0);
  std::istringstream lines(first.output);
  // Counts up with each line read, starting at the first level asked for. Two lines, for levels 2
  // and 3, leave it at 4, so the check after the loop catches missing and extra lines.
  int level = 2;
  for (std::string line; std::getline(lines, line); ++level) {
    const nlohmann::json object = nlohmann::json::parse(line);
    EXPECT_EQ(object["level"], level);
    EXPECT_EQ(object["difficulty"], "Hard");
    EXPECT_EQ(object["result"], "timeout");
    // The 4 seconds allowed at 60 frames a second give 240 frames.
    EXPECT_EQ(object["frames"], 240);
  }
  EXPECT_EQ(level, 4);
  // Again on fresh save data: the same lines.
  TempDataDirectory fresh;
  const ProgramRun second =
      RunKerbfist("sim " + arguments + " --data-dir " + fresh.Path().string());
  // The whole text is compared, so any field that varies between runs with the same seed fails
  // here.
  EXPECT_EQ(second.output, first.output);
}

TEST_F(SimCommand, TheTutorialPlaysFromAFreshSaveToLevelOneAndOnlyOnce) {
  // There is no --max-seconds here, because the tutorial and level 1 have to be played until they
  // are won. The searches that follow don't check the order of the lines.
  const ProgramRun first = Sim("--tutorial");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  for (const char* line : {"tutorial1: win", "forced upgrade     PunchPower", "tutorial2: win",
                           "forced upgrade     WeaponTecnique", "tutorial3: win", "level1: win",
                           "tutorial index (TutorialInd)  4", "forced punch upgrade done     yes",
                           "forced weapon upgrade done    yes"})
    EXPECT_NE(first.output.find(line), std::string::npos) << line << "\n" << first.output;
  // This run uses the same data directory, where the first one left TutorialInd at 4, so it must
  // refuse to start.
  const ProgramRun again = Sim("--tutorial", true);
  EXPECT_NE(again.exitCode, 0);
  EXPECT_NE(again.output.find("this save has finished the tutorial (TutorialInd 4)"),
            std::string::npos)
      << again.output;
}

}  // namespace
}  // namespace kf::test
