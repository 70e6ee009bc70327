/*
 * Plays a planned series of launches one after another over a single open HeadlessSession, so they
 * share its save data, analytics services and ad settings. The calendar makes the plans first;
 * each launch's moment is then worked out from its plan and the end of the launch before it. Each
 * record goes straight to the table or out as a JSON line, and the first record with a problem
 * ends the run with exit code 1.
 */
#include "CampaignCommand.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>

#include "CampaignPrint.h"
#include "HeadlessSession.h"
#include "platform/app/WallClock.h"
#include "sim/CampaignCalendar.h"
#include "sim/CampaignLaunch.h"

namespace kf {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

int Fail(const std::string& message) {
  fmt::print(stderr, "kerbfist sim: {}\n", message);
  return kFailed;
}

}  // namespace

int RunCampaignCommand(const std::string& dataDir, const CampaignRequest& request) {
  std::string problem;
  const auto session = HeadlessSession::Open(dataDir, request.remote, problem, {},
                                             SessionAnalytics::ServicesForLaunches);
  if (!session) return Fail(problem);
  SetWallClock clock(CampaignCalendar::FirstDay());
  CampaignLaunchOptions options;
  options.play = request.play;
  options.play.takeDouble = true;  // a player who watches videos doubles a level's oranges too
  options.fighterId = request.fighter;
  // These are borrowed pointers: the session and the clock are declared before the loop and
  // outlive every launch that uses them.
  options.analytics = session->services().analytics.get();
  options.second = session->services().second.get();
  options.ads = &session->ads();
  options.wallClock = &clock;
  options.dataDirectory = session->directory();

  // Constructing the table prints its heading, so it stays empty in JSON mode to keep that output
  // to JSON lines.
  std::optional<CampaignTable> table;
  if (!request.json)
    table.emplace(CampaignLabel{request.days, request.play.seed, request.play.skill,
                                request.play.difficulty});
  UtcTime ended = CampaignCalendar::FirstDay();
  const std::vector<CampaignLaunchPlan> plans =
      CampaignCalendar::Plan(request.days, request.play.seed);
  for (std::size_t index = 0; index < plans.size(); ++index) {
    // Every launch plays on a seed of its own, the same in every run.
    options.play.seed = request.play.seed + index;
    const UtcTime moment = CampaignCalendar::LaunchMoment(plans[index], ended);
    const CampaignLaunchRecord launch = RunCampaignLaunch(plans[index], moment, options);
    ended = launch.ended;
    if (request.json)
      PrintCampaignLaunchJson(launch);
    else
      table->Add(launch);
    std::fflush(stdout);
    // The record has already been handed over, so JSON output includes the failed launch. In table
    // mode the return skips Finish(), so the unfinished day gets no row and no total follows.
    if (!launch.problem.empty())
      return Fail(fmt::format("day {} launch {}: {}", launch.plan.day, launch.plan.launchOfDay,
                              launch.problem));
  }
  if (table) table->Finish();
  return kOk;
}

}  // namespace kf
