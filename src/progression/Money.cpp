#include "progression/Money.h"

#include <cmath>

#include "platform/core/NumberText.h"

namespace kf {

int RoundMoney(double product) {
  if (std::isnan(product)) return 0;
  return RoundHalfEvenToInt(product);  // clamps to the 32-bit range
}

}  // namespace kf
