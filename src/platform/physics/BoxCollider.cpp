/*
 * Reports the collider's creation, destruction, enabling, disabling and resizing to its physics
 * world, and asks that world for its body and bounds.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace kf {

// The world is kept by reference and must outlive the collider, whose destructor still calls it.
BoxCollider::BoxCollider(GameObject& owner) : Component(owner), physics_(owner.world().physics()) {
  physics_.Add(*this);
}

BoxCollider::~BoxCollider() { physics_.Remove(*this); }

void BoxCollider::SetCenter(vec3 center) {
  // Compared by bits, so a change from 0 to -0 is still passed on.
  if (SameBits(center, center_)) return;
  center_ = center;
  physics_.ColliderResized(*this);
}

void BoxCollider::SetSize(vec3 size) {
  if (SameBits(size, size_)) return;
  size_ = size;
  physics_.ColliderResized(*this);
}

Rigidbody* BoxCollider::attachedRigidbody() const { return physics_.AttachedBody(*this); }
Box BoxCollider::bounds() const { return physics_.Bounds(*this); }

void BoxCollider::OnEnable() { physics_.ColliderEnabled(*this); }
void BoxCollider::OnDisable() { physics_.ColliderDisabled(*this); }

}  // namespace kf
