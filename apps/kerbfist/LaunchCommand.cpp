/*
 * Runs one game launch up to the main menu and prints its notes and the menu's state as text or
 * JSON. The data folder is settled first, then a HeadlessSession is opened on it and its services
 * are lent to the launch. The menu is copied into a plain MenuView, which both printers and the
 * exit code work from. If the menu is not reached, the notes are still printed before the failure
 * is reported.
 */
#include "LaunchCommand.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "HeadlessSession.h"
#include "menu/MenuManager.h"
#include "platform/core/NumberText.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/storage/DataDirectory.h"
#include "progression/Config.h"
#include "sim/GameLaunch.h"

namespace kf {
namespace {

// Rounds to thousandths for the JSON numbers: 1.23456 becomes 1235 after scaling and rounding,
// then 1.235.
double ThreeDecimals(double value) { return std::round(value * 1000) / 1000; }

int Fail(const std::string& message) {
  fmt::print(stderr, "kerbfist: {}\n", message);
  return 1;
}

// What the menu offers once it stands.
struct MenuView {
  bool shown = false;
  bool tutorial = false;  // the tutorial's entry instead of a level
  int level = 0;
  int difficulty = 0;
  int oranges = 0;
  bool firstBattleNext = false;  // a first launch goes on to its battle by itself
};

// A null menu gives the default view, whose shown is false; the callers take that as the menu not
// being reached. The values are filled in by position, so they must follow the order of MenuView's
// fields.
MenuView ViewOf(const MenuManager* menu) {
  if (!menu) return {};
  return {true,
          menu->TutorialMode(),
          menu->_level,
          menu->_diffuculty,
          menu->_orangeCount,
          menu->_isFirstLaunchAutoStart};
}

std::string Offer(const MenuView& menu) {
  return menu.tutorial ? std::string("the tutorial") : "level " + std::to_string(menu.level);
}

void PrintText(const GameLaunch& launch, const MenuView& menu) {
  fmt::print("launch from the first scene\n");
  for (const LaunchNote& note : launch.notes())
    fmt::print("  {:>8} s  {}\n", ThreeDecimalsText(note.seconds), note.what);
  // Without a menu the view holds only defaults, so the line about its offer would describe
  // nothing real.
  if (!menu.shown) return;
  fmt::print("at the main menu after {} s: {} on {}, {} oranges{}\n",
             ThreeDecimalsText(launch.seconds()), Offer(menu),
             Config::Diffuculties[static_cast<std::size_t>(menu.difficulty)], menu.oranges,
             menu.firstBattleNext ? "; a first launch, so its first battle starts next" : "");
}

void PrintJson(const GameLaunch& launch, const MenuView& menu) {
  nlohmann::ordered_json notes = nlohmann::ordered_json::array();
  for (const LaunchNote& note : launch.notes())
    notes.push_back({{"seconds", ThreeDecimals(note.seconds)}, {"what", note.what}});
  nlohmann::ordered_json line = {
      {"notes", notes}, {"seconds", ThreeDecimals(launch.seconds())}, {"menu", menu.shown}};
  // The menu's fields are left out altogether when it was not reached, so a reader should check
  // "menu" before asking for the others. The level is written even when the tutorial is on offer.
  if (menu.shown) {
    line["offer"] = menu.tutorial ? "tutorial" : "level";
    line["level"] = menu.level;
    line["difficulty"] = Config::Diffuculties[static_cast<std::size_t>(menu.difficulty)];
    line["oranges"] = menu.oranges;
    line["first_battle_next"] = menu.firstBattleNext;
  }
  fmt::print("{}\n", line.dump());
}

}  // namespace

bool HasDisplay() {
  // A variable that is set but empty counts as no display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

int RunLaunch(const LaunchRequest& request) {
  std::string dataDir = request.dataDir;
  // Three cases: a given dataDir is used as it is, playerSave fills in the default folder, and
  // otherwise the name stays empty, which makes the session create a throwaway folder.
  if (dataDir.empty() && request.playerSave) {
    const auto directory = DataDirectory::Resolve();
    if (!directory) return Fail("cannot find the save data folder (no HOME nor XDG_DATA_HOME)");
    dataDir = directory->path.string();
  }
  std::string problem;
  const auto session = HeadlessSession::Open(dataDir, request.remote, problem, {},
                                             SessionAnalytics::ServicesForLaunches);
  if (!session) return Fail(problem);
  // Declared after the session and before the launch: the launch works with a pointer to it, and
  // locals are destroyed in reverse order, so the launch goes first.
  LocalNotificationService notifications(session->directory(), request.openedFrom);
  GameLaunchOptions options;
  options.seed = request.seed;
  options.notifications = &notifications;
  options.analytics = session->services().analytics.get();
  options.second = session->services().second.get();
  options.ads = &session->ads();
  GameLaunch launch(options);
  const MenuView menu = ViewOf(launch.RunToMenu());
  if (request.json)
    PrintJson(launch, menu);
  else
    PrintText(launch, menu);
  // Standard output is buffered while the failure message goes to stderr, so flushing here keeps
  // the report ahead of that message when both reach the same place.
  std::fflush(stdout);
  return menu.shown ? 0 : Fail(launch.problem());
}

}  // namespace kf
