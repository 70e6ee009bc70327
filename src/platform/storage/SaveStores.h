#pragma once
// Both stores of one data directory, opened together at start-up and closed
// together at a normal exit (which saves the plain store).
#include <memory>
#include <optional>

#include "platform/storage/DataDirectory.h"
#include "platform/storage/PlainStore.h"
#include "platform/storage/ProtectedStore.h"

namespace kf {

struct SaveStores {
  std::unique_ptr<ProtectedStore> protectedStore;
  std::unique_ptr<PlainStore> plain;

  // Without a persistent protected store the plain one stays in memory too, so a
  // save is never half on disk.
  static SaveStores Open(const DataDirectory& directory);
  // For commands that only look: nullopt (with an error line) when the folder
  // does not exist or a file or the key is not sound; nothing is ever created.
  static std::optional<SaveStores> OpenForReading(const DataDirectory& directory);
  // Both stores have their files; otherwise they keep values in memory only.
  bool ArePersistent() const { return protectedStore->IsPersistent() && plain->IsPersistent(); }
};

}  // namespace kf
