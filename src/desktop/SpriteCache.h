#pragma once
// The sprites the screens name, read once from content/sprites/NAME.png into
// the screens' atlas. A sprite still missing is drawn as a tinted box, with
// one log line naming it.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "desktop/Atlas.h"

namespace kf {

class SpriteCache {
 public:
  explicit SpriteCache(Atlas& atlas) : atlas_(atlas) {}
  // Nothing for a missing sprite (a tinted box then).
  const AtlasRegion* Get(std::string_view name);

 private:
  // Looked up by the name's view, so that a frame's lookups build no strings.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  Atlas& atlas_;
  std::unordered_map<std::string, std::optional<AtlasRegion>, NameHash, std::equal_to<>> sprites_;
};

}  // namespace kf
