/*
 * Keeps one RepeatedRaycast through a chain of scene changes and checks each answer against a
 * plain Raycast with the same arguments. The changes share the origin, the mask and the scene, and
 * nothing is reset between rows, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/RepeatedRaycast.h"
#include "support/MoveBy.h"

namespace kf::test {
namespace {

// A fighter's ground ray kept from frame to frame answers as a ray cast
// afresh, whatever changed under it between the frames.
TEST_F(PhysicsTest, RepeatedRayAnswersAsAFreshOneAfterEveryChange) {
  GameObject& step = MakeBox("Step", {3, 0.25f, 0}, {2, 0.5f, 2}, "Environment", Body::None);
  GameObject& crate = MakeCrate({-3, 0.5f, 0});
  vec3 origin{0, 0.2f, 0};
  LayerMask mask = LayerMask::GetMask({"Environment"});
  struct Case {
    const char* label;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"the ground sinks",
       [&] {
         MoveBy(ground.transform(), {0, -0.25f, 0});
       }},
      {"onto the step",
       [&] {
         // The step's top is at 0.25 + 0.25 = 0.5, so the ray now starts 0.2 above it.
         origin = {3, 0.7f, 0};
       }},
      {"the step is switched off", [&] { step.SetActive(false); }},
      {"the step comes back", [&] { step.SetActive(true); }},
      {"the step is read again by hand",
       [&] {
         Transform& place = step.transform();
         // Lowers the step's top from 0.5 to 0.35; x and z stay, so it remains under the ray.
         place.SetLocalPosition({place.localPosition().x, 0.1f, place.localPosition().z});
         physics().SyncTransforms();
       }},
      {"a board laid on the step",
       [&] {
         // The board spans heights 0.55 to 0.65, between the lowered step and the origin at 0.7,
         // so it becomes the nearest box below.
         MakeBox("Board", {3, 0.6f, 0}, {2, 0.1f, 2}, "Environment", Body::None);
       }},
      {"the crate's layer too",
       [&] {
         // The wider mask stays for all later rows, so the crate can be hit from here on.
         mask = LayerMask::GetMask({"Environment", "DestroyableObject"});
       }},
      {"above the crate",
       [&] {
         origin = {-3, 1.2f, 0};
       }},
      {"the crate is pushed away",
       [&] {
         Body(crate).SetVelocity({0, 0, 30});
       }},
      {"the crate becomes ground", [&] { crate.SetLayer(Layers::NameToLayer("Environment")); }},
      {"the ground is destroyed", [&] { world.Destroy(ground); }},
  };
  // Declared outside the loop so that whatever it keeps from one row meets the next row's change.
  RepeatedRaycast ray;
  for (const Case& c : cases) {
    c.change();
    Frames(world, 2);
    RaycastHit kept, fresh;
    const bool keptFound = ray.Cast(physics(), origin, {0, -1, 0}, 10, mask, kept);
    const bool freshFound = physics().Raycast(origin, {0, -1, 0}, 10, mask, fresh);
    ASSERT_EQ(keptFound, freshFound) << c.label;
    // After a miss on both sides there is no hit to compare, so the fields are skipped.
    if (!freshFound) continue;
    EXPECT_EQ(kept.collider, fresh.collider) << c.label;
    EXPECT_EQ(kept.distance, fresh.distance) << c.label;
    EXPECT_EQ(kept.point, fresh.point) << c.label;
    EXPECT_EQ(kept.normal, fresh.normal) << c.label;
  }
}

}  // namespace
}  // namespace kf::test
