// The physics of a busy brawl frame: 31 fighters and 12 props and weapons on a
// street, one fixed step, every fighter's hit-box query and its two ground rays
// (ground distance and shadow). Also counts heap allocations per frame, which
// must be zero once the street has settled.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "support/CountingAllocator.h"

namespace kf {
namespace {

constexpr int kFighters = 31;
constexpr int kProps = 6;
constexpr int kWeapons = 6;
constexpr float kStep = 0.02f;

struct Street {
  World world;
  std::vector<GameObject*> fighters;
  std::vector<BoxCollider*> found;

  GameObject& Box(const char* name, const char* layer, vec3 position, vec3 size, vec3 center,
                  bool body, bool kinematic) {
    GameObject& object = world.CreateObject(name);
    object.layer = Layers::NameToLayer(layer);
    object.transform().SetPosition(position);
    if (body) {
      Rigidbody& rigidbody = object.AddComponent<Rigidbody>();
      rigidbody.SetKinematic(kinematic);
      rigidbody.freezeRotation = !kinematic && object.layer != Layers::NameToLayer("Item");
    }
    BoxCollider& collider = object.AddComponent<BoxCollider>();
    collider.size = size;
    collider.center = center;
    return object;
  }

  Street() {
    Box("Ground", "Environment", {0, -0.5f, 50}, {12, 1, 120}, {}, false, false);
    Box("WallUp", "Environment", {-6.5f, 2, 50}, {1, 4, 120}, {}, false, false);
    Box("WallDown", "Environment", {6.5f, 2, 50}, {1, 4, 120}, {}, false, false);
    for (int i = 0; i < kFighters; ++i) {
      const vec3 at{-3.0f + 3.0f * static_cast<float>(i % 3), 0, 1.5f * static_cast<float>(i / 3)};
      fighters.push_back(&Box(i == 0 ? "Player" : "Enemy", i == 0 ? "Player" : "Enemy", at,
                              {0.8f, 1.8f, 0.6f}, {0, 0.9f, 0}, true, false));
    }
    for (int i = 0; i < kProps; ++i)
      Box("Crate", "DestroyableObject", {4.5f, 0.5f, 3.0f * static_cast<float>(i)}, vec3(1), {},
          true, true);
    for (int i = 0; i < kWeapons; ++i)
      Box("Bat", "Item", {-4.5f, 0.1f, 1.0f + 3.0f * static_cast<float>(i)}, {0.2f, 0.2f, 1}, {},
          true, false);
    found.reserve(64);
    for (int i = 0; i < 100; ++i) world.Frame(kStep);  // let everything settle on the ground
  }

  // What the fighters ask of the physics in one frame.
  void Queries(float& sink) {
    PhysicsWorld& physics = world.physics();
    const LayerMask hitMask = LayerMask::GetMask({"Enemy", "DestroyableObject"});
    const LayerMask environment = LayerMask::GetMask({"Environment"});
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      const vec3 root = fighters[i]->transform().position();
      const float direction = i % 2 ? 1.0f : -1.0f;
      physics.OverlapBox(root + vec3(0, 1, 0.75f * direction), {0.5f, 1.7f, 0.75f}, hitMask, found);
      RaycastHit hit;
      if (physics.Raycast(root + vec3(0, 0.2f, 0), {0, -1, 0}, 10, environment, hit))
        sink += hit.distance;
      if (physics.Raycast(root, {0, -1, 0}, 10, environment, hit)) sink += hit.point.y;
      sink += static_cast<float>(found.size());
    }
  }

  // The fighters' walk moves their roots between steps.
  void Walk(bool forward) {
    for (GameObject* fighter : fighters)
      fighter->transform().localPosition.z += forward ? 0.05f : -0.05f;
  }
};

void BM_BrawlFramePhysics(benchmark::State& state) {
  Street street;
  float sink = 0;
  bool forward = true;
  long frames = 0;
  const long allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    street.Walk(forward);
    forward = !forward;
    street.world.physics().Step(kStep);
    street.world.physics().DispatchContacts();
    street.Queries(sink);
    ++frames;
  }
  benchmark::DoNotOptimize(sink);
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - allocationsBefore) /
      static_cast<double>(frames);
}
BENCHMARK(BM_BrawlFramePhysics);

void BM_StepOnly(benchmark::State& state) {
  Street street;
  bool forward = true;
  for (auto _ : state) {
    street.Walk(forward);
    forward = !forward;
    street.world.physics().Step(kStep);
  }
}
BENCHMARK(BM_StepOnly);

void BM_QueriesOnly(benchmark::State& state) {
  Street street;
  float sink = 0;
  for (auto _ : state) street.Queries(sink);
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_QueriesOnly);

}  // namespace
}  // namespace kf

BENCHMARK_MAIN();
