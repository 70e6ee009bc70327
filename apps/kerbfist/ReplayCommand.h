#pragma once
// `kerbfist replay FILE`: plays an input recording again headless and prints
// the same result block as `sim`, with the world's hash at the end; `--check`
// fails when that hash is not the one the recording ends with, and `--window`
// shows the replay in the desktop window.
#include <string>

namespace CLI {
class App;
}

namespace kf {

CLI::App* AddReplayCommand(CLI::App& app, const std::string& dataDir, int& exitCode);

}  // namespace kf
