#include "sim/MenuRewardsClaim.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "services/VAdsManager.h"
#include "sim/MenuPresses.h"
#include "startup/GiftManager.h"
#include "startup/GiftMenu.h"
#include "startup/OfflineManager.h"
#include "startup/OfflineMenu.h"

namespace kf {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kVideosClosedEarly = 3;

long FramesOf(double seconds) { return std::lround(seconds * kFramesPerSecond); }

// Steps until `done`, for at most `seconds`; whether it came.
bool StepUntil(const std::function<void()>& step, double seconds,
               const std::function<bool()>& done) {
  for (long frame = 0, most = FramesOf(seconds); frame < most; ++frame) {
    if (done()) return true;
    step();
  }
  return done();
}

bool Shown(const Handle<Button>& button) { return button && button->isActiveAndEnabled(); }
bool Ready(const Handle<Button>& button) { return Shown(button) && button->interactable; }

int GiftsLeft() { return GiftManager::instance ? GiftManager::instance->countAds : 0; }

void ClaimOffline(World& world, const std::function<void()>& step, MenuRewardsClaim& claim) {
  const OfflineMenu* popup = world.FindObjectOfType<OfflineMenu>();
  if (!popup || !Ready(popup->claimPopup)) return;
  OfflineManager& offline = *OfflineManager::getInstance();
  if (Ready(popup->doublePopup) && PressShownButton(world, "WatchVideoToGetOffline")) {
    const bool paid = StepUntil(step, claim.mostSecondsPerVideo,
                                [&offline] { return offline.offlineReward == 0; });
    // A video closed early pays nothing; the reward waits for the next visit.
    paid ? ++claim.offlineClaims : ++claim.videosUnpaid;
    return;
  }
  if (PressShownButton(world, "ClaimOfflineReward")) ++claim.offlineClaims;
}

// One gift video, when the popup offers one now; whether it was pressed.
bool WatchOneGift(World& world, const std::function<void()>& step, MenuRewardsClaim& claim) {
  const GiftMenu* popup = world.FindObjectOfType<GiftMenu>();
  if (!popup || !Ready(popup->watchAds)) return false;
  const int before = GiftsLeft();
  if (!PressShownButton(world, "WatchVideoToGetGift")) return false;
  const bool paid =
      StepUntil(step, claim.mostSecondsPerVideo, [before] { return GiftsLeft() < before; });
  paid ? ++claim.giftVideos : ++claim.videosUnpaid;
  return true;
}

bool VideoReady() { return VAdsManager::Instance && VAdsManager::Instance->isRvReady(); }

void WatchGifts(World& world, const std::function<void()>& step, MenuRewardsClaim& claim) {
  // The popup tells whether a video is ready when it opens, so the player
  // waits a little for one first. Videos closed early are tried again, a
  // few times at most.
  for (int tries = GiftManager::kGiftsPerDay + kVideosClosedEarly; GiftsLeft() > 0 && tries > 0;
       --tries) {
    if (!StepUntil(step, claim.mostSecondsToWaitForAVideo, VideoReady)) return;
    if (!PressShownButton(world, "ShowGiftPopup")) return;  // no gift button
    const bool watched = WatchOneGift(world, step, claim);
    if (!watched) {
      PressShownButton(world, "CloseGiftPopup");
      return;
    }
  }
}

}  // namespace

void ClaimMenuRewards(World& world, const std::function<void()>& step, MenuRewardsClaim& claim) {
  ClaimOffline(world, step, claim);
  WatchGifts(world, step, claim);
}

}  // namespace kf
