// Feeds arbitrary text as a stored retention moment: what does not parse is
// refused, what parses lies within years 1 to 9999 on the local clock, and a
// moment written back reads as the same instant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/WallClock.h"
#include "startup/StoredMoment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto moment = kf::StoredMoment::Parse(text);
  if (!moment) return 0;
  if (moment->sinceYearOne.count() < 0) std::abort();
  // A clock well ahead of UTC, so that the local reading moves.
  const kf::SetWallClock clock(kf::UtcTime{}, std::chrono::hours(14));
  const kf::LocalTime local = moment->OnLocalClock(clock);
  const double hours = kf::HoursSince(local, clock.LocalNow());
  if (!(hours >= 0)) std::abort();
  if (moment->kind == kf::StoredMoment::Kind::Unmarked) return 0;
  const kf::UtcTime instant(local.time_since_epoch() - clock.LocalOffset({}));
  const auto again = kf::StoredMoment::Parse(kf::StoredMoment::Text(instant));
  if (!again || again->kind != kf::StoredMoment::Kind::Local ||
      again->sinceYearOne != moment->sinceYearOne)
    std::abort();
  return 0;
}
