// Feeds arbitrary text as the level end kept in the plain store across a stay
// in the background: a damaged record reads as none, and a record written
// back reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/PendingLevelEnd.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto record = kf::ReadPendingLevelEnd(text);
  if (record && kf::ReadPendingLevelEnd(kf::PendingLevelEndText(*record)) != record) std::abort();
  return 0;
}
