#pragma once
// Makes every fighter component type nameable in templates ("CharacterControl",
// "PlayerControl", "EnemyControl", "AnimationEvents", "FighterColours") and every fighter state
// hook nameable in animation controllers. Run it before the first fighter
// template or controller is loaded: a controller makes its hooks when loaded.
namespace kf {

void RegisterFighterComponents();

}  // namespace kf
