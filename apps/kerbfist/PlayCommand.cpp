/*
 * Runs the game in a window, either for a player, the autopilot or a recording being made, or to
 * play a recording again. The option parser fills a PlayRequest, Check turns it into PlayOptions
 * or a problem, and Run opens the save data, plays, and puts everything away. DataFunctions and
 * the network setting are shared by the whole process, so Run sets them before the game is built
 * and resets them after it is gone. A replay takes its options from the recording's header instead
 * and compares world hashes.
 */
#include "PlayCommand.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "HeadlessSession.h"
#include "OptionValues.h"
#include "RecordingFile.h"
#include "desktop/DesktopGame.h"
#include "platform/app/InternetReachability.h"
#include "platform/core/Log.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/SaveStores.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "sim/AutopilotSkill.h"
#include "sim/HeadlessLevelRun.h"
#include "sim/InputRecording.h"
#include "sim/WorldHash.h"

namespace kf {
namespace {

// The option values as typed, not yet checked. The defaults here are also the whole request when
// the game is started without a command.
struct PlayRequest {
  std::optional<int> level;  // none: the first scene, or level 1 for the autopilot and a recording
  std::string difficulty = "Normal";
  int fighter = 0;
  bool autopilot = false;
  std::string skill = "average";
  std::uint64_t seed = 1;
  bool fullscreen = false;
  std::string size = "1280x720";
  long frames = 0;
  std::string screenshot;
  std::string record;
};

int Fail(const std::string& message) {
  fmt::print(stderr, "kerbfist play: {}\n", message);
  return 1;
}

// The whole text as a number: no blank, plus sign or anything else around it.
bool WholeNumber(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  // from_chars stops at the first character it cannot use, so "720p" parses as 720 but leaves stop
  // before the end and is refused.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// "1280x720" into the window's size.
bool ReadSize(std::string_view text, WindowOptions& window) {
  // Only a small x separates, and the first one counts: "1280x720" gives 1280 and 720, while
  // "1280x720x2" fails because "720x2" is no whole number.
  const std::size_t separator = text.find('x');
  int width = 0, height = 0;
  if (separator == std::string_view::npos || !WholeNumber(text.substr(0, separator), width) ||
      !WholeNumber(text.substr(separator + 1), height))
    return false;
  // Both limits are inclusive, from 160x120 to 7680x4320. The window's options are written only
  // after this test, so a refused size leaves them as they were.
  if (width < 160 || height < 120 || width > 7680 || height > 4320) return false;
  window.width = width;
  window.height = height;
  return true;
}

// Returns the first problem found, or nothing once options is complete. Some fields are filled
// along the way, so after a problem the options must not be used.
std::optional<std::string> Check(const PlayRequest& request, PlayOptions& options) {
  // A player starts at the splash and chooses in the menu; the autopilot
  // and a recording play a level from its start.
  options.firstScene = !request.level && !request.autopilot && request.record.empty();
  const int level = request.level.value_or(1);
  if (level < 1 || level > Config::CityTotalLevel)
    return "--level " + std::to_string(level) + " is not a level from 1 to " +
           std::to_string(Config::CityTotalLevel);
  const auto difficulty = MatchChoice(request.difficulty, Config::Diffuculties);
  if (!difficulty) return NoneOfChoices("--difficulty", request.difficulty, Config::Diffuculties);
  const auto fighter = FighterTemplate(request.fighter);
  if (!fighter) return NoFighter(request.fighter);
  options.level.fighterTemplate = std::string(*fighter);
  // The skill is checked even without the autopilot, so a misspelt name is reported rather than
  // passed over.
  const auto skill = MatchChoice(request.skill, AutopilotSkill::PresetNames);
  if (!skill) return NoneOfChoices("--skill", request.skill, AutopilotSkill::PresetNames);
  if (!ReadSize(request.size, options.window))
    return "--size '" + request.size + "' is not a window size WxH such as 1280x720";
  if (request.frames < 0) return "--frames must not be negative";
  // Zero frames means play on, which has no last frame to take a picture of.
  if (!request.screenshot.empty() && request.frames == 0)
    return "--screenshot needs --frames N: the picture is of the last frame";
  // Found before the window opens, not after the level is played.
  if (!request.record.empty())
    if (auto unwritable = CheckRecordingWritable(request.record)) return unwritable;
  options.level.level = level;
  // The position in the list of names becomes the difficulty's number, so the order of that list
  // matters.
  options.level.difficulty = static_cast<int>(*difficulty);
  options.autopilot = request.autopilot;
  // The list's own spelling is passed on, not the letter case that was typed.
  options.skill = std::string(AutopilotSkill::PresetNames[*skill]);
  options.seed = request.seed;
  options.window.fullscreen = request.fullscreen;
  options.frames = request.frames;
  options.screenshot = request.screenshot;
  return std::nullopt;
}

int Run(const std::string& dataDir, const PlayRequest& request) {
  PlayOptions options;
  if (auto problem = Check(request, options)) return Fail(*problem);
  auto directory = DataDirectory::Resolve(dataDir);
  if (!directory || !directory->Ensure()) return Fail("cannot use the data directory " + dataDir);
  SaveStores stores = SaveStores::Open(*directory);
  if (!stores.ArePersistent())
    return Fail("cannot open the save data in " + directory->path.string());
  // DataFunctions gets plain pointers while the stores stay owned here, so they must be taken out
  // of use before this function returns.
  DataFunctions::UseStores(stores.protectedStore.get(), stores.plain.get());
  options.controlsFile = directory->path / "controls.json";
  InternetReachability::UseSettingFile(directory->NetworkSettingFile());
  // Declared outside the game's block because the game fills it through a pointer and it is
  // written to disk after the game is gone.
  InputRecording recording;
  if (!request.record.empty()) options.record = &recording;
  // Ads come from the simulated service as ads.json sets it; a recording
  // leaves them out, since their notices follow the machine's clock.
  std::unique_ptr<SimulatedAdMediation> ads;
  if (request.record.empty()) {
    ads = SimulatedAdMediation::Open(*directory);
    options.ads = ads.get();
    options.adSettings = ads->settings();
  }
  int result = 0;
  {
    // The block ends the game before the recording is written and the stores are released; the ads
    // and the recording it points to outlive it.
    DesktopGame game(options);
    if (!game.ready()) {
      result = Fail("the game cannot start (see the lines above)");
    } else {
      result = game.Run();
      game.FinishRecording();
    }
  }
  // The file is written only when the recording has an end hash, the value a replay is compared
  // with. Otherwise the run ends without one.
  if (!request.record.empty() && recording.endHash) {
    recording.header.gameVersion = KERBFIST_VERSION;
    recording.header.fighter = request.fighter;
    // The window reads only the network setting of the outside services' files.
    if (std::ifstream network(directory->NetworkSettingFile(), std::ios::binary); network)
      recording.header.settingFiles.emplace_back(
          "network.json", std::string(std::istreambuf_iterator<char>(network), {}));
    // A failed write turns the exit code into 1 but does not return, so the save and the resets
    // below still happen.
    if (auto unwritten = WriteRecordingFile(request.record, recording))
      result = Fail(*unwritten);
    else
      fmt::print(stderr, "kerbfist play: {} frames of level {} recorded in {}\n",
                 recording.frameCount, recording.header.level, request.record);
  }
  stores.plain->Save();
  // The stores above are destroyed on return, and DataFunctions would be left pointing at them
  // without this.
  DataFunctions::UseInMemoryStores();
  InternetReachability::Reset();
  return result;
}

}  // namespace

// The recording must have its end hash set, since it is read here without a test. The hash is
// printed in either case; only with check does a difference change the exit code.
int ReplayInWindow(const InputRecording& recording, bool check) {
  const RecordingHeader& header = recording.header;
  std::string problem;
  const auto session = HeadlessSession::Open("", header.remoteValues, problem, header.settingFiles);
  if (!session) return Fail(problem);
  // The session has to be open first, and the stores have to hold the recorded save data before
  // the game builds its scene from them.
  RestoreRecordedStores(recording);
  PlayOptions options;
  options.level = {header.level, header.tutorial, header.difficulty, header.fighterTemplate};
  options.seed = header.seed;
  options.replay = &recording;
  // A recording of 600 frames therefore runs 599 more here.
  options.frames = recording.frameCount - 1;  // the first built the scene
  std::uint64_t hash = 0;
  {
    DesktopGame game(options);
    if (!game.ready()) return Fail("the game cannot start (see the lines above)");
    game.Run();
    // The hash needs a level, and there is none to read if the replay has ended up in another
    // scene.
    if (!game.level()) return Fail("the replay left its level");
    // Taken inside the block, while the world still exists.
    hash = WorldHash(game.world(), *game.level());
  }
  fmt::print("world hash {} (the recording's {})\n", HashText(hash), HashText(*recording.endHash));
  if (check && hash != *recording.endHash)
    return Fail("the world's hash " + HashText(hash) + " is not the recording's " +
                HashText(*recording.endHash) + ": the game played it differently");
  return 0;
}

// With no level, autopilot or recording in the default request, Check picks the first scene.
int PlayTheGame(const std::string& dataDir) { return Run(dataDir, PlayRequest{}); }

CLI::App* AddPlayCommand(CLI::App& app, const std::string& dataDir, int& exitCode) {
  CLI::App* play = app.add_subcommand("play", "the game in a desktop window");
  // Parsing happens after this function has returned and writes into these fields, so the
  // callback's copy of the pointer keeps them alive.
  auto request = std::make_shared<PlayRequest>();
  play->add_option("--level", request->level,
                   "the level to play, 1 to 192 (default: the game starts at the splash and "
                   "the main menu; level 1 with --autopilot or --record)");
  play->add_option("--difficulty", request->difficulty, "Easy, Normal (default), Hard or Insane");
  play->add_option("--fighter", request->fighter, "the fighter's id (default 0)");
  play->add_flag("--autopilot", request->autopilot, "let the autopilot play while you watch");
  play->add_option("--skill", request->skill,
                   "the autopilot's skill: novice, average (default), expert");
  play->add_option("--seed", request->seed, "the random seed (default 1)");
  play->add_flag("--fullscreen", request->fullscreen, "fill the screen");
  play->add_option("--size", request->size, "the window's size WxH (default 1280x720)");
  play->add_option("--frames", request->frames, "stop after this many frames (default: play on)");
  play->add_option("--screenshot", request->screenshot, "write the last frame to this PNG file");
  play->add_option("--record", request->record,
                   "write an input recording of the level, up to its win or game over, to this "
                   "file (for kerbfist replay)");
  // An option this command does not know is handed to the parent app, so shared options may also
  // stand after "play".
  play->fallthrough();
  // The data directory and exit code are held by reference: both must outlive parsing, and the
  // directory is read only when the callback runs.
  play->callback([&dataDir, &exitCode, request] { exitCode = Run(dataDir, *request); });
  return play;
}

}  // namespace kf
