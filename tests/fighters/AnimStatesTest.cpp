/*
 * Pins down how a fighter state turns into a mask bit and into text and back, and that numbers
 * outside the table match nothing.
 */
#include <gtest/gtest.h>

#include "fighters/AnimStates.h"

namespace kf {
namespace {

TEST(AnimStates, EachStateIsItsOwnBitAndItsOwnName) {
  StateMask seen = 0;
  for (int number = 0; number < kAnimStatesCount; ++number) {
    const auto state = static_cast<AnimStates>(number);
    EXPECT_EQ(StateBit(state), StateMask{1} << number);
    EXPECT_EQ(AnimStatesFromName(AnimStatesName(state)), state);
    // Text holding a state's decimal number is read as well as its name: "13" gives DEATH.
    EXPECT_EQ(AnimStatesFromName(std::to_string(number)), state);
    seen |= StateBit(state);
  }
  EXPECT_EQ(seen, kAllStates);
  EXPECT_EQ(AnimStatesName(AnimStates::POWERINGUP), "POWERINGUP");
  EXPECT_EQ(static_cast<int>(AnimStates::DEATH), 13);
}

TEST(AnimStates, AMaskHoldsExactlyItsStates) {
  constexpr StateMask attackRefused = StatesOf(
      {AnimStates::HIT, AnimStates::KNOCKINGDOWN, AnimStates::KNOCKDOWN, AnimStates::STANDINGUP,
       AnimStates::JUMPATTACK, AnimStates::GRABBED, AnimStates::DEATH, AnimStates::LIFT});
  // Bits 3 to 6, 8, 11, 13 and 14 are set, DEATH being 13; renumbering one of these states stops
  // the build here.
  static_assert(attackRefused == 0b0110'1001'0111'1000);
  EXPECT_TRUE(InStates(AnimStates::GRABBED, attackRefused));
  EXPECT_FALSE(InStates(AnimStates::GRAB, attackRefused));
  EXPECT_FALSE(InStates(AnimStates::IDLE, attackRefused));
}

TEST(AnimStates, ANumberOutsideTheTableIsNoState) {
  EXPECT_EQ(StateBit(static_cast<AnimStates>(16)), 0u);
  EXPECT_EQ(StateBit(static_cast<AnimStates>(-1)), 0u);
  EXPECT_FALSE(InStates(static_cast<AnimStates>(40), kAllStates));
  EXPECT_EQ(AnimStatesName(static_cast<AnimStates>(16)), "?");
  // 16 is the first number past the table, "idle" shows that case counts, and "5x" that digits
  // followed by other text are refused.
  for (const char* text : {"16", "-1", "idle", "", "5x"})
    EXPECT_EQ(AnimStatesFromName(text), std::nullopt) << text;
}

}  // namespace
}  // namespace kf
