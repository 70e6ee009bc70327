#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

TEST(Application, HeadlessClockAdvancesSimulatedTimeAtItsFrameRate) {
  World world;
  HeadlessClock clock(30);
  Application app(world, clock);
  EXPECT_EQ(app.Run(90), 90);
  EXPECT_NEAR(world.time().time, 3.0, 1e-4);
  EXPECT_EQ(world.time().frameCount, 90);
}

TEST(Application, QuitEndsTheLoopAfterTheCurrentFrame) {
  World world;
  HeadlessClock clock;
  Application app(world, clock);
  struct Quitter : Component {
    Quitter(GameObject& owner, Application& application) : Component(owner), app(application) {}
    void Update() override {
      if (world().time().time >= 0.5) app.Quit();
    }
    Application& app;
  };
  world.CreateObject("quitter").AddComponent<Quitter>(app);
  EXPECT_EQ(app.Run(), 30);
  EXPECT_TRUE(app.quitRequested());
}

// Game code (the exit dialog) quits through the running application; a runner
// made inside another (a level played headless by a tool) is current only while it stands.
TEST(Application, CurrentIsTheInnermostStandingApplication) {
  World world;
  HeadlessClock clock;
  EXPECT_EQ(Application::Current(), nullptr);
  Application outer(world, clock);
  EXPECT_EQ(Application::Current(), &outer);
  {
    Application inner(world, clock);
    EXPECT_EQ(Application::Current(), &inner);
  }
  EXPECT_EQ(Application::Current(), &outer);
}

}  // namespace
}  // namespace kf
