// Feeds arbitrary bytes to both save stores as their database file: the first
// byte chooses the plain store or the protected one (with a fixed device key),
// the rest is the file. A damaged file must be named, moved aside and replaced,
// or read for what it holds, never a crash; the read-only opening must change
// nothing.
#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DeviceKey.h"
#include "platform/storage/PlainStore.h"
#include "platform/storage/ProtectedStore.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The device key the corpus's protected files were sealed with.
constexpr std::array<char, kf::DeviceKey::kSize> kFixedKey = {
    'k', 'e', 'r', 'b', 'f', 'i', 's', 't', '-', 'f', 'u', 'z', 'z', '-', 'k', 'e',
    'y', '-', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd'};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kf::Log::SetStderrEnabled(false);
  kf::fuzz::ScratchFolder("stores");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const kf::DataDirectory directory{kf::fuzz::ScratchFolder("stores")};
  fs::remove_all(directory.path);
  fs::create_directories(directory.path);
  const bool isProtected = data[0] % 2 == 1;
  const fs::path file = isProtected ? directory.ProtectedStoreFile() : directory.PlainStoreFile();
  kf::fuzz::WriteBytes(file, data + 1, size - 1);
  if (isProtected) {
    kf::fuzz::WriteBytes(directory.DeviceKeyFile(),
                         reinterpret_cast<const std::uint8_t*>(kFixedKey.data()), kFixedKey.size());
    chmod(directory.DeviceKeyFile().c_str(), 0600);
    if (auto looking = kf::ProtectedStore::OpenForReading(directory)) looking->Entries();
    if (auto store = kf::ProtectedStore::Open(directory)) {
      store->Entries();
      store->SetInt("fuzz", 1);
    }
  } else {
    if (auto looking = kf::PlainStore::OpenForReading(file)) looking->Entries();
    if (auto store = kf::PlainStore::Open(file)) {
      store->Entries();
      store->SetInt("fuzz", 1);
      store->Save();
    }
  }
  return 0;
}
