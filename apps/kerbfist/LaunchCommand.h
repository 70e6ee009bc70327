#pragma once
// The game started headless as a phone starts it, from the first scene
// through the splash to the main menu, printing what happened (the scene
// changes and the popups shown) and how the menu stands: what `kerbfist`
// without a command does on a machine with no display, and what
// `kerbfist sim --from-launch` does on throwaway save data or a --data-dir.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SimAnalytics.h"

namespace kf {

struct LaunchRequest {
  // The save data; empty: a throwaway folder (sim) unless `playerSave`.
  std::string dataDir;
  bool playerSave = false;  // empty dataDir: the player's own save folder
  std::uint64_t seed = 1;
  bool json = false;
  std::vector<RemoteValue> remote;
  // The start is an open by tapping this notification (else the data
  // directory's notification settings say).
  std::optional<int> openedFrom;
};

// Plays the launch and prints it; the exit code (0 once the menu stands).
int RunLaunch(const LaunchRequest& request);

// Whether a desktop window could open here (DISPLAY or WAYLAND_DISPLAY set).
bool HasDisplay();

}  // namespace kf
