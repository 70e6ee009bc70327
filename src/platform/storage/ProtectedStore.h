#pragma once
// The protected key-value store: game progress (balance, levels, upgrades,
// switches). Values are encrypted at rest under the device key and kept masked
// in memory; every write is in the file when the call returns. A value that fails
// authentication reads as absent (with an error line) and stays in the file until
// the game writes that key again.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/DataDirectory.h"
#include "platform/storage/DeviceKey.h"
#include "platform/storage/StoredValue.h"

namespace kf {

class KeyValueFile;

class ProtectedStore {
 public:
  // Opens the store file and the device key of the data directory. A key that
  // opens none of the stored values (a replaced key) is moved aside with the
  // store file, and the game starts fresh; a key that cannot be read is left
  // alone and the store keeps values in memory only.
  static std::unique_ptr<ProtectedStore> Open(const DataDirectory& directory);
  // For commands that only look: nothing is created, repaired or moved aside.
  // Null (with an error line) when the key or the file is not sound; an absent
  // file reads as an empty store.
  static std::unique_ptr<ProtectedStore> OpenForReading(const DataDirectory& directory);
  static std::unique_ptr<ProtectedStore> InMemory();
  ~ProtectedStore();
  ProtectedStore(const ProtectedStore&) = delete;
  ProtectedStore& operator=(const ProtectedStore&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Each returns whether the change reached the file; memory holds it either way,
  // so play goes on.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  bool IsPersistent() const { return file_ != nullptr; }
  // Every readable key with its value, ordered by key.
  std::vector<StoredEntry> Entries() const;

 private:
  struct MaskedValue {
    StoredType type;
    std::vector<std::uint8_t> bytes;  // masked
  };

  ProtectedStore(std::unique_ptr<KeyValueFile> file, DeviceKey key);
  void Load();
  bool Set(std::string_view key, const StoredValue& value);
  std::optional<StoredValue> Read(std::string_view key, StoredType wanted) const;

  std::unique_ptr<KeyValueFile> file_;
  DeviceKey key_;
  std::map<std::string, MaskedValue, std::less<>> values_;
};

}  // namespace kf
