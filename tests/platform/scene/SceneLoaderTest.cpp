#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "support/Simulate.h"

namespace kf {
namespace {

// A world with a "Menu" scene whose builder counts how often it ran, an object
// of the first scene and a survivor.
struct TwoScenes {
  TwoScenes() {
    world.RegisterScene("Menu", [this](World& into) {
      ++built;
      into.CreateObject("menu");
    });
    splash = &world.CreateObject("splash");
    GameObject& manager = world.CreateObject("manager");
    world.DontDestroyOnLoad(manager);
    survivor = &manager;
  }
  World world;
  int built = 0;
  Handle<GameObject> splash;
  Handle<GameObject> survivor;
};

TEST(SceneLoader, HeldLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
  TwoScenes scenes;
  SceneLoader& loader = scenes.world.sceneLoader();
  loader.loadSeconds = 0.5f;
  auto load = loader.LoadSceneAsync("Menu");
  ASSERT_NE(load, nullptr);
  load->allowSceneActivation = false;

  test::Simulate(scenes.world, 0.25f);
  EXPECT_NEAR(load->progress(), 0.45f, 0.02f);
  test::Simulate(scenes.world, 0.25f);
  EXPECT_FLOAT_EQ(load->progress(), SceneLoader::kReadyProgress);
  test::Simulate(scenes.world, 2.0f);  // held: it stays ready and the old scene stays
  EXPECT_FLOAT_EQ(load->progress(), SceneLoader::kReadyProgress);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(scenes.built, 0);
  EXPECT_TRUE(scenes.splash);

  load->allowSceneActivation = true;
  test::Frames(scenes.world, 1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(scenes.built, 1);
  EXPECT_EQ(scenes.world.activeScene(), "Menu");
  EXPECT_FALSE(scenes.splash);
  EXPECT_TRUE(scenes.survivor);
  EXPECT_FALSE(loader.loading());
}

// Activation allowed during a frame's update switches at the end of that very
// frame: the components of that frame's update still ran in the old scene.
TEST(SceneLoader, AllowedActivationSwitchesAtTheEndOfThatFrame) {
  struct Allower : Component {
    using Component::Component;
    std::shared_ptr<SceneLoadOperation> load;
    void Update() override {
      if (load && load->progress() >= SceneLoader::kReadyProgress)
        load->allowSceneActivation = true;
    }
  };
  TwoScenes scenes;
  Allower& allower = scenes.splash->AddComponent<Allower>();
  allower.load = scenes.world.sceneLoader().LoadSceneAsync("Menu");
  allower.load->allowSceneActivation = false;
  std::shared_ptr<SceneLoadOperation> load = allower.load;

  test::Frames(scenes.world, 1);  // the load is ready at the end of its first frame
  EXPECT_FLOAT_EQ(load->progress(), SceneLoader::kReadyProgress);
  EXPECT_EQ(scenes.built, 0);
  test::Frames(scenes.world, 1);  // allowed in this frame's update, switched at its end
  EXPECT_EQ(scenes.built, 1);
  EXPECT_TRUE(load->isDone());  // its starter went with the old scene; the operation stays
}

TEST(SceneLoader, RefusesAnUnknownSceneAndASecondLoadWithTheirNames) {
  TwoScenes scenes;
  SceneLoader& loader = scenes.world.sceneLoader();
  LogCapture log;
  EXPECT_EQ(loader.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(log.ContainsError("no scene named \"Nowhere\""));

  auto first = loader.LoadSceneAsync("Menu");
  first->allowSceneActivation = false;
  EXPECT_EQ(loader.LoadSceneAsync("Menu"), nullptr);
  EXPECT_TRUE(log.ContainsError("\"Menu\" is still loading"));
  test::Frames(scenes.world, 3);
  EXPECT_EQ(scenes.built, 0);  // the refused one did not slip past the gate
}

}  // namespace
}  // namespace kf
