/*
 * Switches the gift popup between two button layouts. Both methods set the visibility of all three
 * buttons, so they can be called in any order and as often as needed.
 */
#include "startup/GiftMenu.h"

#include <utility>

#include "screens/ButtonPulse.h"
#include "screens/PanelWidgets.h"

namespace kf {
namespace {

// An empty handle is skipped, so a missing button does not stop the others from being set.
void Show(const Handle<Button>& button, bool shown) {
  if (Button* found = button.Get()) found->gameObject().SetActive(shown);
}

}  // namespace

void GiftMenu::ReadFields(const Fields& fields) {
  adsLeft = panel::RequiredWidget<Text>(fields, "adsLeft");
  detailText = panel::RequiredWidget<Text>(fields, "detailText");
  watchAds = panel::RequiredWidget<Button>(fields, "watchAds");
  closePopup = panel::RequiredWidget<Button>(fields, "closePopup");
  close2Popup = panel::RequiredWidget<Button>(fields, "close2Popup");
}

void GiftMenu::SetAdsLeft(std::string text) { panel::SetText(adsLeft, std::move(text)); }

void GiftMenu::Set2Button(bool videoReady) {
  Show(watchAds, true);
  Show(closePopup, true);
  Show(close2Popup, false);
  if (Button* watch = watchAds.Get()) {
    // Without a video the button stays visible but cannot be pressed.
    watch->interactable = videoReady;
    ButtonPulse::SetPulse(&watch->gameObject(), videoReady);
  }
}

void GiftMenu::Set1Button() {
  // The pulse is ended before the button is hidden; Set2Button decides it anew.
  if (Button* watch = watchAds.Get()) ButtonPulse::SetPulse(&watch->gameObject(), false);
  Show(watchAds, false);
  Show(closePopup, false);
  Show(close2Popup, true);
}

}  // namespace kf
