#pragma once
// What the orange and the banana share: a small body that pops out when it
// spawns, may be picked up 1 s later, and is picked by the player's fighter
// (never an enemy) within its range. Picking shows the pickup's second child,
// unparented so that it plays on, and switches the pickup off.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class BoxCollider;
class Fields;
class FighterScene;
class Rigidbody;

class Pickup : public Component {
 public:
  using Component::Component;

  Handle<FighterScene> _gamePlayManager;  // the level, or what stands in for it
  float _pickUpRange = 0;
  Handle<GameObject> _pickUpEffect;
  Transform* _myTransform = nullptr;
  Handle<Rigidbody> _myRigidBody;
  Handle<BoxCollider> ownBox_;  // kept inside the street
  bool _pickable = false;

  void SetPickable() { _pickable = true; }

  void ReadFields(const Fields& fields);
  void Awake() override;
  void Update() override;

  // Delayed-call name.
  static constexpr std::string_view kSetPickable = "SetPickable";
  static constexpr float kPickableAfter = 1;

 protected:
  // Activates the pickup at the place, pushes it once and makes it pickable 1 s later.
  void Pop(vec3 position, vec3 force);
  // The level's side of the pick-up.
  virtual void Picked(FighterScene& scene) = 0;
  // How far inside the street's ends it keeps in a special boss level.
  virtual float StreetEndInset() const = 0;
};

}  // namespace kf
