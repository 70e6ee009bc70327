// Feeds arbitrary text as controls.json: a broken file or entry is logged and
// the defaults stand in, so every control always keeps at least one key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/ControlsFile.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::Log::SetStderrEnabled(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kf::KeyBindings bindings = kf::ParseBindings(text);
  for (const auto& keys : bindings.keys)
    if (keys.empty()) std::abort();
  return 0;
}
