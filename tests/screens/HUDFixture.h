/*
 * Builds the level's HUD from its layout for tests that derive from the fixture. The constructor
 * sets the content root, registers the component types the layout may name, and clears stores and
 * globals; only then can the layout be instantiated under the canvas.
 */
#pragma once
// The level's screen built from the game's own HUD layout under a canvas, in
// a fresh world with stores in memory and the level hand-off cleared.
#include <gtest/gtest.h>

#include <string_view>

#include "arena/ArenaComponents.h"
#include "level/HandPointer.h"
#include "platform/app/EngineComponents.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "screens/HUDScript.h"
#include "screens/ScreenComponents.h"
#include "support/Simulate.h"

namespace kf::test {

class HUDFixture : public ::testing::Test {
 protected:
  HUDFixture() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    RegisterEngineComponents();
    RegisterArenaComponents();
    RegisterScreenComponents();
    RegisterHandPointer();
    DataFunctions::UseInMemoryStores();
    GlobalVariables::Reset();
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
  }
  // The globals are static, so a tutorial flag set by one test would otherwise reach the next.
  ~HUDFixture() override { GlobalVariables::Reset(); }

  GameObject& BuildHUD() {
    GameObject* root = Instantiate(world, "screens/HUD", &canvas.transform());
    if (!root) {
      ADD_FAILURE() << "screens/HUD cannot be built";
      return world.CreateObject("Stand-in");
    }
    return *root;
  }
  // Builds the HUD on the first call and returns the same one afterwards, so a test can store data
  // before the HUD wakes.
  HUDScript& HUD() {
    if (!hud_) {
      hud_ = BuildHUD().GetComponent<HUDScript>();
      if (!hud_) {
        ADD_FAILURE() << "screens/HUD has no HUDScript on its root";
        hud_ = &world.CreateObject("Stand-in").AddComponent<HUDScript>();
      }
    }
    return *hud_;
  }
  // An unassigned handle gives a marker text, so a comparison fails readably instead of
  // dereferencing null. The view points into the widget and holds only until its text changes.
  static std::string_view TextOf(const Handle<Text>& text) {
    return text ? std::string_view(text->text) : std::string_view("<no widget>");
  }

  LogCapture log;
  World world;
  GameObject& canvas = world.CreateObject("Canvas");
  HUDScript* hud_ = nullptr;
};

}  // namespace kf::test
