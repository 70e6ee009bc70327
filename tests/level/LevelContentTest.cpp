// The committed level layouts: written by the generator, loadable, playable
// to their end, and following the design rules of content/Levels/README.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "fighters/EnemyControl.h"
#include "fighters/FighterComponents.h"
#include "level/LevelDesignScript.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "progression/Config.h"
#ifdef KERBFIST_HAS_LEVELGEN
#include "levelgen/LevelGenerator.h"
#endif

namespace kf::test {
namespace {

const std::vector<std::string> kEnemyTemplates = {
    "enemies/Thug1",      "enemies/Thug2",      "enemies/Thug3",
    "enemies/Thug4",      "enemies/Boss1",      "enemies/Boss2",
    "enemies/ArenaBoss1", "enemies/ArenaBoss2", "enemies/ArenaBoss3"};

std::vector<std::string> LayoutPaths() {
  std::vector<std::string> paths;
  for (int map = 1; map <= Config::CityBaseLevelCount; ++map)
    paths.push_back("Levels/Level" + std::to_string(map));
  for (int tutorial = 1; tutorial <= 3; ++tutorial)
    paths.push_back("Levels/Tutorial" + std::to_string(tutorial));
  return paths;
}

class LevelContent : public testing::Test {
 protected:
  void SetUp() override {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    RegisterLevelDesignScript();
  }
  const LevelDesignScript* Load(const std::string& path) {
    GameObject* object = Instantiate(world_, path);
    return object ? object->GetComponent<LevelDesignScript>() : nullptr;
  }
  World world_;
};

TEST_F(LevelContent, EveryMapAndTutorialLoadsWithoutErrorsAndCanBePlayedToItsEnd) {
  for (const std::string& path : LayoutPaths()) {
    LogCapture log;
    const LevelDesignScript* layout = Load(path);
    ASSERT_NE(layout, nullptr) << path;
    EXPECT_TRUE(CheckLevelLayout(*layout, kEnemyTemplates).empty()) << path;
    EXPECT_TRUE(log.Errors().empty())
        << path << ": " << (log.Errors().empty() ? "" : log.Errors()[0]);
  }
}

TEST_F(LevelContent, EnemiesPropsAndWeaponsStandInsideTheStreet) {
  for (const std::string& path : LayoutPaths()) {
    const LevelDesignScript* layout = Load(path);
    ASSERT_NE(layout, nullptr) << path;
    std::vector<vec3> places;
    for (const Wave& wave : layout->_waves)
      for (const StillEnemy& still : wave.stillEnemies) places.push_back(still._position);
    for (const PropSpot& prop : layout->_props) places.push_back(prop._position);
    for (const LyingWeapon& weapon : layout->_lyingWeapons) places.push_back(weapon._position);
    for (const vec3& place : places) {
      EXPECT_GE(place.x, layout->_up) << path;
      EXPECT_LE(place.x, layout->_down) << path;
      EXPECT_GE(place.z, layout->_startPoint) << path;
      EXPECT_LE(place.z, layout->_waves.back()._endPoint) << path;
    }
    for (size_t w = 1; w < layout->_waves.size(); ++w)
      EXPECT_GE(layout->_waves[w]._endPoint, layout->_waves[w - 1]._endPoint) << path;
  }
}

TEST_F(LevelContent, EachChapterEndsWithABossWaveAndTheArenasHoldTheSpecialBoss) {
  int arenas = 0;
  for (int map = 1; map <= Config::CityBaseLevelCount; ++map) {
    const std::string path = "Levels/Level" + std::to_string(map);
    const LevelDesignScript* layout = Load(path);
    ASSERT_NE(layout, nullptr) << path;
    EXPECT_EQ(layout->_level, map);
    const Wave& last = layout->_waves.back();
    if (map % 12 == 0) {
      // A boss alone: the chapter's boss, or in the finale the special boss standing.
      const size_t bosses = last.bossEnemies.size() + (layout->_specialBossScene ? 1 : 0);
      EXPECT_EQ(bosses, 1u) << path;
      EXPECT_TRUE(last.waweEnemies.empty()) << path;
      EXPECT_EQ(last.stillEnemies.size(), layout->_specialBossScene ? 1u : 0u) << path;
    }
    if (layout->_specialBossScene) {
      ++arenas;
      ASSERT_FALSE(last.stillEnemies.empty()) << path;
      EXPECT_EQ(last.stillEnemies[0]._enemy.rfind("enemies/ArenaBoss", 0), 0u) << path;
    }
  }
  EXPECT_GT(arenas, 0);
  EXPECT_TRUE(Load("Levels/Level96")->_specialBossScene) << "the finale is the special boss's";
}

TEST_F(LevelContent, LaterChaptersFieldMoreEnemies) {
  // Enemies a street holds on average: an arena holds the special boss and a
  // small crew wherever it stands.
  auto chapterEnemies = [this](int group) {
    int count = 0;
    int streets = 0;
    for (int map = group * 12 + 1; map <= group * 12 + 12; ++map) {
      const LevelDesignScript* layout = Load("Levels/Level" + std::to_string(map));
      if (layout->_specialBossScene) continue;
      count += layout->EnemyCount();
      ++streets;
    }
    return double(count) / streets;
  };
  EXPECT_LT(chapterEnemies(0), chapterEnemies(3));
  EXPECT_LT(chapterEnemies(3), chapterEnemies(7));
  EXPECT_LT(Load("Levels/Tutorial1")->EnemyCount(), Load("Levels/Level1")->EnemyCount());
}

// A boss stands in for one thug of its map's crowd, so a boss map holds as
// many enemies as the street before it. Map 47, the last of the streets that
// ease back after the arena of map 44, has given up one thug of its own.
TEST_F(LevelContent, ABossMapHoldsAsManyEnemiesAsTheStreetBeforeIt) {
  constexpr int kEasedStreetBeforeABoss = 47;
  for (int map = 6; map <= Config::CityBaseLevelCount; map += 6) {
    const LevelDesignScript* boss = Load("Levels/Level" + std::to_string(map));
    if (boss->_specialBossScene) continue;
    const int before = map - 1;
    const int crowd = Load("Levels/Level" + std::to_string(before))->EnemyCount() +
                      (before == kEasedStreetBeforeABoss ? 1 : 0);
    EXPECT_EQ(boss->EnemyCount(), crowd) << "map " << map;
  }
}

// The two streets after each dodging arena ease back into the fight for the
// weaker player: the first gives up one thug of its third wave, the second
// one of its last wave, and every other wave holds what the same wave of the
// street after them holds.
TEST_F(LevelContent, TheTwoStreetsAfterADodgingArenaEachGiveUpOneThugOfOneWave) {
  struct Case {
    int map;
    size_t thinnedWave;
  };
  const Case cases[] = {{69, 2}, {70, 0}, {93, 2}, {94, 3}};
  auto crowds = [this](int map) {
    std::vector<size_t> counts;
    for (const Wave& wave : Load("Levels/Level" + std::to_string(map))->_waves)
      counts.push_back(wave.stillEnemies.size() + wave.waweEnemies.size());
    return counts;
  };
  for (const Case& eased : cases) {
    const int unchanged = eased.map < 92 ? 71 : 95;
    std::vector<size_t> expected = crowds(unchanged);
    ASSERT_GT(expected.size(), eased.thinnedWave) << "map " << unchanged;
    --expected[eased.thinnedWave];
    EXPECT_EQ(crowds(eased.map), expected) << "map " << eased.map;
  }
}

// The streets around the later arenas field far bigger and tougher crowds, so
// their special boss dodges more than that of the first two; the finale's a
// little less, so a player with every upgrade can still finish the game on
// the hardest difficulty.
TEST_F(LevelContent, TheLaterArenasFieldASpecialBossThatDodgesMore) {
  RegisterFighterComponents();
  auto dodging = [this](int map) {
    const LevelDesignScript* layout = Load("Levels/Level" + std::to_string(map));
    GameObject* boss = Instantiate(world_, layout->_waves.back().stillEnemies.at(0)._enemy);
    return boss ? boss->GetComponent<EnemyControl>()->_eskivFreq : -1;
  };
  EXPECT_EQ(dodging(20), dodging(44));
  EXPECT_LT(dodging(44), dodging(68));
  EXPECT_EQ(dodging(68), dodging(92));
  EXPECT_LT(dodging(44), dodging(96));
  EXPECT_LT(dodging(96), dodging(92));
}

#ifdef KERBFIST_HAS_LEVELGEN
TEST_F(LevelContent, TheGeneratorReproducesTheCommittedLayoutsByteForByte) {
  const std::map<std::string, std::string> files = GenerateLevelContent(kLevelContentSeed);
  EXPECT_EQ(LevelEnemyTemplates(), kEnemyTemplates);
  ASSERT_EQ(files.size(), LayoutPaths().size());
  std::set<std::string> generated;
  for (const auto& [path, text] : files) {
    generated.insert(path);
    std::ifstream in(std::filesystem::path(KERBFIST_CONTENT_DIR) / path, std::ios::binary);
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_TRUE(committed.str() == text)
        << path << " differs from the generator's output; run kerbfist-levelgen content";
  }
  // No stale layout is left lying beside them.
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(KERBFIST_CONTENT_DIR) / "Levels"))
    if (entry.path().extension() == ".json") {
      EXPECT_TRUE(generated.count("Levels/" + entry.path().filename().string())) << entry.path();
    }
}
#endif

}  // namespace
}  // namespace kf::test
