/*
 * Feeds single lines of JSON to ReadReceivedRecord and compares the four texts of the record it
 * gives back, then checks which lines give no record at all.
 */
#include <gtest/gtest.h>

#include "platform/services/ReceivedRecord.h"

namespace kf {
namespace {

// The members of params and the members with no field of their own all end up in details as
// key=value, parted by spaces. A missing name reads as empty, while a null one reads as the text
// null.
TEST(ReceivedRecord, ALineReadsAsItsTimeKindNameAndTheValuesAfter) {
  const struct {
    std::string_view line;
    std::string time, kind, name, details;
  } cases[] = {
      {R"({"t":"T1","kind":"event","name":"level_end","params":{"result":"win","kills":"12"}})",
       "T1", "event", "level_end", "result=win kills=12"},
      {R"({"t":"T2","kind":"user_attribute","name":"gold_balance","value":5})", "T2",
       "user_attribute", "gold_balance", "value=5"},
      {R"({"t":"T3","kind":"progression","environment":"city","stage":"3"})", "T3", "progression",
       "", "environment=city stage=3"},
      // Values that are not texts are shown as JSON, a time stamp too.
      {R"({"t":7,"name":null,"params":[1,"a"],"x":{"y":true}})", "7", "", "null",
       R"(params=[1,"a"] x={"y":true})"},
  };
  for (const auto& c : cases) {
    const auto record = ReadReceivedRecord(c.line);
    ASSERT_TRUE(record) << c.line;
    EXPECT_EQ(record->time, c.time) << c.line;
    EXPECT_EQ(record->kind, c.kind) << c.line;
    EXPECT_EQ(record->name, c.name) << c.line;
    EXPECT_EQ(record->details, c.details) << c.line;
  }
}

// The first object lacks its closing brace; the last one has a time, but its byte 0xff is never
// valid UTF-8.
TEST(ReceivedRecord, ALineThatIsNoObjectWithATimeIsNoRecord) {
  for (std::string_view line : {"", "not json", R"({"t":"T1")", R"(["t","T1"])", R"("t")",
                                R"({"kind":"event"})", "{\"t\":\"\xff\"}"})
    EXPECT_FALSE(ReadReceivedRecord(line)) << line;
}

}  // namespace
}  // namespace kf
