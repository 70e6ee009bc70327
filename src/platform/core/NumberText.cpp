#include "platform/core/NumberText.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>

namespace kf {
namespace {

// "-0" carries no information for a player or an analyst.
std::string WithoutNegativeZero(std::string text) {
  if (text.size() >= 2 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
    text.erase(0, 1);
  return text;
}

}  // namespace

std::string ShortestText(float value) { return WithoutNegativeZero(fmt::format("{}", value)); }
std::string ShortestText(double value) { return WithoutNegativeZero(fmt::format("{}", value)); }

std::string MaxDecimalsText(double value, int maxDecimals) {
  // fmt rounds the exact binary value, so 0.12345f gives 0.123 and 2.5 stays 2.5.
  std::string text = fmt::format("{:.{}f}", value, maxDecimals);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return WithoutNegativeZero(text);
}

std::string OneDecimalText(double value) {
  return WithoutNegativeZero(fmt::format("{:.1f}", value));
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

int RoundHalfEvenToInt(double value) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= static_cast<double>(INT_MIN))) return INT_MIN;  // also NaN
  if (rounded > static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(rounded);
}

}  // namespace kf
