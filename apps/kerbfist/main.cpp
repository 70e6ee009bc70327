// kerbfist: the game's command line. Each command lives in its own file.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>

namespace {

constexpr const char* kCommands =
    "commands:\n"
    "  sim     play levels headless with the autopilot (arrives with the level session)\n"
    "  play    the game in a desktop window (arrives with the desktop front end)\n"
    "  store   inspect or reset the save data (arrives with the save files)\n";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Kerbfist, a street-fighting game", "kerbfist"};
  app.set_version_flag("--version", std::string("kerbfist ") + KERBFIST_VERSION);
  CLI11_PARSE(app, argc, argv);
  std::printf("kerbfist %s\n%s", KERBFIST_VERSION, kCommands);
  return 0;
}
