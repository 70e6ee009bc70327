// The committed level layouts: written by the generator, loadable, playable
// to their end, and following the design rules of content/Levels/README.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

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
    "enemies/Thug1", "enemies/Thug2", "enemies/Thug3",     "enemies/Thug4",
    "enemies/Boss1", "enemies/Boss2", "enemies/ArenaBoss1"};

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
      EXPECT_EQ(last.stillEnemies[0]._enemy, "enemies/ArenaBoss1") << path;
    }
  }
  EXPECT_GT(arenas, 0);
  EXPECT_TRUE(Load("Levels/Level96")->_specialBossScene) << "the finale is the special boss's";
}

TEST_F(LevelContent, LaterChaptersFieldMoreEnemies) {
  auto chapterEnemies = [this](int group) {
    int count = 0;
    for (int map = group * 12 + 1; map <= group * 12 + 12; ++map)
      count += Load("Levels/Level" + std::to_string(map))->EnemyCount();
    return count;
  };
  EXPECT_LT(chapterEnemies(0), chapterEnemies(3));
  EXPECT_LT(chapterEnemies(3), chapterEnemies(7));
  EXPECT_LT(Load("Levels/Tutorial1")->EnemyCount(), Load("Levels/Level1")->EnemyCount());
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
