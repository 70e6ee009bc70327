/*
 * Turns text into numbers in two steps: a grammar check decides whether the trimmed text is a
 * number at all, then std::from_chars works out its value. The check comes first because
 * from_chars by itself would take words such as "inf" and "nan" as reals. Every failure, an empty
 * text or an overflow included, comes back as nullopt.
 */
#include "platform/core/InvariantParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kf {
namespace {

// Tab to carriage return and the space, as the services' parsers count blanks.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Counts the digits in a row from `at`; 0 when `at` is the end of the text.
std::size_t Digits(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - at;
}

// Sign (optional) and digits, nothing else.
bool IsIntegerText(std::string_view text) {
  std::size_t at = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  const std::size_t digits = Digits(text, at);
  return digits > 0 && at + digits == text.size();
}

// Sign, digits with an optional point (digits on at least one side), optional exponent.
bool IsRealText(std::string_view text) {
  std::size_t at = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  std::size_t mantissa = Digits(text, at);
  at += mantissa;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = Digits(text, at + 1);
    mantissa += fraction;
    at += 1 + fraction;
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-" do
  // not.
  if (mantissa == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent = Digits(text, at);
    // An exponent mark needs digits after it: "1e" and "1e+" are refused.
    if (exponent == 0) return false;
    at += exponent;
  }
  return at == text.size();
}

// from_chars takes no leading plus.
std::string_view WithoutPlus(std::string_view text) {
  // A minus stays, since from_chars reads it. This runs after the grammar check, which has already
  // refused "+-5", so dropping the plus cannot turn that into -5.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  return text;
}

template <typename Number>
std::optional<Number> FromChars(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value too large for Number gives an error code, and stopping short of the end also counts as
  // failure.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Parses straight into Real, so a float is rounded once from the text and not a second time by way
// of double.
template <typename Real>
std::optional<Real> ParseReal(std::string_view text) {
  text = Trimmed(text);
  if (!IsRealText(text)) return std::nullopt;
  const auto value = FromChars<Real>(WithoutPlus(text));
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> ParseInvariantInt64(std::string_view text) {
  text = Trimmed(text);
  if (!IsIntegerText(text)) return std::nullopt;
  return FromChars<std::int64_t>(WithoutPlus(text));
}

// Reads at 64 bits and then checks the range, so 2147483648 is refused instead of wrapping to a
// negative number.
std::optional<std::int32_t> ParseInvariantInt32(std::string_view text) {
  const auto wide = ParseInvariantInt64(text);
  if (!wide || *wide < std::numeric_limits<std::int32_t>::min() ||
      *wide > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*wide);
}

std::optional<double> ParseInvariantDouble(std::string_view text) {
  return ParseReal<double>(text);
}

std::optional<float> ParseInvariantFloat(std::string_view text) { return ParseReal<float>(text); }

}  // namespace kf
