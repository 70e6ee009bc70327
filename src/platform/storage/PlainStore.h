#pragma once
// The plain key-value store: one-shot flags, retention clocks and analytics
// counters. Reads and writes work on memory; `Save` writes every change since
// the last save in one transaction, and the store saves once more when it is
// destroyed (a normal exit). Without a usable file it keeps values in memory.
// A key written again takes its new value in place; room for keys written for
// the first time can be made beforehand (a level's one-shot flags are first
// written in the middle of a fight, where nothing should allocate).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/StoredValue.h"

namespace kf {

class KeyValueFile;

class PlainStore {
 public:
  static std::unique_ptr<PlainStore> Open(const std::filesystem::path& file);
  // For commands that only look: nothing is created, repaired or moved aside.
  // Null (with an error line) when the file is not sound; an absent file reads
  // as an empty store.
  static std::unique_ptr<PlainStore> OpenForReading(const std::filesystem::path& file);
  static std::unique_ptr<PlainStore> InMemory();
  ~PlainStore();
  PlainStore(const PlainStore&) = delete;
  PlainStore& operator=(const PlainStore&) = delete;

  // A key that is absent, or holds another type, reads as the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Keeps room for `count` keys of up to kRoomyKeyLength characters that are
  // not in the store yet, so that writing them allocates nothing.
  static constexpr std::size_t kRoomyKeyLength = 32;
  void KeepRoomForNewKeys(std::size_t count);

  // True when every change has reached the file.
  bool Save();
  bool IsPersistent() const { return file_ != nullptr; }
  // Every key with its value, ordered by key.
  std::vector<StoredEntry> Entries() const;

 private:
  explicit PlainStore(std::unique_ptr<KeyValueFile> file);
  void Load();
  struct Slot {
    StoredValue value;
    bool changed = false;  // written since the last save
  };
  using Values = std::map<std::string, Slot, std::less<>>;

  void Set(std::string_view key, StoredValue value);
  bool HasUnsavedChanges() const;
  const StoredValue* Find(std::string_view key, StoredType wanted) const;

  std::unique_ptr<KeyValueFile> file_;
  Values values_;
  std::set<std::string, std::less<>> deleted_;  // since the last save
  std::vector<Values::node_type> room_;         // for keys written for the first time
  bool clearedAll_ = false;
};

}  // namespace kf
