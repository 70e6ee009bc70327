// Feeds arbitrary text to the readers of remote tuning values: whatever the
// service hands over gives a number or a refusal, never a crash, and a value
// read is one that prints back to a number read the same way.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/InvariantParse.h"
#include "platform/core/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto integer = kf::ParseInvariantInt32(text))
    if (kf::ParseInvariantInt32(std::to_string(*integer)) != integer) std::abort();
  if (const auto real = kf::ParseInvariantFloat(text)) {
    if (!std::isfinite(*real)) std::abort();
    if (kf::ParseInvariantFloat(kf::ShortestText(*real)) != real) std::abort();
  }
  return 0;
}
