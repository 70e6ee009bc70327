/*
 * Opens the protected and the plain store of one data directory together, either for play or just
 * for reading.
 */
#include "platform/storage/SaveStores.h"

#include "platform/core/Log.h"

namespace kf {

SaveStores SaveStores::Open(const DataDirectory& directory) {
  SaveStores stores{ProtectedStore::Open(directory), nullptr};
  // The plain store follows the protected one: if that has no file, this one gets none either.
  stores.plain = stores.protectedStore->IsPersistent()
                     ? PlainStore::Open(directory.PlainStoreFile())
                     : PlainStore::InMemory();
  return stores;
}

std::optional<SaveStores> SaveStores::OpenForReading(const DataDirectory& directory) {
  if (const auto notAFolder = directory.NotAFolder()) {
    Log::Error("[DataDirectory] " + directory.path.string() + " " + *notAFolder);
    return std::nullopt;
  }
  SaveStores stores{ProtectedStore::OpenForReading(directory),
                    PlainStore::OpenForReading(directory.PlainStoreFile())};
  // Both stores are opened before either is checked, so problems in both get reported.
  if (!stores.protectedStore || !stores.plain) return std::nullopt;
  return stores;
}

}  // namespace kf
