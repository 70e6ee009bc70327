/*
 * Gives each event text the first type that parses, trying integer, then real, then plain text.
 */
#include "services/EventValueTyping.h"

#include <string>

#include "platform/core/InvariantParse.h"

namespace kf {

TypedParam TypeEventValue(std::string_view name, std::string_view text) {
  // Integers are tried first because "12" also reads as a real and would otherwise go out as one.
  if (const auto integer = ParseInvariantInt64(text)) return {std::string(name), *integer};
  if (const auto real = ParseInvariantDouble(text)) return {std::string(name), *real};
  return {std::string(name), std::string(text)};
}

void TypeEventValues(const EventParams& params, std::vector<TypedParam>& typed) {
  // Clearing keeps the capacity, so a caller that passes the same vector again saves allocations.
  typed.clear();
  typed.reserve(params.size());
  for (const auto& [name, text] : params) typed.push_back(TypeEventValue(name, text));
}

}  // namespace kf
