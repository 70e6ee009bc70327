// The player's power-up and ultimate, as the animator's power-up and ultimate
// states run them: zoom in, speed up, light the hands; afterwards the camera,
// the speed and the music return.
#include "arena/CamFollow.h"
#include "arena/ColorEffectScript.h"
#include "fighters/CharacterControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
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
  // The rage meter's text joins with the rage meter.
  if (GamePlayManager* level = _gamePlayManager.Get())
    if (ColorEffectScript* colour = level->_colorEffectScript.Get()) colour->PowerUpEffect();
  ShowDustEffectLand();
  PowerUpStart();
}

void CharacterControl::PowerUpStart() {
  _powerUpSpeedMultiplyer = kPoweredUpSpeed;
  SetAnimFloat("IdleSpeed", _idle._animationSpeed * kPoweredUpSpeed);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed * kPoweredUpSpeed);
  SetPowerUpHandEffects(true);
}

void CharacterControl::PoweringUpEnd() {
  UltimateCombo();
  RestoreCamera();
}

void CharacterControl::UltimateStart() {
  _state = AnimStates::POWERINGUP;
  ZoomOutForPowerUp();
  PlayVoice("PowerUp");
  PlayMusic("PowerUp");
}

void CharacterControl::UltimateEnd() { RestoreCamera(); }

void CharacterControl::ZoomOutForPowerUp() {
  GamePlayManager* level = _gamePlayManager.Get();
  CamFollow* camera = level ? level->_camFollow.Get() : nullptr;
  if (!camera) return;
  camera->_distanceToTargetT = CamFollow::kPowerUpFraming.distance;
  camera->_heightOffsetT = CamFollow::kPowerUpFraming.height;
}

// The boss framing while a boss is on stage, else the normal one without any
// temporary push.
void CharacterControl::RestoreCamera() {
  GamePlayManager* level = _gamePlayManager.Get();
  CamFollow* camera = level ? level->_camFollow.Get() : nullptr;
  if (!camera) return;
  if (level->_bossInTheScene) {
    camera->_distanceToTargetT = camera->_distanceToTargetB;
    camera->_heightOffsetT = camera->_heightOffsetB;
    return;
  }
  camera->_distanceToTargetT = camera->_distanceToTarget;
  camera->_heightOffsetT = camera->_heightOffset;
  camera->_dt = 0;
  camera->_dh = 0;
}

void CharacterControl::PowerUpEnd() {
  if (PlayerControl* player = _playerControl.Get()) player->_poweredUp = false;
  _powerUpSpeedMultiplyer = 1;
  SetAnimFloat("IdleSpeed", _idle._animationSpeed);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed);
  SetPowerUpHandEffects(false);
  GamePlayManager* level = _gamePlayManager.Get();
  if (level)
    if (ColorEffectScript* colour = level->_colorEffectScript.Get()) colour->DisableEffect();
  if (level && level->_gameOver) return;
  if (level && level->SpecialBossScene())
    PlayMusic("SPBoss");
  else if (level && level->_bossInTheScene)
    PlayMusic("Boss");
  else
    PlayMusic("Game");
}

void CharacterControl::SetPowerUpHandEffects(bool on) {
  if (GameObject* left = powerUpEffectLeft.Get()) left->SetActive(on);
  if (GameObject* right = powerUpEffectRight.Get()) right->SetActive(on);
}

}  // namespace kf
