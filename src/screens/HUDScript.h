#pragma once
// The level's heads-up display: the player's portrait, name and health, the
// enemy last hurt, the level caption and progress, the difficulty, the oranges
// of this level, the combo counter and the short info pops. It only shows what
// the level manager and the fighters push into it.
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Animator;
class Fields;

class HUDScript : public Component {
 public:
  using Component::Component;

  static constexpr std::string_view kResetHitValue = "ResetHitValue";
  static constexpr std::string_view kInfoAnim = "InfoAnim";
  static constexpr float kComboResetDelay = 0.75f;
  static constexpr float kInfoAnimDelay = 0.2f;

  Handle<Image> _playerPortrait;
  Handle<Text> _playerNameText;
  Handle<Image> _playerHealthBar;
  Handle<GameObject> _enemyStatusHolder;
  Handle<Text> _enemyNameText;
  Handle<Image> _enemyHealthBar;
  Handle<GameObject> _currentEnemyObject;
  std::vector<Handle<Text>> _levelNameText;
  std::vector<Handle<Text>> _levelDiffucultyText;
  std::vector<glm::vec4> _diffucultyColors;
  std::vector<Handle<Text>> _levelProgressText;
  std::vector<Handle<Image>> _levelBar;
  int _currentLevel = 0;
  Handle<Text> _collectedOrangeText;
  std::vector<glm::vec4> _colors;
  std::vector<Handle<Text>> _hitText;  // 0 for blows towards +z, 1 otherwise
  std::vector<Handle<Animator>> _hitTextAnim;
  int _hitValue = 0;
  std::vector<Handle<Text>> _infoText;  // 0 for blows towards +z, 1 otherwise
  std::vector<Handle<Animator>> _infoTextAnim;
  int effectInd = 0;
  Handle<Text> gameModeText;
  // The two alternative level-progress groups: the first shows, the second not.
  std::vector<Handle<GameObject>> _levelProgressGroups;

  void ChangePlayerNamePortrait(std::string_view name, std::string_view portrait);
  void ChangePlayerHealth(float maxValue, float currentValue);
  void ChangeEnemyStatus(float maxValue, float currentValue, std::string_view name,
                         GameObject& enemy);
  void ChangeLevelName(int level);
  void ChangeLevelStatus(float percent);
  void ChangeCollectedOrangeText(int value);
  void HitTextEffect(int direction);
  void ResetHitValue() { _hitValue = 0; }
  void InfoTextEffect(std::string_view text, int direction);
  void InfoAnim();
  void ClearInfoTexts();

  // Widget references are paths from the HUD's root.
  void ReadFields(const Fields& fields);
  void Awake() override;
  void Update() override;

 private:
  void WriteModeCaption();
  // A random colour of the palette and a tilt of a whole number of degrees.
  void Restyle(Text& text);
};

}  // namespace kf
