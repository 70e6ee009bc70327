#include "platform/physics/PhysicsWorld.h"

namespace kf {

void PhysicsWorld::Step(float) { (void)world_; }
void PhysicsWorld::DispatchContacts() {}

}  // namespace kf
