#pragma once
// The menu scene built from its template in a world of its own, on fresh
// in-memory stores and fake analytics services, as the game shows it after
// the splash. Arrange the stores first, then Open().
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fighters/PlayerControl.h"
#include "level/LevelScene.h"
#include "menu/MenuManager.h"
#include "menu/MenuScene.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "progression/CharacterMilestones.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/StoredKeys.h"
#include "services/TrackingFixture.h"
#include "support/Simulate.h"

namespace kf::test {

class MenuFixture : public TrackingFixture {
 protected:
  void SetUp() override {
    TrackingFixture::SetUp();
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    GlobalVariables::Reset();
    CharacterMilestones::Reset();
    RegisterMenuScene(world);
    RegisterLevelScene(world);
    Launch();
  }
  void TearDown() override {
    GlobalVariables::Reset();
    CharacterMilestones::Reset();
    TrackingFixture::TearDown();
  }

  // A player who has been here before: the first battle is behind them.
  static void Returning() { DataFunctions::SaveData(Config::PP_FirstLaunchBattleDone, 1); }
  static void Open(int difficulty, int level) {
    DataFunctions::SaveData(StoredKeys::OpenedLevel(difficulty), level);
  }
  static void Balance(int oranges) { DataFunctions::SaveData(Config::PP_Orange_Count, oranges); }
  static int StoredBalance() { return DataFunctions::GetIntData(Config::PP_Orange_Count, 0); }

  // Loads "Menu"; the scene stands and the menu has started after one frame.
  MenuManager& OpenMenu() {
    EXPECT_TRUE(world.LoadScene(std::string(kMenuSceneName)));
    Frames(world, 2);
    menu = world.FindObjectOfType<MenuManager>();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }

  // Presses the first live button wired to `handler`, as a player's tap does.
  bool Press(std::string_view handler) {
    for (Button* button : world.FindObjectsOfType<Button>())
      if (button->onClick == handler) return button->Click();
    ADD_FAILURE() << "no live button for " << handler;
    return false;
  }

  const PlayerControl& Shown() const { return *menu->_playerControl.Get(); }
  static bool Shows(const Handle<GameObject>& object) {
    return object && object->activeInHierarchy();
  }
  static std::string TextOf(const Handle<Text>& text) { return text ? text->text : "<none>"; }

  World world;
  MenuManager* menu = nullptr;
};

}  // namespace kf::test
