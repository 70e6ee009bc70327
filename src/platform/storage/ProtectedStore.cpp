/*
 * Keeps each value in two forms: sealed under the device key in the file, and masked in a map in
 * memory. Opening settles the key first, then the file, then checks that the two belong together,
 * and only then loads the rows. Reads work on the map alone, unmasking one value at a time, while
 * a write seals the value, applies it to the file at once and then updates the map. When no key
 * can be had, the store runs without a file, and the writing methods report false.
 */
#include "platform/storage/ProtectedStore.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueFile.h"
#include "platform/storage/MemoryMask.h"
#include "platform/storage/MoveAside.h"

namespace kf {

namespace {

// Type column of a sealed row; the value's own type is sealed inside it.
constexpr int kSealedRow = 16;
// Plain bytes of a value read without allocating: every number, short texts.
constexpr std::size_t kUnmaskedRoom = 32;

// Plain form of a value inside the seal: one type byte, then 4 little-endian
// bytes for an int or float, or the text's bytes.
std::vector<std::uint8_t> Encode(const StoredValue& value) {
  // The shifts fix the byte order whatever the machine's own is: the int 258 gives the type byte
  // followed by 2, 1, 0, 0. A float goes through the same word by its bit pattern, so 1.0f
  // (0x3F800000) gives 0, 0, 0x80, 0x3F and no precision is lost. An empty text is the type byte
  // alone.
  std::vector<std::uint8_t> bytes;
  std::uint32_t word = 0;
  if (const auto* text = std::get_if<std::string>(&value)) {
    bytes.resize(1 + text->size());
    std::copy(text->begin(), text->end(), bytes.begin() + 1);
  } else {
    if (const auto* integer = std::get_if<std::int32_t>(&value))
      std::memcpy(&word, integer, 4);
    else
      std::memcpy(&word, &std::get<float>(value), 4);
    bytes.resize(5);
    for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<std::uint8_t>(word >> (8 * i));
  }
  bytes[0] = static_cast<std::uint8_t>(TypeOf(value));
  return bytes;
}

std::optional<StoredValue> Decode(std::span<const std::uint8_t> bytes) {
  // An empty input has no type byte to look at, so it is refused before bytes[0] is read.
  if (bytes.empty()) return std::nullopt;
  const auto type = static_cast<StoredType>(bytes[0]);
  const auto payload = bytes.subspan(1);
  if (type == StoredType::Text) return StoredValue(std::string(payload.begin(), payload.end()));
  // A text may have any length, but a number must have exactly 4 payload bytes, and any other type
  // byte is refused. This keeps the loop below within the payload.
  if (payload.size() != 4 || (type != StoredType::Int && type != StoredType::Float))
    return std::nullopt;
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(payload[i]) << (8 * i);
  if (type == StoredType::Int) {
    std::int32_t integer = 0;
    std::memcpy(&integer, &word, 4);
    return StoredValue(integer);
  }
  float real = 0;
  std::memcpy(&real, &word, 4);
  return StoredValue(real);
}

// A store file whose values this device cannot open any more is set aside
// whole, so that nothing in it is silently replaced.
void MoveStoreAsideForLostKey(const DataDirectory& directory, std::size_t valueCount) {
  const auto movedTo = MoveAside(directory.ProtectedStoreFile(), "damaged");
  Log::Error("[ProtectedStore] device key " + directory.DeviceKeyFile().string() +
             " is missing but " + directory.ProtectedStoreFile().string() + " holds " +
             std::to_string(valueCount) + " protected values — moved aside to " +
             (movedTo ? movedTo->string() : std::string("(not moved)")) +
             "; starting with defaults");
}

std::size_t CountStoredValues(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return 0;
  // The open file is local to this function, so it is released before the caller renames the store
  // file. A file that does not open counts as 0 values.
  auto existing = KeyValueFile::Open(file, "ProtectedStore");
  return existing ? existing->ReadAll().size() : 0;
}

// nullopt, with an error line, when there is no key to use; an unreadable key
// is left as it is and nothing is created beside it.
std::optional<DeviceKey> LoadOrCreateKey(const DataDirectory& directory) {
  const auto keyFile = directory.DeviceKeyFile();
  auto loaded = DeviceKey::Load(keyFile);
  if (loaded.state == DeviceKeyState::Loaded) return std::move(loaded.key);
  if (loaded.state == DeviceKeyState::Unreadable) {
    Log::Error("[ProtectedStore] device key " + keyFile.string() + " " + loaded.reason +
               " — nothing changed; keeping values in memory only");
    return std::nullopt;
  }
  // A damaged key that was moved aside continues below just like a missing one. If it could not be
  // moved, the function stops here, so that Create is not called on a path where the old key still
  // lies.
  if (loaded.state == DeviceKeyState::Damaged) {
    const auto movedTo = MoveAside(keyFile, "damaged");
    Log::Error("[ProtectedStore] device key " + keyFile.string() + " " + loaded.reason +
               " — moved aside to " + (movedTo ? movedTo->string() : std::string("(not moved)")));
    if (!movedTo) return std::nullopt;
  }
  // This must come before Create: values sealed under the lost key cannot be opened with a new
  // one, so their file leaves the store's path first. A store with no rows stays where it is.
  if (const std::size_t count = CountStoredValues(directory.ProtectedStoreFile()); count > 0)
    MoveStoreAsideForLostKey(directory, count);
  return DeviceKey::Create(keyFile);
}

// True when the file holds sealed values and the key opens none of them: the
// key was replaced, and every value would otherwise be lost at its next write.
bool OpensNothing(KeyValueFile& file, const DeviceKey& key) {
  // One value that opens is enough to accept the key, so with 3 sealed rows of which 2 are damaged
  // the result is false and Load reports those two one by one. A file without sealed rows also
  // gives false, because it says nothing against the key.
  std::size_t sealedCount = 0;
  for (const FileRow& row : file.ReadAll()) {
    const auto* sealed = std::get_if<std::vector<std::uint8_t>>(&row.value);
    if (row.type != kSealedRow || !sealed) continue;
    ++sealedCount;
    if (auto plain = key.Open(row.key, *sealed)) {
      // The value was opened only as a test, so its plain bytes are wiped at once; sodium_memzero
      // is used because a compiler may drop an ordinary memset on memory that is about to be
      // freed.
      sodium_memzero(plain->data(), plain->size());
      return false;
    }
  }
  return sealedCount > 0;
}

// The store and the key that does not open it go aside as a pair, with one
// stamp, so that the player's support can put the right pair back by hand.
void MovePairAside(const DataDirectory& directory) {
  const auto storeMovedTo = MoveAside(directory.ProtectedStoreFile(), "wrong-key");
  const auto keyMovedTo = MoveAside(directory.DeviceKeyFile(), "wrong-key");
  const auto where = [](const std::optional<std::filesystem::path>& path) {
    return path ? path->string() : std::string("(not moved)");
  };
  Log::Error("[ProtectedStore] device key " + directory.DeviceKeyFile().string() +
             " opens none of the values in " + directory.ProtectedStoreFile().string() +
             " — both moved aside to " + where(storeMovedTo) + " and " + where(keyMovedTo) +
             "; starting with defaults");
}

}  // namespace

std::unique_ptr<ProtectedStore> ProtectedStore::Open(const DataDirectory& directory) {
  if (!directory.Ensure()) {
    Log::Error("[ProtectedStore] no usable data folder " + directory.path.string() +
               " — keeping values in memory only");
    return InMemory();
  }
  // The key comes before the file because LoadOrCreateKey may itself open the store file and move
  // it aside.
  auto key = LoadOrCreateKey(directory);
  if (!key) return InMemory();
  auto file = KeyValueFile::Open(directory.ProtectedStoreFile(), "ProtectedStore");
  if (file && OpensNothing(*file, *key)) {
    // The store file has to be let go before it is renamed. After the move a new key is created
    // and the file is opened again at its usual path, so the store does not go on with the old
    // pair.
    file.reset();
    MovePairAside(directory);
    key = DeviceKey::Create(directory.DeviceKeyFile());
    if (!key) return InMemory();
    file = KeyValueFile::Open(directory.ProtectedStoreFile(), "ProtectedStore");
  }
  // `file` may be null here; the store then has a key but works in memory only, and IsPersistent
  // returns false.
  auto store =
      std::unique_ptr<ProtectedStore>(new ProtectedStore(std::move(file), std::move(*key)));
  store->Load();
  return store;
}

std::unique_ptr<ProtectedStore> ProtectedStore::OpenForReading(const DataDirectory& directory) {
  std::error_code error;
  // Without a store file the key is not looked at, so a missing key is no error in that case.
  if (!std::filesystem::exists(directory.ProtectedStoreFile(), error)) return InMemory();
  const auto keyFile = directory.DeviceKeyFile();
  auto loaded = DeviceKey::Load(keyFile);
  // Unlike Open, this path gives up on any key that is not loaded, and neither creates one nor
  // moves one aside.
  if (loaded.state != DeviceKeyState::Loaded) {
    Log::Error(
        "[ProtectedStore] device key " + keyFile.string() + " " +
        (loaded.state == DeviceKeyState::Missing ? std::string("is missing") : loaded.reason));
    return nullptr;
  }
  auto file =
      KeyValueFile::Open(directory.ProtectedStoreFile(), "ProtectedStore", FileAccess::ReadOnly);
  if (!file) return nullptr;
  if (OpensNothing(*file, *loaded.key)) {
    Log::Error("[ProtectedStore] device key " + keyFile.string() + " opens none of the values in " +
               directory.ProtectedStoreFile().string());
    return nullptr;
  }
  auto store =
      std::unique_ptr<ProtectedStore>(new ProtectedStore(std::move(file), std::move(*loaded.key)));
  store->Load();
  return store;
}

std::unique_ptr<ProtectedStore> ProtectedStore::InMemory() {
  // The key only fills the member: without a file, Load returns early and Set skips sealing, so
  // key_ is never used.
  return std::unique_ptr<ProtectedStore>(new ProtectedStore(nullptr, DeviceKey::Ephemeral()));
}

ProtectedStore::ProtectedStore(std::unique_ptr<KeyValueFile> file, DeviceKey key)
    : file_(std::move(file)), key_(std::move(key)) {}

// Nothing is left to save here, since each write goes to the file when it is made. The destructor
// is defined in this file because unique_ptr needs the full KeyValueFile type, which the header
// only declares.
ProtectedStore::~ProtectedStore() = default;

void ProtectedStore::Load() {
  if (!file_) return;
  for (const FileRow& row : file_->ReadAll()) {
    const auto* sealed = std::get_if<std::vector<std::uint8_t>>(&row.value);
    if (row.type != kSealedRow || !sealed) {
      Log::Error("[ProtectedStore] value of key " + row.key +
                 " is not a protected value — read as absent");
      continue;
    }
    auto plain = key_.Open(row.key, *sealed);
    // Bytes that open but do not decode are treated like bytes that do not open: the row is
    // reported and skipped, and stays in the file.
    const auto value = plain ? Decode(*plain) : std::nullopt;
    if (plain) sodium_memzero(plain->data(), plain->size());
    if (!value) {
      Log::Error("[ProtectedStore] value of key " + row.key +
                 " failed authentication — read as absent");
      continue;
    }
    // The value is encoded afresh and masked from its first byte, which gives the same form in the
    // map as Set does.
    auto bytes = Encode(*value);
    ApplyMemoryMask(bytes);
    values_.insert_or_assign(row.key, MaskedValue{TypeOf(*value), std::move(bytes)});
  }
}

std::optional<StoredValue> ProtectedStore::Read(std::string_view key, StoredType wanted) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  // The type is kept beside the masked bytes, so a mismatch is found without unmasking anything.
  if (found->second.type != wanted) {
    Log::Error("[ProtectedStore] key " + std::string(key) + " holds " +
               std::string(TypeName(found->second.type)) + ", read as " +
               std::string(TypeName(wanted)) + " — default used");
    return std::nullopt;
  }
  // A number (and a short text) is unmasked in room on the stack: the sound
  // switches and the stats read in a fight allocate nothing.
  const std::vector<std::uint8_t>& masked = found->second.bytes;
  std::array<std::uint8_t, kUnmaskedRoom> room;
  std::vector<std::uint8_t> large;
  // One byte of the room goes to the type, so a text of up to 31 bytes fits on the stack and one
  // of 32 needs the heap. `large` stays empty in the first case, which is how the next line tells
  // the two apart.
  if (masked.size() > room.size()) large.resize(masked.size());
  const std::span<std::uint8_t> bytes =
      large.empty() ? std::span(room.data(), masked.size()) : std::span(large);
  // The unmasking works on a copy, so the bytes in the map stay masked and the method can be
  // const.
  std::copy(masked.begin(), masked.end(), bytes.begin());
  ApplyMemoryMask(bytes);
  auto value = Decode(bytes);
  // Decode has already copied the value out, so the working bytes can be wiped; this covers the
  // stack room and the heap buffer alike.
  sodium_memzero(bytes.data(), bytes.size());
  return value;
}

std::int32_t ProtectedStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto value = Read(key, StoredType::Int);
  return value ? std::get<std::int32_t>(*value) : defaultValue;
}

float ProtectedStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto value = Read(key, StoredType::Float);
  return value ? std::get<float>(*value) : defaultValue;
}

std::string ProtectedStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto value = Read(key, StoredType::Text);
  return value ? std::get<std::string>(std::move(*value)) : std::string(defaultValue);
}

bool ProtectedStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

bool ProtectedStore::Set(std::string_view key, const StoredValue& value) {
  auto bytes = Encode(value);
  bool written = false;
  if (file_) {
    FileChanges changes;
    // Sealing must happen before the masking below. The pad lasts only as long as the process, so
    // masked bytes in the file could not be read back in the next run. Seal is given the key's
    // name too, and Load passes the same name to Open.
    changes.writes.push_back({std::string(key), kSealedRow, key_.Seal(key, bytes)});
    written = file_->Apply(changes);
  }
  ApplyMemoryMask(bytes);
  // The map is updated whether or not the file took the write, so later reads see the new value
  // even when the result is false.
  values_.insert_or_assign(std::string(key), MaskedValue{TypeOf(value), std::move(bytes)});
  return written;
}

bool ProtectedStore::SetInt(std::string_view key, std::int32_t value) { return Set(key, value); }
bool ProtectedStore::SetFloat(std::string_view key, float value) { return Set(key, value); }
bool ProtectedStore::SetString(std::string_view key, std::string_view value) {
  return Set(key, StoredValue(std::string(value)));
}

bool ProtectedStore::DeleteKey(std::string_view key) {
  if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
  FileChanges changes;
  changes.deletes.emplace_back(key);  // also removes an unreadable value of that key
  // The deletion is sent even when the key was not in the map; without a file the result is false
  // although the map has changed.
  return file_ && file_->Apply(changes);
}

bool ProtectedStore::DeleteAll() {
  values_.clear();
  FileChanges changes;
  changes.deleteAll = true;
  return file_ && file_->Apply(changes);
}

std::vector<StoredEntry> ProtectedStore::Entries() const {
  std::vector<StoredEntry> entries;
  for (const auto& [key, masked] : values_)
    if (auto value = Read(key, masked.type)) entries.push_back({key, std::move(*value)});
  return entries;
}

}  // namespace kf
