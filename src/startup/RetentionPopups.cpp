/*
 * Drives the gift and offline popups from showing to payout. Showing reports the popup, fills it
 * from the stored count or the OfflineManager, and brings it to the front. A video button hides
 * the popup and hands the ad manager a callback, and the payout happens only inside that callback.
 * Payment and refresh go through the PopupScreen, whose functions may be empty, so each is tested
 * before its call.
 */
#include "startup/RetentionPopups.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlainStore.h"
#include "progression/DataFunctions.h"
#include "screens/ScreenOrder.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/TVal.h"
#include "services/VAdsManager.h"
#include "services/VTrackingManager.h"
#include "startup/GiftManager.h"
#include "startup/GiftMenu.h"
#include "startup/OfflineManager.h"
#include "startup/OfflineMenu.h"

namespace kf {
namespace {

constexpr std::string_view kPopupGift = "gift";
constexpr std::string_view kPopupOffline = "offline";

void TrackPopupShown(std::string_view popup) {
  if (VTrackingManager* tracking = VTrackingManager::Instance)
    tracking->TrackPopup(popup, TVal::Show);
}

// A missing ad manager counts as no video ready, so the popups can still be filled without one.
bool VideoReady() { return VAdsManager::Instance && VAdsManager::Instance->isRvReady(); }

// A popup that opens comes in front of whatever opened before it.
void SetShown(Component* popup, bool shown) {
  // The screen may have no popup; the rest of the flow then goes on without showing anything.
  if (!popup) return;
  popup->gameObject().SetActive(shown);
  if (shown) BringToFront(popup->gameObject());
}

// A video's reward reaches the screen only while the screen lives.
AdCallback ForScreen(const PopupScreen& screen, std::function<void()> action) {
  // With an owner the callback is bound to that screen; without one it is made for the launch
  // instead.
  if (screen.owner) return AdCallback(*screen.owner, std::move(action));
  return AdCallback::ForLaunch(std::move(action));
}

void ShowVideo(std::string_view placement, AdCallback reward, std::string_view who) {
  VAdsManager* ads = VAdsManager::Instance;
  // Without an ad manager the reward callback is never handed on, so nothing is paid.
  if (!ads) {
    Log::Error("[" + std::string(who) + "] VAdsManager.Instance null — no video for " +
               std::string(placement));
    return;
  }
  ads->ShowRewardAds(std::move(reward), placement);
}

}  // namespace

void GiftPopup::ShowGiftPopup(GiftMenu* popup) {
  TrackPopupShown(kPopupGift);
  // The store keeps the gifts left, while the popup shows those watched: with 5 a day and 2 left
  // it reads "3/5". A missing key reads as 0 left, which gives the one-button layout of a finished
  // day.
  const int left = DataFunctions::Plain().GetInt(GiftManager::kCountAds, 0);
  const int watched = GiftManager::kGiftsPerDay - left;
  if (popup) {
    popup->SetAdsLeft(std::to_string(watched) + "/5");
    if (watched < GiftManager::kGiftsPerDay)
      popup->Set2Button(VideoReady());
    else
      popup->Set1Button();
  }
  SetShown(popup, true);
}

void GiftPopup::CloseGiftPopup(GiftMenu* popup) { SetShown(popup, false); }

void GiftPopup::WatchVideoToGetGift(GiftMenu* popup, const PopupScreen& screen) {
  SetShown(popup, false);
  // The lambda holds its own copy of the screen, because the reward can arrive after the caller's
  // reference has ended.
  ShowVideo(TVal::PlaceGift, ForScreen(screen, [screen] { GiftReward(screen); }), "GiftMenu");
}

void GiftPopup::GiftReward(const PopupScreen& screen) {
  GiftManager* gifts = GiftManager::instance;
  if (!gifts) {
    Log::Error("[GiftManager] GiftManager.instance null — the gift video pays nothing");
    return;
  }
  // GetGift decides before anything is paid, so a reward that comes with no gift left adds no
  // oranges and sends no event.
  if (!gifts->GetGift()) return;  // no gift was left: logged, nothing paid
  if (screen.addOranges) screen.addOranges(GiftManager::kGiftOranges, TVal::GiftRv);
  if (screen.refresh) screen.refresh();
  if (VTrackingManager* tracking = VTrackingManager::Instance) {
    TParams params;
    params.Set(TParam::ClaimIndexToday, DataFunctions::Plain().GetInt(GiftManager::kCountAds, 0))
        .Set(TParam::Amount, GiftManager::kGiftOranges);
    tracking->Track(TEvent::GiftClaim, params);
  }
}

void OfflinePopup::ShowOfflinePopup(OfflineMenu* popup) {
  TrackPopupShown(kPopupOffline);
  OfflineManager& offline = *OfflineManager::getInstance();
  // Check must come before offlineReward is read, as both the claim button and the amount shown
  // depend on it. A reward of 0 leaves the claim button disabled.
  offline.Check();
  if (popup) {
    popup->EnableClaimButton(offline.offlineReward > 0, VideoReady());
    popup->SetGold(offline.offlineReward);
  }
  SetShown(popup, true);
}

void OfflinePopup::CloseOfflinePopup(OfflineMenu* popup) { SetShown(popup, false); }

void OfflinePopup::ClaimOfflineReward(OfflineMenu* popup, const PopupScreen& screen) {
  SetShown(popup, false);
  OfflineManager& offline = *OfflineManager::getInstance();
  // The amount is taken first and Claimed is called last, so the payment and the event both use
  // the reward as it stood before it was settled.
  const int amount = offline.offlineReward;
  if (screen.addOranges) screen.addOranges(amount, TVal::Offline);
  TrackOfflineClaim(amount, false);
  offline.Claimed();
}

void OfflinePopup::WatchVideoToGetOffline(OfflineMenu* popup, const PopupScreen& screen) {
  SetShown(popup, false);
  ShowVideo(TVal::PlaceOfflineX2,
            ForScreen(screen,
                      [screen] {
                        // The reward is read when the video pays, not when the button is pressed:
                        // 200 waiting then pays 400. Claimed runs only here, so a video that gives
                        // no reward leaves the claim unsettled.
                        OfflineManager& offline = *OfflineManager::getInstance();
                        // The cap applied before the doubling.
                        const int amount = 2 * offline.offlineReward;
                        if (screen.addOranges) screen.addOranges(amount, TVal::OfflineX2Rv);
                        TrackOfflineClaim(amount, true);
                        if (screen.refresh) screen.refresh();
                        offline.Claimed();
                      }),
            "OfflineMenu");
}

// Takes the amount as paid, doubling included, but reads the hours and the cap flag from the
// manager. Both claim paths therefore call it before Claimed.
void OfflinePopup::TrackOfflineClaim(int amount, bool doubled) {
  VTrackingManager* tracking = VTrackingManager::Instance;
  if (!tracking) return;
  const OfflineManager& offline = *OfflineManager::getInstance();
  TParams params;
  params.Set(TParam::Amount, amount)
      .Set(TParam::HoursAway, static_cast<float>(offline.lastHoursAway))
      .Set(TParam::Capped, offline.lastCapped)
      .Set(TParam::Doubled, doubled);
  tracking->Track(TEvent::OfflineClaim, params);
}

}  // namespace kf
