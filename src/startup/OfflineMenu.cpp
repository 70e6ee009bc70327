/*
 * Fills the offline reward popup and switches its buttons. EnableClaimButton sets the visibility
 * of all three in one call, so the close button and the claim pair are not shown together.
 */
#include "startup/OfflineMenu.h"

#include <utility>

#include "screens/ButtonPulse.h"
#include "screens/PanelWidgets.h"

namespace kf {
namespace {

void Show(const Handle<Button>& button, bool shown) {
  if (Button* found = button.Get()) found->gameObject().SetActive(shown);
}

}  // namespace

void OfflineMenu::ReadFields(const Fields& fields) {
  detailText = panel::RequiredWidget<Text>(fields, "detailText");
  goldText = panel::RequiredWidget<Text>(fields, "goldText");
  claimPopup = panel::RequiredWidget<Button>(fields, "claimPopup");
  closePopup = panel::RequiredWidget<Button>(fields, "closePopup");
  doublePopup = panel::RequiredWidget<Button>(fields, "doublePopup");
}

std::string OfflineMenu::GoldText(std::int32_t reward) {
  return "You got <Color=yellow>" + std::to_string(reward) + "</color> gold";
}

void OfflineMenu::SetGold(std::int32_t reward) { panel::SetText(goldText, GoldText(reward)); }

void OfflineMenu::SetDetailText(std::string text) { panel::SetText(detailText, std::move(text)); }

// With enable true and no video, claim and double both show but double cannot be pressed. With
// enable false, double is hidden and also made unpressable, whatever videoReady says.
void OfflineMenu::EnableClaimButton(bool enable, bool videoReady) {
  Show(closePopup, !enable);
  Show(claimPopup, enable);
  Show(doublePopup, enable);
  Button* doubled = doublePopup.Get();
  // The first two buttons are already set by now, so a missing double button costs only its own
  // state.
  if (!doubled) return;
  doubled->interactable = enable && videoReady;
  ButtonPulse::SetPulse(&doubled->gameObject(), enable && videoReady);
}

}  // namespace kf
