#include "desktop/SpriteCache.h"

#include <filesystem>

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
    // The screens name sprites of the sprites folder; an image the game found
    // by resource path ("hand_tut") lies in the content folder itself.
    const std::string png = std::string(name) + ".png";
    for (const auto& file :
         {Resources::ContentRoot() / "sprites" / png, Resources::ContentRoot() / png}) {
      if (!plain || region || !std::filesystem::is_regular_file(file)) continue;
      if (const auto picture = ReadPng(file)) region = atlas_.Put(*picture);
    }
    if (!region)
      Log::Error("[SpriteCache] no sprite \"" + std::string(name) + "\" — drawn as a tinted box");
    found = sprites_.emplace(std::string(name), region).first;
  }
  return found->second ? &*found->second : nullptr;
}

}  // namespace kf
