// A level replayed again and again in one process, through the pause menu's
// restart button and the scene change it starts: every replay stands up the
// same level, and nothing piles up from one to the next (the sanitizer build
// reports anything never freed when the tests end).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "level/GamePlayManager.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "services/VTrackingManager.h"
#include "sim/LevelLaunch.h"
#include "sim/MenuPresses.h"
#include "support/HeapInUse.h"

namespace kf::test {
namespace {

TEST(LevelReplays, AHundredReplaysOfLevelOneLeaveTheHeapAndTheSceneFlat) {
  Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
  DataFunctions::UseInMemoryStores();
  const VTrackingManager tuning;
  LogCapture log;
  HandOffLevel(LevelChoice{});
  World world(1);
  HeadlessClock clock(60);
  Application app(world, clock);
  RegisterMenuStandIn(world);
  ASSERT_NE(LoadLevelScene(world, app), nullptr);

  constexpr int kReplays = 100;
  constexpr int kSettled = 10;  // caches and pools have their size by then
  std::size_t settledHeap = 0;
  int settledObjects = 0;
  for (int replay = 1; replay <= kReplays; ++replay) {
    app.Run(30);  // half a second of play
    ASSERT_TRUE(PressShownButton(world, "PauseMenu")) << "replay " << replay;
    ASSERT_TRUE(PressShownButton(world, "RestartLevel")) << "replay " << replay;
    app.Run(2);  // the old scene goes at the end of the first, the new one starts in the second
    const GamePlayManager* level = world.FindObjectOfType<GamePlayManager>();
    ASSERT_TRUE(level && level->levelReady()) << "replay " << replay;
    if (replay == kSettled) settledHeap = LiveHeapBytes();
    // A level's own count varies a little from one start to the next (the
    // oranges hidden in its props are drawn anew), so the scene is flat when
    // no later start holds more than the most of the settled ones.
    if (replay >= kSettled && replay < 2 * kSettled)
      settledObjects = std::max(settledObjects, world.objectCount());
  }
  EXPECT_LE(world.objectCount(), settledObjects);
  // A leak of a few kilobytes a replay would show as far more than this.
  constexpr std::size_t kSlack = 256 * 1024;
  EXPECT_LE(LiveHeapBytes(), settledHeap + kSlack)
      << "grew by " << (LiveHeapBytes() - settledHeap) << " bytes over " << (kReplays - kSettled)
      << " replays";
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  GlobalVariables::Reset();
}

}  // namespace
}  // namespace kf::test
