#pragma once
// `kerbfist store …`: look at, change or reset the save data, for designers and
// support. list / get KEY / set KEY VALUE / reset.
#include <string>

namespace CLI {
class App;
}

namespace kf {

// Adds the command to `app`. `dataDir` is the global --data-dir (empty: the
// default folder); `exitCode` receives the command's result once it has run.
CLI::App* AddStoreCommand(CLI::App& app, const std::string& dataDir, int& exitCode);

}  // namespace kf
