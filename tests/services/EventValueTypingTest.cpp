/*
 * Checks how the text of an event value gets its type: an integer if it reads as one, else a real,
 * else the text itself. It does so for single values and for a list built by TParams.
 */
#include <gtest/gtest.h>

#include "services/EventValueTyping.h"
#include "services/TParams.h"

namespace kf {
namespace {

using Value = std::variant<std::string, std::int64_t, double>;

// Outer spaces and leading zeros still read as an integer, while 9223372036854775808, one above
// the int64 maximum, becomes a real.
TEST(EventValueTyping, IntegersThenRealsThenText) {
  const struct {
    std::string text;
    Value value;
  } cases[] = {
      {"007", std::int64_t{7}},
      {" -3 ", std::int64_t{-3}},
      {"0.5", 0.5},
      {"1e3", 1000.0},
      {"true", std::string("true")},
      {"1,5", std::string("1,5")},
      {"", std::string("")},
      {"9223372036854775808", 9223372036854775808.0},
  };
  for (const auto& c : cases) EXPECT_EQ(TypeEventValue("v", c.text).value, c.value) << c.text;
}

TEST(EventValueTyping, AWholeFloatArrivesAsAnIntegerAndAFractionAsAReal) {
  // TParams has already turned 1.0f into the text "1", so nothing marks it as a float when it is
  // typed.
  TParams p = TParams::New();
  p.Set("whole", 1.0f).Set("fraction", 1.25f);
  std::vector<TypedParam> typed;
  TypeEventValues(p.Build(), typed);
  ASSERT_EQ(typed.size(), 2u);
  EXPECT_EQ(typed[0].value, Value(std::int64_t{1}));
  EXPECT_EQ(typed[1].value, Value(1.25));
}

}  // namespace
}  // namespace kf
