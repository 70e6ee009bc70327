/*
 * Turns launch records into a table with one row per day, or into one JSON object per launch. The
 * table holds a day's launches back until a launch of another day arrives or Finish() is called,
 * then adds them up and prints them as one row. It also keeps every launch until the end for the
 * total row. Both forms take their times from the same UTC formatter.
 */
#include "CampaignPrint.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "progression/Config.h"
#include "sim/CampaignLaunch.h"

namespace kf {
namespace {

// The sources of oranges as the table groups them.
constexpr std::string_view kLevelSources[] = {"pickup", "tutorial_bonus", "chapter_bonus"};
constexpr std::string_view kGiftSources[] = {"gift_rv"};
constexpr std::string_view kOfflineSources[] = {"offline"};
constexpr std::string_view kDoubledSources[] = {"level_x2_rv", "offline_x2_rv"};

// Looks the key up with find() because the map is const; a key that was never counted gives 0.
int CountOf(const std::map<std::string, int>& counts, std::string_view key) {
  const auto found = counts.find(std::string(key));
  return found == counts.end() ? 0 : found->second;
}

// The array's size N is deduced, so each source group can have its own length. A source that is in
// none of the groups adds to no group column.
template <std::size_t N>
int SumOf(const std::map<std::string, int>& counts, const std::string_view (&keys)[N]) {
  int sum = 0;
  for (std::string_view key : keys) sum += CountOf(counts, key);
  return sum;
}

// Splits the time at midnight UTC: the whole days give the date and the remainder gives the clock,
// with fractions of a second dropped. A result looks like 2031-04-05T06:07:08Z.
std::string Moment(UtcTime time) {
  using namespace std::chrono;
  const sys_days day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss clock(floor<seconds>(time - day));
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

// Keeps the ten characters before the T, such as 2031-04-05, which relies on Moment() writing a
// four-digit year.
std::string Date(UtcTime time) { return Moment(time).substr(0, 10); }

struct Totals {
  int launches = 0;
  int reminderTaps = 0;
  int levelsPlayed = 0;
  int levelsWon = 0;
  int levelReached = 0;
  CampaignCounts counts;
};

// Adds up the launches, except for levelReached, which is a state and not an amount: each launch
// overwrites it, so the last one's value stands. The launches must therefore come in playing
// order. An empty list gives zeros.
Totals Sum(const std::vector<CampaignLaunchRecord>& launches) {
  Totals totals;
  for (const CampaignLaunchRecord& launch : launches) {
    ++totals.launches;
    // The bool counts as 1 when a reminder opened the launch and as 0 otherwise.
    totals.reminderTaps += launch.openedFrom.has_value();
    totals.levelsPlayed += launch.levelsPlayed;
    totals.levelsWon += launch.levelsWon;
    totals.levelReached = launch.levelReached;
    totals.counts.Add(launch.counts);
  }
  return totals;
}

// The heading and the rows share this format so their columns line up; a new column needs an
// argument in both calls, at the same position. The explicit > matters because text, unlike
// numbers, would align left by default. The widths are minimums, so a longer value shifts the rest
// of its row.
constexpr const char* kRowFormat =
    "{:>5} {:>10} {:>8} {:>6} {:>4} {:>7} | {:>6} {:>6} {:>5} {:>7} {:>5} | {:>6} {:>8} | "
    "{:>3} {:>5} {:>8} | {:>9} {:>4}\n";

void PrintRow(std::string_view day, std::string_view date, const Totals& totals) {
  const CampaignCounts& counts = totals.counts;
  fmt::print(kRowFormat, day, date, totals.launches, totals.levelsPlayed, totals.levelsWon,
             totals.levelReached, counts.Earned(), SumOf(counts.earned, kLevelSources),
             SumOf(counts.earned, kGiftSources), SumOf(counts.earned, kOfflineSources),
             SumOf(counts.earned, kDoubledSources), counts.Spent(), counts.upgradesBought,
             CountOf(counts.adsShown, "rewarded"), CountOf(counts.adsShown, "interstitial"),
             CountOf(counts.adsShown, "app_open"), counts.notificationsScheduled,
             totals.reminderTaps);
}

}  // namespace

// label.difficulty is used as an index without a check here and again in Finish(), so it must be a
// valid position in Config::Diffuculties.
CampaignTable::CampaignTable(const CampaignLabel& label) : label_(label) {
  fmt::print("campaign of {} days from {}, seed {}, {} autopilot on {}\n", label.days,
             Date(CampaignCalendar::FirstDay()), label.seed, label.skill,
             Config::Diffuculties[static_cast<std::size_t>(label.difficulty)]);
  fmt::print(kRowFormat, "day", "date", "launches", "levels", "won", "reached", "earned", "levels",
             "gift", "offline", "x2", "spent", "upgrades", "rv", "inter", "app_open", "reminders",
             "taps");
}

void CampaignTable::Add(const CampaignLaunchRecord& launch) {
  // A change of day is what closes a row. For launches of days 1, 1 and 2, the third call prints
  // day 1 and then starts day 2, so launches of one day must arrive together.
  if (!day_.empty() && day_.front().plan.day != launch.plan.day) PrintDay();
  day_.push_back(launch);
  all_.push_back(launch);
}

// The date is that of the day's first launch, even if a later one runs past midnight. Clearing the
// list afterwards keeps a launch from being counted in two rows.
void CampaignTable::PrintDay() {
  if (day_.empty()) return;
  PrintRow(std::to_string(day_.front().plan.day), Date(day_.front().started), Sum(day_));
  day_.clear();
}

// The last day has no later launch to close it, so its row is printed here, before the total.
void CampaignTable::Finish() {
  PrintDay();
  PrintRow("total", "", Sum(all_));
  // Without any launch the total row shows zeros, and there is no last record to read a balance
  // from.
  if (all_.empty()) return;
  const CampaignLaunchRecord& last = all_.back();
  fmt::print("at the end: {} oranges, level {} open on {}\n", last.balance, last.levelReached,
             Config::Diffuculties[static_cast<std::size_t>(label_.difficulty)]);
}

void PrintCampaignLaunchJson(const CampaignLaunchRecord& launch) {
  const CampaignCounts& counts = launch.counts;
  // A duration counted in units of 60 seconds keeps its fraction, and the field below rounds it to
  // one decimal: 100 seconds are 1.666… minutes, written as 1.7.
  const double minutes =
      std::chrono::duration<double, std::ratio<60>>(launch.ended - launch.started).count();
  // ordered_json writes the fields in the order listed here instead of sorting them by name. A
  // launch that no reminder opened gets null for opened_from_reminder, so the field is present
  // either way.
  nlohmann::ordered_json line = {
      {"day", launch.plan.day},
      {"launch", launch.plan.launchOfDay},
      {"start", Moment(launch.started)},
      {"end", Moment(launch.ended)},
      {"minutes", std::round(minutes * 10) / 10},
      {"tutorial", launch.tutorial},
      {"opened_from_reminder",
       launch.openedFrom ? nlohmann::ordered_json(*launch.openedFrom) : nlohmann::ordered_json()},
      {"levels_played", launch.levelsPlayed},
      {"levels_won", launch.levelsWon},
      {"level_reached", launch.levelReached},
      {"balance", launch.balance},
      {"earned", counts.earned},
      {"spent", counts.spent},
      {"upgrades_bought", counts.upgradesBought},
      {"gift_videos", launch.giftVideos},
      {"offline_claims", launch.offlineClaims},
      {"ads_shown", counts.adsShown},
      {"notifications_scheduled", counts.notificationsScheduled},
  };
  if (!launch.problem.empty()) line["problem"] = launch.problem;
  fmt::print("{}\n", line.dump());
}

}  // namespace kf
