#pragma once
// One texture that holds every glyph and sprite the screens draw, packed in
// shelves, so that all screens go out in one draw call. Pictures are put in
// once, when first needed; a full atlas refuses more (logged once).
#include <optional>

#include "desktop/Picture.h"
#include "platform/core/Math.h"

namespace kf {

// A picture's place in the atlas, in texture coordinates.
struct AtlasRegion {
  vec2 uvMin{0.0f};
  vec2 uvMax{0.0f};
  int width = 0;
  int height = 0;
};

class Atlas {
 public:
  explicit Atlas(int size);
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  std::optional<AtlasRegion> Put(const Picture& picture);
  // A white spot: plain coloured rectangles sample it.
  const AtlasRegion& white() const { return white_; }
  unsigned texture() const { return texture_; }

 private:
  int size_;
  unsigned texture_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool fullReported_ = false;
  AtlasRegion white_;
};

}  // namespace kf
