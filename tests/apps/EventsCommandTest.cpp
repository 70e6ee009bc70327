// The `kerbfist events` command as designers and support run it: on a data
// directory whose local analytics services received a few things.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/LocalAnalyticsServices.h"
#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

namespace kf {

using test::KerbfistProgram;
using test::ProgramRun;
using test::RunKerbfist;

// The tests prepare a data directory, through the analytics services themselves or with
// hand-written JSON lines, then run the built program's events command on it as a separate
// process. They compare the exit code and the printed lines, with the time stamps cut off because
// they differ from run to run. The directory is new for each test and is shared by the runs within
// it.
class EventsCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so a build without the program
    // reports skipped tests, not failures.
    if (!std::filesystem::exists(KerbfistProgram()))
      GTEST_SKIP() << "no kerbfist program at " << KerbfistProgram();
  }
  ProgramRun Events(const std::string& arguments) {
    return RunKerbfist("events " + arguments + " --data-dir " + temp.Path().string());
  }
  // What follows the time stamp on each printed line.
  static std::vector<std::string> WithoutTimes(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    // The cut is after the first blank. On a line without one, npos + 1 wraps to 0 and the whole
    // line is kept, so odd output shows up in the comparison.
    for (std::string line; std::getline(in, line);)
      lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
  }
  TempDataDirectory temp;
};

TEST_F(EventsCommandTest, PrintsWhatBothServicesReceivedFilteredByName) {
  {
    // The inner block destroys the services before the program opens the same directory from
    // another process.
    auto services = LocalAnalyticsServices::Open(temp.Get());
    services.analytics->SendEvent("level_start", {{"level_type", "normal"}});
    services.analytics->SendEvent("level_end", {{"result", "win"}, {"kills", "12"}});
    // Collection is switched on explicitly, so the event below does not depend on this service's
    // default.
    services.second->SetCollectionEnabled(true);
    // The count is a number here and the string "12" in the first service; both must print as
    // kills=12.
    services.second->LogEvent("level_end",
                              {{"result", std::string("win")}, {"kills", std::int64_t{12}}});
  }
  const ProgramRun run = Events("--name level_end");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(WithoutTimes(run.output),
            (std::vector<std::string>{"analytics  event          level_end result=win kills=12",
                                      "analytics2 event          level_end result=win kills=12"}));
  // Without a name filter the tail still counts over both services together: one line in all, not
  // one for each.
  EXPECT_EQ(WithoutTimes(Events("--tail 1").output),
            (std::vector<std::string>{"analytics2 event          level_end result=win kills=12"}));
}

TEST_F(EventsCommandTest, ARotatedFileIsReadFirstAndADamagedLineIsSkippedWithANote) {
  std::filesystem::create_directories(temp.Get().AnalyticsFolder());
  const auto file = temp.Get().EventsFile();
  // The rotated file holds the earlier record, so app_open must be printed first.
  WriteFile(JsonLinesFile::RotatedFile(file),
            R"({"t":"2026-01-01T00:00:00.000Z","kind":"event","name":"app_open","params":{}})"
            "\n");
  WriteFile(
      file,
      "not json\n"
      R"({"t":"2026-01-01T00:00:01.000Z","kind":"user_attribute","name":"gold_balance","value":5})"
      "\n");
  const ProgramRun run = Events("");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(WithoutTimes(run.output),
            (std::vector<std::string>{"analytics  event          app_open",
                                      "analytics  user_attribute gold_balance value=5"}));
  EXPECT_NE(RunKerbfist("events --data-dir " + temp.Path().string(), true)
                .output.find("line 1 is no record — skipped"),
            std::string::npos);
}

TEST_F(EventsCommandTest, ANegativeTailIsRefused) { EXPECT_EQ(Events("--tail -1").exitCode, 1); }

TEST_F(EventsCommandTest, ADataDirectoryThatIsNoFolderIsAnErrorThatNamesIt) {
  // This path exists but is a regular file, so checking for existence alone would not refuse it.
  const std::filesystem::path file = temp.Path() / "notes.txt";
  std::ofstream(file) << "not a folder";
  struct Case {
    std::filesystem::path dataDir;
    const char* why;
  };
  const Case cases[] = {
      {temp.Path() / "missing", "does not exist"},
      {file, "is a file, not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataDir.string());
    const ProgramRun run = RunKerbfist("events --data-dir " + c.dataDir.string(), true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(
        run.output.find("kerbfist events: the data directory " + c.dataDir.string() + " " + c.why),
        std::string::npos)
        << run.output;
  }
}

}  // namespace kf
