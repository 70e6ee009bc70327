/*
 * Checks the builder of event parameter lists, and which names count as events. Set stores a value
 * as text under its name and can be chained; setting a name again overwrites it in place, and
 * Build gives the list in the order the names first came. Because used lists are handed on to
 * later builders, a new one has to start empty.
 */
#include <gtest/gtest.h>

#include "services/TEvent.h"
#include "services/TParams.h"

namespace kf {
namespace {

TEST(TParams, ANameSetAgainKeepsItsPlaceAndTakesTheNewValue) {
  TParams p = TParams::New();
  p.Set("a", 1).Set("b", 2).Set("a", 3);
  EXPECT_EQ(p.Build(), (EventParams{{"a", "3"}, {"b", "2"}}));
}

// Floats are rounded to three decimals and doubles to six, without trailing zeros: 0.0004f becomes
// "0" and 0.1234567 becomes "0.123457".
TEST(TParams, EachValueIsStoredAsItsInvariantText) {
  // The variable gives the null the type const char*, so Set takes it as a text.
  const char* absent = nullptr;
  const struct {
    TParams& (*set)(TParams&);
    std::string text;
  } cases[] = {
      {[](TParams& p) -> TParams& { return p.Set("v", 1.0f); }, "1"},
      {[](TParams& p) -> TParams& { return p.Set("v", 1.25f); }, "1.25"},
      {[](TParams& p) -> TParams& { return p.Set("v", 0.0004f); }, "0"},
      {[](TParams& p) -> TParams& { return p.Set("v", 0.12345f); }, "0.123"},
      {[](TParams& p) -> TParams& { return p.Set("v", 2.5); }, "2.5"},
      {[](TParams& p) -> TParams& { return p.Set("v", 0.1234567); }, "0.123457"},
      {[](TParams& p) -> TParams& { return p.Set("v", -7); }, "-7"},
      {[](TParams& p) -> TParams& { return p.Set("v", std::int64_t{9000000000}); }, "9000000000"},
      {[](TParams& p) -> TParams& { return p.Set("v", true); }, "true"},
      {[](TParams& p) -> TParams& { return p.Set("v", false); }, "false"},
      {[](TParams& p) -> TParams& { return p.Set("v", "chapter_end"); }, "chapter_end"},
  };
  for (const auto& c : cases) {
    TParams p = TParams::New();
    EXPECT_EQ(c.set(p).Build().at(0).second, c.text);
  }
  TParams p = TParams::New();
  EXPECT_EQ(p.Set("placement", absent).Build(), (EventParams{{"placement", ""}}))
      << "an absent text is stored empty, not left out";
}

// Sent events hand their lists on to the next ones: none carries a value over.
TEST(TParams, EveryEventStartsWithNoValueOfAnEarlierOne) {
  // Each builder dies at the end of its round, so the following rounds can meet a list that has
  // been used before.
  for (int event = 0; event < 6; ++event) {
    TParams p = TParams::New();
    EXPECT_TRUE(p.Build().empty()) << event;
    p.Set("wave_index", event).Set("hp_pct", 0.5f);
    EXPECT_EQ(p.Build().size(), 2u);
  }
  TParams moved = TParams::New();
  moved.Set("a", 1);
  TParams taken = std::move(moved);
  EXPECT_EQ(taken.Build(), (EventParams{{"a", "1"}}));
  // Made while taken still holds the moved list, so the two must not share it.
  EXPECT_TRUE(TParams::New().Build().empty());
}

// The refused "level_complete" is a placement that ads are asked for under, not an event.
TEST(TEvent, KnowsTheEventsAndNoPlacement) {
  EXPECT_TRUE(TEvent::IsKnown("app_open"));
  EXPECT_TRUE(TEvent::IsKnown(TEvent::PerfSample));
  EXPECT_FALSE(TEvent::IsKnown("level_complete"));
  EXPECT_FALSE(TEvent::IsKnown(""));
}

}  // namespace
}  // namespace kf
