#pragma once
// The street's physics (placeholder until the physics layer lands).
namespace kf {

class World;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(world) {}
  // One fixed step: read transforms, move bodies, resolve, write transforms back.
  void Step(float fixedDeltaTime);
  // Hands the contacts that began or ended during this frame's steps to the
  // components of both objects.
  void DispatchContacts();

 private:
  World& world_;
};

}  // namespace kf
