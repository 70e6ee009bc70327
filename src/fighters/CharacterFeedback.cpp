// What a fighter asks of the scene's feedback pieces, all reached through the
// level: the sound and music players, the camera's shake, pushes and
// hit-stop, the floating damage numbers, and the phone's haptic pulses. A
// piece missing from the scene is skipped.
#include <string>

#include "arena/CamFollow.h"
#include "arena/CamShake.h"
#include "arena/CamSlowMotionDelay.h"
#include "arena/FloatingDamage.h"
#include "arena/FloatingDamagePool.h"
#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/services/SystemBridge.h"

namespace kf {

// Listeners (tools, tests) hear every request, with or without a player.
void CharacterControl::PlaySFX(std::string_view sound) {
  if (soundRequested) soundRequested(sound);
  if (GamePlayManager* level = _gamePlayManager.Get())
    if (MakeNoise* noise = level->_makeNoise.Get()) noise->PlaySFX(sound);
}

void CharacterControl::PlayVoice(std::string_view sound) {
  PlaySFX(_femalePrefix + std::string(sound));
}

void CharacterControl::PlayMusic(std::string_view music) {
  if (musicRequested) musicRequested(music);
  if (GamePlayManager* level = _gamePlayManager.Get())
    if (GiveMeTheMusic* player = level->_giveMeTheMusic.Get()) player->PlayMusic(music);
}

void CharacterControl::ShakeCamera(float amount) {
  if (GamePlayManager* level = _gamePlayManager.Get())
    if (CamShake* shake = level->_camShake.Get()) shake->DoShake(amount);
}

void CharacterControl::PushCamera(float amount) {
  if (GamePlayManager* level = _gamePlayManager.Get())
    if (CamFollow* camera = level->_camFollow.Get()) camera->TemproraryEffect(amount);
}

void CharacterControl::StopTime(float seconds) {
  if (GamePlayManager* level = _gamePlayManager.Get())
    if (CamSlowMotionDelay* hitStop = level->_camSlowMotionDelay.Get())
      hitStop->StartSlowMotionDelay(seconds);
}

// A number over the fighter, from the level's pool of numbers (made from its
// template on first need).
void CharacterControl::ShowFloatingDamage(float value) {
  GamePlayManager* level = _gamePlayManager.Get();
  if (!level || level->floatDamageTemplate.empty()) return;
  FloatingDamagePool* pool = level->GetComponent<FloatingDamagePool>();
  if (!pool) pool = &level->gameObject().AddComponent<FloatingDamagePool>();
  pool->templatePath = level->floatDamageTemplate;
  if (FloatingDamage* damage = pool->Take(transform().position()))
    damage->StartBaseAnimation(value, !IsPlayer(), _direction);
}

void CharacterControl::HapticPulse(bool strong) {
  if (strong)
    SystemBridge::Current().HapticStrong();
  else
    SystemBridge::Current().HapticLight();
}

}  // namespace kf
