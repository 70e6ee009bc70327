// Many levels in one process, as a long session plays them: once the content a
// set of levels uses has been loaded, playing the set again keeps no more
// memory. A level that left objects, callbacks, list entries or cached texts
// behind would grow the heap by the same amount on every round.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "sim/HeadlessLevelRun.h"
#include "support/HeapInUse.h"

namespace kf::test {
namespace {

// A first level, a bigger map and a boss arena, each cut to a few game
// seconds: set-up and teardown are what could leak, not the fighting.
void PlayRound() {
  for (int level : {1, 9, 20}) {
    HeadlessLevelOptions options;
    options.level = level;
    options.seed = 7;
    options.maxSeconds = 20;
    const HeadlessLevelResult result = RunHeadlessLevel(options);
    ASSERT_NE(result.result, "error") << "level " << level << ": " << result.error;
  }
}

TEST(LevelSoak, PlayingTheSameLevelsAgainKeepsNoMoreMemory) {
  Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
  DataFunctions::UseInMemoryStores();
  Log::SetStderrEnabled(false);
  PlayRound();  // loads every template, clip and sound the levels use
  const std::size_t afterFirst = LiveHeapBytes();
  std::vector<std::size_t> rounds;
  for (int round = 0; round < SoakRounds(); ++round) {
    PlayRound();
    rounds.push_back(LiveHeapBytes());
  }
  Log::SetStderrEnabled(true);
  GlobalVariables::Reset();
  // Room for the allocator's own bookkeeping and the stores' few new keys,
  // far below what one level's street holds.
  constexpr std::size_t kSlack = 64 * 1024;
  for (std::size_t round = 0; round < rounds.size(); ++round)
    EXPECT_LE(rounds[round], afterFirst + kSlack)
        << "round " << round + 2 << " holds " << rounds[round] - afterFirst
        << " bytes more than the first";
}

}  // namespace
}  // namespace kf::test
