// Operations of features that arrive later — attacks and hits, grabs, weapons
// and props — which clip events and the frame already call. Each does nothing
// until its feature is built.
#include "fighters/CharacterControl.h"

namespace kf {

void CharacterControl::Check4Hit() {}
void CharacterControl::WeaponPicked() {}
void CharacterControl::WeaponThrowed() {}
void CharacterControl::GrabHit() {}
void CharacterControl::GrabReaction() {}
void CharacterControl::Lifting() {}
void CharacterControl::Lifted() {}
void CharacterControl::LiftThrowed() {}
void CharacterControl::LiftThrow() {}
void CharacterControl::CheckWeaponInRange() {}
void CharacterControl::CheckGrab() {}
void CharacterControl::AlreadyHasWeapon() {}
void CharacterControl::UltimateCombo() {}

}  // namespace kf
