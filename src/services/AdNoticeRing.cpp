/*
 * Queues ad notices in a circular vector under one mutex. Push writes behind the newest waiting
 * entry, Pop takes the one at first_, and both copy the texts into strings that already have room.
 */
#include "services/AdNoticeRing.h"

#include <algorithm>

namespace kf {

AdNoticeRing::AdNoticeRing() {
  entries_.reserve(kRoom);
  while (entries_.size() < kRoom) entries_.push_back(RoomyEntry());
}

AdNoticeRing::Entry AdNoticeRing::RoomyEntry() {
  // Built anew for each slot, since a copied string need not keep its reserved room.
  Entry entry;
  entry.ad.adUnitId.reserve(kTextRoom);
  entry.ad.networkName.reserve(kTextRoom);
  return entry;
}

void CopyAdInfo(const AdInfo& from, AdInfo& into) {
  into.adUnitId.assign(from.adUnitId);
  into.networkName.assign(from.networkName);
  into.revenue = from.revenue;
}

void AdNoticeRing::Push(AdFormat format, AdNotice notice, const AdInfo& ad) {
  const std::lock_guard lock(mutex_);
  // Full: the ring grows by one behind its last entry (a rare burst).
  if (count_ == entries_.size()) {
    // Rotating brings the oldest entry to index 0, so the added slot lands behind the newest. With
    // first_ at 5 of 32, entry 5 moves to 0 and entry 4 to 31.
    std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(first_),
                entries_.end());
    first_ = 0;
    entries_.push_back(RoomyEntry());
  }
  // The place wraps: first_ 30 and count_ 4 of 32 entries give slot 2.
  Entry& entry = entries_[(first_ + count_) % entries_.size()];
  entry.format = format;
  entry.notice = notice;
  CopyAdInfo(ad, entry.ad);
  ++count_;
}

bool AdNoticeRing::Pop(AdFormat& format, AdNotice& notice, AdInfo& ad) {
  const std::lock_guard lock(mutex_);
  if (count_ == 0) return false;
  const Entry& entry = entries_[first_];
  format = entry.format;
  notice = entry.notice;
  CopyAdInfo(entry.ad, ad);
  first_ = (first_ + 1) % entries_.size();
  --count_;
  return true;
}

}  // namespace kf
