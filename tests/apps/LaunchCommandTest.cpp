// The game started headless from its first scene: `kerbfist sim --from-launch`
// and `kerbfist` alone on a machine with no display.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

namespace kf::test {
namespace {

// Runs the built program without a window and checks its printed text, its JSON, its refusals and
// the files it leaves. FromLaunch supplies the command and the fixture's data directory, so
// launches within one test share a save and a later one sees what an earlier one stored. Some
// tests rely on that, while the test of refused options uses the same directory to show that
// nothing was stored.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class LaunchCommand : public testing::Test {
 protected:
  ProgramRun FromLaunch(const std::string& arguments = {}) {
    return RunKerbfist("sim --from-launch --data-dir " + data.Path().string() + " " + arguments,
                       true);
  }
  TempDataDirectory data;
};

TEST_F(LaunchCommand, ALaunchGoesThroughTheSplashToTheMenuAndSaysSo) {
  const ProgramRun run = FromLaunch();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "launch from the first scene\n")) << run.output;
  // A missing Splash line gives npos, the largest value, so the comparison fails then too.
  EXPECT_LT(run.output.find("s  scene Splash\n"), run.output.find("s  scene Menu\n"));
  EXPECT_TRUE(Has(run.output, "at the main menu after ")) << run.output;
  EXPECT_TRUE(Has(run.output, "a first launch, so its first battle starts next")) << run.output;
  EXPECT_TRUE(std::filesystem::exists(data.Get().ProtectedStoreFile()));
  // This second launch runs on the directory the first one has already written to, and must still
  // print the same text.
  EXPECT_EQ(FromLaunch().output, run.output) << "a launch prints the same every time";
}

TEST_F(LaunchCommand, JsonIsOneObjectWithTheNotesAndTheMenu) {
  const ProgramRun run = FromLaunch("--json");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // With exceptions off, bad input gives a discarded value, which the next line reports along with
  // the output. The parser accepts nothing after the first value, so a stray line fails here too.
  const auto line = nlohmann::json::parse(run.output, nullptr, false);
  ASSERT_FALSE(line.is_discarded()) << run.output;
  // Indexing past the end of a constant JSON array is undefined, so the size is asserted before
  // the two notes are read.
  ASSERT_EQ(line["notes"].size(), 2u) << run.output;
  EXPECT_EQ(line["notes"][0]["what"], "scene Splash");
  EXPECT_EQ(line["notes"][1]["what"], "scene Menu");
  EXPECT_TRUE(line["menu"]);
  EXPECT_EQ(line["offer"], "tutorial");
  EXPECT_EQ(line["oranges"], 0);
}

TEST_F(LaunchCommand, OptionsThatPlayLevelsAreRefusedBesideIt) {
  struct Case {
    const char* arguments;
    const char* named;
  };
  const Case cases[] = {
      {"--level 3", "--level excludes --from-launch"},
      {"--levels 1-2", "--levels excludes --from-launch"},
      {"--from-menu", "--from-menu excludes --from-launch"},
      {"--tutorial", "--tutorial excludes --from-launch"},
      {"--difficulty Hard", "--difficulty excludes --from-launch"},
      {"--double", "--double excludes --from-launch"},
      {"--seed x", "--seed 'x' is not a whole number"},
      {"--remote foo=1", "foo is no remote tuning key"},
      {"--opened-from 0", "--opened-from 0 is no notification"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.arguments);
    const ProgramRun run = FromLaunch(bad.arguments);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(Has(run.output, bad.named)) << run.output;
  }
  // The reverse case: an option that has a meaning only beside --from-launch is refused without
  // it.
  const ProgramRun alone =
      RunKerbfist("sim --opened-from 3 --data-dir " + data.Path().string(), true);
  EXPECT_NE(alone.exitCode, 0);
  EXPECT_TRUE(Has(alone.output, "--opened-from opens a launch: it needs --from-launch"));
  EXPECT_FALSE(std::filesystem::exists(data.Get().ProtectedStoreFile()));  // nothing was started
}

TEST_F(LaunchCommand, ALaunchOpenedFromANotificationReportsItOnce) {
  // The first launch is a plain one and the second is opened from notification 3, both on the same
  // save. The event must therefore carry session_n=2.
  for (const char* opened : {"", "--opened-from 3"}) {
    ASSERT_EQ(FromLaunch(opened).exitCode, 0) << opened;
  }
  const ProgramRun events =
      RunKerbfist("events --name notification_open --data-dir " + data.Path().string());
  ASSERT_EQ(events.exitCode, 0);
  // Once in each analytics service, for the second launch only.
  std::size_t count = 0;
  // Counts the matches by searching again from one past the last. One event in each of two
  // services makes 2; a report from the first launch as well would make 4.
  for (std::size_t at = events.output.find("campaign=offline_reward"); at != std::string::npos;
       at = events.output.find("campaign=offline_reward", at + 1))
    ++count;
  EXPECT_EQ(count, 2u) << events.output;
  EXPECT_TRUE(Has(events.output, "session_n=2")) << events.output;
  EXPECT_FALSE(Has(events.output, "session_n=1")) << events.output;
}

TEST_F(LaunchCommand, WithoutADisplayTheProgramAloneLaunchesOnThePlayersSave) {
  // Both display variables are removed, so the result is the same on a desktop machine.
  // XDG_DATA_HOME points to the temporary directory, which keeps the run away from the real save
  // of whoever runs the tests.
  const ProgramRun run =
      RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=" + data.Path().string() + " " +
                 KerbfistProgram().string() + " 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "no display")) << run.output;
  EXPECT_TRUE(Has(run.output, "s  scene Menu\n")) << run.output;
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "kerbfist" / "protected_store.db"));
}

}  // namespace
}  // namespace kf::test
