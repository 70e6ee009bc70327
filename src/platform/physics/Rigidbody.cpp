/*
 * Gathers the pushes a body receives between physics steps and tells the physics world when the
 * body appears, changes kind, is switched on or off, or goes. Each push is reduced on arrival to a
 * velocity change, a torque impulse or an angular velocity change and summed.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace kf {

Rigidbody::Rigidbody(GameObject& owner) : Component(owner), physics_(owner.world().physics()) {
  physics_.Add(*this);
}

Rigidbody::~Rigidbody() { physics_.Remove(*this); }

void Rigidbody::SetMass(float mass) {
  // The negated comparison also refuses NaN, which fails every comparison; AddForce divides by
  // this mass.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Error("[Rigidbody] mass must be positive, not " + ShortestText(mass) + " (" +
               gameObject().name + ")");
    return;
  }
  mass_ = mass;
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // Pushes gathered so far are dropped on a switch in either direction; the velocities stay.
  pendingVelocityChange_ = pendingTorqueImpulse_ = pendingAngularVelocityChange_ = vec3(0.0f);
  physics_.BodyChanged(*this);
}

void Rigidbody::AddForce(vec3 force, ForceMode mode) {
  if (kinematic_) return;
  const float step = world().time().fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force:
      // Force 10 with step 0.02 and mass 2 adds 10 × 0.02 / 2 = 0.1; a later SetMass does not
      // rescale it.
      pendingVelocityChange_ += force * step / mass_;
      break;
    case ForceMode::Acceleration:
      pendingVelocityChange_ += force * step;
      break;
    case ForceMode::Impulse:
      pendingVelocityChange_ += force / mass_;
      break;
    case ForceMode::VelocityChange:
      pendingVelocityChange_ += force;
      break;
  }
}

void Rigidbody::AddTorque(vec3 torque, ForceMode mode) {
  if (kinematic_) return;
  const float step = world().time().fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force:
      pendingTorqueImpulse_ += torque * step;
      break;
    case ForceMode::Acceleration:
      pendingAngularVelocityChange_ += torque * step;
      break;
    case ForceMode::Impulse:
      pendingTorqueImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      pendingAngularVelocityChange_ += torque;
      break;
  }
}

void Rigidbody::AddRelativeTorque(vec3 torque, ForceMode mode) {
  // Turned into world axes with the rotation at the time of the call.
  AddTorque(transform().rotation() * torque, mode);
}

void Rigidbody::OnEnable() { physics_.BodyChanged(*this); }
void Rigidbody::OnDisable() { physics_.BodyChanged(*this); }

}  // namespace kf
