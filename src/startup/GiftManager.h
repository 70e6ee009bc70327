#pragma once
// The daily gift: up to five rewarded videos in a window of a day, each
// paying 100 oranges. The count left lives in the plain store; this manager
// of the first scene lives for the whole launch and refreshes its copy once,
// at its first frame: the five come back at the first launch a full day after
// the last gift video (a launch that runs past that moment does not refill).
#include <cstdint>
#include <string_view>

#include "platform/scene/Component.h"

namespace kf {

class GiftManager : public Component {
 public:
  using Component::Component;

  static constexpr std::string_view kCountAds = "countAds";
  static constexpr std::string_view kLastimeWatch = "lastimeWatch";
  static constexpr std::int32_t kGiftsPerDay = 5;
  static constexpr std::int32_t kGiftOranges = 100;

  // The first gift manager made; it survives scene changes.
  static GiftManager* instance;

  std::int32_t countAds = kGiftsPerDay;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // One gift video used: the count goes down by one and the clock moves to
  // now. False (with an error line, nothing changed) when none was left, so
  // a late reward pays no sixth gift.
  bool GetGift();
  bool CheckGift() const { return countAds > 0; }

  // The window check of the first frame.
  void CheckGiftWindow();
};

}  // namespace kf
