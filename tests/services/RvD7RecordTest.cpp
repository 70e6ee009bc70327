/*
 * Checks a record of counts per epoch day, written as day:count pieces joined by bars: what
 * parsing drops, and how a video of today is counted in.
 */
#include <gtest/gtest.h>

#include "services/RvD7Record.h"

namespace kf {
namespace {

TEST(RvD7Record, DamagedPiecesAndDaysOutsideTheWeekAreDropped) {
  const RvD7Map record = ParseRvD7Text("x:1|20430:2:3|20440:1", 20446);
  EXPECT_EQ(record, (RvD7Map{{20440, 1}}));
  EXPECT_EQ(RvD7Sum(record), 1);
}

// Day 20440 lies six days before 20446 and stays, but seven before 20447 and goes.
TEST(RvD7Record, AVideoTodayIsAddedLastAndTheRewriteForgetsOldDays) {
  const struct {
    std::int32_t today;
    std::string after;
  } cases[] = {{20446, "20440:1|20446:1"}, {20447, "20447:1"}};
  for (const auto& c : cases) {
    RvD7Map record = ParseRvD7Text("x:1|20430:2:3|20440:1", c.today);
    AddRvToday(record, c.today);
    EXPECT_EQ(RvD7Text(record), c.after) << c.today;
  }
}

// The later 5 replaces the 2 for day 20444; they are not summed.
TEST(RvD7Record, ALaterEntryForADayReplacesTheEarlierAndAFutureDayStays) {
  RvD7Map record = ParseRvD7Text("20444:2|20445:1|20444:5|20450:1", 20446);
  EXPECT_EQ(record, (RvD7Map{{20444, 5}, {20445, 1}, {20450, 1}}));
  AddRvToday(record, 20445);
  EXPECT_EQ(RvD7Text(record), "20444:5|20445:2|20450:1");
  EXPECT_TRUE(ParseRvD7Text("", 20446).empty());
}

}  // namespace
}  // namespace kf
