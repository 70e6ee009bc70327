#pragma once
// The two outcome panels built from the game's own templates in a fresh world,
// with stores in memory and the level hand-off cleared.
#include <gtest/gtest.h>

#include "platform/app/EngineComponents.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "screens/GameOverScript.h"
#include "screens/LevelCompletedScript.h"
#include "screens/ScreenComponents.h"

namespace kf::test {

class PanelFixture : public ::testing::Test {
 protected:
  PanelFixture() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    RegisterEngineComponents();
    RegisterScreenComponents();
    DataFunctions::UseInMemoryStores();
    GlobalVariables::Reset();
  }
  ~PanelFixture() override { GlobalVariables::Reset(); }

  GameOverScript& GameOverPanel() { return ScriptOn<GameOverScript>("screens/GameOverPanel"); }
  LevelCompletedScript& LevelCompletedPanel() {
    return ScriptOn<LevelCompletedScript>("screens/LevelCompletedPanel");
  }

  // The level scene finds each script on the root of its panel.
  template <typename Script>
  Script& ScriptOn(const char* panel) {
    return ScriptOnRoot<Script>(Instantiate(world, panel), panel);
  }
  // A missing script is a failure; a stand-in keeps the test going.
  template <typename Script>
  Script& ScriptOnRoot(GameObject* root, const char* panel) {
    Script* script = root ? root->GetComponent<Script>() : nullptr;
    if (!script) {
      ADD_FAILURE() << panel << " has no script on its root";
      script = &world.CreateObject("Stand-in").AddComponent<Script>();
    }
    return *script;
  }

  World world;
};

}  // namespace kf::test
