// Levels played headless by the autopilot: how they end, what the store holds
// afterwards, and that a seed plays one game in every build.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "arena/PowerUpScript.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "services/VTrackingManager.h"
#include "sim/HeadlessLevelRun.h"

namespace kf::test {
namespace {

class HeadlessLevelRun : public testing::Test {
 protected:
  HeadlessLevelRun() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    DataFunctions::UseInMemoryStores();
  }
  ~HeadlessLevelRun() override { GlobalVariables::Reset(); }

  LogCapture log;
};

bool SameResult(const HeadlessLevelResult& a, const HeadlessLevelResult& b) {
  return a.result == b.result && a.ultimatesUsed == b.ultimatesUsed && a.frames == b.frames &&
         a.gameSeconds == b.gameSeconds && a.wavesCleared == b.wavesCleared &&
         a.wavesTotal == b.wavesTotal && a.kills == b.kills && a.damageDealt == b.damageDealt &&
         a.damageTaken == b.damageTaken && a.orangesCollected == b.orangesCollected &&
         a.balance == b.balance && a.openedLevel == b.openedLevel;
}

TEST_F(HeadlessLevelRun, TheAverageAutopilotWinsLevelOneOnNormalAndEveryOrangeItPicksUpIsBanked) {
  HeadlessLevelOptions options;  // level 1, "Normal", the lumberjack, "average", seed 1
  const HeadlessLevelResult first = RunHeadlessLevel(options);
  EXPECT_EQ(first.result, "win") << first.error;
  EXPECT_EQ(first.wavesCleared, first.wavesTotal);
  EXPECT_GT(first.kills, 0);
  EXPECT_GT(first.damageDealt, 0);
  EXPECT_GT(first.orangesCollected, 0);
  EXPECT_EQ(first.balance, first.orangesCollected);
  EXPECT_EQ(first.openedLevel, 2);
  EXPECT_EQ(DataFunctions::GetDifficultyIndex(), 1);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  EXPECT_GE(first.ultimatesUsed, 1) << "the whole ultimate path is played";
  EXPECT_EQ(first.rageAtEnd, 0.0f);

  // The same seed plays the same level again; only the balance carries over
  // (and the ultimate's and the weapon's hints, shown once per device, are
  // forgotten for it).
  DataFunctions::Plain().DeleteKey(PowerUpScript::PP_HintUltShown);
  DataFunctions::Plain().DeleteKey(GamePlayManager::PP_HintWeaponShown);
  const HeadlessLevelResult second = RunHeadlessLevel(options);
  HeadlessLevelResult expected = first;
  expected.balance = first.balance + second.orangesCollected;
  EXPECT_TRUE(SameResult(second, expected))
      << second.gameSeconds << " " << second.kills << " " << second.balance;
}

TEST_F(HeadlessLevelRun, LevelsPlayWithTheShippedRemoteTuningAndLeaveNoManagerBehind) {
  HeadlessLevelOptions options;
  options.level = 20;  // a special boss map, so the boss multipliers apply
  options.maxSeconds = 0.1f;
  RunHeadlessLevel(options);
  EXPECT_TRUE(log.Contains("levelValuesMult=0.06")) << log.Texts().front();
  EXPECT_TRUE(log.Contains("bossLevelHpMult=1.3"));
  EXPECT_TRUE(log.Contains("bossLevelDmgMult=1.5"));
  EXPECT_EQ(VTrackingManager::Instance, nullptr);
}

TEST_F(HeadlessLevelRun, ALevelThatCannotBeLoadedIsAnError) {
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 5);  // no such tutorial level
  HeadlessLevelOptions options;
  options.tutorial = true;
  const HeadlessLevelResult run = RunHeadlessLevel(options);
  EXPECT_EQ(run.result, "error");
  EXPECT_EQ(run.error, "level 1 cannot be loaded");
  EXPECT_EQ(run.frames, 0);
}

TEST_F(HeadlessLevelRun, TheTimeLimitEndsALevelStillBeingFought) {
  HeadlessLevelOptions options;
  options.level = 12;  // a boss map, far from won in five seconds
  options.maxSeconds = 5;
  const HeadlessLevelResult run = RunHeadlessLevel(options);
  EXPECT_EQ(run.result, "timeout");
  EXPECT_EQ(run.frames, 300);
  EXPECT_LT(run.wavesCleared, run.wavesTotal);
}

TEST_F(HeadlessLevelRun, ATimeLimitThatAllowsNoFrameIsAnErrorNotAResult) {
  for (const float limit : {0.0f, 0.005f, -1.0f, 1e30f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(limit);
    HeadlessLevelOptions options;
    options.maxSeconds = limit;
    const HeadlessLevelResult run = RunHeadlessLevel(options);
    EXPECT_EQ(run.result, "error");
    EXPECT_NE(run.error.find("plays no frame"), std::string::npos) << run.error;
    EXPECT_EQ(run.frames, 0);
  }
  HeadlessLevelOptions oneFrame;
  oneFrame.maxSeconds = 0.01f;
  EXPECT_EQ(RunHeadlessLevel(oneFrame).frames, 1);
}

// A seeded level, hashed: the result and the fighters' places at a few
// frames. The value is the same in the sanitizer and the optimised build;
// when a change to the game moves it on purpose, write the new value here.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    hash ^= (value >> (8 * i)) & 0xff;
    hash *= 1099511628211ull;
  }
  return hash;
}
std::uint64_t Mix(std::uint64_t hash, float value) {
  return Mix(hash, std::uint64_t{std::bit_cast<std::uint32_t>(value)});
}
std::uint64_t Mix(std::uint64_t hash, vec3 point) {
  return Mix(Mix(Mix(hash, point.x), point.y), point.z);
}

// Seed 1 of level 11 once knocked the player down onto a lying weapon's small
// ground box, where it lay "falling" for good and the level never ended.
TEST_F(HeadlessLevelRun, AFighterKnockedDownOntoSomethingLyingInTheStreetStillGetsUp) {
  HeadlessLevelOptions options;
  options.level = 11;
  options.maxSeconds = 300;
  const HeadlessLevelResult run = RunHeadlessLevel(options);
  EXPECT_NE(run.result, "timeout") << "after " << run.gameSeconds << " s";
}

TEST_F(HeadlessLevelRun, ASeededLevelPlaysTheSameInEveryBuild) {
  HeadlessLevelOptions options;
  options.level = 4;  // crates fall and enemies are handed weapons
  options.difficulty = 2;
  options.skill = "expert";
  options.seed = 20260101;
  options.maxSeconds = 20;
  std::uint64_t hash = 14695981039346656037ull;
  const auto observe = [&hash](long frame, World& world, GamePlayManager& level) {
    if (frame % 240 != 0) return;
    if (CharacterControl* player = level.PlayerFighter())
      hash = Mix(hash, player->transform().position());
    for (EnemyControl* enemy : world.FindObjectsOfType<EnemyControl>())
      hash = Mix(hash, enemy->transform().position());
  };
  const HeadlessLevelResult run = RunHeadlessLevel(options, observe);
  for (const int field :
       {run.frames, long{run.kills}, long{run.wavesCleared}, long{run.orangesCollected}})
    hash = Mix(hash, static_cast<std::uint64_t>(field));
  hash = Mix(Mix(hash, run.damageDealt), run.damageTaken);
  EXPECT_EQ(hash, 11727879189374292763u) << run.result << " after " << run.frames << " frames";
}

}  // namespace
}  // namespace kf::test

namespace kf::test {
namespace {

// The runner takes the game-over panel's one second chance through its
// button: the revive pays what the balance holds of the price, and the next
// game over offers nothing and ends the run.
TEST(HeadlessSecondChance, IsBoughtOnceAndTheNextGameOverEndsTheRun) {
  Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
  DataFunctions::UseInMemoryStores();
  DataFunctions::SaveData(Config::PP_Orange_Count, 30);
  HeadlessLevelOptions options;
  options.level = 23;
  options.difficulty = 3;  // "Insane": the novice falls, twice
  options.skill = "novice";
  options.revive = ReviveChoice::Oranges;
  int gameOvers = 0;
  bool shown = false;
  const HeadlessLevelResult run =
      RunHeadlessLevel(options, [&](long, World&, GamePlayManager& level) {
        if (level.gameOverShown && !shown) ++gameOvers;
        shown = level.gameOverShown;
      });
  EXPECT_EQ(run.result, "lose") << run.error;
  EXPECT_EQ(run.revives, 1);
  EXPECT_EQ(gameOvers, 2);
  EXPECT_GT(run.reviveSpent, 0);
  EXPECT_EQ(run.balance, 30 + run.orangesCollected - run.reviveSpent);
  GlobalVariables::Reset();
}

}  // namespace
}  // namespace kf::test
