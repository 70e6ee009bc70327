#pragma once
// `kerbfist play …`: the game in a desktop window, played with the keyboard,
// mouse or gamepad, or watched while the autopilot plays (`--autopilot`).
// `--frames N --screenshot FILE` stops after N frames and writes the last one.
#include <string>

namespace CLI {
class App;
}

namespace kf {

CLI::App* AddPlayCommand(CLI::App& app, const std::string& dataDir, int& exitCode);

}  // namespace kf
