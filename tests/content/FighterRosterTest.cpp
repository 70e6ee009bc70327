// The roster's fighter templates: each is a playable fighter of its own, named
// as the roster names its id, with a portrait to show, its own colours, and a
// price; only the first fighter is owned from the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "fighters/CharacterControl.h"
#include "fighters/FighterColours.h"
#include "fighters/PlayerControl.h"
#include "level/LevelScene.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "progression/CharacterMilestones.h"

namespace kf {
namespace {

namespace fs = std::filesystem;

TEST(FighterRoster, EveryFighterTemplateIsAFighterOfItsOwn) {
  Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
  World world;
  RegisterLevelScene(world);
  LogCapture log;
  std::set<int> ids;
  std::set<std::string> shirts;
  for (const auto& entry : fs::directory_iterator(fs::path(KERBFIST_CONTENT_DIR) / "fighters")) {
    const std::string path = "fighters/" + entry.path().stem().string();
    SCOPED_TRACE(path);
    GameObject* fighter = Instantiate(world, path);
    ASSERT_NE(fighter, nullptr);
    const PlayerControl* player = fighter->GetComponent<PlayerControl>();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(fighter->GetComponent<CharacterControl>(), nullptr);
    EXPECT_TRUE(ids.insert(player->_id).second) << "id " << player->_id << " twice";
    EXPECT_EQ(player->_name, CharacterMilestones::GetCharacterName(player->_id));
    EXPECT_TRUE(
        fs::exists(fs::path(KERBFIST_CONTENT_DIR) / "sprites" / (player->_portrait + ".png")))
        << player->_portrait;
    EXPECT_EQ(player->_unlocked, player->_id == 0);
    if (player->_id != 0) {
      EXPECT_GT(player->_price, 0);
      const FighterColours* colours = fighter->GetComponent<FighterColours>();
      ASSERT_NE(colours, nullptr);
      const glm::vec4 shirt = colours->shirt;
      EXPECT_TRUE(
          shirts.insert(std::to_string(shirt.r) + std::to_string(shirt.g) + std::to_string(shirt.b))
              .second);
    }
  }
  for (int milestoneFighter : {0, 1, 2, 4, 5, 7, 8}) EXPECT_TRUE(ids.contains(milestoneFighter));
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace kf
