#pragma once
// `kerbfist events [--tail N] [--name EVENT]`: prints what the local analytics
// services received, oldest first, for designers and support.
#include <string>

namespace CLI {
class App;
}

namespace kf {

// Adds the command to `app`. `dataDir` is the global --data-dir (empty: the
// default folder); `exitCode` receives the command's result once it has run.
CLI::App* AddEventsCommand(CLI::App& app, const std::string& dataDir, int& exitCode);

}  // namespace kf
