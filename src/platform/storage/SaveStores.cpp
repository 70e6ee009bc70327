#include "platform/storage/SaveStores.h"

#include <system_error>

#include "platform/core/Log.h"

namespace kf {

SaveStores SaveStores::Open(const DataDirectory& directory) {
  SaveStores stores{ProtectedStore::Open(directory), nullptr};
  stores.plain = stores.protectedStore->IsPersistent()
                     ? PlainStore::Open(directory.PlainStoreFile())
                     : PlainStore::InMemory();
  return stores;
}

std::optional<SaveStores> SaveStores::OpenForReading(const DataDirectory& directory) {
  std::error_code error;
  if (!std::filesystem::is_directory(directory.path, error)) {
    const bool exists = std::filesystem::exists(directory.path, error);
    Log::Error("[DataDirectory] " + directory.path.string() +
               (exists ? " is a file, not a folder" : " does not exist"));
    return std::nullopt;
  }
  SaveStores stores{ProtectedStore::OpenForReading(directory),
                    PlainStore::OpenForReading(directory.PlainStoreFile())};
  if (!stores.protectedStore || !stores.plain) return std::nullopt;
  return stores;
}

}  // namespace kf
