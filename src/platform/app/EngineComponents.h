#pragma once
// Makes the engine's own component types nameable in templates ("Animator",
// "Rigidbody", "BoxCollider", the screen widgets) with their authored fields.
namespace kf {

void RegisterEngineComponents();

}  // namespace kf
