/*
 * Runs the rate prompt from its template fields to its button listeners. ReadFields collects the
 * buttons and hearts, Start wires them, and each press ends in OnLater, OnRate or OnHeart. The
 * order of the hearts list carries the score, since a heart's place in it is the value it sets.
 * Widgets are looked up through handles on each use, so one that is gone is passed over.
 */
#include "startup/RatePopup.h"

#include "platform/scene/Fields.h"
#include "platform/scene/Transform.h"
#include "platform/services/WebPage.h"
#include "screens/PanelWidgets.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/TVal.h"
#include "services/VTrackingManager.h"

namespace kf {
namespace {

// Switches the button's first child, not the button itself, so an empty heart can still be
// pressed. A button without children is left as it is.
void ShowFilled(const Handle<Button>& heart, bool filled) {
  Button* button = heart.Get();
  if (!button) return;
  if (Transform* image = button->transform().GetChild(0)) image->gameObject().SetActive(filled);
}

}  // namespace

void RatePopup::ReadFields(const Fields& fields) {
  fields.Read("storeURL", storeURL);
  cancelBtn = panel::RequiredWidget<Button>(fields, "cancelBtn");
  submitBtn = panel::RequiredWidget<Button>(fields, "submitBtn");
  const std::vector<GameObject*> named = fields.ObjectsAt("hearts");
  if (named.empty()) fields.Error("hearts", "names no heart");
  for (GameObject* heart : named) {
    Button* button = heart->GetComponent<Button>();
    if (!button) fields.Error("hearts", "names \"" + heart->name + "\", which is no button");
    hearts.emplace_back(button);
  }
}

void RatePopup::Awake() {
  if (storeURL.empty()) storeURL = WebAddresses::Configured().storePage;
}

void RatePopup::Start() {
  TrackRate(TVal::Show);
  if (Button* cancel = cancelBtn.Get()) cancel->AddListener("Later", [this] { OnLater(); });
  if (Button* submit = submitBtn.Get()) submit->AddListener("Rate", [this] { OnRate(); });
  rateScore = kDefaultScore;
  if (Button* submit = submitBtn.Get()) submit->interactable = true;
  // Each listener captures its own copy of i + 1, so the first heart gives a score of 1, not 0.
  for (int i = 0; i < static_cast<int>(hearts.size()); ++i)
    if (Button* heart = hearts[i].Get())
      heart->AddListener("Heart", [this, position = i + 1] { OnHeart(position); });
}

void RatePopup::TrackRate(std::string_view action) {
  VTrackingManager* tracking = VTrackingManager::Instance;
  // Without a tracking manager the event is dropped and the popup works as before.
  if (!tracking) return;
  TParams params;
  params.Set(TParam::Action, action);
  tracking->Track(TEvent::RatePopup, params);
}

void RatePopup::HideAllHeart() {
  for (const Handle<Button>& heart : hearts) ShowFilled(heart, false);
}

void RatePopup::OnLater() {
  TrackRate(TVal::Later);
  gameObject().SetActive(false);
}

void RatePopup::OnRate() {
  TrackRate(TVal::Rate);
  gameObject().SetActive(false);
  // Only a configured https address, handed to the system as one value.
  OpenWebPage("[RatePopup]", "store page", storeURL);
}

void RatePopup::OnHeart(int position) {
  rateScore = position;
  // Clearing comes first so that a lower score empties the rest: going from 5 to 3 leaves hearts 1
  // to 3 filled and 4 and 5 empty.
  HideAllHeart();
  for (int i = 0; i < position && i < static_cast<int>(hearts.size()); ++i)
    ShowFilled(hearts[i], true);
  if (Button* submit = submitBtn.Get()) submit->interactable = true;
}

}  // namespace kf
