#pragma once
// Reading numbers from outside text (remote tuning values, stored records,
// event values) the way the services write them: invariant culture, blanks
// allowed before and after, an optional sign in front. Integers take digits
// only; reals also take a decimal point and an exponent. A decimal comma,
// group separators or anything left over make the text no number.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kf {

std::optional<std::int64_t> ParseInvariantInt64(std::string_view text);
std::optional<std::int32_t> ParseInvariantInt32(std::string_view text);
// A finite value only: a text too large for the type is no number here.
std::optional<double> ParseInvariantDouble(std::string_view text);
std::optional<float> ParseInvariantFloat(std::string_view text);

}  // namespace kf
