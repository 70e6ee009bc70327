#pragma once
// The plain store in a file of the test's own, in use by the game while this
// lives, as a launch has it. ReadAtNextLaunch reads the file as a launch after
// a kill at this moment would: the store in use is neither saved nor closed.
#include <memory>

#include "platform/storage/PlainStore.h"
#include "platform/storage/TempDataDirectory.h"
#include "progression/DataFunctions.h"

namespace kf::test {

class PlainStoreOnDisk {
 public:
  PlainStoreOnDisk() : store_(PlainStore::Open(folder_.Get().PlainStoreFile())) {
    EXPECT_TRUE(store_->IsPersistent());
    DataFunctions::UseStores(nullptr, store_.get());
  }
  ~PlainStoreOnDisk() { DataFunctions::UseInMemoryStores(); }
  PlainStoreOnDisk(const PlainStoreOnDisk&) = delete;
  PlainStoreOnDisk& operator=(const PlainStoreOnDisk&) = delete;

  std::unique_ptr<PlainStore> ReadAtNextLaunch() const {
    return PlainStore::OpenForReading(folder_.Get().PlainStoreFile());
  }

 private:
  TempDataDirectory folder_;
  std::unique_ptr<PlainStore> store_;
};

}  // namespace kf::test
