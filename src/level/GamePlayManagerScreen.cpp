// The level's screen as its fighters reach it: health bars, the combo counter
// and pops on the HUD, and the rage meter; each skipped while the scene lacks it.
#include "arena/PowerUpScript.h"
#include "level/GamePlayManager.h"
#include "platform/ui/Widgets.h"
#include "screens/HUDScript.h"

namespace kf {

void GamePlayManager::ShowPlayerHealth(float maximum, float current) {
  if (HUDScript* hud = _hUDScript.Get()) hud->ChangePlayerHealth(maximum, current);
}

void GamePlayManager::ShowEnemyStatus(float maximum, float current, std::string_view name,
                                      GameObject& enemy) {
  if (HUDScript* hud = _hUDScript.Get()) hud->ChangeEnemyStatus(maximum, current, name, enemy);
}

void GamePlayManager::CountComboHit(int direction) {
  if (HUDScript* hud = _hUDScript.Get()) hud->HitTextEffect(direction);
}

void GamePlayManager::ShowInfo(std::string_view text, int direction) {
  if (HUDScript* hud = _hUDScript.Get()) hud->InfoTextEffect(text, direction);
}

void GamePlayManager::GainRage(float amount) {
  if (PowerUpScript* meter = _powerUpScript.Get()) meter->SetPowerUpBarValue(amount);
}

void GamePlayManager::ResetRage() {
  if (PowerUpScript* meter = _powerUpScript.Get()) meter->ResetUI();
}

void GamePlayManager::ShowPowerUpInfo() {
  if (PowerUpScript* meter = _powerUpScript.Get()) meter->ShowPowerUpInfo();
}

bool GamePlayManager::PressUltimateButton() {
  PowerUpScript* meter = _powerUpScript.Get();
  Button* button = meter ? meter->ultimateButton.Get() : nullptr;
  if (!button) return false;
  button->Click();
  return true;
}

}  // namespace kf
