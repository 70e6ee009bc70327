// Feeds arbitrary text as the figures' pose file: broken tracks and families
// are logged and left out, and whatever was read poses any clip at any time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "desktop/FighterPose.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::Log::SetStderrEnabled(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kf::PoseLibrary library = kf::PoseLibrary::Parse(text);
  for (std::string_view clip : {"anim/clips/Idle", "anim/clips/Punch3", "", "/"})
    for (float time : {-1.0f, 0.0f, 0.37f, 1.0f, 2.5f}) {
      library.PoseOf(clip, time, true, false);
      library.PoseOf(clip, time, false, true);
    }
  return 0;
}
