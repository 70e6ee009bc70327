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

// `kerbfist` alone on a machine with a display: `play` with every default,
// the game from its splash on the player's save. The exit code.
int PlayTheGame(const std::string& dataDir);

struct InputRecording;

// `replay --window`: the recording played again in the window on throwaway
// save data; the world's hash is printed at the end and, with `check`, a
// hash other than the recording's fails. The exit code.
int ReplayInWindow(const InputRecording& recording, bool check);

}  // namespace kf
