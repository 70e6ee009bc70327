#pragma once
// An axis-aligned box on its object, on the object's layer. Its centre and
// size are in the object's space, scaled by its lossy scale; a rotated
// object keeps an unrotated box (a spinning weapon turns for the look only).
// A collider without a body (on its object or a parent) is static.
#include "platform/core/Math.h"
#include "platform/physics/Box.h"
#include "platform/scene/Component.h"

namespace kf {

class PhysicsWorld;
class Rigidbody;

class BoxCollider final : public Component {
 public:
  explicit BoxCollider(GameObject& owner);
  ~BoxCollider() override;

  // Set through these, so that the physics reads the box again only when it
  // changed.
  vec3 center() const { return center_; }
  void SetCenter(vec3 center);
  vec3 size() const { return size_; }
  void SetSize(vec3 size);

  // The body that moves this box, or null for a static one.
  Rigidbody* attachedRigidbody() const;
  // The box in world space as the physics last saw it.
  Box bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld& physics_;
  vec3 center_{0.0f};
  vec3 size_{1.0f};
  int slot_ = -1;  // its place in the physics world's arrays, kept by the world
};

}  // namespace kf
