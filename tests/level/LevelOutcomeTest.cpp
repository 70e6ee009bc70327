// How a level ends and what it pays: oranges dropped by falling enemies, the
// game over with the attempt's pickups kept, the one revive, the win with its
// reward and the store written, the doubling, the chapter bonus; and one
// ending never followed by the other.
#include <gtest/gtest.h>

#include <limits>

#include "arena/Orange.h"
#include "level/GamePlayManagerStreet.h"
#include "platform/storage/PlainStore.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/StoredKeys.h"
#include "screens/ChapterCompleteUI.h"
#include "screens/GameOverScript.h"
#include "screens/GamePlayMenu.h"
#include "screens/LevelCompletedScript.h"
#include "screens/ScreenComponents.h"
#include "services/VTrackingManager.h"

namespace kf::test {
namespace {

// Fixture for the endings, on the street that GamePlayManagerStreet sets up. A test calls
// AddPanels first if it looks at the outcome screens, then Play, then Pick, Die or WinNow, and
// compares the stored balance and the level's fields with sums worked out from the opening balance
// of 100.
class LevelOutcome : public GamePlayManagerStreet {
 protected:
  // A level of `level` with one wave of `thugs` thugs, its balance starting at `balance`.
  void Play(int levelNumber, int thugs, int balance = 100) {
    // Stored before SetUpLevel, so that the level starts counting from this balance.
    DataFunctions::SaveData(Config::PP_Orange_Count, balance);
    // The vector holds one prefab path per thug, so its length matches the count handed to
    // MakeWave.
    Layout(levelNumber)._waves = {
        MakeWave(thugs, std::vector<std::string>(thugs, "enemies/Thug1"))};
    // A failed ASSERT leaves only this helper. The test body goes on after it.
    ASSERT_TRUE(level->SetUpLevel());
    Frames(1);
  }
  // The player picks up an orange worth `value`.
  void Pick(int value) {
    // Takes an orange straight from the pool and overwrites its worth, so a test picks up an exact
    // amount without depending on what an enemy would drop.
    Orange* orange = level->TakeOrange();
    ASSERT_NE(orange, nullptr);
    orange->_orangeCount = value;
    level->PickOrange(*orange);
  }
  // Reads the store and not the level's own _totalOranges, so it shows what has really been
  // written. A missing key reads as 0.
  static int Balance() { return DataFunctions::GetIntData(Config::PP_Orange_Count, 0); }
  // The level scene's two outcome panels, closed until an ending has the
  // in-level menu open one.
  void AddPanels() {
    // Registration comes before the two Instantiate calls, whose prefabs carry the screen
    // components fetched below.
    RegisterScreenComponents();
    GameObject* gameOver = Instantiate(world, "screens/GameOverPanel");
    GameObject* levelCompleted = Instantiate(world, "screens/LevelCompletedPanel");
    ASSERT_TRUE(gameOver && levelCompleted);
    gameOverPanel = gameOver->GetComponent<GameOverScript>();
    levelCompletedPanel = levelCompleted->GetComponent<LevelCompletedScript>();
    ASSERT_TRUE(gameOverPanel && levelCompletedPanel);
    // Both panels start inactive, so a test that later finds one active knows that an ending
    // opened it.
    gameOver->SetActive(false);
    levelCompleted->SetActive(false);
    level->_gameOverScript = gameOverPanel;
    level->_levelCompletedScript = levelCompletedPanel;
    GamePlayMenu& menu = world.CreateObject("Menus").AddComponent<GamePlayMenu>();
    // The position in the list matters: slot 2 holds the game over panel and slot 3 the level
    // completed panel. The other slots stay empty.
    menu._menus = {nullptr, nullptr, gameOver, levelCompleted, nullptr};
    // Level and menu point at each other. The tests call AddPanels before Play, so both links
    // stand when set-up runs.
    menu._gamePlayManager = level;
    level->_gamePlayMenu = &menu;
  }
  // Asks for activeInHierarchy, so an object inside a closed panel does not count as shown even if
  // it is active itself. An empty handle counts as not shown.
  static bool Shown(const Handle<GameObject>& object) {
    return object && object->activeInHierarchy();
  }

  // Both pointers stay null unless AddPanels has run. The objects belong to the world.
  GameOverScript* gameOverPanel = nullptr;
  LevelCompletedScript* levelCompletedPanel = nullptr;
  void Die() {
    level->PlayerDie();
    // The extra 0.1 s carries the simulation past the delay, so the game over has run when Die
    // returns.
    Simulate(GamePlayManager::kGameOverDelay + 0.1f);
  }
  void WinNow() {
    KillAllActive();
    // The win follows the last kill by 3 s, so a limit of 4 s leaves room for it and still ends
    // the wait if no win comes.
    ASSERT_TRUE(RunUntil([&] { return level->_levelCompleted; }, 4));
  }
};

TEST_F(LevelOutcome, EnemiesShareTheBudgetAndAFallenEnemyDropsItsPickups) {
  // Level 10 on Easy: 116 oranges over 23 thugs, 6 for the first, 5 for the rest.
  Play(10, 23);
  // 116 / 23 is 5 with 1 left over, and the leftover goes to a single thug: 6 + 22 × 5 = 116.
  EXPECT_EQ(level->_levelOrangeCount, 116);
  // Not every thug is on the street yet. The ones in play and the ones still waiting in the wave
  // together make up the 23.
  std::vector<Handle<EnemyControl>> thugs = level->_activeEnemies;
  thugs.insert(thugs.end(), CurrentWave()._waveEnemies.begin(), CurrentWave()._waveEnemies.end());
  ASSERT_EQ(thugs.size(), 23u);
  int sixes = 0;
  for (const Handle<EnemyControl>& thug : thugs) {
    if (thug->_orangeCount == 6) {
      ++sixes;
      // A thug's share is split over several pickups: 2 + 1 + 1 + 1 + 1 = 6, with the larger one
      // in front.
      EXPECT_EQ(thug->_orangeCounts, (std::vector<int>{2, 1, 1, 1, 1}));
    } else {
      EXPECT_EQ(thug->_orangeCount, 5);
    }
  }
  EXPECT_EQ(sixes, 1);

  EnemyControl& first = *level->_activeEnemies.front().Get();
  // The pool's size and its front orange are noted before the kill, because the kill takes oranges
  // out of the pool.
  const std::size_t pool = level->_oranges.size();
  const Orange* next = level->_oranges.front().Get();
  Kill(first);
  // One pooled orange leaves per entry in _orangeCounts, whatever its worth. A share of 6 split as
  // above takes five objects.
  EXPECT_EQ(level->_oranges.size(), pool - first._orangeCounts.size());
  EXPECT_TRUE(next->gameObject().activeSelf()) << "taken from the front of the pool and thrown out";
  EXPECT_EQ(next->_orangeCount, first._orangeCounts.front());
  EXPECT_EQ(level->_currentEnemieCount, 22);
  EXPECT_NEAR(level->_levelCompletePercent, 100.0f / 23, 1e-4f);
  EXPECT_EQ(level->_tkKills, 1);
}

TEST_F(LevelOutcome, GameOverWritesTheBalanceWithTheAttemptsPickups) {
  Play(1, 2);
  Pick(3);
  Pick(2);
  EXPECT_EQ(Balance(), 100) << "pickups are held in memory until an ending";
  level->PlayerDie();
  EXPECT_TRUE(level->_gameOver);
  // 2.4 s and then 0.2 s more bracket the 2.5 s delay: nothing is shown at 2.4 s, and the panel is
  // due by 2.6 s.
  Simulate(2.4f);
  EXPECT_FALSE(level->gameOverShown) << "the player falls for 2.5 s first";
  Simulate(0.2f);
  EXPECT_TRUE(level->gameOverShown);
  EXPECT_EQ(Balance(), 105);
  EXPECT_TRUE(MusicIs("GameOver"));
  // Crates must stop falling once the level is lost.
  EXPECT_FALSE(level->IsInvoking(GamePlayManager::kDropCrate));
}

TEST_F(LevelOutcome, TheGameOverPanelOffersTheReviveForHalfTheBudgetOnce) {
  AddPanels();
  Play(1, 2);  // Normal would be 120; Easy is 80, so the revive costs 40
  Pick(3);
  Die();
  ASSERT_TRUE(gameOverPanel->gameObject().activeSelf());
  EXPECT_EQ(gameOverPanel->_collectedOrangesText->text, "3");
  // The total already includes the attempt's pickups: 100 + 3 = 103.
  EXPECT_EQ(gameOverPanel->_totalOrangesCountText->text, "103");
  EXPECT_EQ(gameOverPanel->_reviveForOrangeCountText->text, "Revive for\n40 Oranges");
  EXPECT_TRUE(Shown(gameOverPanel->_leftSide));

  level->RevivePlayer();
  level->PlayerDie();
  // The second death goes through the same delay, so the wait is repeated before the panel is
  // read.
  Simulate(GamePlayManager::kGameOverDelay + 0.1f);
  EXPECT_FALSE(Shown(gameOverPanel->_leftSide)) << "the second chance is spent";
}

TEST_F(LevelOutcome, TheWinUnlocksTheNextLevelOfTheChosenDifficultyOnly) {
  AddPanels();
  // Chosen before Play, so that the level is set up and won on difficulty 2.
  DataFunctions::SaveData(Config::PP_Diffuculty, 2);
  Play(5, 1);
  Pick(6);
  WinNow();
  EXPECT_EQ(Balance(), 106);
  EXPECT_EQ(DataFunctions::GetOpenedLevel(2), 6);
  // Checks that no key exists at all for the other difficulties, which is stricter than reading a
  // default value.
  for (int other : {0, 1, 3})
    EXPECT_FALSE(DataFunctions::HasData(StoredKeys::OpenedLevel(other))) << other;
  ASSERT_TRUE(levelCompletedPanel->gameObject().activeSelf());
  EXPECT_EQ(levelCompletedPanel->_collectedOrangesText->text, "6");
  EXPECT_TRUE(Shown(levelCompletedPanel->NextLevelBtn));

  level->DoubleOranges();
  // The win had already paid 6 (100 to 106), and doubling adds the same 6 again. The panel then
  // shows both payments together as +12.
  EXPECT_EQ(Balance(), 112);
  EXPECT_EQ(levelCompletedPanel->_totalOrangesCountText->text, "+12");
}

TEST_F(LevelOutcome, TheLastLevelShowsComingSoon) {
  AddPanels();
  // Level 192 has no successor, so the win puts the text in place of the next level button.
  Play(192, 1);
  WinNow();
  EXPECT_TRUE(Shown(levelCompletedPanel->CommingSoonText));
  EXPECT_FALSE(Shown(levelCompletedPanel->NextLevelBtn));
}

TEST_F(LevelOutcome, ARevivedPlayerKeepsThePickupsAndTheWinCreditsBothLives) {
  Play(1, 1);
  Pick(4);
  Die();
  level->RevivePlayer();
  EXPECT_FALSE(level->_gameOver);
  EXPECT_TRUE(level->_secondChanceUsed);
  EXPECT_EQ(level->_collectedOranges, 4);
  EXPECT_EQ(level->PlayerFighter()->_currentHealth, level->PlayerFighter()->_maximumHealth);
  EXPECT_TRUE(MusicIs("Game"));
  Pick(3);
  WinNow();
  ASSERT_TRUE(level->_levelCompleted);
  // The reward spans both lives, 4 + 3 = 7. The game over has already written 104, so the win must
  // not add the first 4 again: the balance ends at 107, not 111.
  EXPECT_EQ(level->_levelCompleteReward, 7);
  EXPECT_EQ(Balance(), 107);
  EXPECT_EQ(DataFunctions::Plain().GetInt("best_level", 0), 1);
}

TEST_F(LevelOutcome, TheWinComesThreeSecondsAfterTheLastWaveAndShowsTheHero) {
  // The holder stands away from the origin, so the position check below cannot pass for a hero
  // left at zero.
  GameObject& holder = world.CreateObject("PlayerHolder");
  holder.transform().SetPosition({0, 50, 0});
  GameObject& endCamera = world.CreateObject("CameraEndGame");
  endCamera.SetActive(false);
  level->playerHolder = &holder;
  level->cameraEndGame = &endCamera;
  Play(1, 1);
  Pick(2);
  KillAllActive();
  EXPECT_TRUE(level->_gameOver) << "no crates, no pause while the win is on its way";
  // Three seconds of game time, the first half second of it in slow motion.
  const double clearedAt = world.time().time;
  ASSERT_TRUE(RunUntil([&] { return level->_levelCompleted; }, 5));
  EXPECT_NEAR(world.time().time - clearedAt, 3, 0.02);
  EXPECT_GT(world.time().unscaledTime - clearedAt, 3.1) << "the hit-stop slowed the clock";
  EXPECT_EQ(Balance(), 102);
  ASSERT_TRUE(level->heroEndGame);
  EXPECT_EQ(level->heroEndGame->transform().parent(), &holder.transform());
  EXPECT_EQ(level->heroEndGame->transform().position(), holder.transform().position());
  EXPECT_TRUE(endCamera.activeSelf());
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_FinishedLevelCountBythisSession, 0), 1);
}

TEST_F(LevelOutcome, DoublingAfterAWinOfNothingAddsNothing) {
  Play(1, 1);
  WinNow();
  ASSERT_TRUE(level->_levelCompleted);
  // The win brought no pickups, so the reward is 0 and the balance stays at 100.
  level->DoubleOranges();
  EXPECT_EQ(Balance(), 100);

  // With a reward, the doubling pays it once more.
  level->_levelCompleteReward = 9;
  // The reward is read at the time of the call, so the value set by hand is what gets paid: 100 +
  // 9 = 109.
  level->DoubleOranges();
  EXPECT_EQ(Balance(), 109);
}

TEST_F(LevelOutcome, ADeathDuringTheWinsDelayIsIgnored) {
  Play(1, 1);
  KillAllActive();
  Simulate(1);
  level->PlayerDie();  // a crate still falling
  EXPECT_TRUE(log.Contains("game over ignored"));
  // 1 s + 2.5 s passes the 3 s delay, so the win arrives although PlayerDie was called in between.
  Simulate(2.5f);
  EXPECT_TRUE(level->_levelCompleted);
  EXPECT_FALSE(level->gameOverShown);
  EXPECT_EQ(level->_tkDeaths, 0);
}

TEST_F(LevelOutcome, AKillAfterThePlayersDeathWinsOnlyAfterARevive) {
  Play(1, 1);
  level->PlayerDie();
  KillAllActive();  // the last thug falls to a prop still flying
  // Four seconds outlast both delays, 2.5 s for the game over and 3 s for the win, so a win that
  // was still pending would have shown by now.
  Simulate(4);
  EXPECT_TRUE(level->gameOverShown);
  EXPECT_FALSE(level->_levelCompleted) << "no win on top of the game over";
  EXPECT_TRUE(log.Contains("the win waits for a revive"));
  level->RevivePlayer();
  EXPECT_TRUE(RunUntil([&] { return level->_levelCompleted; }, 4))
      << "the street is clear, so the level still ends";
}

TEST_F(LevelOutcome, ALevelWithoutEnemiesIsWonAtOnce) {
  Layout()._waves = {MakeWave(0, {}, {}, {}, 20)};
  ASSERT_TRUE(level->SetUpLevel());
  // With no enemies there is no share per kill to add up, so set-up itself puts the progress at
  // 100.
  EXPECT_EQ(level->_levelCompletePercent, 100);
  EXPECT_TRUE(RunUntil([&] { return level->_levelCompleted; }, 4));
}

TEST_F(LevelOutcome, TheTutorialWinPaysFortyOnTop) {
  GlobalVariables::_tutorial = true;
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 1);
  Play(1, 1);
  Pick(2);
  WinNow();
  // 2 picked up + 40 for the tutorial = 42, and the stored balance follows: 100 + 42 = 142.
  EXPECT_EQ(level->_levelCompleteReward, 42);
  EXPECT_EQ(Balance(), 142);
  EXPECT_EQ(DataFunctions::Plain().GetInt("best_level", 0), 1) << "the tutorial step just won";
}

TEST_F(LevelOutcome, EveryTwelfthLevelPaysItsChapterBonus) {
  RegisterScreenComponents();
  // The chapter popup read at the end of the test needs a canvas to stand on.
  world.CreateObject("Canvas").AddComponent<Canvas>();
  Play(12, 1);  // Easy: budget 124, bonus 3 × 124
  ASSERT_EQ(level->_levelOrangeCount, 124);
  WinNow();
  // Nothing was picked up, so the whole gain is the bonus: 3 × 124 = 372.
  EXPECT_EQ(Balance(), 100 + 372);
  EXPECT_TRUE(log.Contains("[GamePlayManager] Chapter 1 complete — reward 372 (mult 3)"));
  ASSERT_TRUE(level->lastChapterCelebration);
  EXPECT_EQ(level->lastChapterCelebration->image, 1);
  EXPECT_EQ(level->lastChapterCelebration->nextImage, 2);
  // The popup celebrates the bonus already paid.
  const ChapterCompleteUI* popup = ChapterCompleteUI::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_rewardText->text, "+372");
  EXPECT_EQ(popup->_nextChapterLabel->text, "Next: Chapter 2");
  EXPECT_EQ(popup->_chapterImage->sprite, "ui_chapter/image_chap_1");
}

TEST_F(LevelOutcome, AnAbsurdChapterBonusHoldsTheBalanceAtTheLargestInteger) {
  // The remote tuning, with a multiplier no designer meant.
  shippedTracking->chapter_reward_mult = 1e30f;
  Play(12, 1);
  WinNow();
  // 124 × 1e30 is far beyond int, and C++ leaves the conversion of such a float undefined, so the
  // limit has to apply before the conversion. Adding the opening 100 must not wrap round either.
  EXPECT_EQ(Balance(), std::numeric_limits<int>::max());
  EXPECT_EQ(level->_totalOranges, std::numeric_limits<int>::max());
}

TEST_F(LevelOutcome, OtherLevelsAndTheTutorialPayNoChapterBonus) {
  GlobalVariables::_tutorial = true;
  Play(12, 1);
  WinNow();
  EXPECT_FALSE(level->lastChapterCelebration);
  // Level 12 would pay 372, but the tutorial flag rules that out. Only the tutorial's 40 is added.
  EXPECT_EQ(Balance(), 140);
}

TEST_F(LevelOutcome, SetOrangeCountAddsToTheBalanceAndStoresIt) {
  Play(1, 1);
  // The first argument is a change and not a new balance: 100 + 100 = 200, then 200 - 30 = 170.
  level->SetOrangeCount(100, "gift_rv");
  EXPECT_EQ(Balance(), 200);
  level->SetOrangeCount(-30, "revive");
  EXPECT_EQ(Balance(), 170);
  EXPECT_EQ(level->_totalOranges, 170);
}

}  // namespace
}  // namespace kf::test
