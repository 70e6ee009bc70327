#pragma once
// The currency pickup. The level makes every orange it can drop at set-up and
// keeps them hidden in its pool; a dying enemy or a breaking prop spawns
// them from there, each worth `_orangeCount`.
#include "arena/Pickup.h"

namespace kf {

class Orange : public Pickup {
 public:
  explicit Orange(GameObject& owner) : Pickup(owner) { _pickUpRange = 1.5f; }

  int _orangeCount = 1;

  // Pops out in any direction along the street.
  void Spawn(vec3 position);

  void ReadFields(const Fields& fields);

 protected:
  void Picked(FighterScene& scene) override;
  float StreetEndInset() const override { return 0; }
};

}  // namespace kf
