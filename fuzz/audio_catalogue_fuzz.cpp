// Feeds arbitrary text to the sound catalogue's reader: a broken catalogue must
// give error lines and fewer clips, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/AudioAssets.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::Log::SetStderrEnabled(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  kf::AudioAssets::ParseCatalogue(text, "fuzz.json");
  kf::Fields::ForgetReports();  // each input is told its own mistakes
  return 0;
}
