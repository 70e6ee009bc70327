// The daily gift's popup inside the level: the gift flow of the retention
// popups, paid through the level's own balance.
#include "level/GamePlayManager.h"
#include "startup/GiftMenu.h"
#include "startup/RetentionPopups.h"

namespace kf {
namespace {

GiftMenu* GiftMenuOf(const Handle<GameObject>& popup) {
  GameObject* object = popup.Get();
  return object ? object->GetComponent<GiftMenu>() : nullptr;
}

}  // namespace

void GamePlayManager::ShowGiftPopup() { GiftPopup::ShowGiftPopup(GiftMenuOf(giftMenu)); }

void GamePlayManager::CloseGiftPopup() { GiftPopup::CloseGiftPopup(GiftMenuOf(giftMenu)); }

void GamePlayManager::WatchVideoToGetGift() {
  PopupScreen screen;
  screen.owner = this;
  screen.addOranges = [this](int amount, std::string_view source) {
    SetOrangeCount(amount, source);
  };
  screen.refresh = [this] { UpdateOrangeCountText(); };
  GiftPopup::WatchVideoToGetGift(GiftMenuOf(giftMenu), screen);
}

// The popup's buttons call the level, as the scene wires them.
void GamePlayManager::WireGiftPopup() {
  GiftMenu* popup = GiftMenuOf(giftMenu);
  if (!popup) return;
  if (Button* watch = popup->watchAds.Get())
    watch->AddListener("WatchVideoToGetGift", [this] { WatchVideoToGetGift(); });
  for (const Handle<Button>& close : {popup->closePopup, popup->close2Popup})
    if (Button* button = close.Get())
      button->AddListener("CloseGiftPopup", [this] { CloseGiftPopup(); });
}

}  // namespace kf
