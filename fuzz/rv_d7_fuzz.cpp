// Feeds arbitrary text as a stored seven-day rewarded-video record: damaged
// pieces are skipped, and a record written back reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/RvD7Record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  constexpr std::int32_t kToday = 20446;
  kf::RvD7Map record = kf::ParseRvD7Text(text, kToday);
  kf::AddRvToday(record, kToday);
  const std::string written = kf::RvD7Text(record);
  if (kf::ParseRvD7Text(written, kToday) != record) std::abort();
  return 0;
}
