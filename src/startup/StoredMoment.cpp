/*
 * Packs a moment and its clock mark into one 64-bit number and back. Text shifts a UTC time to
 * year one and sets the mark; Parse splits the two again, and OnLocalClock undoes the shift.
 */
#include "startup/StoredMoment.h"

#include <algorithm>
#include <charconv>

namespace kf {
namespace {

constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
// Bits 0 to 61, which is room enough for kMaxTicks.
constexpr std::uint64_t kTicksMask = kUtcBit - 1;
// 9999-12-31 23:59:59.9999999, the last moment the format holds.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
// From 0001-01-01 to 1970-01-01, the epoch of the clocks.
constexpr Ticks kYearOneToEpoch{621'355'968'000'000'000};

}  // namespace

std::string StoredMoment::Text(UtcTime moment) {
  const std::int64_t ticks =
      std::clamp<std::int64_t>((moment.time_since_epoch() + kYearOneToEpoch).count(), 0, kMaxTicks);
  // Setting bit 63 makes the signed number negative: 0 ticks is written as -9223372036854775808.
  return std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalBit));
}

std::optional<StoredMoment> StoredMoment::Parse(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12x" is refused, as is a number too large for 64 bits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const auto bits = static_cast<std::uint64_t>(value);
  const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if (ticks > kMaxTicks) return std::nullopt;
  StoredMoment moment;
  moment.sinceYearOne = Ticks(ticks);
  // The local bit is tested first, so a value with both bits set counts as Local.
  moment.kind = (bits & kLocalBit) ? Kind::Local : (bits & kUtcBit) ? Kind::Utc : Kind::Unmarked;
  return moment;
}

LocalTime StoredMoment::OnLocalClock(const WallClock& clock) const {
  const Ticks sinceEpoch = sinceYearOne - kYearOneToEpoch;
  if (kind == Kind::Unmarked) return LocalTime(sinceEpoch);
  return clock.ToLocal(UtcTime(sinceEpoch));
}

double HoursSince(LocalTime then, LocalTime now) {
  if (then >= now) return 0;
  return std::chrono::duration<double, std::ratio<3600>>(now - then).count();
}

}  // namespace kf
