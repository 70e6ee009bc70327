// `kerbfist play` refuses a bad option value by name before it opens a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

namespace kf::test {
namespace {

// Runs the play command once for each bad option value and expects a failing exit code and a
// message that names the value. The runs share one data directory, so the single check at the end,
// that no protected store file exists, covers them all.
TEST(PlayCommand, ABadOptionValueIsAnErrorThatNamesIt) {
  if (!std::filesystem::exists(KerbfistProgram()))
    GTEST_SKIP() << "no kerbfist program at " << KerbfistProgram();
  TempDataDirectory data;
  // The single quotes keep an empty value, or one with blanks, together as one argument; ''
  // arrives as an empty value, hence the message "empty".
  const struct {
    const char* arguments;
    const char* named;
  } cases[] = {
      {"--level 0", "--level 0"},
      {"--difficulty Medium", "--difficulty 'Medium' is none of"},
      {"--fighter 9", "--fighter 9 is no fighter"},
      {"--skill pro", "--skill 'pro'"},
      {"--frames -1", "--frames must not be negative"},
      {"--screenshot a.png --frames 0", "--screenshot needs --frames N"},
      {"--size ''", "--size: empty"},
      {"--size 100x100", "--size '100x100'"},
      {"--size 1280*720", "--size '1280*720'"},
      {"--size 1280x", "--size '1280x'"},
      {"--size 1280x720px", "--size '1280x720px'"},
      {"--size ' 1280x720'", "--size ' 1280x720'"},
      {"--size '1280x 720'", "--size '1280x 720'"},
      {"--size +1280x720", "--size '+1280x720'"},
      {"--size 1280x99999999999", "--size '1280x99999999999'"},
      {"--record /", "cannot write the recording /: Is a directory"},
  };
  for (const auto& bad : cases) {
    // A copy, because the frame limit may be added to it. The two cases that set --frames
    // themselves are left alone, since that value is part of what they test.
    std::string arguments = bad.arguments;
    // A value taken by mistake plays one frame, not a whole session.
    if (arguments.find("--frames") == std::string::npos) arguments += " --frames 1";
    const ProgramRun run =
        RunKerbfist("play " + arguments + " --data-dir " + data.Path().string(), true);
    EXPECT_NE(run.exitCode, 0) << arguments;
    EXPECT_NE(run.output.find(bad.named), std::string::npos) << arguments << ": " << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(data.Get().ProtectedStoreFile()));  // nothing was played
}

}  // namespace
}  // namespace kf::test
