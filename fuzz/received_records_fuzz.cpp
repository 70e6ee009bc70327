// Feeds arbitrary text as a file of what a local analytics service received,
// read line by line as `kerbfist events` reads it: a damaged line is no
// record, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/ReceivedRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    kf::ReadReceivedRecord(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return 0;
}
