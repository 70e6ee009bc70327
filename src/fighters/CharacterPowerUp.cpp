// The player's power-up and ultimate, as the animator's power-up and ultimate
// states run them: zoom in, speed up, light the hands; afterwards the camera,
// the speed and the music return.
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
  // The camera zoom, the rage meter's text and the colour effect join with
  // the camera, the rage meter and the screen effects.
  PlayVoice("PowerUp");
  PlayMusic("PowerUp");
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
  PlayVoice("PowerUp");
  PlayMusic("PowerUp");
}

void CharacterControl::UltimateEnd() { RestoreCamera(); }

// The camera's framing returns with the camera itself; nothing to restore yet.
void CharacterControl::RestoreCamera() {}

void CharacterControl::PowerUpEnd() {
  if (PlayerControl* player = _playerControl.Get()) player->_poweredUp = false;
  _powerUpSpeedMultiplyer = 1;
  SetAnimFloat("IdleSpeed", _idle._animationSpeed);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed);
  SetPowerUpHandEffects(false);
  const GamePlayManager* level = _gamePlayManager.Get();
  if (level && level->_gameOver) return;
  if (level && level->SpecialBossScene()) PlayMusic("SPBoss");
  else if (level && level->_bossInTheScene) PlayMusic("Boss");
  else PlayMusic("Game");
}

void CharacterControl::SetPowerUpHandEffects(bool on) {
  if (GameObject* left = powerUpEffectLeft.Get()) left->SetActive(on);
  if (GameObject* right = powerUpEffectRight.Get()) right->SetActive(on);
}

}  // namespace kf
