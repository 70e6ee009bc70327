// What a fighter asks of the scene's feedback pieces, all reached through the
// scene around it: the sound and music players, the camera's shake, pushes and
// hit-stop, the floating damage numbers, and the phone's haptic pulses. A
// fighter without a scene plays none of them.
#include <string>

#include "fighters/CharacterControl.h"
#include "fighters/FighterScene.h"

namespace kf {

// Listeners (tools, tests) hear every request, with or without a player.
void CharacterControl::PlaySFX(std::string_view sound) {
  if (soundRequested) soundRequested(sound);
  if (FighterScene* scene = _gamePlayManager.Get()) scene->PlaySFX(sound);
}

void CharacterControl::PlayVoice(std::string_view sound) {
  PlaySFX(_femalePrefix + std::string(sound));
}

void CharacterControl::PlayMusic(std::string_view music) {
  if (musicRequested) musicRequested(music);
  if (FighterScene* scene = _gamePlayManager.Get()) scene->PlayMusic(music);
}

void CharacterControl::ShakeCamera(float amount) {
  if (FighterScene* scene = _gamePlayManager.Get()) scene->ShakeCamera(amount);
}

void CharacterControl::PushCamera(float amount) {
  if (FighterScene* scene = _gamePlayManager.Get()) scene->PushCamera(amount);
}

void CharacterControl::StopTime(float seconds) {
  if (FighterScene* scene = _gamePlayManager.Get()) scene->StopTime(seconds);
}

void CharacterControl::ShowFloatingDamage(float value) {
  if (FighterScene* scene = _gamePlayManager.Get())
    scene->ShowFloatingDamage(transform().position(), value, !IsPlayer(), _direction);
}

void CharacterControl::HapticPulse(bool strong) {
  if (FighterScene* scene = _gamePlayManager.Get()) scene->HapticPulse(strong);
}

}  // namespace kf
