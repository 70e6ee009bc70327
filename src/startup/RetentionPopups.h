#pragma once
// The popup flows of the daily gift and the offline reward, the same for the
// main menu and the level screens: the screen owns the popup, pays the
// oranges through its own SetOrangeCount and refreshes what shows the balance.
#include <functional>
#include <string_view>

namespace kf {

class Component;
class GiftMenu;
class OfflineMenu;

struct PopupScreen {
  Component* owner = nullptr;  // a video's reward is dropped once the screen is gone
  // SetOrangeCount (amount, source) of the screen.
  std::function<void(int amount, std::string_view source)> addOranges;
  // After a reward: the menu's character panel, a level's orange counter.
  std::function<void()> refresh;
};

struct GiftPopup {
  static void ShowGiftPopup(GiftMenu* popup);
  static void CloseGiftPopup(GiftMenu* popup);
  // Hides the popup and asks for the gift video; its reward pays 100.
  static void WatchVideoToGetGift(GiftMenu* popup, const PopupScreen& screen);
  // What the reward of a gift video does (on the frame after it).
  static void GiftReward(const PopupScreen& screen);
};

struct OfflinePopup {
  static void ShowOfflinePopup(OfflineMenu* popup);
  static void CloseOfflinePopup(OfflineMenu* popup);
  static void ClaimOfflineReward(OfflineMenu* popup, const PopupScreen& screen);
  static void WatchVideoToGetOffline(OfflineMenu* popup, const PopupScreen& screen);
  static void TrackOfflineClaim(int amount, bool doubled);
};

}  // namespace kf
