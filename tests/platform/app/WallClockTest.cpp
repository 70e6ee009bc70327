/*
 * Covers a clock that is set by hand, the scoped way to put it in use for the game, and the
 * machine's own clock. The hand-set clock keeps a UTC time, a fixed local offset and the seconds
 * since it was last set. The last test changes the process's time zone and has to put it back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/app/WallClock.h"

namespace kf {
namespace {

using namespace std::chrono;

// Builds a UTC time from a calendar date and a whole hour; the cast-like wrapping is needed
// because UtcTime is built from a duration since the epoch.
UtcTime Utc(int y, unsigned m, unsigned d, int hour) {
  return UtcTime(sys_days(year(y) / month(m) / day(d)).time_since_epoch() + hours(hour));
}

TEST(WallClock, ASetClockStandsStillUntilMovedOnAndReadsLocalAtItsOffset) {
  SetWallClock clock(Utc(2026, 12, 24, 10), hours(2));
  EXPECT_EQ(clock.UtcNow(), Utc(2026, 12, 24, 10));
  EXPECT_EQ(clock.LocalNow().time_since_epoch(), Utc(2026, 12, 24, 12).time_since_epoch());
  clock.Advance(1.5);
  clock.Advance(-7);  // never backwards
  EXPECT_EQ(clock.UtcNow(), Utc(2026, 12, 24, 10) + milliseconds(1500));
  EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 1.5);
  clock.Set(Utc(2026, 12, 25, 8));  // a later launch
  EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 0);
  // Local 9:00 at an offset of two hours is stored as 7:00 UTC.
  clock.SetLocal(LocalTime(Utc(2026, 12, 25, 9).time_since_epoch()));
  EXPECT_EQ(clock.UtcNow(), Utc(2026, 12, 25, 7));
}

TEST(WallClock, TheGameReadsTheClockInUseAndGetsTheMachinesBackAfterwards) {
  SetWallClock clock(Utc(2030, 1, 1, 0));
  {
    ScopedWallClock using_(clock);
    EXPECT_EQ(WallClock::Current().UtcNow(), Utc(2030, 1, 1, 0));
    EXPECT_EQ(WallClock::Current().SystemNow(), system_clock::time_point(Utc(2030, 1, 1, 0)));
  }
  EXPECT_NE(&WallClock::Current(), &clock);
  const auto machine = system_clock::now() - WallClock::Current().SystemNow();
  EXPECT_LT(abs(duration_cast<seconds>(machine).count()), 5);
}

// The machine's clock follows the time zone, summer time included.
TEST(WallClock, TheMachinesLocalOffsetFollowsTheTimeZone) {
  const char* before = getenv("TZ");
  // The text is copied because the pointer from getenv may no longer be valid once setenv changes
  // the variable.
  const std::optional<std::string> saved =
      before ? std::optional<std::string>(before) : std::nullopt;
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  const SystemWallClock machine;
  const seconds winter = machine.LocalOffset(Utc(2026, 1, 15, 12));
  const seconds summer = machine.LocalOffset(Utc(2026, 7, 15, 12));
  if (saved)
    setenv("TZ", saved->c_str(), 1);
  else
    unsetenv("TZ");
  // The C library keeps its zone data until tzset runs, so restoring TZ alone would leave later
  // tests on Berlin time.
  tzset();
  EXPECT_EQ(winter, hours(1));
  EXPECT_EQ(summer, hours(2));
}

}  // namespace
}  // namespace kf
