#pragma once
// A level at its busiest, for the benchmarks: the level scene built as the
// game builds it with thirty enemies (or as many as asked) in play at once, weapons handed out and
// lying about, props standing, and with crates falling or without; the
// autopilot at the controls, and nobody dies (whoever falls below half health
// is healed), so the brawl stays as busy as it started.
#include <vector>

#include "platform/scene/World.h"
#include "services/VTrackingManager.h"

namespace kf {

class CharacterControl;
class GamePlayManager;

namespace bench {

struct BusyLevel {
  // The enemies stand `spacing` metres apart along the street, five across.
  explicit BusyLevel(bool crates, int enemies = 30, float spacing = 0.8f);
  // One frame of 1/60 s, after healing whoever fell below half health.
  void Frame();
  // A measured frame: its allocations are watched (see CountingAllocator.h).
  void SteadyFrame();

  // Telemetry on: the level reports its start, and samples the frame rate every frame.
  VTrackingManager tracking;
  World world;
  GamePlayManager* level = nullptr;
  std::vector<CharacterControl*> fighters;
};

}  // namespace bench
}  // namespace kf
