// The daily gift's and the offline reward's popups in the main menu: the
// flows they share with the level screens, paid through the menu's balance,
// with the fighter panel refreshed after a video so its prices and buttons
// follow the new balance.
#include "menu/MenuManager.h"
#include "platform/scene/GameObject.h"
#include "startup/GiftMenu.h"
#include "startup/OfflineManager.h"
#include "startup/OfflineMenu.h"
#include "startup/RetentionPopups.h"

namespace kf {
namespace {

template <typename View>
View* ViewOf(const Handle<GameObject>& popup) {
  GameObject* object = popup.Get();
  return object ? object->GetComponent<View>() : nullptr;
}

}  // namespace

PopupScreen MenuManager::RetentionScreen() {
  PopupScreen screen;
  screen.owner = this;
  screen.addOranges = [this](int amount, std::string_view source) {
    SetOrangeCount(amount, source);
  };
  screen.refresh = [this] { ChangeCharacter(); };
  return screen;
}

void MenuManager::ShowGiftPopup() { GiftPopup::ShowGiftPopup(ViewOf<GiftMenu>(giftMenu)); }

void MenuManager::CloseGiftPopup() { GiftPopup::CloseGiftPopup(ViewOf<GiftMenu>(giftMenu)); }

void MenuManager::WatchVideoToGetGift() {
  GiftPopup::WatchVideoToGetGift(ViewOf<GiftMenu>(giftMenu), RetentionScreen());
}

void MenuManager::ShowOfflinePopup() {
  OfflinePopup::ShowOfflinePopup(ViewOf<OfflineMenu>(offlineMenu));
}

void MenuManager::CloseOfflinePopup() {
  OfflinePopup::CloseOfflinePopup(ViewOf<OfflineMenu>(offlineMenu));
}

void MenuManager::ClaimOfflineReward() {
  OfflinePopup::ClaimOfflineReward(ViewOf<OfflineMenu>(offlineMenu), RetentionScreen());
}

void MenuManager::WatchVideoToGetOffline() {
  OfflinePopup::WatchVideoToGetOffline(ViewOf<OfflineMenu>(offlineMenu), RetentionScreen());
}

void MenuManager::TrackOfflineClaim(int amount, bool doubled) {
  OfflinePopup::TrackOfflineClaim(amount, doubled);
}

// Every visit to the menu computes the reward waiting ...
void MenuManager::InitOfflineReward() { OfflineManager::getInstance()->Init(); }

// ... and offers it once the menu stands, when there is one.
void MenuManager::OfferOfflineReward() {
  if (OfflineManager::getInstance()->offlineReward > 0) ShowOfflinePopup();
}

}  // namespace kf
