// Feeds arbitrary text as the data directory's network setting: anything that
// is not a setting is reported and the device counts as online.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/app/InternetReachability.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)kf::ParseReachabilitySetting(text, "network.json");
  return 0;
}
