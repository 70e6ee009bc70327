#pragma once
// The sprites the screens name, drawn by code: bars, buttons, icons, panels,
// portraits, chapter pictures, the hand pointer and the vignette. The same
// code draws the same pixels every time, so the committed PNGs under
// content/sprites/ can be checked against it.
#include <string>
#include <vector>

#include "desktop/Picture.h"

namespace kf::spritegen {

struct NamedSprite {
  std::string name;  // "BarHealth", "portraits/Lumberjack"
  Picture picture;
};

std::vector<NamedSprite> DrawAllSprites();

}  // namespace kf::spritegen
