/*
 * Pins down the text form of a level end kept from one launch to the next, and how the next launch
 * sends it. The first tests write and read the text alone. The later ones go through the tracking
 * manager: one launch keeps the record, and the following one reports it as an event and a
 * progression and then forgets it. Those launches share the fixture's in-memory stores.
 */
#include <gtest/gtest.h>

#include "platform/storage/PlainStore.h"
#include "services/PendingLevelEnd.h"
#include "services/TrackingFixture.h"

namespace kf::test {
namespace {

TEST(PendingLevelEnd, AWrittenRecordReadsBackTheSame) {
  const PendingLevelEnd records[] = {
      {{{"result", "lose"}, {"kills", "12"}}, "city", "3"},
      {{{"name \"quoted\"", "a\\b\n"}, {"", ""}}, "", ""},
      {{{"kills", "12"}, {"kills", "13"}}, "straße", "192"},  // kept as sent, twice
  };
  for (const PendingLevelEnd& record : records) {
    const std::string text = PendingLevelEndText(record);
    EXPECT_EQ(ReadPendingLevelEnd(text), record) << text;
  }
}

// A record needs string pairs in a params array and a string environment. The last text has three
// entries but no pair of strings among them, so it counts as empty.
TEST(PendingLevelEnd, ADamagedOrEmptyRecordReadsAsNone) {
  for (std::string_view text : {
           "",
           "{",
           "[]",
           R"({"environment":"city","stage":"3"})",
           R"({"params":{"result":"lose"},"environment":"city","stage":"3"})",
           R"({"params":[["result","lose"]],"stage":"3"})",
           R"({"params":[["result","lose"]],"environment":1,"stage":"3"})",
           R"({"params":[],"environment":"city","stage":"3"})",
           R"({"params":[["result"],["kills",12],"x"],"environment":"city","stage":"3"})",
       })
    EXPECT_FALSE(ReadPendingLevelEnd(text)) << text;
}

// The number 12 is not a string and the third entry has three texts, so only the first pair
// remains.
TEST(PendingLevelEnd, AnEntryOfTheWrongShapeIsLeftOutAndTheRestKept) {
  const auto record = ReadPendingLevelEnd(
      R"({"params":[["result","lose"],["kills",12],["a","b","c"]],"environment":"city",)"
      R"("stage":"3"})");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->params, (EventParams{{"result", "lose"}}));
}

using PendingLaunches = TrackingFixture;

TEST_F(PendingLaunches, ALevelEndKeptAtOneLaunchIsSentAtTheNextOnce) {
  Launch().KeepPendingLevelEnd({{"result", "lose"}}, "city", "3");
  Launch();
  ASSERT_EQ(analytics.Named("level_end").size(), 1u);
  EXPECT_EQ(analytics.Named("level_end")[0]->Param("result"), "lose");
  ASSERT_EQ(analytics.progressions.size(), 1u);
  EXPECT_EQ(analytics.progressions[0].status, ProgressionStatus::Failed);
  EXPECT_EQ(analytics.progressions[0].environment, "city");
  EXPECT_EQ(analytics.progressions[0].stage, "3");
  // Launch puts a new fake in place, so the list holds only what this third launch sent.
  Launch();
  EXPECT_TRUE(analytics.Named("level_end").empty());
}

TEST_F(PendingLaunches, ADamagedKeptLevelEndIsNamedAndDropped) {
  // The text breaks off inside the params array and cannot be parsed.
  DataFunctions::Plain().SetString(VTrackingManager::PP_PendingLevelEnd, R"({"params":[)");
  LogCapture log;
  Launch();
  EXPECT_TRUE(log.ContainsError("the level end kept from the last launch is damaged"));
  EXPECT_TRUE(analytics.Named("level_end").empty());
  EXPECT_FALSE(DataFunctions::Plain().HasKey(VTrackingManager::PP_PendingLevelEnd));
}

}  // namespace
}  // namespace kf::test
