#pragma once
// Which store owns a key, and what type its value has: the tables of stored
// keys, with per-fighter and per-difficulty keys recognised by their form.
// The store command uses it so that designers write a key where the game reads it.
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/StoredValue.h"

namespace kf {

enum class KeyStore { Protected, Plain, Unknown };

struct KeyOwner {
  KeyStore store = KeyStore::Unknown;
  std::optional<StoredType> type;  // unknown for keys known only by their prefix
};

KeyOwner OwnerOfKey(std::string_view key);

// The integers the game accepts when it reads a key: a value outside is
// clamped with an error line there, so the store command refuses it here.
struct StoredRange {
  int low = std::numeric_limits<int>::min();
  int high = std::numeric_limits<int>::max();

  bool Holds(int value) const { return value >= low && value <= high; }
};
// Nothing for keys the game takes whole.
std::optional<StoredRange> AllowedRange(std::string_view key);
// "0 to 3", "0 or more"
std::string RangeText(const StoredRange& range);
std::string_view KeyStoreName(KeyStore store);  // "protected", "plain"

}  // namespace kf
