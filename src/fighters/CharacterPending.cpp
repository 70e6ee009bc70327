// Operations of features that arrive later — grabs, weapons and props — which
// clip events, the frame, attacks and hits already call. Each does nothing
// until its feature is built (a weapon action never acts: no weapon is held).
#include "fighters/CharacterControl.h"

namespace kf {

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
bool CharacterControl::WeaponAction() { return false; }
void CharacterControl::DropWeapon() {}
void CharacterControl::LiftDrop() {}

}  // namespace kf
