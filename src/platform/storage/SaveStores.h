#pragma once
// Both stores of one data directory, opened together at start-up and closed
// together at a normal exit (which saves the plain store).
#include <memory>

#include "platform/storage/DataDirectory.h"
#include "platform/storage/PlainStore.h"
#include "platform/storage/ProtectedStore.h"

namespace kf {

struct SaveStores {
  std::unique_ptr<ProtectedStore> protectedStore;
  std::unique_ptr<PlainStore> plain;

  static SaveStores Open(const DataDirectory& directory);
  // Both stores have their files; otherwise they keep values in memory only.
  bool ArePersistent() const { return protectedStore->IsPersistent() && plain->IsPersistent(); }
};

}  // namespace kf
