#pragma once
// The level-complete panel: the reward, the bonus of the double-the-oranges
// offer and their total, and either the next-level button or, after the last
// level, the coming-soon notice. Finishing a level here also unlocks the next
// one for the chosen difficulty (or moves the tutorial on).
#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Fields;

class LevelCompletedScript : public Component {
 public:
  using Component::Component;

  Handle<Text> _collectedOrangesText;   // the level's reward
  Handle<Text> _videoBonusOrangesText;  // 0 until the double offer is taken
  Handle<Text> _totalOrangesCountText;  // "+" reward plus bonus
  Handle<Text> _doubleYourOrangeText;   // "+" what the offer would add
  Handle<GameObject> CommingSoonText;   // instead of the next-level button after the last level
  Handle<GameObject> NextLevelBtn;
  // Its object carries the CanvasGroup that greys it; its second and third
  // children carry the Animators that make it pulse.
  Handle<Button> _doubleOrangeBtn;

  // Widget references are paths from the panel's root.
  void ReadFields(const Fields& fields);

  // At completion with (reward, 0, reward); after the doubling with (reward, bonus, reward +
  // bonus).
  void FillValues(int collectedOranges, int videoBonusOranges, int totalOranges);
  void CheckNextLevelExists(int currentLevel);

 private:
  void CheckDoubleButton(const Fields& fields) const;
  void ShowDoubleOffer(bool offered);
  void UnlockNextLevel(int currentLevel);
};

}  // namespace kf
