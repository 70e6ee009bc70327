/*
 * Keeps the rage meter, the ultimate button and the one-time hint in step. SetPowerUpBarValue
 * fills the bar and arms button and player at the top; Ultimate passes a press on to the player;
 * ResetUI brings the widgets back to empty. Each frame Update compares the bar with
 * _ultimateHintActive to open or close the hint. The level of the meter is held in the bar's
 * fillAmount, so without a bar it reads 0.
 */
#include "arena/PowerUpScript.h"

#include <algorithm>

#include "arena/SlowMotion.h"
#include "fighters/AnimStates.h"
#include "fighters/CharacterControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Log.h"
#include "platform/storage/PlainStore.h"
#include "progression/DataFunctions.h"
#include "screens/ButtonPulse.h"
#include "screens/HintPointer.h"
#include "screens/PanelWidgets.h"

namespace kf {
namespace {

GameObject* ObjectOf(const Handle<Button>& button) {
  Button* found = button.Get();
  return found ? &found->gameObject() : nullptr;
}

}  // namespace

void PowerUpScript::ReadFields(const Fields& fields) {
  _powerUpInfoText = panel::RequiredWidget<Text>(fields, "_powerUpInfoText");
  _powerUpBar = panel::RequiredWidget<Image>(fields, "_powerUpBar");
  ultimateButton = panel::RequiredWidget<Button>(fields, "ultimateButton");
}

void PowerUpScript::Awake() {
  if (Button* button = ultimateButton.Get())
    button->AddListener("Ultimate", [this] { Ultimate(); });
  ButtonPulse::Prepare(ObjectOf(ultimateButton));  // the hint pulses it in a fight
  ResetUI();
}

void PowerUpScript::Update() { UpdateUltimateHint(); }

void PowerUpScript::SetPowerUpBarValue(float value) {
  Image* bar = _powerUpBar.Get();
  if (!bar) return;
  bar->fillAmount = std::clamp(bar->fillAmount + value, 0.0f, 1.0f);
  // The clamp returns exactly 1 at the top, so the equality test is reliable: 0.9 + 0.25 becomes 1
  // and arms, 0.5 + 0.25 stays at 0.75 and returns.
  if (bar->fillAmount != 1) return;
  if (GamePlayManager* level = _gamePlayManager.Get())
    if (PlayerControl* player = level->_playerControl.Get()) player->_powerUpCharacter = true;
  if (Button* button = ultimateButton.Get()) button->interactable = true;
}

float PowerUpScript::GetBarPercent() const {
  const Image* bar = _powerUpBar.Get();
  return bar ? bar->fillAmount * 100 : 0;
}

void PowerUpScript::ResetUI() {
  HideUltimateHint();
  if (Text* info = _powerUpInfoText.Get()) info->gameObject().SetActive(false);
  if (Image* bar = _powerUpBar.Get()) bar->fillAmount = 0;
  if (Button* button = ultimateButton.Get()) button->interactable = false;
}

void PowerUpScript::ShowPowerUpInfo() {
  if (Text* info = _powerUpInfoText.Get()) info->gameObject().SetActive(true);
}

void PowerUpScript::Show() { SetPanelShown(true); }
void PowerUpScript::Hide() { SetPanelShown(false); }

void PowerUpScript::SetPanelShown(bool shown) {
  GameObject* button = ObjectOf(ultimateButton);
  Transform* panel = button ? button->transform().parent() : nullptr;
  if (panel) panel->gameObject().SetActive(shown);
}

// A press counts as a use even when the fighter cannot fire now; the meter
// then stays full and the button armed.
void PowerUpScript::Ultimate() {
  // Closed first, so the hint's slow motion is stopped before the skill is asked for, and also
  // when there is no level.
  HideUltimateHint();
  GamePlayManager* level = _gamePlayManager.Get();
  if (!level) return;
  level->ReportUltimateUsed();
  if (PlayerControl* player = level->_playerControl.Get()) player->UltimateSkill();
}

void PowerUpScript::UpdateUltimateHint() {
  const GamePlayManager* level = _gamePlayManager.Get();
  const PlayerControl* player = level ? level->_playerControl.Get() : nullptr;
  // HintMayShow follows these handles without checking them, so it relies on this return.
  if (!player || !player->_characterControl) return;
  const Image* bar = _powerUpBar.Get();
  const bool full = bar && bar->fillAmount >= 1;
  if (_ultimateHintActive) {
    if (!full) HideUltimateHint();
    return;
  }
  if (full && HintMayShow()) ShowUltimateHint();
}

bool PowerUpScript::HintMayShow() const {
  const GamePlayManager* level = _gamePlayManager.Get();
  const PlayerControl* player = level->_playerControl.Get();
  const CharacterControl* fighter = player->_characterControl.Get();
  // The fighter must stand idle, so the hint does not slow time in the middle of a move; a missing
  // key reads as 0, meaning not yet shown.
  return !level->_gameOver && !level->_levelCompleted && player->_powerUpCharacter &&
         fighter->_state == AnimStates::IDLE &&
         DataFunctions::Plain().GetInt(PP_HintUltShown, 0) != 1;
}

void PowerUpScript::ShowUltimateHint() {
  _ultimateHintActive = true;
  PlainStore& plain = DataFunctions::Plain();
  // Stored and saved before the hint is shown, so quitting while it is open still counts as having
  // seen it.
  plain.SetInt(PP_HintUltShown, 1);
  plain.Save();
  ButtonPulse::SetPulse(ObjectOf(ultimateButton), true);
  SlowMotion::Play(world(), kHintSlowMotionScale, kHintSlowMotionSeconds);
  HintPointer::ShowUI(ObjectOf(ultimateButton), kHintLabel);
  Log::Info("[PowerUpScript] Ultimate hint shown (once-ever)");
}

void PowerUpScript::HideUltimateHint() {
  // ResetUI and Ultimate call this whether or not a hint is open; without the guard StopNow would
  // also run when the hint had started no slow motion.
  if (!_ultimateHintActive) return;
  _ultimateHintActive = false;
  ButtonPulse::SetPulse(ObjectOf(ultimateButton), false);
  HintPointer::HideUI(ObjectOf(ultimateButton));
  SlowMotion::StopNow();
  Log::Info("[PowerUpScript] Ultimate hint hidden");
}

}  // namespace kf
