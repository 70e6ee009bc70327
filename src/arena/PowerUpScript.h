#pragma once
// The rage meter on the level's screen. Blows on enemies fill it; once it is
// exactly full the ultimate button arms and the player may fire the ultimate.
// The first time ever the meter is full, time slows, the button pulses and the
// hint pointer shows it (once per device). The meter empties when the
// ultimate attack ends, at game over and at the win.
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Fields;
class GamePlayManager;

class PowerUpScript : public Component {
 public:
  using Component::Component;

  static constexpr std::string_view PP_HintUltShown = "hint_ult_shown";
  static constexpr std::string_view kHintLabel = "Active Ultimate Skill";
  static constexpr float kHintSlowMotionScale = 0.3f;
  static constexpr float kHintSlowMotionSeconds = 2;

  Handle<GamePlayManager> _gamePlayManager;
  Handle<Text> _powerUpInfoText;
  Handle<Image> _powerUpBar;
  Handle<Button> ultimateButton;  // its parent is the whole meter panel
  bool _ultimateHintActive = false;

  // Adds a rage gain; a full meter arms the ultimate.
  void SetPowerUpBarValue(float value);
  float GetBarPercent() const;
  void ResetUI();
  void Show();
  void Hide();
  // The ultimate button's handler.
  void Ultimate();
  void ShowPowerUpInfo();

  void UpdateUltimateHint();
  void ShowUltimateHint();
  void HideUltimateHint();

  // Widget references are paths from the meter's root.
  void ReadFields(const Fields& fields);
  void Awake() override;
  void Update() override;

 private:
  void SetPanelShown(bool shown);
  bool HintMayShow() const;
};

}  // namespace kf
