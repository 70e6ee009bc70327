#pragma once
// Makes weapons, props and pickups nameable in templates ("Weapons",
// "BreakableObj", "Banana", "Orange").
namespace kf {

void RegisterPickupComponents();

}  // namespace kf
