/*
 * Checks the text form of a stored moment: a signed 64-bit decimal with 100-nanosecond ticks since
 * year one in the low bits and the kind in the top two. Parse turns text into ticks and a kind,
 * OnLocalClock applies the clock's offset according to that kind, and HoursSince measures between
 * two local readings.
 */
#include <gtest/gtest.h>

#include "startup/StartupFixture.h"
#include "startup/StoredMoment.h"

namespace kf::test {
namespace {

// The ticks 639337032000000000 with the top bit set, which makes the signed value negative:
// 639337032000000000 - 2^63.
constexpr std::string_view kTenUtcOnDayOne = "-8584035004854775808";  // 2026-12-24 10:00 UTC

UtcTime Utc(LocalTime local, std::chrono::seconds offset) {
  return UtcTime(local.time_since_epoch() - offset);
}

TEST(StoredMoment, IsTheUtcTicksSinceYearOneMarkedAsLocal) {
  EXPECT_EQ(StoredMoment::Text(Utc(At(1, 10), {})), kTenUtcOnDayOne);
  const auto read = StoredMoment::Parse(kTenUtcOnDayOne);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->kind, StoredMoment::Kind::Local);
  EXPECT_EQ(read->sinceYearOne, Ticks(639'337'032'000'000'000));
}

TEST(StoredMoment, ReadsBackOnTheLocalClockOfThatMoment) {
  const SetWallClock twoHoursAhead(Utc(At(2, 0), {}), std::chrono::hours(2));
  const auto read = StoredMoment::Parse(kTenUtcOnDayOne);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->OnLocalClock(twoHoursAhead), At(1, 12));
  // Midnight UTC is 02:00 on day 2 for this clock, 14 hours after 12:00 on day 1.
  EXPECT_DOUBLE_EQ(HoursSince(read->OnLocalClock(twoHoursAhead), twoHoursAhead.LocalNow()), 14);
}

TEST(StoredMoment, KindsOtherThanLocalAreReadAsTheEngineReadsThem) {
  const SetWallClock oneHourAhead(UtcTime{}, std::chrono::hours(1));
  constexpr std::int64_t ticks = 639'337'032'000'000'000;
  // Bit 62 marks UTC, so the hour's offset is added; unmarked ticks are taken as a local reading
  // and stay at 10:00.
  const auto utc = StoredMoment::Parse(std::to_string(ticks | (std::int64_t{1} << 62)));
  const auto unmarked = StoredMoment::Parse(std::to_string(ticks));
  ASSERT_TRUE(utc && unmarked);
  EXPECT_EQ(utc->OnLocalClock(oneHourAhead), At(1, 11));
  EXPECT_EQ(unmarked->OnLocalClock(oneHourAhead), At(1, 10));
}

TEST(StoredMoment, RefusesWhatIsNoMoment) {
  for (const char* text : {"", " -8584035004854775808", "-8584035004854775808 ", "12.5", "+5",
                           "abc", "9223372036854775808", "-9223372036854775809",
                           "-6067993060854775808",  // a tick past year 9999
                           "0x10"})
    EXPECT_FALSE(StoredMoment::Parse(text)) << text;
  EXPECT_TRUE(StoredMoment::Parse("-6067993060854775809")) << "the last tick of year 9999";
}

TEST(StoredMoment, AMomentAheadOfNowIsNoHoursAway) {
  // The plain difference would be -24 hours; it is held at zero.
  EXPECT_EQ(HoursSince(At(2, 10), At(1, 10)), 0);
  EXPECT_DOUBLE_EQ(HoursSince(At(1, 10), At(1, 11, 30)), 1.5);
}

}  // namespace
}  // namespace kf::test
