/*
 * Fills the level-complete panel and records the progress that finishing a level brings.
 * ReadFields finds the widgets first; FillValues then writes the numbers and derives the state of
 * the double offer from the bonus, so it can run again once the offer is taken.
 * CheckNextLevelExists works apart from it: it stores the tutorial step or the opened level and
 * chooses between the next-level button and the notice.
 */
#include "screens/LevelCompletedScript.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/StoredKeys.h"
#include "screens/PanelWidgets.h"

namespace kf {

namespace {

// Once the offer is used the button stays on screen, dimmed.
constexpr float kUsedOfferOpacity = 0.5f;
// The pulsing pieces of the double button are its second and third children.
constexpr int kPulseChildren[] = {1, 2};

// Null when the button has no such child or the child has no Animator, so callers test the result.
Animator* PulseAnimator(const GameObject& button, int child) {
  const Transform* piece = button.transform().GetChild(child);
  return piece ? piece->gameObject().GetComponent<Animator>() : nullptr;
}

}  // namespace

void LevelCompletedScript::ReadFields(const Fields& fields) {
  _collectedOrangesText = panel::RequiredWidget<Text>(fields, "_collectedOrangesText");
  _videoBonusOrangesText = panel::RequiredWidget<Text>(fields, "_videoBonusOrangesText");
  _totalOrangesCountText = panel::RequiredWidget<Text>(fields, "_totalOrangesCountText");
  _doubleYourOrangeText = panel::RequiredWidget<Text>(fields, "_doubleYourOrangeText");
  CommingSoonText = panel::RequiredObject(fields, "CommingSoonText");
  NextLevelBtn = panel::RequiredObject(fields, "NextLevelBtn");
  _doubleOrangeBtn = panel::RequiredWidget<Button>(fields, "_doubleOrangeBtn");
  CheckDoubleButton(fields);
}

// The pieces that FillValues dims and stops are reported once, here.
void LevelCompletedScript::CheckDoubleButton(const Fields& fields) const {
  const Button* button = _doubleOrangeBtn.Get();
  if (!button) return;
  const GameObject& object = button->gameObject();
  if (!object.GetComponent<CanvasGroup>())
    fields.Error("_doubleOrangeBtn",
                 "names \"" + object.name + "\", which has no CanvasGroup to dim");
  // Messages count children from one: index 1 is reported as child 2.
  for (int child : kPulseChildren)
    if (!PulseAnimator(object, child))
      fields.Error("_doubleOrangeBtn", "names \"" + object.name + "\", whose child " +
                                           std::to_string(child + 1) + " has no Animator to pulse");
}

void LevelCompletedScript::FillValues(int collectedOranges, int videoBonusOranges,
                                      int totalOranges) {
  // A bonus of 0 means the offer is still open. For a reward of 50, (50, 0, 50) leaves the button
  // pressable and (50, 50, 100) greys it.
  ShowDoubleOffer(videoBonusOranges == 0);
  panel::SetText(_collectedOrangesText, std::to_string(collectedOranges));
  panel::SetText(_videoBonusOrangesText, std::to_string(videoBonusOranges));
  panel::SetText(_totalOrangesCountText, "+" + std::to_string(totalOranges));
  panel::SetText(_doubleYourOrangeText, "+" + std::to_string(collectedOranges));
}

// The offer may be taken once: after that the button is greyed, cannot be
// pressed and stops pulsing.
void LevelCompletedScript::ShowDoubleOffer(bool offered) {
  Button* button = _doubleOrangeBtn.Get();
  if (!button) return;
  button->interactable = offered;
  GameObject& object = button->gameObject();
  if (CanvasGroup* group = object.GetComponent<CanvasGroup>())
    group->alpha = offered ? 1.0f : kUsedOfferOpacity;
  for (int child : kPulseChildren)
    if (Animator* pulse = PulseAnimator(object, child)) pulse->SetEnabled(offered);
}

void LevelCompletedScript::CheckNextLevelExists(int currentLevel) {
  // The tutorial moves its own counter and unlocks no level. Each call adds one, so it belongs to
  // one finished level.
  if (GlobalVariables::_tutorial) {
    DataFunctions::SaveData(Config::PP_Tutorial_Index, DataFunctions::GetTutorialIndex() + 1);
    panel::SetShown(CommingSoonText, false);
    panel::SetShown(NextLevelBtn, true);
    return;
  }
  UnlockNextLevel(currentLevel);
  const bool lastLevel = currentLevel >= Config::CityTotalLevel;  // no level after it
  panel::SetShown(CommingSoonText, false);
  panel::SetShown(NextLevelBtn, false);
  panel::SetShown(lastLevel ? CommingSoonText : NextLevelBtn, true);
}

// Only the chosen difficulty's opened level moves, and never down.
void LevelCompletedScript::UnlockNextLevel(int currentLevel) {
  // The last level itself is accepted; 0 or anything past the last is refused before something is
  // stored.
  if (currentLevel < 1 || currentLevel > Config::CityTotalLevel) {
    Log::Error("[LevelCompletedScript] finished level " + std::to_string(currentLevel) +
               " is not a level (1.." + std::to_string(Config::CityTotalLevel) +
               ") — no level unlocked");
    return;
  }
  const int difficulty = DataFunctions::GetDifficultyIndex();
  const int next = currentLevel + 1;
  // Comparing first keeps a replay from closing levels again: with level 7 opened, finishing 3
  // gives 4 and stores nothing, while finishing 7 stores 8. After the last level the stored number
  // is one above CityTotalLevel, so readers must allow for that.
  if (DataFunctions::GetOpenedLevel(difficulty) < next)
    DataFunctions::SaveData(StoredKeys::OpenedLevel(difficulty), next);
}

}  // namespace kf
