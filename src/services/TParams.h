#pragma once
// The builder of an event's parameters: each Set stores one value as the
// invariant text the services receive and returns the builder, so calls
// chain. A name set again keeps its first place and takes the new value.
// A builder is sent once: the analytics manager adds the player context into
// the same dictionary.
#include <cstdint>
#include <string_view>

#include "platform/services/AnalyticsService.h"

namespace kf {

class TParams {
 public:
  // Room for the longest event's own values and the player context the
  // manager adds, so that sending one never grows the list.
  static constexpr int kDefaultCapacity = 16;
  explicit TParams(int capacity = kDefaultCapacity);
  static TParams New() { return TParams(kDefaultCapacity); }
  // The list goes back to a few kept for the next events: an event sent in a
  // running level (a wave cleared, the player down) allocates nothing.
  ~TParams();
  TParams(const TParams& other) = default;
  TParams& operator=(const TParams& other) = default;
  TParams(TParams&& other) noexcept = default;
  TParams& operator=(TParams&& other) noexcept = default;

  TParams& Set(std::string_view key, std::string_view value);
  TParams& Set(std::string_view key, const char* value);  // null: the empty text
  TParams& Set(std::string_view key, std::int32_t value);
  TParams& Set(std::string_view key, std::int64_t value);
  TParams& Set(std::string_view key, float value);   // "0.###"
  TParams& Set(std::string_view key, double value);  // "0.######"
  TParams& Set(std::string_view key, bool value);    // "true" / "false"

  EventParams& Build() { return _d; }

 private:
  EventParams _d;
};

}  // namespace kf
