#pragma once
// The gift and offline clocks: moments kept in the plain store under their
// keys (StoredMoment's text), read against the wall clock's local now.
#include <optional>
#include <string_view>

namespace kf {

struct RetentionClock {
  // Hours since the moment stored under `key`, 0 for one in the future;
  // nullopt when there is none. A text that is no moment counts as none: it
  // is logged as `who`'s error and written anew with now.
  static std::optional<double> HoursSinceStored(std::string_view key, std::string_view who);
  // Stores now under `key` and saves the store.
  static void StoreNow(std::string_view key);
};

}  // namespace kf
