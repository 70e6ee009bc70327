// The player's power-up and ultimate, as the animator's power-up and ultimate
// states run them: zoom in, speed up, light the hands; afterwards the camera,
// the speed and the music return.
#include "fighters/CharacterControl.h"
#include "fighters/FighterScene.h"
#include "fighters/PlayerControl.h"
#include "platform/scene/GameObject.h"

namespace kf {
namespace {

constexpr float kPoweredUpSpeed = 1.2f;

}  // namespace

void CharacterControl::PoweringUpStart() {
  _state = AnimStates::POWERINGUP;
  ZoomOutForPowerUp();
  PlayVoice("PowerUp");
  PlayMusic("PowerUp");
  if (FighterScene* scene = _gamePlayManager.Get()) {
    scene->ShowPowerUpInfo();
    scene->PowerUpColor(true);
  }
  ShowDustEffectLand();
  PowerUpStart();
}

void CharacterControl::PowerUpStart() {
  _powerUpSpeedMultiplyer = kPoweredUpSpeed;
  SetAnimFloat("IdleSpeed", _idle._animationSpeed * kPoweredUpSpeed);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed * kPoweredUpSpeed);
  SetPowerUpHandEffects(true);
}

// A power-up cut short (a blow after the grace time, a fighter that cannot
// start the ultimate now) ends at once: the speed, the hands, the colour and
// the music return and the meter empties, as after an ultimate.
void CharacterControl::PoweringUpEnd() {
  const bool ultimate = UltimateCombo();
  RestoreCamera();
  if (ultimate) return;
  PowerUpEnd();
  if (FighterScene* scene = _gamePlayManager.Get()) scene->ResetRage();
}

void CharacterControl::UltimateStart() {
  _state = AnimStates::POWERINGUP;
  ZoomOutForPowerUp();
  PlayVoice("PowerUp");
  PlayMusic("PowerUp");
}

void CharacterControl::UltimateEnd() { RestoreCamera(); }

void CharacterControl::ZoomOutForPowerUp() {
  if (FighterScene* scene = _gamePlayManager.Get()) scene->FrameCamera(CameraShot::PowerUp);
}

void CharacterControl::RestoreCamera() {
  if (FighterScene* scene = _gamePlayManager.Get()) scene->FrameCamera(CameraShot::Usual);
}

void CharacterControl::PowerUpEnd() {
  if (PlayerControl* player = _playerControl.Get()) player->_poweredUp = false;
  _powerUpSpeedMultiplyer = 1;
  SetAnimFloat("IdleSpeed", _idle._animationSpeed);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed);
  SetPowerUpHandEffects(false);
  FighterScene* scene = _gamePlayManager.Get();
  if (scene) scene->PowerUpColor(false);
  if (scene && scene->LevelIsOver()) return;
  if (scene && scene->SpecialBossScene())
    PlayMusic("SPBoss");
  else if (scene && scene->BossInTheScene())
    PlayMusic("Boss");
  else
    PlayMusic("Game");
}

void CharacterControl::SetPowerUpHandEffects(bool on) {
  if (GameObject* left = powerUpEffectLeft.Get()) left->SetActive(on);
  if (GameObject* right = powerUpEffectRight.Get()) right->SetActive(on);
}

}  // namespace kf
