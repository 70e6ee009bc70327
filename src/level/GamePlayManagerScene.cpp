// The level as the scene its fighters live in: their feedback goes to the
// scene's pieces the level holds (sound player, camera rig, colour effect,
// floating numbers), each skipped while the scene lacks it.
#include "arena/CamFollow.h"
#include "arena/CamShake.h"
#include "arena/CamSlowMotionDelay.h"
#include "arena/ColorEffectScript.h"
#include "arena/FloatingDamage.h"
#include "arena/FloatingDamagePool.h"
#include "arena/SlowMotion.h"
#include "audio/MakeNoise.h"
#include "level/GamePlayManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/services/SystemBridge.h"

namespace kf {

void GamePlayManager::PlaySFX(std::string_view sound) {
  if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX(sound);
}

void GamePlayManager::ShakeCamera(float amount) {
  if (CamShake* shake = _camShake.Get()) shake->DoShake(amount);
}

void GamePlayManager::PushCamera(float amount) {
  if (CamFollow* camera = _camFollow.Get()) camera->TemproraryEffect(amount);
}

void GamePlayManager::FrameCamera(CameraShot shot) {
  CamFollow* camera = _camFollow.Get();
  if (!camera) return;
  switch (shot) {
    case CameraShot::Close:
      camera->CloserEffect();
      return;
    case CameraShot::PowerUp:
      camera->PowerUpEffect();
      return;
    case CameraShot::Usual:
      if (_bossInTheScene)
        camera->BossEffect();
      else
        camera->Reset();
      return;
  }
}

void GamePlayManager::StopTime(float seconds) {
  if (CamSlowMotionDelay* hitStop = _camSlowMotionDelay.Get())
    hitStop->StartSlowMotionDelay(seconds);
}

// A hit-stop overrides a hint's slow motion while it runs (and puts the slow
// motion's scale back at its end).
float GamePlayManager::TimeScaleOfRunningEffects() const {
  if (const CamSlowMotionDelay* hitStop = _camSlowMotionDelay.Get(); hitStop && hitStop->running())
    return hitStop->slowMotionTimeScale;
  if (SlowMotion::Active()) return SlowMotion::AppliedScale();
  return 1;
}

void GamePlayManager::EndTimeEffects() {
  if (!SlowMotion::Active()) return;
  world().time().timeScale = SlowMotion::AppliedScale();
  SlowMotion::StopNow();
}

void GamePlayManager::PowerUpColor(bool on) {
  ColorEffectScript* colour = _colorEffectScript.Get();
  if (!colour) return;
  if (on)
    colour->PowerUpEffect();
  else
    colour->DisableEffect();
}

// The numbers come from a pool beside the manager, made from its template
// (filled at set-up, grown if a fight ever needs more at once).
FloatingDamagePool* GamePlayManager::DamageNumbers() {
  if (floatDamageTemplate.empty()) return nullptr;
  FloatingDamagePool* pool = GetComponent<FloatingDamagePool>();
  if (!pool) pool = &gameObject().AddComponent<FloatingDamagePool>();
  pool->templatePath = floatDamageTemplate;
  return pool;
}

void GamePlayManager::ShowFloatingDamage(vec3 at, float value, bool overEnemy, int direction) {
  FloatingDamagePool* pool = DamageNumbers();
  if (!pool) return;
  if (FloatingDamage* damage = pool->Take(at))
    damage->StartBaseAnimation(value, overEnemy, direction);
}

void GamePlayManager::HapticPulse(bool strong) {
  if (strong)
    SystemBridge::Current().HapticStrong();
  else
    SystemBridge::Current().HapticLight();
}

}  // namespace kf
