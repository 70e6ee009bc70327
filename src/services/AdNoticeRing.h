#pragma once
// The ad service's notices on their way to the main loop. The service sends
// them on a thread of its own; each waits here as a plain record, its texts
// copied into room the ring keeps, until the main loop takes it. Loads,
// failures and retries in the middle of a level therefore allocate nothing.
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/services/AdMediationService.h"

namespace kf {

class AdNoticeRing {
 public:
  // Notices that may wait at once before the ring grows (a show sends five).
  static constexpr std::size_t kRoom = 32;
  // Characters of an ad unit id or a network name held without growing.
  static constexpr std::size_t kTextRoom = 64;

  AdNoticeRing();

  // From any thread.
  void Push(AdFormat format, AdNotice notice, const AdInfo& ad);
  // The oldest waiting notice, its ad copied into `ad` (whose texts keep their
  // room); false when none waits.
  bool Pop(AdFormat& format, AdNotice& notice, AdInfo& ad);

 private:
  struct Entry {
    AdFormat format = AdFormat::Interstitial;
    AdNotice notice = AdNotice::Loaded;
    AdInfo ad;
  };
  static Entry RoomyEntry();

  std::mutex mutex_;
  std::vector<Entry> entries_;  // a ring from first_, count_ of them waiting
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

// Copies `from` into `into` in the room `into` has.
void CopyAdInfo(const AdInfo& from, AdInfo& into);

}  // namespace kf
