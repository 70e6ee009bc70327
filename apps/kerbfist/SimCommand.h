#pragma once
// `kerbfist sim …`: plays levels headless with the autopilot and prints what
// happened in each, as text or one JSON object per level. The same command
// prints the same results; wall-clock figures go to stderr only.
#include <string>

namespace CLI {
class App;
}

namespace kf {

// Adds the command to `app`. `dataDir` is the global --data-dir (empty: the
// default folder); `exitCode` receives the command's result once it has run.
CLI::App* AddSimCommand(CLI::App& app, const std::string& dataDir, int& exitCode);

}  // namespace kf
