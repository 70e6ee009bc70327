// The physics of a busy brawl frame: 31 fighters and 12 props and weapons on a
// street, one fixed step, every fighter's hit-box query and its two ground rays
// (ground distance and shadow). Also counts heap allocations per frame, which
// must be zero once the street has settled. Beside it the same frame done by a
// plain hand-written layer (support/PlainStreetPhysics.h), the yardstick the
// engine's physics must not be slower than; run both in one run to compare.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "support/BrawlStreet.h"
#include "support/CountingAllocator.h"
#include "support/PlainStreetPhysics.h"

namespace kf {
namespace {

using bench::BrawlBox;
using bench::BrawlBoxKind;

struct Street {
  World world;
  std::vector<GameObject*> fighters;
  std::vector<BoxCollider*> found;

  GameObject& Add(const BrawlBox& box) {
    GameObject& object = world.CreateObject(box.name);
    object.SetLayer(Layers::NameToLayer(box.layer));
    object.transform().SetPosition(box.position);
    if (box.kind != BrawlBoxKind::Still) {
      Rigidbody& rigidbody = object.AddComponent<Rigidbody>();
      rigidbody.SetKinematic(box.kind == BrawlBoxKind::Kinematic);
      rigidbody.freezeRotation =
          box.kind == BrawlBoxKind::Dynamic && object.layer() != Layers::NameToLayer("Item");
    }
    BoxCollider& collider = object.AddComponent<BoxCollider>();
    collider.SetSize(box.size);
    collider.SetCenter(box.center);
    return object;
  }

  Street() {
    for (const BrawlBox& box : bench::BrawlStreetBoxes()) {
      GameObject& object = Add(box);
      if (box.fighter) fighters.push_back(&object);
    }
    found.reserve(64);
    for (int i = 0; i < 100; ++i) world.Frame(bench::kBrawlStep);  // settle on the ground
  }

  // What the fighters ask of the physics in one frame.
  void Queries(float& sink) {
    PhysicsWorld& physics = world.physics();
    const LayerMask hitMask = LayerMask::GetMask({"Enemy", "DestroyableObject"});
    const LayerMask environment = LayerMask::GetMask({"Environment"});
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      const vec3 root = fighters[i]->transform().position();
      const float direction = i % 2 ? 1.0f : -1.0f;
      const vec3 offset = bench::kBrawlHitBoxOffset * vec3(1, 1, direction);
      physics.OverlapBox(root + offset, bench::kBrawlHitBoxHalf, hitMask, found);
      sink += static_cast<float>(found.size());
      RaycastHit hit;
      if (physics.Raycast(root + vec3(0, bench::kBrawlGroundRayLift, 0), {0, -1, 0},
                          bench::kBrawlRayLength, environment, hit))
        sink += hit.distance;
      if (physics.Raycast(root, {0, -1, 0}, bench::kBrawlRayLength, environment, hit))
        sink += hit.distance;
    }
  }

  // The fighters' walk moves their roots between steps.
  void Walk(bool forward) {
    for (GameObject* fighter : fighters) {
      Transform& place = fighter->transform();
      place.SetLocalPosition(place.localPosition() +
                             vec3(0, 0, forward ? bench::kBrawlWalk : -bench::kBrawlWalk));
    }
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
    street.world.physics().Step(bench::kBrawlStep);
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

// The same frame through the hand-written layer.
void BM_PlainBrawlFramePhysics(benchmark::State& state) {
  bench::PlainStreetPhysics street;
  float sink = 0;
  bool forward = true;
  for (auto _ : state) {
    street.Walk(forward);
    forward = !forward;
    street.Step(bench::kBrawlStep);
    street.Queries(sink);
  }
  benchmark::DoNotOptimize(sink);
  state.counters["contacts begun"] = street.contactsBegun();
}
BENCHMARK(BM_PlainBrawlFramePhysics);

void BM_StepOnly(benchmark::State& state) {
  Street street;
  bool forward = true;
  for (auto _ : state) {
    street.Walk(forward);
    forward = !forward;
    street.world.physics().Step(bench::kBrawlStep);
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
