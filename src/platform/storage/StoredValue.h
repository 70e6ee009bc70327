#pragma once
// A value in either key-value store: a 32-bit integer, a float or a text.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace kf {

enum class StoredType { Int, Float, Text };

using StoredValue = std::variant<std::int32_t, float, std::string>;

struct StoredEntry {
  std::string key;
  StoredValue value;
};

StoredType TypeOf(const StoredValue& value);
// "int", "float", "text": the words of the store command and of error lines.
std::string_view TypeName(StoredType type);
// Invariant form: integers in decimal, floats in their shortest form, texts as they are.
std::string ValueText(const StoredValue& value);

}  // namespace kf
