/*
 * Turns numbers into text and rounds them to int, with each helper checked on values near its
 * edges. Fixed-decimal forms round and then trim, the shortest forms keep just enough digits to
 * read back the same number, and negative zero loses its sign throughout.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/NumberText.h"

namespace kf {

// A half goes to the even neighbour: 24.5 gives 24 but 25.5 gives 26, so halves don't drift
// upwards over many roundings.
TEST(NumberText, RoundsHalvesToEven) {
  struct Case {
    double value;
    int expected;
  };
  for (const Case& c : {Case{24.5, 24},
                        {25.5, 26},
                        {372.5, 372},
                        {373.5, 374},
                        {57.5, 58},
                        {34.5, 34},
                        {-0.5, 0},
                        {-1.5, -2},
                        {2.4999, 2}})
    EXPECT_EQ(RoundHalfEvenToInt(c.value), c.expected) << c.value;
}

TEST(NumberText, RoundingToIntSaturatesInsteadOfOverflowing) {
  EXPECT_EQ(RoundHalfEvenToInt(1e12), INT_MAX);
  EXPECT_EQ(RoundHalfEvenToInt(-1e12), INT_MIN);
}

TEST(NumberText, MaxDecimalsDropsTrailingZerosAndPoint) {
  EXPECT_EQ(ThreeDecimalsText(0.12345f), "0.123");
  EXPECT_EQ(ThreeDecimalsText(3.0f), "3");
  EXPECT_EQ(ThreeDecimalsText(2.5f), "2.5");
  EXPECT_EQ(ThreeDecimalsText(0.0004f), "0");
  // The sign has to go along with the digits that were rounded away, or this would read "-0".
  EXPECT_EQ(ThreeDecimalsText(-0.0004f), "0");
  EXPECT_EQ(ThreeDecimalsText(1.25f), "1.25");
  EXPECT_EQ(SixDecimalsText(0.1234567), "0.123457");
  EXPECT_EQ(SixDecimalsText(1e6), "1000000");
}

TEST(NumberText, ShortestFormReadsBackExactly) {
  EXPECT_EQ(ShortestText(0.3f), "0.3");
  EXPECT_EQ(ShortestText(2.0f), "2");
  EXPECT_EQ(ShortestText(-1.0f), "-1");
  EXPECT_EQ(ShortestText(0.05f), "0.05");
  EXPECT_EQ(ShortestText(0.15f), "0.15");
  EXPECT_EQ(ShortestText(0.1), "0.1");
}

TEST(NumberText, ShortestFormWrittenInPlaceIsTheSameText) {
  struct Case {
    double value;
    bool asFloat;
    std::string_view expected;
  };
  for (const Case& c : {Case{0.3, true, "0.3"},
                        {-0.0, true, "0"},
                        {-0.0, false, "0"},
                        {-1.17549435e-38, true, "-1.1754944e-38"},
                        {-2.2250738585072014e-308, false, "-2.2250738585072014e-308"},
                        {-123456789012345.6, false, "-123456789012345.6"}}) {
    // The buffer must hold the longest text there is; the smallest normal double below takes 24
    // characters with its sign and exponent.
    char room[kShortestTextRoom];
    const std::size_t size = c.asFloat ? WriteShortestText(static_cast<float>(c.value), room)
                                       : WriteShortestText(c.value, room);
    // The view is built from the returned size, so the check doesn't depend on a terminating zero
    // in the buffer.
    EXPECT_EQ(std::string_view(room, size), c.expected) << c.value;
    EXPECT_EQ(c.asFloat ? ShortestText(static_cast<float>(c.value)) : ShortestText(c.value),
              c.expected);
  }
}

TEST(NumberText, OneDecimalAlwaysShowsThePoint) {
  EXPECT_EQ(OneDecimalText(37.5), "37.5");
  EXPECT_EQ(OneDecimalText(100.0), "100.0");
  EXPECT_EQ(OneDecimalText(0.6f * 10), "6.0");
}

}  // namespace kf
