// `kerbfist sim --record` and `kerbfist replay` as a bug report uses them:
// the recording plays again to the hash it ends with, and a damaged one is
// refused with a message, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

namespace kf::test {
namespace {

// Records short runs with sim, then replays the files unchanged or altered and compares exit code,
// output and errors. Each test makes its own recording, so no stored sample has to follow changes
// in the game. The alterations rely on the layout: a version line, a header, a part that starts
// with "frames ", and a last line with the world's hash. RunKerbfistApart keeps errors apart from
// output, which the exact comparisons need.
class ReplayCommand : public testing::Test {
 protected:
  std::filesystem::path File(const std::string& name) const { return data.Path() / name; }

  std::string Read(const std::filesystem::path& path) const {
    // Binary mode on reading and writing keeps the bytes as they are. A file that cannot be opened
    // reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  void Write(const std::filesystem::path& path, const std::string& text) const {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Damaged(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // An ASSERT cannot be used in a function that returns a value. The failure is only recorded,
    // so the guard below is needed to keep replace from throwing on npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
  // The last line, "end <hash>", without its word.
  static std::string EndHash(const std::string& recording) {
    // Searches from the back, as the same letters may occur earlier. The text must hold such a
    // line: 4 skips "end " and 16 is the length of the hash.
    const std::size_t end = recording.rfind("end ");
    return recording.substr(end + 4, 16);
  }

  TempDataDirectory data;
};

TEST_F(ReplayCommand, ARecordedLevelReplaysToTheSameResultAndTheHashItEndsWith) {
  const ProgramRun sim = RunKerbfist("sim --level 1 --difficulty Easy --seed 3 --json --record " +
                                     File("a.rec").string());
  ASSERT_EQ(sim.exitCode, 0) << sim.output;
  const std::string recording = Read(File("a.rec"));
  // With 0 as the start, rfind tests only the very beginning, so this checks the recording's first
  // line.
  ASSERT_EQ(recording.rfind("kerbfist recording 1\n", 0), 0u) << recording.substr(0, 80);

  const ProgramRun replay = RunKerbfistApart("replay --check --json " + File("a.rec").string());
  EXPECT_EQ(replay.exitCode, 0) << replay.errors;
  EXPECT_EQ(replay.errors, "");
  // The sim's own line, with the world's hash at the end.
  std::string expected = sim.output;
  // Goes in before the last closing brace, so {"a":1} becomes {"a":1,"world_hash":"..."} and
  // whatever follows the brace stays.
  expected.insert(expected.rfind('}'), ",\"world_hash\":\"" + EndHash(recording) + "\"");
  EXPECT_EQ(replay.output, expected);

  // A recording whose hash is not what the game plays fails the check, and says so.
  std::string other = recording;
  // The new hash is as long as the old one, so the file stays well formed and only the check can
  // fail.
  other.replace(other.rfind("end ") + 4, 16, "0123456789abcdef");
  Write(File("b.rec"), other);
  const ProgramRun checked = RunKerbfistApart("replay --check " + File("b.rec").string());
  EXPECT_NE(checked.exitCode, 0);
  EXPECT_NE(checked.errors.find("is not the recording's 0123456789abcdef"), std::string::npos)
      << checked.errors;
  // The printed hash is the one the replay reached, not the false one in the file.
  EXPECT_NE(checked.output.find("world hash         " + EndHash(recording)), std::string::npos);
  EXPECT_EQ(RunKerbfist("replay " + File("b.rec").string()).exitCode, 0) << "only --check fails";
}

// The run's service settings travel with the recording: remote tuning that
// makes the street's enemies far stronger replays so, without the file beside it.
TEST_F(ReplayCommand, TheServiceSettingsOfTheRecordedRunComeAlong) {
  const auto save = data.Path() / "save";
  // Write creates no folders, so the save folder must exist before the settings file is written.
  std::filesystem::create_directories(save);
  Write(save / "remote_config.json", "{\"level_values_multiplier\": \"0.9\"}");
  const ProgramRun sim = RunKerbfistApart("--data-dir " + save.string() +
                                          " sim --level 3 --record " + File("a.rec").string());
  ASSERT_EQ(sim.exitCode, 0) << sim.errors;
  EXPECT_NE(Read(File("a.rec")).find("[\"remote_config.json\","), std::string::npos);
  // The save folder is not named here, so the tuning has to come out of the recording for the hash
  // to match.
  const ProgramRun replay = RunKerbfistApart("replay --check " + File("a.rec").string());
  EXPECT_EQ(replay.exitCode, 0) << replay.errors;
  // Replay refuses a data directory, even the one the run was recorded with.
  const ProgramRun elsewhere =
      RunKerbfistApart("--data-dir " + save.string() + " replay " + File("a.rec").string());
  EXPECT_NE(elsewhere.exitCode, 0);
  EXPECT_NE(elsewhere.errors.find("--data-dir has no use"), std::string::npos);
}

TEST_F(ReplayCommand, ADamagedShortOrForeignRecordingIsRefusedWithoutPlaying) {
  ASSERT_EQ(
      RunKerbfist("sim --level 2 --max-seconds 3 --record " + File("a.rec").string()).exitCode, 0);
  const std::string good = Read(File("a.rec"));
  const std::size_t framesEnd = good.find('\n', good.find("frames "));
  // The first case keeps the frames line and 29 characters after its line break; the second loses
  // only the hash line. The version line with its break is 21 characters long, so swapping
  // character 30 damages the header and leaves the length as it was. The text that starts with a
  // null byte needs its length of 4 given, or it would end up empty.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {good.substr(0, framesEnd + 30), "it is cut short"},
      {good.substr(0, good.rfind("end ")), "it is cut short: no world hash"},
      {"kerbfist recording 7" + good.substr(good.find('\n')), "it is of format version 7"},
      {good.substr(0, 30) + "#" + good.substr(31), "its header is damaged"},
      {std::string("\0\1\2\3", 4), "it is no kerbfist recording"},
      {Damaged(good, "\"setting_files\":[]", "\"setting_files\":[[\"../../x\",\"\"]]"),
       "its header is damaged: ../../x is no setting file of the services"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    Write(File("bad.rec"), text);
    const ProgramRun run = RunKerbfistApart("replay " + File("bad.rec").string());
    // Exactly 1 shows that the program refused the file and ended by itself.
    EXPECT_EQ(run.exitCode, 1);
    // Results go to the output, so an empty one shows that nothing was played before the refusal.
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find("kerbfist replay: " + File("bad.rec").string() + ": " + message),
              std::string::npos)
        << run.errors;
  }
  const ProgramRun missing = RunKerbfistApart("replay " + File("none.rec").string());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.errors.find("cannot read " + File("none.rec").string()), std::string::npos);
}

}  // namespace
}  // namespace kf::test
