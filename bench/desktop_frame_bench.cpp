// The busy level (thirty enemies in play, weapons, props) drawn in a 1280 × 720
// window, world and screens: the time of a whole frame (the world's frame, the
// drawing and the wait for the picture to be finished), its median and 99th
// percentile, the draw calls per frame and the heap allocations made by the
// drawing once the street has settled, which should be none: the screens'
// sprites and the glyphs of every text size are made before they are drawn.
// Needs a display; without one run it under `xvfb-run -a` (Mesa's software GL).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "desktop/DesktopWindow.h"
#include "desktop/ScreenView.h"
#include "desktop/WorldView.h"
#include "level/GamePlayManager.h"
#include "platform/scene/Resources.h"
#include "support/BusyLevel.h"
#include "support/CountingAllocator.h"

namespace kf {
namespace {

void BM_BusyLevelDrawnFrame(benchmark::State& state) {
  WindowOptions options;
  options.vsync = false;  // the frame's own cost, not the display's pace
  DesktopWindow window(options);
  if (!window.open()) {
    state.SkipWithError("no window: run it on a display or under xvfb-run -a");
    return;
  }
  bench::BusyLevel busy(false);
  if (!busy.level || !busy.level->levelReady()) {
    state.SkipWithError("the busy level could not be built");
    return;
  }
  WorldView worldView;
  ScreenView screenView;
  const auto draw = [&] {
    worldView.Draw(busy.world, window.width(), window.height());
    screenView.Draw(busy.world, window.width(), window.height(), worldView.viewProjection());
    glFinish();
  };
  for (int i = 0; i < 600; ++i) {  // settle: glyphs, sprites and lists all made
    busy.Frame();
    draw();
    window.Present();
  }
  std::vector<double> milliseconds;
  milliseconds.reserve(100000);
  long drawAllocations = 0, frames = 0, drawCalls = 0, allocatingFrames = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    busy.Frame();
    const long before = bench::AllocationCount();
    bench::WatchAllocations(true);
    draw();
    bench::WatchAllocations(false);
    const long made = bench::AllocationCount() - before;
    drawAllocations += made;
    allocatingFrames += made > 0;
    window.Present();
    milliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count());
    drawCalls += worldView.drawCalls() + screenView.drawCalls();
    ++frames;
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  const auto at = [&](double share) {
    return milliseconds[std::min(milliseconds.size() - 1,
                                 static_cast<std::size_t>(share * milliseconds.size()))];
  };
  state.counters["median ms"] = at(0.5);
  state.counters["p99 ms"] = at(0.99);
  state.counters["draw calls"] = static_cast<double>(drawCalls) / static_cast<double>(frames);
  state.counters["draw allocs/frame"] =
      static_cast<double>(drawAllocations) / static_cast<double>(frames);
  state.counters["active enemies"] = static_cast<double>(busy.level->_activeEnemies.size());
  state.counters["frames that allocated"] = static_cast<double>(allocatingFrames);
}
BENCHMARK(BM_BusyLevelDrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace
}  // namespace kf

BENCHMARK_MAIN();
