// The daily gift's popup inside the level: the gift flow of the retention
// popups, paid through the level's own balance.
#include <string>
#include <vector>

#include "level/GamePlayManager.h"
#include "platform/ui/Widgets.h"
#include "startup/GiftMenu.h"
#include "startup/RetentionPopups.h"

namespace kf {
namespace {

constexpr std::string_view kShowGiftPopup = "ShowGiftPopup";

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

// The popup's buttons and the screens' gift buttons call the level, as the
// scene wires them.
void GamePlayManager::WireGiftPopup(GameObject* screens) {
  GiftMenu* popup = GiftMenuOf(giftMenu);
  if (!popup) return;  // a gift button without its popup stays unwired, and is reported
  if (screens) {
    std::vector<Button*> buttons;
    screens->GetComponentsInChildren(buttons, true);
    for (Button* button : buttons)
      if (button->onClick == kShowGiftPopup)
        button->AddListener(std::string(kShowGiftPopup), [this] { ShowGiftPopup(); });
  }
  if (Button* watch = popup->watchAds.Get())
    watch->AddListener("WatchVideoToGetGift", [this] { WatchVideoToGetGift(); });
  for (const Handle<Button>& close : {popup->closePopup, popup->close2Popup})
    if (Button* button = close.Get())
      button->AddListener("CloseGiftPopup", [this] { CloseGiftPopup(); });
}

}  // namespace kf
