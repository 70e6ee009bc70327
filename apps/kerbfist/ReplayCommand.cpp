/*
 * Reads a recording, refuses one whose header the game cannot take, and plays it again headless or
 * in the window. Run makes the checks and picks the way; Replay opens a throwaway session with the
 * header's remote values and setting files, runs the level and prints its result. The world's hash
 * at the end tells whether the game still plays the recording the same way, but it decides the
 * exit code only with --check.
 */
#include "ReplayCommand.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

#include "HeadlessSession.h"
#include "LevelResultPrint.h"
#include "PlayCommand.h"
#include "RecordingFile.h"
#include "platform/core/Log.h"
#include "services/VTrackingManager.h"
#include "sim/HeadlessLevelRun.h"
#include "sim/InputRecording.h"

namespace kf {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

struct ReplayRequest {
  std::string file;
  bool check = false;
  bool json = false;
  bool window = false;
  bool verbose = false;
};

int Fail(const std::string& message) {
  fmt::print(stderr, "kerbfist replay: {}\n", message);
  return kFailed;
}

// What in the header the game cannot take: a remote key it does not have, or
// a setting file that is none of the services'.
std::optional<std::string> ForeignHeaderEntry(const RecordingHeader& header) {
  // Remote keys are looked at before setting files, and the first entry that does not fit is the
  // one named.
  for (const auto& [key, value] : header.remoteValues)
    if (!VTrackingManager::IsRemoteKey(key)) return key + " is no remote tuning key";
  const std::vector<std::string> known = ServiceSettingFileNames();
  for (const auto& [name, text] : header.settingFiles)
    if (std::find(known.begin(), known.end(), name) == known.end())
      return name + " is no setting file of the services";
  return std::nullopt;
}

// A header without a skill is labelled "player", as no autopilot preset is named in it.
LevelRunLabel LabelOf(const RecordingHeader& header) {
  return {header.level, header.difficulty, header.fighter,
          header.skill.empty() ? "player" : header.skill, header.seed};
}

int Replay(const ReplayRequest& request, const InputRecording& recording) {
  std::string problem;
  const auto session = HeadlessSession::Open("", recording.header.remoteValues, problem,
                                             recording.header.settingFiles);
  if (!session) return Fail(problem);
  // Headless runs have their simulated ads; the window, where a recording of play is made, has
  // none.
  const bool ads = recording.header.source != "play";
  const HeadlessLevelResult run = ReplayHeadlessLevel(recording, ads ? &session->ads() : nullptr);
  // A run that ended in an error prints no result block, only the message.
  if (run.result == "error")
    return Fail("level " + std::to_string(recording.header.level) + ": " + run.error);
  if (request.json)
    PrintLevelJson(LabelOf(recording.header), run, run.worldHash);
  else
    PrintLevelText(LabelOf(recording.header), run, run.worldHash);
  // Flushed before a possible message on stderr, so that the result comes first when both streams
  // go to one place.
  std::fflush(stdout);
  // The result is already printed at this point; a difference adds the message and the failing
  // exit code.
  if (request.check && run.worldHash != *recording.endHash)
    return Fail("the world's hash " + HashText(run.worldHash) + " is not the recording's " +
                HashText(*recording.endHash) + ": the game played it differently");
  return kOk;
}

int Run(const std::string& dataDir, const ReplayRequest& request) {
  // The recording brings the save data it started from; the player's own is never touched.
  if (!dataDir.empty()) return Fail("a replay plays on throwaway save data; --data-dir has no use");
  Log::SetStderrEnabled(true);
  Log::SetStderrLevel(request.verbose ? LogLevel::Info : LogLevel::Error);
  const RecordingRead read = ReadRecordingFile(request.file);
  if (!read.recording) return Fail(read.error);
  // Refers into read, which therefore has to live until the replay is over.
  const InputRecording& recording = *read.recording;
  // Checked before a session is opened, since the header's values and files are what the session
  // is opened with.
  if (auto foreign = ForeignHeaderEntry(recording.header))
    return Fail(request.file + ": its header is damaged: " + *foreign);
  // Another version is only worth a warning: the replay goes on, and --check can still find the
  // hashes equal.
  if (recording.header.gameVersion != KERBFIST_VERSION)
    fmt::print(
        stderr,
        "kerbfist replay: {} was recorded with kerbfist {}, this is {}; it may play differently\n",
        request.file, recording.header.gameVersion, KERBFIST_VERSION);
  // Only the check flag is passed on, so --json changes nothing in the window.
  if (request.window) return ReplayInWindow(recording, request.check);
  return Replay(request, recording);
}

}  // namespace

CLI::App* AddReplayCommand(CLI::App& app, const std::string& dataDir, int& exitCode) {
  CLI::App* replay = app.add_subcommand(
      "replay",
      "play an input recording (from sim --record or play --record) again and print what happened "
      "with the "
      "world's hash at the end, headless on throwaway save data filled as the recording "
      "started");
  auto request = std::make_shared<ReplayRequest>();
  // As a positional it is passed over by RefuseEmptyValues; an empty name fails when the file is
  // read.
  replay->add_option("file", request->file, "the recording")->required();
  replay->add_flag("--check", request->check,
                   "exit non-zero when the world's hash differs from the recording's");
  replay->add_flag("--json", request->json, "the result as one JSON object");
  replay->add_flag("--window", request->window,
                   "show the replay in the desktop window (prints only the world's hash)");
  replay->add_flag("--verbose", request->verbose, "all the game's log lines on stderr");
  replay->fallthrough();
  // The callback shares ownership of the request, which the parser fills after this function has
  // returned.
  replay->callback([&dataDir, &exitCode, request] { exitCode = Run(dataDir, *request); });
  return replay;
}

}  // namespace kf
