/*
 * Turns the values pushed in by the fight into text, bar fills, colours and animator triggers.
 * ReadFields resolves the widgets first, then Awake builds the animator lists from the text lists,
 * so both pairs share one index: the side of the blow. ChangeLevelName stores the level number
 * that the mode caption and the progress line read later. The combo counter and the info pop each
 * run on a named delayed call, which is cancelled and started again on each new event. Widgets are
 * looked up through handles at the time of writing, and a missing one is skipped.
 */
#include "screens/HUDScript.h"

#include <charconv>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/NumberText.h"
#include "platform/scene/World.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "screens/PanelWidgets.h"

namespace kf {
namespace {

constexpr int kTiltLow = -20;
constexpr int kTiltHigh = 20;  // excluded

// Collects the widgets listed under `key`. A missing key is reported and gives an empty list,
// which the writers below simply loop over or index past.
template <typename T>
std::vector<Handle<T>> RequiredWidgets(const Fields& fields, std::string_view key) {
  std::vector<Handle<T>> widgets;
  if (!fields.Has(key)) {
    fields.Error(key, "is missing: the HUD needs it");
    return widgets;
  }
  for (GameObject* object : fields.ObjectsAt(key)) {
    T* widget = object->GetComponent<T>();
    if (!widget)
      fields.Error(key, "names \"" + object->name + "\", which lacks the widget the HUD writes");
    // A null is pushed as well when the widget is missing, so later entries keep their index;
    // dropping it would move the side 1 text to side 0.
    widgets.push_back(widget);
  }
  return widgets;
}

// Share of the bar to fill: 30 of 120 gives 0.25. A maximum of zero or less gives 0 instead of a
// division by zero. The result is not clamped, so 150 of 100 gives 1.5.
float Fill(float maxValue, float currentValue) {
  return maxValue > 0 ? currentValue / maxValue : 0;
}

// Direction 1 is side 0; any other value, 0 and -1 included, is side 1.
int SideOf(int direction) { return direction == 1 ? 0 : 1; }

// Writes into the text's own room: counters change many times a fight and
// must not allocate each time.
void WriteNumber(std::string& out, int value) {
  // The longest int, "-2147483648", takes 11 characters, so the conversion cannot run out of room.
  // Digits are appended, so a caller that wants a fresh number clears the text first.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// In the tutorial `level` is ignored and the stored tutorial index is shown instead.
void WriteLevelOrTutorial(std::string& out, int level) {
  const bool tutorial = GlobalVariables::_tutorial;
  out.append(tutorial ? "Tutorial " : "Level ");
  WriteNumber(out, tutorial ? DataFunctions::GetTutorialIndex() : level);
}

// Null for an index outside the list as well as for an empty entry, so callers need a single
// check.
template <typename T>
T* At(const std::vector<Handle<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

}  // namespace

void HUDScript::ReadFields(const Fields& fields) {
  _playerPortrait = panel::RequiredWidget<Image>(fields, "_playerPortrait");
  _playerNameText = panel::RequiredWidget<Text>(fields, "_playerNameText");
  _playerHealthBar = panel::RequiredWidget<Image>(fields, "_playerHealthBar");
  _enemyStatusHolder = panel::RequiredObject(fields, "_enemyStatusHolder");
  _enemyNameText = panel::RequiredWidget<Text>(fields, "_enemyNameText");
  _enemyHealthBar = panel::RequiredWidget<Image>(fields, "_enemyHealthBar");
  _levelNameText = RequiredWidgets<Text>(fields, "_levelNameText");
  _levelDiffucultyText = RequiredWidgets<Text>(fields, "_levelDiffucultyText");
  fields.Read("_diffucultyColors", _diffucultyColors);
  _levelProgressText = RequiredWidgets<Text>(fields, "_levelProgressText");
  _levelBar = RequiredWidgets<Image>(fields, "_levelBar");
  _collectedOrangeText = panel::RequiredWidget<Text>(fields, "_collectedOrangeText");
  fields.Read("_colors", _colors);
  _hitText = RequiredWidgets<Text>(fields, "_hitText");
  _infoText = RequiredWidgets<Text>(fields, "_infoText");
  gameModeText = panel::RequiredWidget<Text>(fields, "gameModeText");
  // Groups are appended to the list, not replaced, so this expects to run once per HUD. Their
  // order matters: Awake shows the first and hides the rest.
  for (GameObject* group : fields.ObjectsAt("_levelProgressGroups"))
    _levelProgressGroups.push_back(group);
}

void HUDScript::Awake() {
  for (std::size_t i = 0; i < _levelProgressGroups.size(); ++i)
    panel::SetShown(_levelProgressGroups[i], i == 0);
  panel::SetShown(_enemyStatusHolder, false);
  // The animator lists are rebuilt in step with the text lists. A text that is missing or has no
  // animator still takes a place, as null, so that one index fits both.
  _hitTextAnim.clear();
  _infoTextAnim.clear();
  for (const Handle<Text>& text : _hitText) {
    Text* shown = text.Get();
    _hitTextAnim.push_back(shown ? shown->GetComponent<Animator>() : nullptr);
  }
  for (const Handle<Text>& text : _infoText) {
    Text* shown = text.Get();
    _infoTextAnim.push_back(shown ? shown->GetComponent<Animator>() : nullptr);
  }
  ClearInfoTexts();
  // Outside the tutorial the caption reads "Level 0" here if ChangeLevelName has not run yet; that
  // call rewrites it.
  WriteModeCaption();
}

// Written at creation and again whenever the level number is given, so the
// caption shows the real level whichever comes first.
void HUDScript::WriteModeCaption() {
  Text* caption = gameModeText.Get();
  if (!caption) return;
  caption->text.clear();
  WriteLevelOrTutorial(caption->text, _currentLevel);
}

// The enemy panel follows the active state of the enemy last hurt. ChangeEnemyStatus only records
// that enemy, so the panel appears with the next Update.
void HUDScript::Update() {
  if (const GameObject* enemy = _currentEnemyObject.Get())
    panel::SetShown(_enemyStatusHolder, enemy->activeInHierarchy());
}

void HUDScript::ChangePlayerNamePortrait(std::string_view name, std::string_view portrait) {
  if (Text* text = _playerNameText.Get()) text->text.assign(name);
  if (Image* image = _playerPortrait.Get()) image->sprite.assign(portrait);
}

void HUDScript::ChangePlayerHealth(float maxValue, float currentValue) {
  if (Image* bar = _playerHealthBar.Get()) bar->fillAmount = Fill(maxValue, currentValue);
}

void HUDScript::ChangeEnemyStatus(float maxValue, float currentValue, std::string_view name,
                                  GameObject& enemy) {
  _currentEnemyObject = &enemy;
  if (Text* text = _enemyNameText.Get()) text->text.assign(name);
  if (Image* bar = _enemyHealthBar.Get()) bar->fillAmount = Fill(maxValue, currentValue);
}

void HUDScript::ChangeLevelName(int level) {
  // Stored before anything is written, since WriteModeCaption below and later calls of
  // ChangeLevelStatus read it.
  _currentLevel = level;
  const bool tutorial = GlobalVariables::_tutorial;
  for (const Handle<Text>& handle : _levelNameText) {
    Text* text = handle.Get();
    if (!text) continue;
    if (tutorial) {
      text->text.assign("Level complete");
      continue;
    }
    text->text.assign("Level ");
    WriteNumber(text->text, level);
    text->text.append(" complete");
  }
  const int difficulty = DataFunctions::GetDifficultyIndex();
  for (const Handle<Text>& handle : _levelDiffucultyText) {
    Text* text = handle.Get();
    if (!text) continue;
    text->text.assign(Config::Diffuculties[static_cast<std::size_t>(difficulty)]);
    // A palette shorter than the list of difficulties is allowed: the text then keeps the colour
    // it has.
    if (difficulty < static_cast<int>(_diffucultyColors.size()))
      text->color = _diffucultyColors[static_cast<std::size_t>(difficulty)];
  }
  WriteModeCaption();
}

// "Level 192 : 100.0 %" and the tutorial's longer name fit.
constexpr std::size_t kLevelStatusRoom = 48;

void HUDScript::ChangeLevelStatus(float percent) {
  // Formatted once and shared by all the progress texts.
  const std::string number = OneDecimalText(percent);
  for (const Handle<Text>& handle : _levelProgressText) {
    Text* text = handle.Get();
    if (!text) continue;
    text->text.clear();
    text->text.reserve(kLevelStatusRoom);  // the line grows with the progress: room once
    WriteLevelOrTutorial(text->text, _currentLevel);
    text->text.append(" : ").append(number).append(" %");
  }
}

void HUDScript::ChangeCollectedOrangeText(int value) {
  if (Text* text = _collectedOrangeText.Get()) {
    text->text.clear();
    WriteNumber(text->text, value);
  }
}

void HUDScript::Restyle(Text& text) {
  Random& random = world().random();
  // The upper bound of Range is excluded, so the list's size reaches its last entry. An empty
  // palette leaves the colour alone.
  if (!_colors.empty())
    text.color =
        _colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(_colors.size())))];
  // Gives whole degrees from -20 to 19. The rotation is set, not added, so tilts do not pile up
  // from one pop to the next.
  const int tilt = random.Range(kTiltLow, kTiltHigh);
  text.transform().SetLocalEulerAngles(vec3(0, 0, static_cast<float>(tilt)));
}

// Counts the blow and shows the total on its side. The count is shared by both sides, so a combo
// goes on when the direction changes.
void HUDScript::HitTextEffect(int direction) {
  effectInd = SideOf(direction);
  ++_hitValue;
  if (Text* text = At(_hitText, effectInd)) {
    Restyle(*text);
    text->text.clear();
    WriteNumber(text->text, _hitValue);
    text->text.append(" HIT!");
  }
  if (Animator* animator = At(_hitTextAnim, effectInd)) animator->SetTrigger("Hit");
  // Restarting the delay makes the combo end 0.75 s after the last blow: hits at 0, 0.5 and 1.0 s
  // count to 3, and the reset comes at 1.75 s. It zeroes the number but leaves the text as
  // written.
  CancelInvoke(kResetHitValue);
  Invoke(kResetHitValue, kComboResetDelay, [this] { ResetHitValue(); });
}

void HUDScript::InfoTextEffect(std::string_view text, int direction) {
  effectInd = SideOf(direction);
  if (Text* pop = At(_infoText, effectInd)) {
    Restyle(*pop);
    pop->text.assign(text);
  }
  // The text is written at once and its animation follows 0.2 s later. A second pop within that
  // time restarts the wait, so the trigger fires once, for the newer text.
  CancelInvoke(kInfoAnim);
  Invoke(kInfoAnim, kInfoAnimDelay, [this] { InfoAnim(); });
}

void HUDScript::InfoAnim() {
  if (Animator* animator = At(_infoTextAnim, effectInd)) animator->SetTrigger("Hit");
}

// Empties the hit texts as well as the info texts. The combo count is separate, which is why
// HUDMenu also calls ResetHitValue.
void HUDScript::ClearInfoTexts() {
  for (const auto* list : {&_hitText, &_infoText})
    for (const Handle<Text>& handle : *list)
      if (Text* text = handle.Get()) text->text.clear();
}

}  // namespace kf
