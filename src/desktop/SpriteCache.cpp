#include "desktop/SpriteCache.h"

#include "desktop/Picture.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace kf {

const AtlasRegion* SpriteCache::Get(std::string_view name) {
  auto found = sprites_.find(name);
  if (found == sprites_.end()) {
    std::optional<AtlasRegion> region;
    // Names come from the screens' content; one that climbs out of the folder is no sprite.
    const bool plain = name.find("..") == std::string_view::npos && !name.starts_with('/');
    const auto file = Resources::ContentRoot() / "sprites" / (std::string(name) + ".png");
    if (plain)
      if (const auto picture = ReadPng(file)) region = atlas_.Put(*picture);
    if (!region)
      Log::Error("[SpriteCache] no sprite \"" + std::string(name) + "\" — drawn as a tinted box");
    found = sprites_.emplace(std::string(name), region).first;
  }
  return found->second ? &*found->second : nullptr;
}

}  // namespace kf
