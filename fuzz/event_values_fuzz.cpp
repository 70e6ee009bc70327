// Feeds arbitrary text to the typing of event values for the second analytics
// service: every text becomes an integer, a real or stays the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/EventValueTyping.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const kf::TypedParam typed = kf::TypeEventValue("v", text);
  if (const auto* kept = std::get_if<std::string>(&typed.value); kept && *kept != text)
    std::abort();
  return 0;
}
