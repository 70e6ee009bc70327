/*
 * Loads the readable rows of a file into a map sorted by key, answers reads and writes from that
 * map, and sends the changes to the file when Save runs. Three records tell what the file still
 * lacks: the changed mark on each slot, the set of deleted keys, and the flag for a full clear.
 * The writing methods keep them up to date, and Save resets them once its transaction has
 * committed. Map nodes prepared by KeepRoomForNewKeys are used up by Set, one for each key that is
 * new to the map.
 */
#include "platform/storage/PlainStore.h"

#include <limits>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueFile.h"

namespace kf {

namespace {

// The plain store's file rows: the type column is the StoredType, the value is
// held in SQLite's own integer, real or text form.
std::optional<StoredValue> FromRow(const FileRow& row) {
  const auto type = static_cast<StoredType>(row.type);
  if (type == StoredType::Int) {
    const auto* integer = std::get_if<std::int64_t>(&row.value);
    // The file holds 64-bit integers but the store hands out 32-bit ones, so 2147483648, one above
    // the maximum, is refused rather than wrapped to a negative number.
    if (integer && *integer >= std::numeric_limits<std::int32_t>::min() &&
        *integer <= std::numeric_limits<std::int32_t>::max())
      return StoredValue(static_cast<std::int32_t>(*integer));
  } else if (type == StoredType::Float) {
    if (const auto* real = std::get_if<double>(&row.value))
      return StoredValue(static_cast<float>(*real));
    // An integer cell is also accepted for a Float. The cast rounds to what a float can hold:
    // 16777217 becomes 16777216.
    if (const auto* integer = std::get_if<std::int64_t>(&row.value))
      return StoredValue(static_cast<float>(*integer));
  } else if (type == StoredType::Text) {
    if (const auto* text = std::get_if<std::string>(&row.value)) return StoredValue(*text);
  }
  return std::nullopt;
}

// A value as its row holds it, seen where it lies in memory.
FileCellView CellOf(const StoredValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value))
    return static_cast<std::int64_t>(*integer);
  if (const auto* real = std::get_if<float>(&value)) return static_cast<double>(*real);
  // The view points into the string held by `value`, so the cell must be used before that value
  // changes or goes away.
  return std::string_view(std::get<std::string>(value));
}

}  // namespace

std::unique_ptr<PlainStore> PlainStore::Open(const std::filesystem::path& file) {
  auto store = std::unique_ptr<PlainStore>(new PlainStore(KeyValueFile::Open(file, "PlainStore")));
  store->Load();
  return store;
}

std::unique_ptr<PlainStore> PlainStore::OpenForReading(const std::filesystem::path& file) {
  std::error_code error;
  // KeyValueFile::Open is not reached for an absent file; the caller gets an empty store with no
  // file behind it, while a null result means that opening failed.
  if (!std::filesystem::exists(file, error)) return InMemory();
  auto opened = KeyValueFile::Open(file, "PlainStore", FileAccess::ReadOnly);
  if (!opened) return nullptr;
  auto store = std::unique_ptr<PlainStore>(new PlainStore(std::move(opened)));
  store->Load();
  return store;
}

std::unique_ptr<PlainStore> PlainStore::InMemory() {
  return std::unique_ptr<PlainStore>(new PlainStore(nullptr));
}

PlainStore::PlainStore(std::unique_ptr<KeyValueFile> file) : file_(std::move(file)) {}

PlainStore::~PlainStore() { Save(); }

void PlainStore::Load() {
  if (!file_) return;
  // Loaded slots keep `changed` false, so a store that is opened and closed without a write has
  // nothing to save.
  for (const FileRow& row : file_->ReadAll()) {
    if (auto value = FromRow(row))
      values_.emplace(row.key, Slot{std::move(*value)});
    else
      Log::Error("[PlainStore] value of key " + row.key + " is not readable — read as absent");
  }
}

const StoredValue* PlainStore::Find(std::string_view key, StoredType wanted) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return nullptr;
  const StoredValue& value = found->second.value;
  if (TypeOf(value) != wanted) {
    Log::Error("[PlainStore] key " + std::string(key) + " holds " +
               std::string(TypeName(TypeOf(value))) + ", read as " + std::string(TypeName(wanted)) +
               " — default used");
    return nullptr;
  }
  return &value;
}

std::int32_t PlainStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto* value = Find(key, StoredType::Int);
  return value ? std::get<std::int32_t>(*value) : defaultValue;
}

float PlainStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto* value = Find(key, StoredType::Float);
  return value ? std::get<float>(*value) : defaultValue;
}

std::string PlainStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* value = Find(key, StoredType::Text);
  return value ? std::get<std::string>(*value) : std::string(defaultValue);
}

bool PlainStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// A key written again (a count kept every level) takes its new value in place;
// a new key takes kept room when there is some.
void PlainStore::Set(std::string_view key, StoredValue value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    if (room_.empty()) {
      found = values_.emplace(std::string(key), Slot{}).first;
    } else {
      // The spare node leaves room_ before it is used and is not given back. Its key string was
      // reserved beforehand, so a key of up to kRoomyKeyLength characters fits without growing it;
      // a longer one still works but allocates.
      Values::node_type node = std::move(room_.back());
      room_.pop_back();
      node.key().assign(key);
      found = values_.insert(std::move(node)).position;
    }
  }
  found->second = Slot{std::move(value), true};
  // A key is never in values_ and deleted_ at once: DeleteKey moves it to deleted_, and writing it
  // again takes it out here.
  if (const auto deleted = deleted_.find(key); deleted != deleted_.end()) deleted_.erase(deleted);
}

void PlainStore::KeepRoomForNewKeys(std::size_t count) {
  // A map node can only be taken out of a map, so each one is built in a throwaway map and
  // extracted. The loop tops room_ up to `count` and does not add to it: with 3 nodes left and a
  // count of 10 it makes 7, and with 10 or more it makes none.
  while (room_.size() < count) {
    Values workshop;
    Values::node_type node = workshop.extract(workshop.emplace(std::string(), Slot{}).first);
    node.key().reserve(kRoomyKeyLength);
    room_.push_back(std::move(node));
  }
}

void PlainStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PlainStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PlainStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void PlainStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  deleted_.emplace(key);
}

void PlainStore::DeleteAll() {
  values_.clear();
  // The full clear covers every single deletion noted so far. Keys written afterwards are marked
  // changed and survive the next save.
  deleted_.clear();
  clearedAll_ = true;
}

bool PlainStore::HasUnsavedChanges() const {
  if (clearedAll_ || !deleted_.empty()) return true;
  for (const auto& [key, slot] : values_)
    if (slot.changed) return true;
  return false;
}

// The changes go to the file straight from memory, so a save in the middle of
// a level (a once-ever hint's flag) allocates nothing.
bool PlainStore::Save() {
  // A store without a file reports false even when nothing has changed, and its changed marks stay
  // set.
  if (!file_) return false;
  if (!HasUnsavedChanges()) return true;
  KeyValueFile::Transaction transaction(*file_);
  // The order matters: the clear goes first and the writes last. After DeleteAll and then
  // SetInt("a", 1), the file ends up with just a = 1; clearing after the writes would lose it.
  if (clearedAll_) transaction.DeleteAll();
  for (const std::string& key : deleted_) transaction.Delete(key);
  for (const auto& [key, slot] : values_)
    if (slot.changed)
      transaction.Write(key, static_cast<int>(TypeOf(slot.value)), CellOf(slot.value));
  // The marks are reset only after a successful commit, so a failed save leaves them all in place
  // and the next Save, or the destructor, tries the same changes again.
  if (!transaction.Commit()) return false;
  for (auto& [key, slot] : values_) slot.changed = false;
  deleted_.clear();
  clearedAll_ = false;
  return true;
}

std::vector<StoredEntry> PlainStore::Entries() const {
  std::vector<StoredEntry> entries;
  for (const auto& [key, slot] : values_) entries.push_back({key, slot.value});
  return entries;
}

}  // namespace kf
