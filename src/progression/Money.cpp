/*
 * Rounds products to whole amounts and adds amounts without overflow.
 */
#include "progression/Money.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/NumberText.h"

namespace kf {

int RoundMoney(double product) {
  // Tested first because NaN has no nearest integer.
  if (std::isnan(product)) return 0;
  return RoundHalfEvenToInt(product);  // clamps to the 32-bit range
}

int AddMoney(int balance, int amount) {
  // Added in 64 bits, so 2147483647 plus 1 is held at 2147483647.
  const long long sum = static_cast<long long>(balance) + amount;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace kf
