// Feeds arbitrary text to the template loader with every component type of the
// level scene known, so each component's field reader meets broken values:
// fighters, enemies, weapons, props, pickups, layouts, screens. A broken
// template must give error lines and a half-built object at worst, never a
// crash, and the object must live through a few frames and its destruction.
#include <cstddef>
#include <cstdint>
#include <string>

#include "level/LevelScene.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kf::Log::SetStderrEnabled(false);  // the game's own content folder is the default
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto parsed = kf::Template::Parse(text, "fuzz.json")) {
    kf::World world;
    kf::RegisterLevelScene(world);
    if (kf::GameObject* object = kf::Instantiate(world, *parsed)) {
      for (int frame = 0; frame < 3; ++frame) world.Frame(1.0f / 60.0f);
      world.Destroy(*object);
      world.Frame(1.0f / 60.0f);
    }
  }
  kf::Fields::ForgetReports();
  return 0;
}
