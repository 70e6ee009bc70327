// kerbfist: the game's command line. Each command lives in its own file.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "ContentDirOption.h"
#include "EventsCommand.h"
#include "LaunchCommand.h"
#include "OptionValues.h"
#include "PlayCommand.h"
#include "ReplayCommand.h"
#include "SimCommand.h"
#include "StoreCommand.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
  CLI::App app{"Kerbfist, a street-fighting game", "kerbfist"};
  app.set_version_flag("--version", std::string("kerbfist ") + KERBFIST_VERSION);
  std::string dataDir;
  app.add_option("--data-dir", dataDir,
                 "save data folder (default $XDG_DATA_HOME/kerbfist; for sim, throwaway data)");
  kf::AddContentDirOption(app);
  app.add_flag("--dev", kf::MenuManager::developmentOverlay,
               "show the development overlay in the main menu (sets the opened level)");
  int exitCode = 0;
  CLI::App* sim = kf::AddSimCommand(app, dataDir, exitCode);
  CLI::App* store = kf::AddStoreCommand(app, dataDir, exitCode);
  CLI::App* play = kf::AddPlayCommand(app, dataDir, exitCode);
  CLI::App* replay = kf::AddReplayCommand(app, dataDir, exitCode);
  CLI::App* events = kf::AddEventsCommand(app, dataDir, exitCode);
  kf::RefuseEmptyValues(app);
  CLI11_PARSE(app, argc, argv);
  if (sim->parsed() || store->parsed() || play->parsed() || replay->parsed() || events->parsed())
    return exitCode;
  // Alone, kerbfist is the game: in a window, or headless where none can open.
  if (kf::HasDisplay()) return kf::PlayTheGame(dataDir);
  // No window can open: the game starts headless on the player's save, as far as the menu.
  kf::Log::SetStderrEnabled(true);
  kf::Log::SetStderrLevel(kf::LogLevel::Error);
  std::printf(
      "kerbfist %s: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the "
      "game starts headless; `kerbfist --help` lists the commands\n",
      KERBFIST_VERSION);
  kf::LaunchRequest launch;
  launch.dataDir = dataDir;
  launch.playerSave = true;
  return kf::RunLaunch(launch);
}
