/*
 * Binds four component classes to string names through RegisterComponent; a name here must match
 * the one written in the templates.
 */
#include "arena/PickupComponents.h"

#include "arena/Banana.h"
#include "arena/BreakableObj.h"
#include "arena/Orange.h"
#include "arena/Weapons.h"
#include "platform/scene/ComponentRegistry.h"

namespace kf {

void RegisterPickupComponents() {
  RegisterComponent<Weapons>("Weapons");
  RegisterComponent<BreakableObj>("BreakableObj");
  RegisterComponent<Banana>("Banana");
  RegisterComponent<Orange>("Orange");
}

}  // namespace kf
