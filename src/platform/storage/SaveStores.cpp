#include "platform/storage/SaveStores.h"

namespace kf {

SaveStores SaveStores::Open(const DataDirectory& directory) {
  SaveStores stores{ProtectedStore::Open(directory), nullptr};
  stores.plain =
      directory.Ensure() ? PlainStore::Open(directory.PlainStoreFile()) : PlainStore::InMemory();
  return stores;
}

}  // namespace kf
