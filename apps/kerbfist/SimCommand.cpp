/*
 * Plays levels without a window and prints what happened. The parser fills a SimRequest, Check
 * turns it into a SimPlan or the first problem, and Run hands both to one way of playing: a
 * launch, a campaign of days, the tutorial, the menu or plain levels. The last three share one
 * session opened by PlayLevels, which must stay open while they run because it provides the save
 * data and the ads. Results go to stdout and are flushed as they come, problems go to stderr, and
 * the exit code tells whether the run failed.
 */
#include "SimCommand.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "CampaignCommand.h"
#include "HeadlessSession.h"
#include "LaunchCommand.h"
#include "LevelResultPrint.h"
#include "OptionValues.h"
#include "RecordingFile.h"
#include "TutorialResultPrint.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "services/VTrackingManager.h"
#include "sim/AutopilotSkill.h"
#include "sim/HeadlessLevelRun.h"
#include "sim/InputRecording.h"
#include "sim/MenuCampaign.h"
#include "sim/TutorialRun.h"

namespace kf {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

// The option values as typed. Seed and seconds stay text so that Check can insist on the whole
// text being a number and word the refusal itself. An optional without a value means the option
// was not given, which a default number could not tell apart.
struct SimRequest {
  std::optional<int> level;
  std::string levels;
  std::string difficulty = "Normal";
  int fighter = 0;
  std::string skill = "average";
  std::string seed = "1";
  std::string maxSeconds = "600";
  std::string revive = "never";
  bool takeDouble = false;
  bool tutorial = false;
  bool json = false;
  bool verbose = false;
  std::vector<std::string> remote;  // KEY=VALUE, as the remote service would hand them
  std::string record;               // the input recording to write, for one level
  bool fromMenu = false;
  bool buyUpgrades = false;
  bool fromLaunch = false;
  std::optional<int> openedFrom;  // the notification whose tap opens the launch
  std::optional<int> campaign;    // days of a simulated player's life
};

// What the request asks for, checked.
struct SimPlan {
  // Both ends are played. The defaults stand when neither --level nor --levels is given.
  int firstLevel = 1;
  int lastLevel = 1;
  int difficulty = 1;
  HeadlessLevelOptions options;
  std::vector<RemoteValue> remote;
};

int Fail(const std::string& message) {
  fmt::print(stderr, "kerbfist sim: {}\n", message);
  return kFailed;
}

// The longest a level may be played: far beyond any level's length, and the
// frame count stays a small whole number.
constexpr double kMostSeconds = 1e6;

// The whole text must be the number: "12x", " 12" and "+12" give nothing, and so does a value too
// large for the type. A minus sign is read only for signed types, so "-1" is -1 as an int but
// nothing as an unsigned seed.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Seconds in (0, 1e6]; "inf", "nan" and numbers beyond a double are none.
std::optional<float> PlayableSeconds(std::string_view text) {
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // from_chars does read "inf" and "nan", so they are refused here. The test is written as a
  // negated range because comparisons with a NaN are false: seconds <= 0 || seconds > kMostSeconds
  // would let it through.
  if (!(seconds > 0 && seconds <= kMostSeconds)) return std::nullopt;
  return static_cast<float>(seconds);
}

bool IsLevel(int level) { return level >= 1 && level <= Config::CityTotalLevel; }

std::string LevelRangeProblem(const std::string& text) {
  return "--levels '" + text + "' is not a range A-B of levels with 1 <= A <= B <= " +
         std::to_string(Config::CityTotalLevel);
}

// The levels to play, or the problem with them.
std::optional<std::string> ReadLevels(const SimRequest& request, SimPlan& plan) {
  if (request.level) {
    if (!IsLevel(*request.level))
      return "--level " + std::to_string(*request.level) + " is not a level from 1 to " +
             std::to_string(Config::CityTotalLevel);
    // One level is a range with equal ends, so the loop over levels needs no case of its own.
    plan.firstLevel = plan.lastLevel = *request.level;
    return std::nullopt;
  }
  if (request.levels.empty()) return std::nullopt;  // level 1
  // The first dash splits the range: "3-5" gives 3 and 5. In "-3-5" the part before the dash is
  // empty and in "3--5" the second part is -5, so both are refused below.
  const std::size_t dash = request.levels.find('-');
  if (dash == std::string::npos) return LevelRangeProblem(request.levels);
  const auto first = WholeNumber<int>(std::string_view(request.levels).substr(0, dash));
  const auto last = WholeNumber<int>(std::string_view(request.levels).substr(dash + 1));
  // Each number is tested for being there before it is read. "5-3" is refused as well, while "4-4"
  // is a range of one level.
  if (!first || !last || !IsLevel(*first) || !IsLevel(*last) || *first > *last)
    return LevelRangeProblem(request.levels);
  plan.firstLevel = *first;
  plan.lastLevel = *last;
  return std::nullopt;
}

// Stops at the first problem, with the plan filled up to there, so the plan may be used only when
// nothing is returned. Some rules between options are tested here and others by the parser through
// excludes.
std::optional<std::string> Check(const SimRequest& request, SimPlan& plan) {
  if (auto problem = ReadLevels(request, plan)) return problem;
  const auto difficulty = MatchChoice(request.difficulty, Config::Diffuculties);
  if (!difficulty) return NoneOfChoices("--difficulty", request.difficulty, Config::Diffuculties);
  // The position in the list of names is the difficulty's number, so reordering that list would
  // change what is played.
  plan.difficulty = static_cast<int>(*difficulty);
  const auto fighter = FighterTemplate(request.fighter);
  if (!fighter) return NoFighter(request.fighter);
  const auto skill = MatchChoice(request.skill, AutopilotSkill::PresetNames);
  if (!skill) return NoneOfChoices("--skill", request.skill, AutopilotSkill::PresetNames);
  const auto maxSeconds = PlayableSeconds(request.maxSeconds);
  if (!maxSeconds)
    return "--max-seconds '" + request.maxSeconds +
           "' is not a number of seconds above 0 and at most " + ShortestText(kMostSeconds);
  plan.options.difficulty = plan.difficulty;
  plan.options.fighterTemplate = std::string(*fighter);
  plan.options.skill = std::string(AutopilotSkill::PresetNames[*skill]);
  // Read as an unsigned 64-bit number: 18446744073709551615 is accepted, one more overflows and is
  // refused.
  const auto seed = WholeNumber<std::uint64_t>(request.seed);
  if (!seed)
    return "--seed '" + request.seed + "' is not a whole number from 0 to 18446744073709551615";
  plan.options.seed = *seed;
  plan.options.maxSeconds = *maxSeconds;
  const auto revive = MatchChoice(request.revive, kReviveChoiceNames);
  if (!revive) return NoneOfChoices("--revive", request.revive, kReviveChoiceNames);
  // The cast takes the position of the name as the enum's value, so kReviveChoiceNames and
  // ReviveChoice must keep the same order.
  plan.options.revive = static_cast<ReviveChoice>(*revive);
  plan.options.takeDouble = request.takeDouble;
  // Each value is read against those already in the plan, which is how a key given twice is found.
  for (const std::string& remote : request.remote)
    if (auto problem = ReadRemoteValue(remote, plan.remote)) return problem;
  // It is the range that counts, not the option used: --levels 4-4 may be recorded, --levels 4-5
  // may not, as every level would write to the same file.
  if (!request.record.empty() && plan.firstLevel != plan.lastLevel)
    return "--record records one level: give --level N";
  if (request.openedFrom && !request.fromLaunch)
    return "--opened-from opens a launch: it needs --from-launch";
  if (request.openedFrom && *request.openedFrom < 1)
    return "--opened-from " + std::to_string(*request.openedFrom) +
           " is no notification: their numbers start at 1";
  if (request.buyUpgrades && !request.fromMenu)
    return "--buy-upgrades buys in the menu: it needs --from-menu";
  if (request.fromMenu && !request.record.empty())
    return "--record records one level as the sim plays it, not through the menu";
  // Both 1 and kMostCampaignDays are allowed. The option's value is read only after the test that
  // it was given.
  if (request.campaign && (*request.campaign < 1 || *request.campaign > kMostCampaignDays))
    return "--campaign " + std::to_string(*request.campaign) +
           " is not a number of days from 1 to " + std::to_string(kMostCampaignDays);
  return std::nullopt;
}

// Skill and seed come from the plan, in their checked form. The fighter comes from the request
// because the plan keeps only its template path, not its id.
LevelRunLabel LabelOf(const SimRequest& request, const SimPlan& plan, int level) {
  return {level, plan.difficulty, request.fighter, plan.options.skill, plan.options.seed};
}

// The tutorial's levels from a fresh save, then level 1.
int PlayTutorial(const SimRequest& request, const SimPlan& plan) {
  TutorialRunOptions options;
  options.skill = plan.options.skill;
  options.seed = plan.options.seed;
  options.maxSecondsPerLevel = plan.options.maxSeconds;
  const TutorialRunResult run = RunTutorial(options);
  if (request.json)
    PrintTutorialJson(run);
  else
    PrintTutorialText(run);
  // The levels are printed even when the run ended in an error, and flushed so that they stand
  // before the message on stderr.
  std::fflush(stdout);
  return run.error.empty() ? kOk : Fail("tutorial: " + run.error);
}

int PlayFromMenu(const SimRequest& request, const SimPlan& plan, const AdMediationSettings& ads) {
  MenuCampaignOptions campaign;
  campaign.play = plan.options;
  campaign.fighterId = request.fighter;
  campaign.firstLevel = plan.firstLevel;
  campaign.lastLevel = plan.lastLevel;
  campaign.buyUpgrades = request.buyUpgrades;
  // The campaign only borrows the ads; they belong to the caller's session, which outlives this
  // call.
  campaign.ads = &ads;
  // The call comes first because it also moves the save past the tutorial. Behind the test for
  // --json it would be skipped there, and the menu would meet a save still in the tutorial.
  if (SkipTutorialForLevels() && !request.json)
    fmt::print(
        "the save had not finished the tutorial: counted as done, so the menu offers levels\n");
  // The function passed in is called for each level run with its attempt number, so a level played
  // again is printed again, with what was bought and spent in the menu.
  const auto problem = RunCampaignFromMenu(campaign, [&](const MenuLevelRun& played) {
    const MenuNotes notes{played.attempt, played.upgradesBought, played.orangesSpent,
                          played.fightersOwned};
    if (request.json)
      PrintLevelJson(LabelOf(request, plan, played.level), played.run, std::nullopt, notes);
    else
      PrintLevelText(LabelOf(request, plan, played.level), played.run, std::nullopt, notes);
    std::fflush(stdout);
  });
  return problem ? Fail(*problem) : kOk;
}

// Plays in one session from start to end. An empty data directory gives throwaway save data. The
// unwritable file and the failed session are both found before a level starts.
int PlayLevels(const std::string& dataDir, const SimRequest& request, const SimPlan& plan) {
  // Found before the level is played, not after.
  if (!request.record.empty())
    if (auto unwritable = CheckRecordingWritable(request.record)) return Fail(*unwritable);
  std::string problem;
  const auto session = HeadlessSession::Open(dataDir, plan.remote, problem);
  if (!session) return Fail(problem);
  if (request.tutorial) return PlayTutorial(request, plan);
  // The tutorial has returned by now, so the wall time covers only levels started directly or from
  // the menu, without the opening of the session.
  const auto started = std::chrono::steady_clock::now();
  int exitCode = request.fromMenu ? PlayFromMenu(request, plan, session->ads()) : kOk;
  // After a run from the menu the loop's condition is false at once, as that run has already
  // played the whole range.
  for (int level = plan.firstLevel; !request.fromMenu && level <= plan.lastLevel; ++level) {
    // A fresh copy for each level, so that only the level number differs: every level of a range
    // starts with the same seed.
    HeadlessLevelOptions options = plan.options;
    options.level = level;
    InputRecording recording;
    const bool recorded = !request.record.empty();
    // Taken before the level runs, because a replay opens its session with these files.
    if (recorded) recording.header.settingFiles = session->SettingFiles();
    const HeadlessLevelResult run =
        RunHeadlessLevel(options, {}, &session->ads(), recorded ? &recording : nullptr);
    // An error ends the whole range. Levels played before it are already printed, and the failing
    // one prints no result.
    if (run.result == "error") {
      exitCode = Fail("level " + std::to_string(level) + ": " + run.error);
      break;
    }
    // Check allows a recording only for a single level, so this happens at most once in a run and
    // overwrites no earlier level.
    if (recorded) {
      recording.header.gameVersion = KERBFIST_VERSION;
      // A replay goes by this word: any source other than "play" gets the simulated ads that the
      // level had here.
      recording.header.source = "sim";
      recording.header.fighter = request.fighter;
      recording.header.remoteValues = plan.remote;
      // A failed write sets the exit code but does not leave the loop, so the level's result is
      // still printed.
      if (auto unwritten = WriteRecordingFile(request.record, recording))
        exitCode = Fail(*unwritten);
    }
    if (request.json)
      PrintLevelJson(LabelOf(request, plan, level), run);
    else
      PrintLevelText(LabelOf(request, plan, level), run);
    std::fflush(stdout);
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
  if (request.verbose) fmt::print(stderr, "kerbfist sim: {:.3f} s of wall time\n", wall.count());
  return exitCode;
}

// Call it only when the campaign option was given, since its value is read without a test. The
// levels in the plan are not passed on, but difficulty, skill, seed and the other play options
// are.
int PlayCampaign(const std::string& dataDir, const SimRequest& request, const SimPlan& plan) {
  CampaignRequest campaign;
  campaign.days = *request.campaign;
  campaign.play = plan.options;
  campaign.fighter = request.fighter;
  campaign.remote = plan.remote;
  campaign.json = request.json;
  return RunCampaignCommand(dataDir, campaign);
}

int Run(const std::string& dataDir, const SimRequest& request) {
  // Errors always reach stderr (a damaged save moved aside, a misspelt
  // content field); the rest of the game's log only when asked.
  Log::SetStderrEnabled(true);
  Log::SetStderrLevel(request.verbose ? LogLevel::Info : LogLevel::Error);
  SimPlan plan;
  if (auto problem = Check(request, plan)) return Fail(*problem);
  // The launch and the campaign are taken first and get the data directory itself; only PlayLevels
  // opens a session here.
  if (request.fromLaunch)
    return RunLaunch(
        {dataDir, false, plan.options.seed, request.json, plan.remote, request.openedFrom});
  if (request.campaign) return PlayCampaign(dataDir, request, plan);
  return PlayLevels(dataDir, request, plan);
}

}  // namespace

CLI::App* AddSimCommand(CLI::App& app, const std::string& dataDir, int& exitCode) {
  CLI::App* sim = app.add_subcommand(
      "sim",
      "play levels headless with the autopilot and print what happened; without --data-dir "
      "the run plays on throwaway save data in a temporary folder, removed afterwards, and "
      "never touches your own save");
  // Held by the callback too, because the parser writes into these fields after this function has
  // returned.
  auto request = std::make_shared<SimRequest>();
  auto* level =
      sim->add_option("--level", request->level, "the level to play, 1 to 192 (default 1)");
  auto* levels =
      sim->add_option("--levels", request->levels, "a range of levels A-B to play in turn");
  // CLI11 records an exclusion on both options, so one call is enough to refuse the pair in either
  // order.
  level->excludes(levels);
  auto* difficulty = sim->add_option("--difficulty", request->difficulty,
                                     "Easy, Normal (default), Hard or Insane, in any letter case");
  auto* fighter = sim->add_option("--fighter", request->fighter, "the fighter's id (default 0)");
  auto* skill = sim->add_option(
      "--skill", request->skill,
      "the autopilot's skill: novice, average (default) or expert, in any letter case");
  sim->add_option("--seed", request->seed, "the random seed (default 1)");
  auto* maxSeconds =
      sim->add_option("--max-seconds", request->maxSeconds,
                      "stop a level after this many simulated seconds, above 0 and at most 1e6 "
                      "(default 600)");
  auto* revive = sim->add_option(
      "--revive", request->revive,
      "the second chance the autopilot takes on the game-over panel: never (default), "
      "oranges or video, in any letter case");
  auto* tutorial = sim->add_flag(
      "--tutorial", request->tutorial,
      "play the tutorial as a new player does: its three levels in order, buying the upgrades "
      "they force, then level 1 (needs a save that has not finished it, such as a fresh "
      "--data-dir)");
  // The tutorial sets its own levels, so a choice of level beside it would have no effect.
  tutorial->excludes(level);
  tutorial->excludes(levels);
  auto* takeDouble =
      sim->add_flag("--double", request->takeDouble,
                    "take the level-complete panel's double-the-oranges offer (a rewarded video)");
  sim->add_flag("--json", request->json, "one JSON object per level");
  sim->add_option("--remote", request->remote,
                  "a remote tuning value KEY=VALUE tried in this run (repeatable)");
  auto* record =
      sim->add_option("--record", request->record,
                      "write the level's input recording to this file, for `kerbfist replay`");
  tutorial->excludes(record);
  auto* fromMenu = sim->add_flag(
      "--from-menu", request->fromMenu,
      "start every level from the main menu, choosing the fighter, difficulty and level "
      "with its buttons, and play a lost level again up to three times (a save still in "
      "the tutorial is moved past it first)");
  tutorial->excludes(fromMenu);
  auto* buyUpgrades = sim->add_flag(
      "--buy-upgrades", request->buyUpgrades,
      "with --from-menu: spend the oranges on upgrades in the menu before each level, "
      "cheapest first");
  auto* fromLaunch = sim->add_flag(
      "--from-launch", request->fromLaunch,
      "start the game as a phone does, at the first scene, and go through the splash to the "
      "main menu, printing the scene changes and popups shown and how the menu stands");
  // Options that a launch would ignore are refused rather than dropped silently. The seed, --json,
  // --remote and --verbose stay allowed, as a launch uses them.
  for (CLI::Option* other : {level, levels, tutorial, fromMenu, record, buyUpgrades, difficulty,
                             fighter, skill, maxSeconds, revive, takeDouble})
    fromLaunch->excludes(other);
  sim->add_option("--opened-from", request->openedFrom,
                  "with --from-launch: the start is an open by tapping notification N (as "
                  "notification_settings.json's \"opened_from\" says otherwise)");
  auto* campaign = sim->add_option(
      "--campaign", request->campaign,
      "play DAYS of a simulated player's life on a simulated calendar: a few launches a day, "
      "each through the splash to the menu, the gift and offline rewards taken with their "
      "videos, the tutorial or the next levels with upgrades bought; prints a row per day "
      "(one JSON object per launch with --json)");
  // A shorter list than for the launch: difficulty, fighter, skill, seconds, revive and --double
  // are missing from it because the campaign plays its levels with them.
  for (CLI::Option* other : {level, levels, tutorial, fromMenu, record, buyUpgrades, fromLaunch})
    campaign->excludes(other);
  sim->add_flag("--verbose", request->verbose,
                "all the game's log lines and the wall time on stderr (errors go there always)");
  // Options unknown to this command go to the parent app, so a shared one may be written after
  // "sim".
  sim->fallthrough();
  // The request is shared, but the data directory and exit code are references and must live until
  // parsing is done.
  sim->callback([&dataDir, &exitCode, request] { exitCode = Run(dataDir, *request); });
  return sim;
}

}  // namespace kf
