#pragma once
// Makes the camera and hit-feedback components nameable in templates
// ("CamFollow", "CamShake", "Flicker", …), with the scene camera and the
// skinned mesh they work on.
namespace kf {

void RegisterArenaComponents();

}  // namespace kf
