#pragma once
// Which store owns a key, and what type its value has: the tables of stored
// keys, with per-fighter and per-difficulty keys recognised by their form.
// The store command uses it so that designers write a key where the game reads it.
#include <optional>
#include <string_view>

#include "platform/storage/StoredValue.h"

namespace kf {

enum class KeyStore { Protected, Plain, Unknown };

struct KeyOwner {
  KeyStore store = KeyStore::Unknown;
  std::optional<StoredType> type;  // unknown for keys known only by their prefix
};

KeyOwner OwnerOfKey(std::string_view key);
std::string_view KeyStoreName(KeyStore store);  // "protected", "plain"

}  // namespace kf
