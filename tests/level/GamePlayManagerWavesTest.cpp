// Running the waves: still enemies first, wave enemies trickling in within the
// cap from alternating edges, bosses together once the street is clear, the
// next wave when one is cleared; weapons handed to entering enemies, crates
// from the sky and the playable box that follows the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "arena/BreakableObj.h"
#include "arena/Weapons.h"
#include "level/GamePlayManagerStreet.h"

namespace kf::test {
namespace {

using GamePlayManagerWaves = GamePlayManagerStreet;

const std::vector<std::string> kSixThugs(6, "enemies/Thug1");

TEST_F(GamePlayManagerWaves, ATrickleWithCapThreeAndOneActiveAddsOneOrTwo) {
  Layout()._waves = {MakeWave(3, kSixThugs)};
  ASSERT_TRUE(level->SetUpLevel());
  const std::vector<Handle<EnemyControl>> all = CurrentWave()._waveEnemies;
  std::set<int> added;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    world.random().Reseed(seed);
    level->_activeEnemies = {all.front()};
    std::vector<Handle<EnemyControl>> waiting(all.begin() + 1, all.end());
    level->SpawnEnemy(waiting);
    added.insert(Active() - 1);
    EXPECT_EQ(waiting.size() + Active(), 6u);
  }
  EXPECT_EQ(added, (std::set<int>{1, 2}));
}

TEST_F(GamePlayManagerWaves, ATrickleNeverTakesMoreThanRemainAndNoneAboveTheCap) {
  Layout()._waves = {
      MakeWave(3, {"enemies/Thug1", "enemies/Thug1", "enemies/Thug1", "enemies/Thug1"})};
  ASSERT_TRUE(level->SetUpLevel());
  std::vector<Handle<EnemyControl>>& waiting = CurrentWave()._waveEnemies;
  // Four active already (above the cap of 3): nobody enters.
  level->_activeEnemies.assign(waiting.begin(), waiting.begin() + 3);
  level->_activeEnemies.push_back(waiting.back());
  std::vector<Handle<EnemyControl>> rest(waiting.begin(), waiting.begin() + 1);
  level->SpawnEnemy(rest);
  EXPECT_EQ(rest.size(), 1u);
  // None active, one left: exactly that one enters.
  level->_activeEnemies.clear();
  level->SpawnEnemy(rest);
  EXPECT_TRUE(rest.empty());
  EXPECT_EQ(Active(), 1);
}

TEST_F(GamePlayManagerWaves, TrickledEnemiesKeepComingAsOthersFallThenTheNextWaveStarts) {
  LevelDesignScript& layout = Layout();
  layout._waves = {MakeWave(2, {"enemies/Thug1", "enemies/Thug2", "enemies/Thug1"}, {}, {}, 25),
                   MakeWave(1, {"enemies/Thug1"}, {}, {}, 50)};
  ASSERT_TRUE(level->SetUpLevel());
  Frames(1);
  int entered = Active();
  while (level->_currentWaveInd == 0) {
    ASSERT_GT(Active(), 0);
    EXPECT_LE(Active(), 2);
    Kill(*level->_activeEnemies.front().Get());
    if (level->_currentWaveInd == 0)
      entered = 3 - static_cast<int>(CurrentWave()._waveEnemies.size());
  }
  EXPECT_EQ(entered, 3);
  EXPECT_EQ(level->_prewiusWaveEndPoint, 25);
  EXPECT_TRUE(level->_checkPlayerInWave);
  EXPECT_EQ(camFollow->_maxRight, 50);
  EXPECT_EQ(Active(), 1);
  EXPECT_EQ(level->_currentEnemieCount, 1);

  // The player walks up to the old end point: the level stops guiding him.
  level->PlayerFighter()->transform().SetPosition({0, 0, 24});
  Frames(1);
  EXPECT_FALSE(level->_checkPlayerInWave);

  KillAllActive();
  EXPECT_TRUE(level->lastWaveCleared);
  EXPECT_EQ(level->_currentEnemieCount, 0);
}

TEST_F(GamePlayManagerWaves, BossOnlyWaveEntersAllAtOnceBeyondAlternatingEdgesAndBossMusicFollows) {
  Layout()._waves = {MakeWave(1, {}, {"enemies/Boss1", "enemies/Boss2", "enemies/Boss1"})};
  ASSERT_TRUE(level->SetUpLevel());
  Frames(1);
  ASSERT_EQ(Active(), 3);
  EXPECT_TRUE(level->_bossInTheScene);
  EXPECT_TRUE(level->_spawnSameTime);
  // They entered before the first frame's bounds: the street's own.
  const float left = -20;
  const float right = 40;
  int fromLeft = 0;
  for (const Handle<EnemyControl>& boss : level->_activeEnemies) {
    EXPECT_TRUE(boss->gameObject().activeSelf());
    EXPECT_EQ(boss->_seeDistance, 50);
    EXPECT_EQ(boss->GetComponent<CharacterControl>()->_rightHandWeapon,
              0);  // bosses are not handed weapons
    const float z = boss->transform().position().z;
    if (z < left) {
      ++fromLeft;
      EXPECT_GE(left - z, 7);
      EXPECT_LE(left - z, 10);
    } else {
      EXPECT_GE(z - right, 7);
      EXPECT_LE(z - right, 10);
    }
  }
  EXPECT_EQ(fromLeft, 2);  // left, right, left
  EXPECT_TRUE(MusicIs("Game"));
  Simulate(1.4f);
  EXPECT_TRUE(MusicIs("Game"));
  Simulate(0.2f);
  EXPECT_TRUE(MusicIs("Boss"));
}

TEST_F(GamePlayManagerWaves, BossesWaitUntilTheWaveEnemiesAreAllDown) {
  Layout()._waves = {MakeWave(3, {"enemies/Thug1", "enemies/Thug1"}, {"enemies/Boss1"})};
  ASSERT_TRUE(level->SetUpLevel());
  Frames(1);
  while (!CurrentWave()._waveEnemies.empty() || Active() > 1 ||
         !level->_activeEnemies.front()->_boss) {
    ASSERT_FALSE(level->_activeEnemies.empty());
    EXPECT_FALSE(level->_activeEnemies.front()->_boss);
    Kill(*level->_activeEnemies.front().Get());
  }
  EXPECT_TRUE(level->_bossInTheScene);
  EXPECT_EQ(level->_randomSpawnOffset, vec2(7, 10));
  KillAllActive();
  EXPECT_TRUE(level->lastWaveCleared);
}

TEST_F(GamePlayManagerWaves, AStillBossSchedulesBossMusicAndWaveEnemiesComeAfterTheStillOnesFall) {
  Layout()._waves = {MakeWave(2, {"enemies/Thug1"}, {},
                              {{"enemies/Boss1", {1, 0, 6}}, {"enemies/Thug2", {-1, 0, 8}}})};
  ASSERT_TRUE(level->SetUpLevel());
  Frames(1);
  ASSERT_EQ(Active(), 2);
  EXPECT_TRUE(level->_bossInTheScene);
  EXPECT_EQ(CurrentWave()._waveEnemies.size(), 1u);
  Simulate(1.6f);
  EXPECT_TRUE(MusicIs("Boss"));
  Kill(*level->_activeEnemies.front().Get());
  EXPECT_EQ(CurrentWave()._waveEnemies.size(), 1u);  // one still enemy stands
  Kill(*level->_activeEnemies.front().Get());
  EXPECT_TRUE(CurrentWave()._waveEnemies.empty());
  EXPECT_FALSE(level->_bossInTheScene);  // wave enemies clear it
}

// The committed maps play through every wave to the last: a plain street, a
// chapter's boss map and a special boss arena.
TEST_F(GamePlayManagerWaves, CommittedMapsRunEveryWaveToTheLast) {
  for (int map : {1, 12, 20}) {
    SCOPED_TRACE(map);
    GlobalVariables::_level = map;
    ASSERT_TRUE(level->SetUpLevel());
    if (level->hasStarted()) level->StartLevel();  // one manager stands in for each map's own
    Frames(1);
    const int waves = static_cast<int>(level->_levelDesignScript->_waves.size());
    int kills = 0;
    while (!level->lastWaveCleared && kills <= level->_allEnemieCount) {
      ASSERT_FALSE(level->_activeEnemies.empty()) << "wave " << level->_currentWaveInd << " stalls";
      Kill(*level->_activeEnemies.front().Get());
      ++kills;
    }
    EXPECT_TRUE(level->lastWaveCleared);
    EXPECT_EQ(level->_currentWaveInd, waves - 1);
    EXPECT_EQ(kills, level->_allEnemieCount);
    EXPECT_EQ(level->_currentEnemieCount, 0);
    // The next map in a fresh street.
    for (EnemyControl* enemy : world.FindObjectsOfType<EnemyControl>())
      world.Destroy(enemy->gameObject());
    world.Destroy(level->_levelDesignScript->gameObject());
    world.Destroy(level->_playerControl->gameObject());
    level->lastWaveCleared = false;
    level->CancelInvoke();
    Frames(1);
  }
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(GamePlayManagerWaves, SpawnSidesAlternateFromTheLeftAcrossWaves) {
  Layout()._waves = {MakeWave(1, {"enemies/Thug1"})};
  ASSERT_TRUE(level->SetUpLevel());
  level->_left = -10;
  level->_right = 10;
  level->_randomSpawnOffset = {2, 5};
  for (int i = 0; i < 6; ++i) {
    const vec3 point = level->FindEnemySpawnPoint();
    const vec3 player = level->PlayerFighter()->transform().position();
    EXPECT_EQ(point.x, player.x);
    EXPECT_EQ(point.y, player.y);
    if (i % 2 == 0)
      EXPECT_TRUE(point.z <= -12 && point.z >= -15) << i << " " << point.z;
    else
      EXPECT_TRUE(point.z >= 12 && point.z <= 15) << i << " " << point.z;
  }
}

TEST_F(GamePlayManagerWaves, AWaveWithoutEnemiesIsClearedAtOnce) {
  Layout()._waves = {MakeWave(1, {}, {}, {}, 20), MakeWave(1, {"enemies/Thug1"}, {}, {}, 40)};
  ASSERT_TRUE(level->SetUpLevel());
  Frames(1);
  EXPECT_EQ(level->_currentWaveInd, 1);
  EXPECT_EQ(Active(), 1);
  EXPECT_EQ(camFollow->_maxRight, 40);
}

TEST_F(GamePlayManagerWaves, ALayoutWithoutWavesIsWonAtOnceAsALevelWithoutEnemiesIs) {
  Layout()._waves.clear();
  ASSERT_TRUE(level->SetUpLevel());
  Frames(1);
  EXPECT_EQ(level->_levelCompletePercent, 100);
  EXPECT_TRUE(level->lastWaveCleared);
  Simulate(GamePlayManager::kLevelCompletedDelay + 0.5f);
  EXPECT_TRUE(level->_levelCompleted);
}

TEST_F(GamePlayManagerWaves, EnteringEnemiesAreHandedAWeaponByChanceUnlessArmed) {
  LevelDesignScript& layout = Layout();
  layout._giveWeapons = {{2, 100}};
  layout._waves = {MakeWave(1, {"enemies/Thug1", "enemies/Thug1"})};
  ASSERT_TRUE(level->SetUpLevel());
  Frames(1);
  ASSERT_EQ(Active(), 1);
  CharacterControl& armed = *level->_activeEnemies.front()->GetComponent<CharacterControl>();
  EXPECT_EQ(armed._rightHandWeapon, 2);
  const std::size_t weapons = world.FindObjectsOfType<Weapons>().size();
  EXPECT_EQ(weapons, 1u);
  level->GiveWeapon(*level->_activeEnemies.front().Get());  // already armed: nothing more
  EXPECT_EQ(world.FindObjectsOfType<Weapons>().size(), weapons);

  // A chance of 0 never hands one out.
  layout._giveWeapons = {{3, 0}};
  Kill(*level->_activeEnemies.front().Get());
  ASSERT_EQ(Active(), 1);
  EXPECT_EQ(level->_activeEnemies.front()->GetComponent<CharacterControl>()->_rightHandWeapon, 0);
}

TEST_F(GamePlayManagerWaves,
       CratesFallAtTheirTicksButNotWhilePausedAfterGameOverOrWaitingForInput) {
  LevelDesignScript& layout = Layout();
  layout._dropPercent = 100;
  layout._dropCratefreqSecond = 2;
  layout._waves = {MakeWave(1, {"enemies/Thug1"})};
  ASSERT_TRUE(level->SetUpLevel());
  level->_playerControl->WaitforInput();  // the player has touched the screen
  auto crates = [this] { return world.FindObjectsOfType<BreakableObj>().size(); };
  const std::size_t before = crates();
  Simulate(1.9f);
  EXPECT_EQ(crates(), before);
  Simulate(0.2f);
  EXPECT_EQ(crates(), before + 1);

  struct Case {
    const char* name;
    std::function<void()> set;
  };
  const Case blocked[] = {
      {"paused", [this] { world.time().timeScale = 0; }},
      {"game over", [this] { level->_gameOver = true; }},
      {"waiting for input", [this] { level->_playerControl->_waitForInput = true; }},
  };
  for (const Case& c : blocked) {
    world.time().timeScale = 1;
    level->_gameOver = false;
    level->_playerControl->_waitForInput = false;
    c.set();
    const std::size_t now = crates();
    level->DropCrate();
    EXPECT_EQ(crates(), now) << c.name;
  }
}

TEST_F(GamePlayManagerWaves, ThePlayableBoxFollowsTheCamerasSidePlanes) {
  Layout()._waves = {MakeWave(1, {"enemies/Thug1"})};
  ASSERT_TRUE(level->SetUpLevel());
  // The main camera stands 10 units out in depth, level with the player, and
  // looks across the street; 16:9 with 60 degrees up and down sees w =
  // 10 × tan(30°) × 16/9 to either side at the player's depth. The side
  // planes' points nearest the player lie w × cos² of the half angle away.
  CharacterControl& player = *level->PlayerFighter();
  const vec3 p = player.transform().position();
  Camera& camera = *Camera::Main(world);
  camera.transform().SetPosition(p + vec3(10, 0, 0));
  camera.transform().SetRotation(EulerRotation({0, -90, 0}));
  level->CalculateLeftRightBounds();
  const float halfWidth = 10 * std::tan(glm::radians(30.0f)) * 16 / 9;
  const float tangent = halfWidth / 10;
  const float nearest = halfWidth / (1 + tangent * tangent);
  EXPECT_NEAR(level->_left, p.z - nearest + player._wallCheckDist, 1e-3);
  EXPECT_NEAR(level->_right, p.z + nearest - player._wallCheckDist, 1e-3);
}

// The camera stops at its limits, and with it the box: the street's reach runs
// from the box with the camera at the level's start to the box with it at the
// last wave's end.
TEST_F(GamePlayManagerWaves, TheStreetsReachIsTheBoxAsFarAsTheCameraMayScroll) {
  Layout()._waves = {MakeWave(1, {"enemies/Thug1"}, {}, {}, 20),
                     MakeWave(1, {"enemies/Thug1"}, {}, {}, 45)};
  ASSERT_TRUE(level->SetUpLevel());
  Frames(1);
  const float cameraAt = camFollow->transform().position().z;
  level->CalculateLeftRightBounds();
  const StreetBounds reach = level->Reach();
  EXPECT_NEAR(reach.left, level->_left - (cameraAt - camFollow->_minLeft), 1e-3f);
  EXPECT_NEAR(reach.right, level->_right + (45 - cameraAt), 1e-3f);
}

// Fighters and street things ask for all the street's limits in one call; its
// answer is what the single questions answer, in a boss scene or not, held
// inside or not. The first frame has worked out the reach, which runs beyond
// the box.
TEST_F(GamePlayManagerWaves, TheStreetsLimitsInOneAnswerAreWhatEachQuestionAnswers) {
  struct Case {
    bool specialBossScene, keepInside;
  };
  const Case cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
  LevelDesignScript& layout = Layout();
  layout._waves = {MakeWave(1, {"enemies/Thug1"}, {}, {}, 45)};
  ASSERT_TRUE(level->SetUpLevel());
  Frames(1);
  for (const Case& c : cases) {
    layout._specialBossScene = c.specialBossScene;
    level->_clampCharacterPositions = c.keepInside;
    const FighterScene& scene = *level;
    const StreetLimits limits = scene.Limits();
    const StreetBounds bounds = scene.Bounds(), reach = scene.Reach();
    const auto where = ::testing::Message()
                       << "boss scene " << c.specialBossScene << ", held inside " << c.keepInside;
    EXPECT_EQ(limits.specialBossScene, scene.SpecialBossScene()) << where;
    EXPECT_EQ(limits.keepsFightersInside, scene.KeepsFightersInside()) << where;
    for (auto side :
         {&StreetBounds::up, &StreetBounds::down, &StreetBounds::left, &StreetBounds::right}) {
      EXPECT_EQ(limits.bounds.*side, bounds.*side) << where;
      EXPECT_EQ(limits.reach.*side, reach.*side) << where;
    }
  }
}

}  // namespace
}  // namespace kf::test
