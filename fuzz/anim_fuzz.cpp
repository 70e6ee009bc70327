// Feeds arbitrary text to the animation loaders: a broken controller or clip
// must give error lines and no asset, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/anim/AnimationAssets.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::Log::SetStderrEnabled(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  kf::AnimationAssets::ParseClip(text, "fuzz");
  kf::AnimationAssets::ParseController(text, "fuzz");
  // Each input starts afresh: no clip kept, no field already reported.
  kf::AnimationAssets::Unload();
  kf::Fields::ForgetReports();
  return 0;
}
