#pragma once
// A physics body on its object: the world steps dynamic bodies (gravity, drag,
// forces, collisions) and writes their placement back; a kinematic body
// follows its object's transform (a weapon held in a hand moves with the hand).
// The body's boxes are the colliders on its object and on children without a
// body of their own.
#include "platform/core/Math.h"
#include "platform/physics/Box.h"
#include "platform/scene/Component.h"

namespace kf {

class PhysicsWorld;

enum class ForceMode {
  Force,           // velocity change = force × step ÷ mass, in the next step
  Acceleration,    // velocity change = acceleration × step
  Impulse,         // velocity change = impulse ÷ mass
  VelocityChange,  // velocity change as given
};

class Rigidbody final : public Component {
 public:
  explicit Rigidbody(GameObject& owner);
  ~Rigidbody() override;

  float drag = 0.0f;          // linear damping per second
  float angularDrag = 0.05f;  // angular damping per second
  bool useGravity = true;
  bool freezeRotation = false;
  float maxAngularVelocity = 7.0f;  // radians per second

  float mass() const { return mass_; }
  // A mass must be positive; anything else is logged and the mass kept.
  void SetMass(float mass);

  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);

  // World-space velocities (radians per second for the angular one).
  vec3 velocity() const { return velocity_; }
  void SetVelocity(vec3 velocity) { velocity_ = velocity; }
  vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(vec3 angularVelocity) { angularVelocity_ = angularVelocity; }

  // Applied in the next physics step; ignored by kinematic bodies.
  void AddForce(vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(vec3 torque, ForceMode mode = ForceMode::Force);
  // A torque given in the body's own axes.
  void AddRelativeTorque(vec3 torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Nothing moves it, turns it or is about to push it (asked of every body in
  // every step).
  bool IsStill() const {
    return IsZero(velocity_) & IsZero(angularVelocity_) & IsZero(pendingVelocityChange_) &
           IsZero(pendingTorqueImpulse_) & IsZero(pendingAngularVelocityChange_);
  }
  PhysicsWorld& physics_;
  int slot_ = -1;  // its place in the physics world's arrays, kept by the world
  float mass_ = 1.0f;
  bool kinematic_ = false;
  vec3 velocity_{0.0f};
  vec3 angularVelocity_{0.0f};
  // What the next step adds: a velocity change, and a torque impulse that the
  // step turns into an angular velocity change through the body's inertia.
  vec3 pendingVelocityChange_{0.0f};
  vec3 pendingTorqueImpulse_{0.0f};
  vec3 pendingAngularVelocityChange_{0.0f};
};

}  // namespace kf
