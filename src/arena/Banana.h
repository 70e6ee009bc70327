#pragma once
// The heal pickup a broken prop may drop: the player's fighter that picks it
// up heals by `_healthPercent` of its maximum health. The level keeps a list
// of the bananas lying in the street.
#include "arena/Pickup.h"

namespace kf {

class Banana : public Pickup {
 public:
  explicit Banana(GameObject& owner) : Pickup(owner) { _pickUpRange = 1.2f; }

  float _healthPercent = 0;

  void Spawn(vec3 position, int direction);

  void ReadFields(const Fields& fields);
  void Awake() override;

 protected:
  void Picked(FighterScene& scene) override;
  float StreetEndInset() const override { return 1; }
};

}  // namespace kf
