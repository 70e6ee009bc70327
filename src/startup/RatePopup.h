#pragma once
// The rate prompt of the level screens: a row of hearts picks a score, "rate"
// opens the game's store page and "later" closes it. Its first showing
// reports "show" and wires the buttons; later showings in the same level
// scene reuse them. The score only fills the hearts: it is never reported.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Fields;

class RatePopup : public Component {
 public:
  using Component::Component;

  static constexpr int kDefaultScore = 5;

  // The store page; the build's configured address unless the popup names one.
  std::string storeURL;
  Handle<Button> cancelBtn;
  Handle<Button> submitBtn;
  // Left to right; each heart's first child is its filled image.
  std::vector<Handle<Button>> hearts;
  int rateScore = kDefaultScore;

  void ReadFields(const Fields& fields);
  void Awake() override;
  void Start() override;

  void HideAllHeart();
  static void TrackRate(std::string_view action);

 private:
  void OnLater();
  void OnRate();
  void OnHeart(int position);
};

}  // namespace kf
