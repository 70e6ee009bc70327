/*
 * Names the kind of a stored value and turns the value into text.
 */
#include "platform/storage/StoredValue.h"

#include "platform/core/NumberText.h"

namespace kf {

// The cast relies on the enumerators standing in the order of the variant's alternatives (index 1
// is Float), so change both together.
StoredType TypeOf(const StoredValue& value) { return static_cast<StoredType>(value.index()); }

std::string_view TypeName(StoredType type) {
  switch (type) {
    case StoredType::Int:
      return "int";
    case StoredType::Float:
      return "float";
    case StoredType::Text:
      return "text";
  }
  return "?";
}

std::string ValueText(const StoredValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return std::to_string(*integer);
  if (const auto* real = std::get_if<float>(&value)) return ShortestText(*real);
  return std::get<std::string>(value);
}

}  // namespace kf
