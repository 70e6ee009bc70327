/*
 * Parses numbers from text by fixed rules that don't depend on the locale: a point for decimals
 * and no thousands separator. The whole text has to be a number apart from blanks around it, and
 * anything else, including a value out of range, gives an empty optional.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/InvariantParse.h"

namespace kf {
namespace {

TEST(InvariantParse, IntegersTakeBlanksAndASignButNoPointOrSeparator) {
  const struct {
    std::string text;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"45", 45},
      {" 7 ", 7},
      {"\t-12\n", -12},
      {"+3", 3},
      {"007", 7},
      {"45.0", {}},
      {"12abc", {}},
      {"1,000", {}},
      {"1e3", {}},
      {"", {}},
      {" ", {}},
      {"- 1", {}},
      {"0x10", {}},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", {}},
  };
  // An empty expected value means refusal. The last two rows straddle 2^63 - 1, so one step too
  // far is refused and neither wraps nor saturates.
  for (const auto& c : cases)
    EXPECT_EQ(ParseInvariantInt64(c.text), c.value) << "'" << c.text << "'";
}

TEST(InvariantParse, Int32RefusesWhatDoesNotFit) {
  EXPECT_EQ(ParseInvariantInt32("2147483647"), 2147483647);
  EXPECT_EQ(ParseInvariantInt32("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseInvariantInt32("2147483648"), std::nullopt);
}

TEST(InvariantParse, RealsTakeAPointAndAnExponentButNoComma) {
  const struct {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      {"0.5", 0.5},   {"1e3", 1000.0},  {" -2.25 ", -2.25}, {"+.5", 0.5}, {"5.", 5.0},   {"7", 7.0},
      {"1E-2", 0.01}, {"1,5", {}},      {"1.5.", {}},       {"e3", {}},   {"1e", {}},    {".", {}},
      {"NaN", {}},    {"Infinity", {}}, {"1e400", {}},      {"true", {}}, {"0x1p3", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseInvariantDouble(c.text), c.value) << "'" << c.text << "'";
}

// 1e39 fits a double but lies above the largest float, about 3.4e38, so it is refused and doesn't
// become infinity.
TEST(InvariantParse, FloatRefusesWhatASingleCannotHold) {
  EXPECT_EQ(ParseInvariantFloat("0.15"), 0.15f);
  EXPECT_EQ(ParseInvariantFloat("1e39"), std::nullopt);
}

}  // namespace
}  // namespace kf
