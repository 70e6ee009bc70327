// Feeds arbitrary text to the content parser: a broken content file must give
// error lines, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::Log::SetStderrEnabled(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto parsed = kf::Template::Parse(text, "fuzz.json")) {
    kf::World world;
    kf::Instantiate(world, *parsed);
    world.Frame(1.0f / 60.0f);
  }
  kf::Fields::ForgetReports();  // each input is told its unknown fields
  return 0;
}
