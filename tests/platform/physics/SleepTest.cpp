#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "support/MoveBy.h"
#include "support/Simulate.h"

namespace kf::test {
namespace {

// A street with a ground whose top is at height 0 and a crate on it.
struct Street {
  World world;
  GameObject& ground = Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, "Environment", false);
  GameObject* crate = nullptr;

  GameObject& Box(std::string name, vec3 position, vec3 size, const char* layer, bool body) {
    GameObject& object = world.CreateObject(std::move(name));
    object.SetLayer(Layers::NameToLayer(layer));
    object.transform().SetPosition(position);
    if (body) object.AddComponent<Rigidbody>();
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
  }
  GameObject& Crate(vec3 position) {
    return Box("Crate", position, vec3(1.0f), "DestroyableObject", true);
  }
  Rigidbody& body() { return *crate->GetComponent<Rigidbody>(); }
};

// What happens to a crate at rest, in a street where it has rested a while
// and in one where it was put down at the same place just now.
struct Happening {
  const char* label;
  std::function<void(Street&)> what;
};

const Happening kHappenings[] = {
    {"nothing", [](Street&) {}},
    {"a crate slides into it",
     [](Street& s) {
       s.Crate({-3, 0.5f, 0}).GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
     }},
    {"a crate falls on it",
     [](Street& s) {
       s.Crate({0.3f, 3, 0});
     }},
    {"a crate is put down touching it",
     [](Street& s) {
       s.Crate({1, 0.5f, 0});
     }},
    {"it is given a speed",
     [](Street& s) {
       s.body().SetVelocity({0, 0, 2});
     }},
    {"it is pushed",
     [](Street& s) {
       s.body().AddForce({0, 300, 0});
     }},
    {"it is spun",
     [](Street& s) {
       s.body().AddTorque({0, 5, 0}, ForceMode::Impulse);
     }},
    {"it is lifted by hand",
     [](Street& s) {
       MoveBy(s.crate->transform(), {0, 1, 0});
     }},
    {"it grows", [](Street& s) { s.crate->GetComponent<BoxCollider>()->SetSize(vec3(1.5f)); }},
    {"the ground sinks",
     [](Street& s) {
       MoveBy(s.ground.transform(), {0, -0.5f, 0});
     }},
    {"the ground is switched off", [](Street& s) { s.ground.SetActive(false); }},
    {"a plank appears under it, too high",
     [](Street& s) {
       s.Box("Plank", {0, 0.2f, 0}, {3, 0.2f, 3}, "Environment", false);
     }},
    {"the ground stops holding crates",
     [](Street& s) { s.world.physics().IgnoreLayerCollision("DestroyableObject", "Environment"); }},
    {"gravity turns",
     [](Street& s) {
       s.world.physics().gravity = {3, -9.81f, 0};
     }},
    {"its drag changes, then a push",
     [](Street& s) {
       s.body().drag = 5;
       s.body().SetVelocity({0, 0, 2});
     }},
};

TEST(Sleep, ABodyAtRestBehavesAsOneJustPutThereWhateverHappens) {
  for (const Happening& happening : kHappenings) {
    SCOPED_TRACE(happening.label);
    auto rested = std::make_unique<Street>();
    rested->crate = &rested->Crate({0, 0.5f, 0});
    Simulate(rested->world, 2);  // long enough to come to rest and sleep
    auto fresh = std::make_unique<Street>();
    fresh->crate = &fresh->Crate(rested->crate->transform().position());
    ASSERT_EQ(rested->body().velocity(), vec3(0.0f));

    for (Street* street : {rested.get(), fresh.get()}) happening.what(*street);
    // While it moves, and after it came to rest again.
    for (const float seconds : {0.1f, 1.0f}) {
      for (Street* street : {rested.get(), fresh.get()}) Simulate(street->world, seconds);
      EXPECT_EQ(rested->crate->transform().position(), fresh->crate->transform().position());
      EXPECT_EQ(rested->body().velocity(), fresh->body().velocity());
      EXPECT_EQ(rested->crate->transform().rotation(), fresh->crate->transform().rotation());
    }
  }
}

// A wall moved close beside a sleeping crate does not wake it, but the crate
// must know of it when it is pushed that way later.
TEST(Sleep, ACrateWokenLaterStopsAtAWallMovedBesideItWhileItSlept) {
  Street street;
  street.crate = &street.Crate({0, 0.5f, 0});
  GameObject& wall = street.Box("Wall", {0, 1, 30}, {4, 2, 0.2f}, "Environment", false);
  Simulate(street.world, 2);
  wall.transform().SetPosition({0, 1, 0.9f});  // its near side 0.3 m before the crate
  Simulate(street.world, 0.5f);
  ASSERT_EQ(street.crate->transform().position(), vec3(0, 0.5f, 0));
  street.body().SetVelocity({0, 0, 3});
  float deepest = 0;  // how far the crate's front ever went past the wall
  for (int frame = 0; frame < 30; ++frame) {
    Frames(street.world, 1);
    deepest = std::max(deepest, street.crate->transform().position().z + 0.5f - 0.8f);
  }
  EXPECT_LT(deepest, 1e-3f);
}

}  // namespace
}  // namespace kf::test
