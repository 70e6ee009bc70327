/*
 * Formats numbers through fmt, independent of the locale, and rounds to integers with halves going
 * to even. Each text has the sign taken off a zero as its last step, since rounding can turn a
 * small negative number into "-0.0".
 */
#include "platform/core/NumberText.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

namespace kf {
namespace {

// "-0" carries no information for a player or an analyst.
bool IsNegativeZero(std::string_view text) {
  // Only zeros and points may follow the minus: "-0" and "-0.000" match, "-0.05" does not.
  return text.size() >= 2 && text[0] == '-' &&
         text.find_first_not_of("0.", 1) == std::string_view::npos;
}

std::string WithoutNegativeZero(std::string text) {
  if (IsNegativeZero(text)) text.erase(0, 1);
  return text;
}

template <typename Number>
std::size_t WriteShortest(Number value, char* room) {
  // The longest, "-2.2250738585072014e-308", needs 24 characters.
  const auto size =
      static_cast<std::size_t>(fmt::format_to_n(room, kShortestTextRoom, "{}", value).out - room);
  if (!IsNegativeZero(std::string_view(room, size))) return size;
  // Moves the text one place left over itself, which std::copy allows because the destination
  // starts before the source.
  std::copy(room + 1, room + size, room);
  return size - 1;
}

template <typename Number>
std::string Shortest(Number value) {
  char room[kShortestTextRoom];
  return std::string(room, WriteShortest(value, room));
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }
std::size_t WriteShortestText(float value, char* room) { return WriteShortest(value, room); }
std::size_t WriteShortestText(double value, char* room) { return WriteShortest(value, room); }

std::string MaxDecimalsText(double value, int maxDecimals) {
  // fmt rounds the exact binary value, so 0.12345f gives 0.123 and 2.5 stays 2.5.
  std::string text = fmt::format("{:.{}f}", value, maxDecimals);
  // Zeros are cut only behind a point; without this test, 100 with no decimals would shrink to
  // "1".
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  // For -0.0004 at three decimals the text goes from "-0.000" to "-0" and ends as "0".
  return WithoutNegativeZero(text);
}

std::string OneDecimalText(double value) {
  return WithoutNegativeZero(fmt::format("{:.1f}", value));
}

// nearbyint follows the current rounding mode, which is nearest with halves to even unless a
// program changes it.
double RoundHalfEven(double value) { return std::nearbyint(value); }

int RoundHalfEvenToInt(double value) {
  const double rounded = RoundHalfEven(value);
  // Casting a double that an int cannot hold is undefined, so both ends are clamped first.
  // Comparisons with NaN are false, which is why this test is negated.
  if (!(rounded >= static_cast<double>(INT_MIN))) return INT_MIN;  // also NaN
  if (rounded > static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(rounded);
}

}  // namespace kf
