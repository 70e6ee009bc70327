#pragma once
// A moment as the retention clocks keep it in the plain store: the decimal
// text of a signed 64-bit value holding the instant in 100-ns ticks since
// 0001-01-01 00:00 UTC in its low 62 bits, with bit 63 set to mark that the
// moment came from the local clock (so the text is negative). Read back, it is
// a reading of the local clock again, so elapsed times are local now minus it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/WallClock.h"

namespace kf {

struct StoredMoment {
  // Which clock the value says it came from (bits 63 and 62).
  enum class Kind { Unmarked, Utc, Local };

  Ticks sinceYearOne{0};
  Kind kind = Kind::Local;

  // The text stored for a moment, marked as a local clock's.
  static std::string Text(UtcTime moment);
  // The value a text holds; nullopt when it is not a 64-bit integer in
  // decimal or its ticks lie outside years 1 to 9999.
  static std::optional<StoredMoment> Parse(std::string_view text);

  // On the local clock: a UTC or local value moves by the local offset of
  // that moment; an unmarked one already is a clock reading.
  LocalTime OnLocalClock(const WallClock& clock) const;
};

// Hours from `then` to `now` with fractions; a `then` after `now` counts as 0
// hours (the device's clock was set back).
double HoursSince(LocalTime then, LocalTime now);

}  // namespace kf
